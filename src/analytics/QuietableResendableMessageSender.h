#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "analytics/FileMessageStore.h"
#include "analytics/MessageSender.h"
#include "engine/base/Worker.h"

namespace drumosdk {

/// Posts each batch at once, or stores it when the post fails or quiet mode is on. A resend worker, started by the
/// first batch, posts the stored batches, those left by an earlier run first, and deletes each file once its post
/// has succeeded. A batch is tried once more in the run that stored it, and once at each later start.
class QuietableResendableMessageSender final : public IQuietableMessageSender {
 public:
  QuietableResendableMessageSender(std::shared_ptr<IMessageSender> messageSender, const std::string& messageStoreDir,
                                   int32_t checkIsQuietIntervalSeconds, int32_t maxMsgCountInFile);
  ~QuietableResendableMessageSender() override;

  void Quiet() override { SetIsQuiet(true); }
  void EndQuiet() override { SetIsQuiet(false); }
  /// On the batching worker.
  void Send(const engine::Value& batch) override;

  bool IsQuiet() const;
  void SetIsQuiet(bool quiet);

  /// Keeps a batch for the next start, or for the resend worker while it runs.
  void saveForResend(const engine::Value& batch);

  void RequestStop();
  void Close();

  size_t QueuedCount() const;

 private:
  void startResendThread();
  void resend(engine::Worker::Control& control);
  std::optional<std::string> TakeId();

  std::shared_ptr<IMessageSender> messageSender_;
  FileMessageStore messageStore_;
  const int32_t checkIsQuietIntervalSeconds_;
  const int32_t maxMsgCountInFile_;

  /// Guards the start of the worker and the queue.
  mutable std::mutex mutex_;
  bool isStarted_ = false;
  bool closed_ = false;
  std::deque<std::string> resendQueue_;
  std::unique_ptr<engine::Worker> worker_;

  mutable std::mutex _syncIsQuit;
  bool isQuiet_ = false;

  // The batching worker's own.
  bool isFull_ = false;
  int32_t lostCount_ = 0;
};

}  // namespace drumosdk
