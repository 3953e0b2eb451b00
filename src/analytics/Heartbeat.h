#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Worker.h"

namespace drumosdk {

class IDrumoSDK;

/// While a role is logged in, sends a "device.heartbeat" message about every 31 seconds from a thread of its own, and
/// owns the online session id that every message carries. Each start opens a session; a pause longer than the
/// session's length opens a new one on resume. Elapsed times are on the steady clock, so a change of the wall clock
/// neither stalls beats nor renews sessions.
///
/// The game's thread starts, stops, pauses and resumes it; any thread reads the session id. It never calls into the
/// core while it holds its own lock, and the core calls it without holding its own.
class Heartbeat {
 public:
  static constexpr int32_t DEFAULT_BEAT_DURATION_SECONDS = 30;
  static constexpr int32_t DEFAULT_SESSION_DURATION_SECONDS = 30;
  static constexpr int32_t DEFAULT_SLEEP_DURATION_SECONDS = 1;

  explicit Heartbeat(IDrumoSDK& drumoSDK) : drumoSDK_(drumoSDK) {}
  ~Heartbeat() { Stop(); }

  void Start();
  /// Returns once the worker has ended, so no beat follows.
  void Stop();
  void PauseBeating();
  void ResumeBeating();

  std::optional<std::string> getSessionId() const;
  void setSessionId(std::optional<std::string> sessionId);
  bool isBeating() const;
  void setBeating(bool beating);
  bool isStarted() const;
  bool isTimeToBeat() const;
  void sendHeartbeat();

 private:
  void Beat(engine::Worker::Control& control);
  /// Milliseconds on the steady clock.
  static int64_t Now();
  static int64_t WholeSecondsSince(const std::optional<int64_t>& time);

  IDrumoSDK& drumoSDK_;
  mutable std::recursive_mutex mutex_;
  std::optional<std::string> sessionId_;
  std::unique_ptr<engine::Worker> workThread_;
  bool started_ = false;
  bool beating_ = false;
  /// Milliseconds on the steady clock; none for never.
  std::optional<int64_t> lastHeartbeatTime_;
  std::optional<int64_t> lastPauseTime_;
  int32_t beatDurationSeconds_ = DEFAULT_BEAT_DURATION_SECONDS;
  int32_t sessionDurationSeconds_ = DEFAULT_SESSION_DURATION_SECONDS;
  int32_t sleepDurationSeconds_ = DEFAULT_SLEEP_DURATION_SECONDS;
};

}  // namespace drumosdk
