#include "analytics/Heartbeat.h"

#include <cmath>
#include <limits>

#include "analytics/DrumoSDK.h"
#include "analytics/Log.h"
#include "engine/base/Clock.h"
#include "engine/base/Digest.h"

namespace drumosdk {

int64_t Heartbeat::Now() { return std::llround(engine::Clock::Steady() * 1000.0); }

int64_t Heartbeat::WholeSecondsSince(const std::optional<int64_t>& time) {
  if (!time) return std::numeric_limits<int64_t>::max();
  return (Now() - *time) / 1000;
}

void Heartbeat::Start() {
  const std::lock_guard lock(mutex_);
  if (started_) return;
  // Beating is cleared as well, so that the resume below opens a session even after a resume without a role.
  sessionId_.reset();
  beating_ = false;
  lastHeartbeatTime_.reset();
  lastPauseTime_.reset();
  workThread_ = std::make_unique<engine::Worker>([this](engine::Worker::Control& control) { Beat(control); });
  started_ = true;
  ResumeBeating();
}

void Heartbeat::Stop() {
  std::unique_ptr<engine::Worker> worker;
  {
    const std::lock_guard lock(mutex_);
    if (!started_) return;
    // Once beating is clear, the worker decides on no further beat.
    PauseBeating();
    worker = std::move(workThread_);
    worker->RequestStop();
    started_ = false;
  }
  // A beat decided before the pause may still be on its way, and it reads the session id: so the worker is joined
  // outside the lock, and the session ends only after it.
  worker.reset();
  const std::lock_guard lock(mutex_);
  sessionId_.reset();
  lastHeartbeatTime_.reset();
  lastPauseTime_.reset();
}

void Heartbeat::PauseBeating() {
  const std::lock_guard lock(mutex_);
  if (!beating_) return;
  lastPauseTime_ = Now();
  beating_ = false;
}

void Heartbeat::ResumeBeating() {
  const std::lock_guard lock(mutex_);
  if (beating_) return;
  const int64_t paused = WholeSecondsSince(lastPauseTime_);
  if (!sessionId_ || paused > sessionDurationSeconds_) sessionId_ = engine::NewUuid();
  beating_ = true;
}

std::optional<std::string> Heartbeat::getSessionId() const {
  const std::lock_guard lock(mutex_);
  return sessionId_;
}

void Heartbeat::setSessionId(std::optional<std::string> sessionId) {
  const std::lock_guard lock(mutex_);
  sessionId_ = std::move(sessionId);
}

bool Heartbeat::isBeating() const {
  const std::lock_guard lock(mutex_);
  return beating_;
}

void Heartbeat::setBeating(bool beating) {
  const std::lock_guard lock(mutex_);
  beating_ = beating;
}

bool Heartbeat::isStarted() const {
  const std::lock_guard lock(mutex_);
  return started_;
}

bool Heartbeat::isTimeToBeat() const {
  const std::lock_guard lock(mutex_);
  return WholeSecondsSince(lastHeartbeatTime_) > beatDurationSeconds_;
}

void Heartbeat::sendHeartbeat() {
  if (!drumoSDK_.Role()) return;
  const HeartbeatEvent event;
  drumoSDK_.Send(&event);
  const std::lock_guard lock(mutex_);
  lastHeartbeatTime_ = Now();
}

void Heartbeat::Beat(engine::Worker::Control& control) {
  try {
    while (!control.StopRequested()) {
      bool due = false;
      {
        const std::lock_guard lock(mutex_);
        due = started_ && beating_ && isTimeToBeat();
      }
      if (due && !control.StopRequested()) {
        try {
          sendHeartbeat();
        } catch (const std::exception& failure) {
          Log::Error("Heartbeat.sendHeartbeat().1", failure);
        }
      }
      control.Sleep(sleepDurationSeconds_);
    }
  } catch (const std::exception& failure) {
    Log::Error("Heartbeat.sendHeartbeat().2", failure);
  }
}

}  // namespace drumosdk
