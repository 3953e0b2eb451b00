#pragma once

namespace engine {

/// Lets ".gltf" and ".glb" models bring their animations: each becomes an AnimationClip of the file, and the
/// template's root gets an Animation component that holds them all. Replaces the plain model kinds.
void AddAnimatedModelKinds();

}  // namespace engine
