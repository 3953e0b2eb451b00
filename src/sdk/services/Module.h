#pragma once

namespace QSDK {

/// Registers the typed SDK for scripts: the frame, every service with its records, and the facades.
void RegisterServiceTypes();

}  // namespace QSDK
