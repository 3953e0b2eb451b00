#pragma once

namespace drumosdk_console {

/// Drives the analytics SDK's whole interface once, on the engine's persistent folder: a custom event, an account and
/// a role, one mission, all stored in quiet mode and posted once it ends.
void Main(int sendIntervalSeconds = 10);

}  // namespace drumosdk_console
