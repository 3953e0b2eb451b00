#pragma once

#include "engine/base/Clock.h"
#include "engine/web/WebRequest.h"

namespace pz::framework {

/// What a routine awaits to wait for a request, but no longer than a limit on the steady clock.
class TimeoutAsyncOperation : public engine::Object {
 public:
  TimeoutAsyncOperation(engine::Ref<engine::WebRequest> operation, int64_t timeoutMS)
      : asyncOperation(std::move(operation)), _timeoutMS(timeoutMS) {}

  bool IsDone() {
    const bool finished = asyncOperation && asyncOperation->IsDone();
    isTimeout = !finished && (engine::Clock::Steady() - _beginTime) * 1000 >= static_cast<double>(_timeoutMS);
    return finished || isTimeout;
  }

  /// Lets go of the request and starts the time anew.
  void Reset() {
    isTimeout = false;
    asyncOperation = nullptr;
    _beginTime = engine::Clock::Steady();
  }

  engine::Ref<engine::WebRequest> asyncOperation;
  /// The limit came first.
  bool isTimeout = false;

 private:
  double _beginTime = engine::Clock::Steady();
  int64_t _timeoutMS;
};

}  // namespace pz::framework
