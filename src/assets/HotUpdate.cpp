/*
 * Downloads a package in stages: Download asks for it with HEAD, Deliver opens the partial file,
 * Fetch requests what is missing, and Finish checks the result and reports. Each download carries
 * its own Package through these routines, so a later start on the same component does not change
 * it. By contrast, isStop, progress and isDone are shared by all downloads.
 */
#include "assets/HotUpdate.h"

#include "assets/HostDownloadFileHandler.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/web/WebRequest.h"
#include "framework/data/PathManager.h"
#include "framework/log/Log.h"
#include "framework/util/Uncompress.h"

namespace pz::framework {
namespace {

using engine::WebRequest;

constexpr double kHeadTimeoutSeconds = 10;
constexpr double kStallSeconds = 30;
constexpr int kAccepted = 0;
constexpr int kRejected = 1;

// 206 answers the range that Fetch asks for; 200 brings the whole file, and the handler then
// starts it over.
bool CarriesThePackage(int status) { return status == 200 || status == 206; }

/// Throws when an answer that carries a package does not give its size.
int64_t AnnouncedSize(const WebRequest& head) {
  const engine::OptionalText header = head.ResponseHeader("Content-Length");
  if (!header) engine::Fail("the answer to HEAD gives no Content-Length");
  if (!head.ContentLength()) engine::Fail("the Content-Length \"{}\" is no size", *header);
  return *head.ContentLength();
}

std::string GetMD5HashFromFile(const std::string& path) {
  Log::LogInfo("------->fun GetMD5HashFromFile");
  try {
    return engine::ToHex(engine::Digest::OfFile(engine::Digest::Md5, path));
  } catch (const engine::Error& error) {
    engine::Fail("GetMD5HashFromFile() fail,error:{}", error.what());
  }
}

}  // namespace

struct HotUpdate::Package {
  void Tell(const std::string& report, int64_t value) const {
    // Counted even without a callback and before the call, so that Download can tell whether a
    // final report was already attempted, even if the callback throws.
    ++reports;
    if (callBack) callBack(report, value);
  }

