#include "analytics/FileMessageStore.h"

#include "analytics/Log.h"
#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"

namespace drumosdk {

FileMessageStore::FileMessageStore(std::string msgDir) : msgDir_(std::move(msgDir)) {
  if (msgDir_.empty()) engine::Fail("FileMessageStore(): msgDir is null");
  engine::CreateFolder(msgDir_);
}

std::optional<std::vector<std::string>> FileMessageStore::ScanForMsgIds() {
  try {
    return engine::ListFiles(msgDir_);
  } catch (const std::exception& failure) {
    Log::Error(Log::TextOf(failure));
    return std::nullopt;
  }
}

std::optional<std::string> FileMessageStore::ReadMsg(const std::string& msgId) {
  try {
    const std::optional<std::string> path = engine::Confine(msgDir_, msgId);
    if (!path) engine::Fail("{} names no stored batch", msgId);
    return engine::ReadFile(*path);
  } catch (const std::exception& failure) {
    Log::Error("FileMessageStore.ReadMsg()", failure);
    return std::nullopt;
  }
}

std::optional<std::string> FileMessageStore::WriteMsg(const std::string& msgStr) {
  if (msgStr.empty()) return std::nullopt;
  try {
    std::string id = engine::NewUuid();
    engine::CreateFolder(msgDir_);
    // Written outside the store, so that no scan meets it half done.
    engine::AtomicFile file(msgDir_ + "/" + id, engine::ParentFolder(msgDir_));
    file.Write(msgStr);
    file.Commit();
    return id;
  } catch (const std::exception& failure) {
    Log::Error("FileMessageStore.WriteMsg()", failure);
    return std::nullopt;
  }
}

void FileMessageStore::RemoveMsg(const std::string& msgId) {
  try {
    if (const std::optional<std::string> path = engine::Confine(msgDir_, msgId)) engine::DeleteFile(*path);
  } catch (const std::exception& failure) {
    Log::Error(Log::TextOf(failure));
  }
}

}  // namespace drumosdk
