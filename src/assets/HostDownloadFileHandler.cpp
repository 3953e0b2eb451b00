/*
 * Writes the body of one HTTP answer to a file, going on from the bytes already there. The
 * constructor opens the file and takes its length as DownloadedLength, from which the caller
 * requests the rest. Receive lets BeginBody judge the answer once and passes the pieces to
 * ReceiveData, which advances DownloadedLength only after a successful write. After Dispose,
 * further pieces are refused.
 */
#include "assets/HostDownloadFileHandler.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/web/WebRequest.h"
#include "framework/log/Log.h"

namespace pz::framework {

void HostDownloadFileHandler::Reflect(engine::Class<HostDownloadFileHandler>& type) {
  using Self = HostDownloadFileHandler;
  type.Constructor<std::string, std::string>()
      .Field("ContentLength", &Self::ContentLength)
      .Field("DownloadedLength", &Self::DownloadedLength)
      .Method("ReceiveContentLength", &Self::ReceiveContentLength)
      .Method("ReceiveData", [](Self& self, const engine::OptionalText& bytes,
                                int64_t count) { return bytes && self.ReceiveData(*bytes, count); })
      .Method("CompleteContent", &Self::CompleteContent)
      .Method("Dispose", &Self::Dispose);
}

HostDownloadFileHandler::HostDownloadFileHandler(std::string downloadUrl, std::string localPath)
    : _download_url(std::move(downloadUrl)), _localPath_url(std::move(localPath)) {
  if (const std::string folder = engine::ParentFolder(_localPath_url); !folder.empty()) engine::CreateFolder(folder);
  _fileStream = engine::New<engine::FileStream>(_localPath_url, engine::FileMode::Append, engine::FileAccess::Write);
  DownloadedLength = _fileStream->Length();
}

bool HostDownloadFileHandler::Receive(const engine::WebRequest& request, std::string_view piece) {
  if (!_fileStream) return false;
  // The body of an error is dropped, but the request runs on, so that its owner sees how it ended.
  if (request.Status() / 100 != 2) return true;
  // Has to come before the first write, since BeginBody may empty the file.
  if (!std::exchange(bodyHasBegun_, true) && !BeginBody(request)) return false;
  return ReceiveData(piece, std::ssize(piece));
}

bool HostDownloadFileHandler::BeginBody(const engine::WebRequest& request) {
  if (request.Status() == 200) {
    _fileStream->SetLength(0);
    DownloadedLength = 0;
  } else if (const auto range = request.ResponseHeader("Content-Range");
             range && !range->starts_with("bytes " + std::to_string(DownloadedLength) + "-")) {
    Log::LogWarn("the range \"" + *range + "\" does not continue " + _localPath_url);
    return false;
  }
  if (const std::optional<int64_t> length = request.ContentLength()) ReceiveContentLength(*length);
  return true;
}

void HostDownloadFileHandler::ReceiveContentLength(int64_t length) {
  // A partial answer announces only the rest: 700 on top of 300 held gives 1000. A sum that
  // overflows is capped.
  if (__builtin_add_overflow(length, DownloadedLength, &ContentLength)) ContentLength = INT64_MAX;
}

bool HostDownloadFileHandler::ReceiveData(std::string_view bytes, int64_t count) {
  if (!_fileStream || count <= 0 || count > std::ssize(bytes) || DownloadedLength > INT64_MAX - count) return false;
  try {
    _fileStream->Write(bytes.substr(0, static_cast<size_t>(count)));
  } catch (const engine::Error& error) {
    Log::LogError(error.what());
    return false;
  }
  DownloadedLength += count;
  return true;
}

void HostDownloadFileHandler::Dispose() {
  Log::LogInfo("handle dispose");
  _fileStream = nullptr;
}

}  // namespace pz::framework
