#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Stream.h"

namespace engine {
template <class T>
class Class;
class WebRequest;
}  // namespace engine

namespace pz::framework {

/// Streams the body of one request to the end of a file, so that a download that was cut off can be resumed.
class HostDownloadFileHandler : public engine::Object {
 public:
  static void Reflect(engine::Class<HostDownloadFileHandler>& type);

  /// Makes the file and its folder when they are missing. Throws when the file does not open.
  HostDownloadFileHandler(std::string downloadUrl, std::string localPath);

  /// The sink of a request for what follows `DownloadedLength`. Only the body of a success is written: after what is
  /// held when it is that range, and in place of it when it is the whole file. False stops the download.
  bool Receive(const engine::WebRequest& request, std::string_view piece);

  void ReceiveContentLength(int64_t length);
  /// Appends the first `count` bytes. False when there are none, or the file is closed or cannot take them.
  bool ReceiveData(std::string_view bytes, int64_t count);
  void CompleteContent() {}
  /// Closes the file.
  void Dispose();

  /// The size that the file will have; 0 until the server has announced it.
  int64_t ContentLength = 0;
  /// The size that it has.
  int64_t DownloadedLength = 0;

 private:
  /// False when the body does not continue the file.
  bool BeginBody(const engine::WebRequest& request);

  engine::Ref<engine::FileStream> _fileStream;
  std::string _download_url;
  std::string _localPath_url;
  bool bodyHasBegun_ = false;
};

}  // namespace pz::framework
