#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/web/WebRequest.h"

namespace engine {

/// What a request shares with the thread that carries it out. Internal to engine/web.
struct Transfer {
  WebRequestOptions options;
  std::string caFile;
  double startTime = 0;
  bool isLocal = false;
  bool isStreamed = false;
  std::atomic<bool> aborted{false};

  /// Guards the rest.
  std::mutex mutex;
  std::condition_variable changed;
  int status = 0;
  WebHeaders headers;
  /// What has arrived and has not been taken yet.
  std::string received;
  std::string error;
  bool paused = false;
  bool timedOut = false;
  bool finished = false;
};

void StartTransfer(std::shared_ptr<Transfer> transfer);
/// Makes the thread look at its transfers again.
void WakeTransfers();
/// See WebRequest::CloseIdleConnections.
void CloseIdleTransfers();

}  // namespace engine
