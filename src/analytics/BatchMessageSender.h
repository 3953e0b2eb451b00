#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "analytics/BatchMessageBuilder.h"
#include "analytics/MessageSender.h"
#include "engine/base/Worker.h"

namespace drumosdk {

/// Queues messages in memory, up to a limit past which they are dropped and counted, and has a worker thread collect
/// them into batches: a full batch goes on at once, a partial one once `sendIntervalSeconds` have passed since the
/// last. Send runs on any thread and does no input, output or serialising.
class BatchMessageSender final : public IMessageSender {
 public:
  BatchMessageSender(std::shared_ptr<IMessageSender> messageSender,
                     std::shared_ptr<IBatchMessageBuilder> batchMessageBuilder, int32_t batchSize,
                     int32_t sendIntervalSeconds, int32_t checkIntervalSeconds, int32_t maxMsgCountInBuffer);
  ~BatchMessageSender() override;

  void Send(const engine::Value& message) override;

  /// Asks the worker to end after the step it is in.
  void RequestStop();
  /// Ends the worker, and hands whatever it has not passed on to `store` in batches, so that nothing is lost.
  void Close(const std::function<void(const engine::Value& batch)>& store);

  int32_t QueuedCount() const;

 private:
  void batchSend(engine::Worker::Control& control);
  void sendBatch();
  std::optional<engine::Value> Take();

  std::shared_ptr<IMessageSender> messageSender_;
  std::shared_ptr<IBatchMessageBuilder> batchMessageBuilder_;
  const int32_t batchSize_;
  const int32_t sendIntervalSeconds_;
  const int32_t checkIntervalSeconds_;
  const int32_t maxMsgCountInBuffer_;

  /// Guards the queue, the drop accounting and the start of the worker.
  mutable std::mutex mutex_;
  std::deque<engine::Value> queue_;
  bool inited_ = false;
  bool closed_ = false;
  bool isFull_ = false;
  int32_t lostCount_ = 0;
  std::unique_ptr<engine::Worker> worker_;

  // The worker's own.
  engine::ValueList batchMsgList_;
  /// Milliseconds on the steady clock, which no change of the wall clock moves.
  int64_t lastSendTime_;
};

}  // namespace drumosdk
