#include "analytics/QuietableResendableMessageSender.h"

#include "analytics/JsonUtil.h"
#include "analytics/Log.h"
#include "engine/base/Error.h"

namespace drumosdk {

using engine::Value;

QuietableResendableMessageSender::QuietableResendableMessageSender(std::shared_ptr<IMessageSender> messageSender,
                                                                   const std::string& messageStoreDir,
                                                                   int32_t checkIsQuietIntervalSeconds,
                                                                   int32_t maxMsgCountInFile)
    : messageSender_(std::move(messageSender)),
      messageStore_(messageStoreDir),
      checkIsQuietIntervalSeconds_(checkIsQuietIntervalSeconds),
      maxMsgCountInFile_(maxMsgCountInFile) {}

QuietableResendableMessageSender::~QuietableResendableMessageSender() { Close(); }

bool QuietableResendableMessageSender::IsQuiet() const {
  const std::lock_guard lock(_syncIsQuit);
  return isQuiet_;
}

void QuietableResendableMessageSender::SetIsQuiet(bool quiet) {
  const std::lock_guard lock(_syncIsQuit);
  isQuiet_ = quiet;
}

size_t QuietableResendableMessageSender::QueuedCount() const {
  const std::lock_guard lock(mutex_);
  return resendQueue_.size();
}

void QuietableResendableMessageSender::Send(const Value& batch) {
  if (batch.IsNull()) return;
  startResendThread();
  if (!IsQuiet()) {
    try {
      messageSender_->Send(batch);
      return;
    } catch (const std::exception& failure) {
      bool closing = false;
      {
        const std::lock_guard lock(mutex_);
        closing = closed_;
      }
      // At a quit the post in flight is cut short on purpose; the batch waits for the next start.
      if (!closing) Log::Warn("QuietableResendableMessageSender.Send().catch", failure);
    }
  }
  saveForResend(batch);
}

void QuietableResendableMessageSender::startResendThread() {
  const std::lock_guard lock(mutex_);
  if (isStarted_ || closed_) return;
  if (const auto ids = messageStore_.ScanForMsgIds()) {
    for (const std::string& id : *ids) resendQueue_.push_back(id);
  }
  worker_ = std::make_unique<engine::Worker>([this](engine::Worker::Control& control) { resend(control); });
  isStarted_ = true;
}

void QuietableResendableMessageSender::saveForResend(const Value& batch) {
  const std::optional<std::string> text = batch.IsText() ? batch.AsText() : JsonUtil::ToJson(batch);
  if (!text || text->empty()) return;
  const int64_t count = static_cast<int64_t>(QueuedCount());
  if (count > maxMsgCountInFile_) {
    if (!std::exchange(isFull_, true)) {
      Log::Error("当前文件个数：" + std::to_string(count) + ", 占用存储太多, 开始数据丢弃！！！");
    }
    ++lostCount_;
    return;
  }
  const std::optional<std::string> id = messageStore_.WriteMsg(*text);
  if (id && !id->empty()) {
    const std::lock_guard lock(mutex_);
    resendQueue_.push_back(*id);
  }
  if (std::exchange(isFull_, false)) {
    Log::Error("存储使用已正常，共丢弃数据：" + std::to_string(std::exchange(lostCount_, 0)) + "条！！！");
  }
}

std::optional<std::string> QuietableResendableMessageSender::TakeId() {
  const std::lock_guard lock(mutex_);
  if (resendQueue_.empty()) return std::nullopt;
  std::string id = std::move(resendQueue_.front());
  resendQueue_.pop_front();
  return id;
}

void QuietableResendableMessageSender::resend(engine::Worker::Control& control) {
  try {
    while (!control.StopRequested()) {
      try {
        if (IsQuiet()) {
          control.Sleep(checkIsQuietIntervalSeconds_);
          continue;
        }
        while (!control.StopRequested()) {
          const std::optional<std::string> id = TakeId();
          if (!id) break;
          if (id->empty()) continue;
          try {
            const std::optional<std::string> text = messageStore_.ReadMsg(*id);
            if (!text) engine::Fail("the stored batch {} cannot be read", *id);
            messageSender_->Send(Value(*text));
            messageStore_.RemoveMsg(*id);
          } catch (const std::exception& failure) {
            // The file stays, and the next start queues it again.
            if (!control.StopRequested()) Log::Error("QuietableResendableMessageSender.resend().1", failure);
          }
        }
      } catch (const std::exception& failure) {
        Log::Error("QuietableResendableMessageSender.resend().2", failure);
      }
      control.Sleep(checkIsQuietIntervalSeconds_);
    }
  } catch (const std::exception& failure) {
    Log::Error("QuietableResendableMessageSender.resend().3", failure);
  }
}

void QuietableResendableMessageSender::RequestStop() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  if (worker_) worker_->RequestStop();
}

void QuietableResendableMessageSender::Close() {
  std::unique_ptr<engine::Worker> worker;
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    worker = std::move(worker_);
  }
}

}  // namespace drumosdk
