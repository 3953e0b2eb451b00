#pragma once

namespace vesk {

/// The units' shader families "Tolvane/RoleHight", "Tolvane/RoleMedium" and "Tolvane/RoleLow", and "pz/Xray".
///
/// All three families take the unit view's properties: "_FeedBackAlpha" and "_FeedBackColor" (hit flash),
/// "_OutlineSwitch", "_ShadowSwitch", "_Dissolvability" (0 whole, 1 gone), "_LightDir" (xyz the light, w the
/// ground's height under the unit), "_MainTex" and "_Mask" (r: rim, g: shine). Their passes have levels of detail:
/// the outline from 180 and the ground shadow from 200, so that the shader level of detail of the asset loader
/// (135, 180, 225) drops them on weaker devices.
void AddRoleShaders();

}  // namespace vesk