  std::string url;
  std::string path;
  std::string md5;
  int64_t fileSize;
  Report callBack;
  Slider slider;
  mutable int reports = 0;
};

void HotUpdate::Reflect(engine::Class<HotUpdate>& type) {
  type.Field("url", &HotUpdate::url)
      .Field("fileName", &HotUpdate::fileName)
      .Field("MD5", &HotUpdate::MD5)
      .Field("FileSize", &HotUpdate::FileSize)
      .Field("minLength", &HotUpdate::minLength)
      .Field("MinLength", &HotUpdate::minLength)
      .Transient()
      .StaticField("isStop", &isStop)
      .StaticField("progress", &progress)
      .ReadOnly()
      .StaticField("isDone", &isDone)
      .ReadOnly()
      .Method("DownLoadFile", &HotUpdate::DownLoadFile)
      .Method("DownLoadFileNew", &HotUpdate::DownLoadFileNew)
      .Method("Stop", &HotUpdate::Stop);
}

void HotUpdate::DownLoadFile(const std::string& name, std::string packageUrl, engine::OptionalText md5, Report callBack,
                             Slider slider) {
  // A size of 0 is not above minLength in its default, so Accepts goes by the digest.
  DownLoadFileNew(name, std::move(packageUrl), std::move(md5), 0, std::move(callBack), std::move(slider));
}

void HotUpdate::DownLoadFileNew(const std::string& name, std::string packageUrl, engine::OptionalText md5,
                                int64_t fileSize, Report callBack, Slider slider) {
  // "a/b.zip" gives "b.zip". Without a separator the search yields npos, and adding 1 wraps to 0,
  // which keeps the whole name.
  const std::string bareName = name.substr(name.find_last_of("/\\") + 1);
  const engine::OptionalText path = engine::Confine(PathManager::Path_Local_Data() + "tempZip", bareName);
  if (!path) engine::Fail("\"{}\" is no name for a package", name);
  Log::LogInfo("downLoadFile name ------->" + bareName);
  url = std::move(packageUrl);
  fileName = path;
  MD5 = std::move(md5);
  FileSize = fileSize;
  StartRoutine(Download({*url, *path, MD5.value_or(""), fileSize, std::move(callBack), std::move(slider)}));
}

engine::Routine HotUpdate::Download(Package package) {
  const auto head = WebRequest::Send({.url = package.url, .method = "HEAD", .timeoutSeconds = kHeadTimeoutSeconds});
  co_await head;
  Log::LogInfo("--------> Head responseCode " + std::to_string(head->Status()));
  package.Tell("code", head->Status());
  if (head->Status() != 200 && head->Status() != 302) co_return;
  // The caller has heard that the package is there, so it hears of the end of a download that cannot go on.
  bool failed = false;
  try {
    co_await Deliver(package, *head);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    failed = true;
  }
  // One report means that only the HEAD status was told. A higher count means that a later report
  // was already made, and the caller is not to get a second ending.
  if (failed && package.reports == 1) package.Tell("isDone", kRejected);
}

engine::Routine HotUpdate::Deliver(const Package& package, const WebRequest& head) {
  // Read before the file is opened, so that an answer without a usable size does not leave a new
  // empty file behind.
  const int64_t total = AnnouncedSize(head);
  const auto file = engine::New<HostDownloadFileHandler>(package.url, package.path);
  Log::LogInfo("--------> fileLength : " + std::to_string(file->DownloadedLength));
  Log::LogInfo("--------> totalLength : " + std::to_string(total));
  // A file that already has the full size, or more, needs no request; Finish accepts or rejects
  // it.
  if (file->DownloadedLength < total) {
    bool ended = false;
    co_await Fetch(package, total, *file, ended);
    if (ended) co_return;
  }
  // Closed before Finish measures, hashes or deletes it by its path.
  file->Dispose();
  Finish(package, total);
}

/// Sets `ended`, with the file closed, when the package did not arrive.
engine::Routine HotUpdate::Fetch(const Package& package, int64_t total, HostDownloadFileHandler& file, bool& ended) {
  const auto request = WebRequest::Send(
      {.url = package.url,
       .headers = {{"Range", fmt::format("bytes={}-{}", file.DownloadedLength, total)}},
       .stallSeconds = kStallSeconds},
      [&file, total](const WebRequest& answer, std::string_view piece) {
        // The body of an error answer passes unwritten, so that the loop below sees the status.
        // False stops the transfer once the file outgrows the announced size.
        return !CarriesThePackage(answer.Status()) || (file.Receive(answer, piece) && file.DownloadedLength <= total);
      });
  // Clears what an earlier Stop left behind, which would otherwise end this transfer in its first
  // round.
  isStop = false;
  for (bool done = false; !done;) {
    co_await engine::EndOfFrame();
    // Taken before the length, so that fewer bytes than `total` count as too short only if the
    // request had already ended.
    done = request->IsDone();
    const int64_t held = file.DownloadedLength;
    // Leaves `ended` unset, so Deliver goes on to Finish, which finds the wrong size, deletes the
    // file and reports a rejection.
    if (held > total) co_return;
    const bool failed = request->IsNetworkError() || request->IsHttpError() || (done && held < total);
    if (failed) {
      engine::Log::Info("request error : {}", request->Succeeded() ? "the body is too short" : request->ErrorText());
      Log::LogInfo("error code " + std::to_string(request->Status()));
    }
    if (failed || isStop) {
      ended = true;
      // The partial file stays on disk, and the next attempt resumes from its length.
      file.Dispose();
      if (failed) package.Tell("code", request->Status());
      co_return;
    }
    progress = held == total ? 1 : static_cast<float>(held) / static_cast<float>(total);
    if (package.slider) package.slider(held, total);
  }
}

void HotUpdate::Finish(const Package& package, int64_t total) const {
  // Measured afresh: it may be left over from a longer package, or have had a second writer.
  const bool whole = engine::FileExists(package.path) && engine::FileSize(package.path) == total;
  if (whole) {
    progress = 1;
    // Says that all bytes are there, not that the package is accepted; that check follows.
    isDone = true;
    if (!package.callBack) return;
  }
  if (whole && Accepts(package)) {
    // Set before the report, so that the callback can already start the extraction.
    Uncompress::fileName = package.path;
    package.Tell("isDone", kAccepted);
  } else {
    // Left in place, a bad file would be taken by the next attempt as a part to resume.
    engine::DeleteFile(package.path);
    package.Tell("isDone", kRejected);
  }
}

bool HotUpdate::Accepts(const Package& package) const {
  if (package.md5.empty()) return true;
  // With the default `minLength`, a package given as 200000000 bytes is judged by its size and one
  // of 5000000 by its digest. This size comes from the caller, whereas Finish compared with the
  // server's.
  if (package.fileSize > minLength) return engine::FileSize(package.path) == package.fileSize;
  // If the file cannot be read, this throws up to Download, which then reports the rejection.
  return GetMD5HashFromFile(package.path) == package.md5;
}

}  // namespace pz::framework
