/*
 * Gives the page host switched logging, page paths confined to a folder, page URL parsing and a
 * stopwatch. ParseUrlToBundleInfo passes the module name through Inside to get the page's path,
 * and both throw rather than return a partial result. The log switch is shared by the whole
 * client.
 */
#include "reacthost/runtime/Util.h"

#include <exception>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "reacthost/runtime/PageServices.h"

namespace reacthost {
namespace {

// The switch is the running client's, so that every test client starts with logging off.
struct LogSwitch {
  bool on = false;
};

}  // namespace

bool& Util::logFlag() { return engine::Singleton<LogSwitch>().on; }

void Util::Log(std::string_view text) {
  if (logFlag()) engine::Log::Info("{}{}", ZevLog, text);
}

void Util::LogError(std::string_view text) {
  if (logFlag()) engine::Log::Error("{}{}", ZevLog, text);
}

// The report goes out whether or not logging is switched on.
void Util::LogAndReport(std::string_view text) {
  Log(text);
  InfoAndErrorReporter::Current().RhLog(text);
}

std::string Util::Inside(const std::string& folder, const std::string& name) {
  const std::optional<std::string> path = engine::Confine(folder.empty() ? "." : folder, name);
  if (!path) engine::Fail("the page name {} leaves the page folder", name);
  return *path;
}

std::string Util::StackText(const std::exception& error) {
  const std::string stack = engine::StackOf(error);
  return stack.empty() ? std::string(error.what()) : std::string(error.what()) + "\n" + stack;
}

// The first 6 characters are skipped and the app id runs to the first colon:
// "123456app1:rhpage?rctModule=Home&rctModuleParams=x" gives app id app1, module Home and params
// x. Without "rhpage?" everything after those 6 characters is read as the query.
BundleInfo Util::ParseUrlToBundleInfo(const std::string& url) {
  BundleInfo info;
  info.Url = url;
  const size_t colon = url.find(':');
  // Below 6, the unsigned `colon - 6` in the next step would wrap to a huge length.
  if (colon == std::string::npos || colon < 6) engine::Fail("the page URL {} has no app id", url);
  info.appId = url.substr(6, colon - 6);
  const size_t marker = url.find("rhpage?");
  const std::string query = marker == std::string::npos ? url.substr(6) : url.substr(marker + 7);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    const size_t equals = item.find('=');
    if (equals != std::string::npos) {
      const std::string key = item.substr(0, equals);
      std::string value = item.substr(equals + 1);
      // A value ends at a further equals sign: a=b=c gives b.
      value = value.substr(0, value.find('='));
      if (key == "rctModule") info.ModuleName = value;
      if (key == "rctModuleParams") info.Paramz = value;
    }
    start = end + 1;
  }
  if (!info.ModuleName) engine::Fail("the page URL {} names no rctModule", url);
  info.FilePathPrefix = Inside(PageServices::Current().PreBundlePath(), *info.ModuleName);
  return info;
}

Stopwatch::Stopwatch() : start_(engine::Clock::Steady()) {}
// Steady counts in seconds; the fraction is cut off, so 0.0129 s gives 12.
int64_t Stopwatch::Milliseconds() const { return static_cast<int64_t>((engine::Clock::Steady() - start_) * 1000); }
int64_t Stopwatch::Ticks() const { return static_cast<int64_t>((engine::Clock::Steady() - start_) * 1e7); }

}  // namespace reacthost
