#pragma once

namespace engine {

void RegisterUiTypes();
/// After InstallRender: brings the layout and the canvases up to date before each frame is drawn.
void InstallUi();

}  // namespace engine
