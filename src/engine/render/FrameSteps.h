#pragma once

namespace engine {

// What the renderer does once a frame besides drawing.

/// Frees the temporary render targets that have lain unused for some frames.
void FreeIdleTemporaryTargets();
/// Writes the pictures that ScreenCapture::ToFile asked for in this frame.
void WritePendingCaptures();

}  // namespace engine
