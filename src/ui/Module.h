#pragma once

namespace pz::framework {

/// The UI toolkit's components: lists, text effects, gestures, guides and share pictures.
void RegisterToolkitTypes();

}  // namespace pz::framework
