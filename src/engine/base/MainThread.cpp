/*
 * Remembers which thread is the main one and keeps a locked queue of actions for it to run.
 */
#include "engine/base/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
std::mutex postedMutex;
std::vector<Action<>> posted;

// Empties the queue under the lock but leaves the running to the caller, so an action may itself
// Post; that one waits for the next RunPosted.
std::vector<Action<>> TakePosted() {
  const std::lock_guard lock(postedMutex);
  return std::exchange(posted, {});
}

}  // namespace

void MainThread::Claim() {
  mainThread = std::this_thread::get_id();
  TakePosted();
}

bool MainThread::IsCurrent() { return mainThread.load() == std::this_thread::get_id(); }

void MainThread::Post(Action<> action) {
  const std::lock_guard lock(postedMutex);
  posted.push_back(std::move(action));
}

void MainThread::RunPosted() {
  for (const Action<>& action : TakePosted()) LogFailures(action);
}

}  // namespace engine
