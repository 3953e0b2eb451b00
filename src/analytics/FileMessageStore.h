#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drumosdk {

/// Batches kept for a later post, by id.
class IMessageStore {
 public:
  virtual ~IMessageStore() = default;
  virtual std::optional<std::vector<std::string>> ScanForMsgIds() = 0;
  virtual std::optional<std::string> ReadMsg(const std::string& msgId) = 0;
  virtual std::optional<std::string> WriteMsg(const std::string& msgStr) = 0;
  virtual void RemoveMsg(const std::string& msgId) = 0;
};

/// One file per batch, named by a new UUID, holding the batch's JSON text. Every file in the folder counts as a
/// batch, so a file appears there whole or not at all: it is written in the folder above and renamed into place.
class FileMessageStore final : public IMessageStore {
 public:
  /// Creates the folder when it is missing.
  explicit FileMessageStore(std::string msgDir);

  std::optional<std::vector<std::string>> ScanForMsgIds() override;
  std::optional<std::string> ReadMsg(const std::string& msgId) override;
  std::optional<std::string> WriteMsg(const std::string& msgStr) override;
  void RemoveMsg(const std::string& msgId) override;

 private:
  std::string msgDir_;
};

}  // namespace drumosdk
