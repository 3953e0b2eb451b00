/*
 * Moves messages from the reporting threads to a worker that groups them and passes the batches to
 * the next sender. Send puts a message in the queue under the mutex; the worker takes it out with
 * Take, collects it in its own list and empties that list through sendBatch. Close ends the worker
 * first and only then touches that list, which no lock guards.
 */
#include "analytics/BatchMessageSender.h"

#include <cmath>

#include "analytics/DrumoSDK.h"
#include "analytics/Log.h"
#include "engine/base/Clock.h"

namespace drumosdk {

using engine::Value;

BatchMessageSender::BatchMessageSender(std::shared_ptr<IMessageSender> messageSender,
                                       std::shared_ptr<IBatchMessageBuilder> batchMessageBuilder, int32_t batchSize,
                                       int32_t sendIntervalSeconds, int32_t checkIntervalSeconds,
                                       int32_t maxMsgCountInBuffer)
    : messageSender_(std::move(messageSender)),
      batchMessageBuilder_(std::move(batchMessageBuilder)),
      batchSize_(batchSize),
      sendIntervalSeconds_(sendIntervalSeconds),
      checkIntervalSeconds_(checkIntervalSeconds),
      maxMsgCountInBuffer_(maxMsgCountInBuffer),
      lastSendTime_(DrumoSDKTimmer::GetTimeStamp()) {}

// The local `worker` is declared before the lock and so destroyed after it is released. The thread
// can then still get the mutex in Take while it is being ended.
BatchMessageSender::~BatchMessageSender() {
  std::unique_ptr<engine::Worker> worker;
  const std::lock_guard lock(mutex_);
  closed_ = true;
  worker = std::move(worker_);
  if (worker) worker->RequestStop();
}

void BatchMessageSender::Send(const Value& message) {
  if (message.IsNull()) return;
  std::optional<std::string> line;
  {
    // The closed check, the start of the worker and the push share one lock, so no message enters
    // the queue once Close has set closed_.
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    if (!std::exchange(inited_, true)) {
      worker_ = std::make_unique<engine::Worker>([this](engine::Worker::Control& control) { batchSend(control); });
    }
    const auto count = static_cast<int64_t>(queue_.size());
    // Compares the size before the push: with a limit of 3, a queue of 3 still takes a fourth
    // message, and the next is dropped. isFull_ limits the log to one line when dropping starts
    // and one, with the total, when it ends.
    if (count > maxMsgCountInBuffer_) {
      if (!std::exchange(isFull_, true)) {
        line = "当前缓存消息个数：" + std::to_string(count) + ", 占用内存太多数据丢弃！！！";
      }
      ++lostCount_;
    } else {
      queue_.push_back(message);
      if (std::exchange(isFull_, false)) {
        line = "内存使用恢复正常，共丢弃数据：" + std::to_string(std::exchange(lostCount_, 0)) + "条！！！";
      }
    }
  }
  // Logged after the lock is released, so that writing the line holds up neither other senders nor
  // the worker.
  if (line) Log::Error(*line);
}

int32_t BatchMessageSender::QueuedCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int32_t>(queue_.size());
}

std::optional<Value> BatchMessageSender::Take() {
  const std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  Value message = std::move(queue_.front());
  queue_.pop_front();
  return message;
}

void BatchMessageSender::batchSend(engine::Worker::Control& control) {
  try {
    while (!control.StopRequested()) {
      while (!control.StopRequested()) {
        std::optional<Value> message = Take();
        if (!message) break;
        // A failure is caught per message, so one bad batch does not end the loop.
        try {
          if (message->IsNull()) continue;
          batchMsgList_.push_back(std::move(*message));
          if (static_cast<int64_t>(batchMsgList_.size()) >= batchSize_) sendBatch();
        } catch (const std::exception& failure) {
          Log::Error("BatchMessageSender.batchSend().1", failure);
        }
      }
      try {
        // Whole seconds count: with an interval of 5, 4999 ms gives 4 and waits, 5000 ms gives 5
        // and sends.
        if (!control.StopRequested() &&
            (DrumoSDKTimmer::GetTimeStamp() - lastSendTime_) / 1000 >= sendIntervalSeconds_) {
          sendBatch();
        }
      } catch (const std::exception& failure) {
        Log::Error("BatchMessageSender.batchSend().2", failure);
      }
      control.Sleep(checkIntervalSeconds_);
    }
  } catch (const std::exception& failure) {
    Log::Error("BatchMessageSender.batchSend().3", failure);
  }
}

void BatchMessageSender::sendBatch() {
  if (batchMsgList_.empty()) return;
  // The list is emptied before the send, so the next message starts a new batch even if Send
  // throws; lastSendTime_ then keeps its old value.
  const Value batch = batchMessageBuilder_->BuildBatchMessage(std::exchange(batchMsgList_, {}));
  messageSender_->Send(batch);
  lastSendTime_ = DrumoSDKTimmer::GetTimeStamp();
}

void BatchMessageSender::RequestStop() {
  const std::lock_guard lock(mutex_);
  if (worker_) worker_->RequestStop();
}

void BatchMessageSender::Close(const std::function<void(const Value& batch)>& store) {
  std::unique_ptr<engine::Worker> worker;
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    worker = std::move(worker_);
  }
  // Ended outside the lock, because the worker may be waiting for the mutex in Take.
  worker.reset();
  // The worker has ended, so its list and the queue are this thread's now.
  std::deque<Value> left;
  {
    const std::lock_guard lock(mutex_);
    left.swap(queue_);
  }
  // The worker's list holds the older messages, so the queue's go behind them to keep the order.
  for (Value& message : left) batchMsgList_.push_back(std::move(message));
  while (!batchMsgList_.empty()) {
    // The lower bound of 1 makes each round remove something, so the loop ends even for a batch
    // size of 0. Seven messages with size 3 are stored as 3, 3 and 1.
    const auto size = std::min(batchMsgList_.size(), static_cast<size_t>(std::max(batchSize_, 1)));
    engine::ValueList part(std::make_move_iterator(batchMsgList_.begin()),
                           std::make_move_iterator(batchMsgList_.begin() + static_cast<ptrdiff_t>(size)));
    batchMsgList_.erase(batchMsgList_.begin(), batchMsgList_.begin() + static_cast<ptrdiff_t>(size));
    store(batchMessageBuilder_->BuildBatchMessage(std::move(part)));
  }
}

}  // namespace drumosdk
