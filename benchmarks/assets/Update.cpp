/*
 * Measures how far resident memory peaks while a 500 MB package is downloaded from a local peer,
 * checked against its MD5 and extracted. The report that the download is done starts the
 * extraction, whose own callback sets `result`; the loop steps frames until then.
 */
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "assets/HotUpdate.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "framework/util/Uncompress.h"
#include "support/Bench.h"
#include "support/Packages.h"

namespace {

double ResidentMebibytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // stod skips the blanks and stops at the unit: "VmHWM:   65536 kB" gives 64.
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  engine::Fail("the system does not report {}", field);
}

std::string MakePackage() {
  test::Files files = {{"large.bin", test::Noise(400'000'000)}};
  for (uint32_t i = 0; i < 100; ++i) files[fmt::format("small/{}.bin", i)] = test::Noise(1'000'000, i);
  return test::Zip(files);
}

}  // namespace

BENCH(assets, update) {
  using namespace pz::framework;
  bench::Client client;
  const std::string package = MakePackage();
  const std::string md5 = engine::ToHex(engine::Digest::Of(engine::Digest::Md5, package));
  const test::HttpPeer server([&](const test::HttpRequest& request, test::Connection& connection) {
    ServePackage(request, connection, package);
  });
  engine::SceneObject& object = engine::SceneObject::Create();

  // Making the package freed large buffers; handing them back first keeps them out of the starting
  // figure. The package itself stays in memory throughout, so it cancels out of the difference.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // Resets the peak.
  const double before = ResidentMebibytes("VmRSS:");
  std::optional<int64_t> result;
  const auto onDownload = [&](const std::string& report, int64_t value) {
    if (report == "isDone" && value == 0) {
      object.AddComponent<Uncompress>().Decompress([&](const std::string&, int64_t code) { result = code; }, nullptr);
    } else if (value != 200) {
      // Adding one keeps a 0 that is not the download's end from reading as success: it is stored
      // as 1 and fails the check below. A 200 lets the wait go on.
      result = value + 1;
    }
  };
  object.AddComponent<HotUpdate>().DownLoadFile("package.zip", server.Url(), md5, onDownload, nullptr);
  while (!result) {
    // At a real frame's pace, so that the transport has to hold back.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    engine::FrameLoop::Step(0.016);
  }
  // The one large file and the 100 small ones make 101.
  if (result != 0 || engine::ListFiles(client.persistent.Path(), true).size() != 101) engine::Fail("the update failed");
  bench::Report("extra memory to download, check and extract 500 MB", {ResidentMebibytes("VmHWM:") - before, 32}, "MiB",
                "allowed", bench::AtMost(1));
}
