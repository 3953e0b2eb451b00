/*
 * Runs work off the calling thread, either on a Worker's own thread or on up to four shared ones
 * that take jobs from a queue. A Worker and its thread meet in one State: Wake and RequestStop
 * change it and notify, and Sleep waits on it. What a job throws is logged and does not end its
 * thread's loop.
 */
#include "engine/base/Worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace engine {

struct Worker::Control::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> stop{false};
  // Guarded by `mutex`. It stays set until a Sleep takes it, so a wake between two sleeps is not
  // lost.
  bool woken = false;
  std::thread thread;
};

bool Worker::Control::StopRequested() const { return state_->stop; }

bool Worker::Control::Sleep(double seconds) {
  // A replaced clock does not announce its steps, so it is polled.
  constexpr double kPollSeconds = 0.001;
  constexpr double kLongestWait = 1.0;
  const double deadline = Clock::Steady() + seconds;
  std::unique_lock lock(state_->mutex);
  while (!state_->stop && !std::exchange(state_->woken, false)) {
    const double left = deadline - Clock::Steady();
    // Put this way round, the test also ends the sleep when `left` is NaN.
    if (!(left > 0)) break;
    // Long sleeps go in slices: 2.5 seconds wait 1, 1 and 0.5, and a clock that is replaced
    // meanwhile is noticed.
    const double wait = Clock::IsReplaced() ? kPollSeconds : std::min(left, kLongestWait);
    state_->changed.wait_for(lock, std::chrono::duration<double>(wait));
  }
  return !state_->stop;
}

Worker::Worker(Action<Control&> run) {
  // The new thread may use the state at once, so it has to exist first.
  control_.state_ = std::make_unique<Control::State>();
  control_.state_->thread = std::thread([this, run = std::move(run)] { LogFailures([&] { run(control_); }); });
}

Worker::~Worker() {
  RequestStop();
  Join();
}

void Worker::Wake() {
  const std::lock_guard lock(control_.state_->mutex);
  control_.state_->woken = true;
  control_.state_->changed.notify_all();
}

void Worker::RequestStop() {
  control_.state_->stop = true;
  Wake();
}

void Worker::Join() {
  if (control_.state_->thread.joinable()) control_.state_->thread.join();
}

namespace {

class BackgroundPool {
 public:
  ~BackgroundPool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Add(Action<> job) {
    constexpr size_t kMostThreads = 4;
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // With one idle thread and two queued jobs, a second thread starts. A notified thread counts
    // as idle until it holds the lock, so a test for zero idle threads would not do.
    if (!stopping_ && idle_ < jobs_.size() && threads_.size() < kMostThreads) threads_.emplace_back([this] { Run(); });
    changed_.notify_one();
  }

 private:
  void Run() {
    while (const Action<> job = Take()) LogFailures(job);
  }

  /// None once the pool is stopping and nothing is left to do.
  Action<> Take() {
    std::unique_lock lock(mutex_);
    ++idle_;
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    // The wait ended without a job, so the pool is stopping. Jobs still queued at that point are
    // run first.
    if (jobs_.empty()) return nullptr;
    const Action<> job = std::move(jobs_.front());
    jobs_.pop_front();
    return [job] { job(); };
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Action<>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace

void RunInBackground(Action<> job) { Singleton<BackgroundPool>().Add(std::move(job)); }

}  // namespace engine
