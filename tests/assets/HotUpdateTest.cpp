/*
 * Downloads an update package in a way that can be interrupted, then checks and unpacks it. A
 * download asks for the size with a HEAD, requests the bytes it lacks with a ranged GET, appends
 * them to the file in tempZip and accepts or deletes the result. The first fixture drives the
 * component in this process, with reports gathered in one string and a local server that can
 * answer badly. The second runs the real client, kills it at chosen points and lets a second run
 * finish. Between runs the state is on disk, so the held file decides where the next one begins.
 */
#include "assets/HotUpdate.h"

#include <gmock/gmock.h>

#include <csignal>
#include <optional>
#include <thread>

#include "assets/HostDownloadFileHandler.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/scene/SceneObject.h"
#include "framework/util/Uncompress.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"
#include "support/Packages.h"
#include "support/Process.h"

namespace pz::framework {
namespace {

using test::Connection;
using test::Files;
using test::HttpAnswer;
using test::HttpPeer;
using test::HttpRequest;
using test::Noise;
using test::ServePackage;

// Gives lower-case hex, the form in which digests are compared: the same digest in upper case is
// refused below.
std::string Md5(std::string_view bytes) { return engine::ToHex(engine::Digest::Of(engine::Digest::Md5, bytes)); }

class Download : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    updater = engine::SceneObject::Create().AddComponent<HotUpdate>();
  }

  /// Serves the package, but answers its GET with `answer` when there is one.
  HttpPeer Server(std::string answer = {}) const {
    // Runs on the server's side while the test steps frames, and reads a package that never
    // changes. A HEAD is always served properly, so the size is known to be 1000 whatever the GET
    // then gets.
    return HttpPeer([this, answer](const HttpRequest& request, Connection& connection) {
      // The cast gives both branches of the conditional the type void.
      request.method == "GET" && !answer.empty() ? void(connection.Send(answer))
                                                 : ServePackage(request, connection, package);
    });
  }

  // Every report ends in a semicolon, so counting semicolons counts reports.
  HotUpdate::Report Recorder() {
    return [this](const std::string& name, int64_t value) { reports += name + " " + std::to_string(value) + ";"; };
  }

  /// The reports up to the second, which is the last.
  std::string Run(const HttpPeer& server, engine::OptionalText md5 = std::nullopt, int64_t size = -1) {
    reports.clear();
    const HotUpdate::Slider slider = [this](int64_t held, int64_t total) { lastSlider = {held, total}; };
    // The first name has a parent step and a backslash, yet the file has to end up as p.zip in
    // tempZip: just the last part of a name is used. A negative size selects the call that takes
    // none.
    size < 0 ? updater->DownLoadFile("../x\\p.zip", server.Url("/p.zip"), md5, Recorder(), slider)
             : updater->DownLoadFileNew("p.zip", server.Url("/p.zip"), md5, size, Recorder(), slider);
    // The first report is the answer to the HEAD, the second the outcome. The two steps after it
    // give a surplus report time to arrive and spoil the comparison.
    EXPECT_TRUE(WaitUntil([this] { return std::ranges::count(reports, ';') >= 2; }));
    Step(2);
    return reports;
  }

  // No file gives nullopt, which the tests tell apart from a file with the wrong bytes.
  std::optional<std::string> Held() const { return engine::TryReadFile(persistent / "tempZip/p.zip"); }
  void Hold(std::string_view bytes) const { persistent.Write("tempZip/p.zip", bytes); }

  const std::string package = Noise(1000);
  engine::Handle<HotUpdate> updater;
  std::string reports;
  std::pair<int64_t, int64_t> lastSlider;
};

// An isDone of 0 means accepted and 1 refused, so zero is the success here.
constexpr const char* kAccepted = "code 200;isDone 0;";
constexpr const char* kRejected = "code 200;isDone 1;";

TEST_F(Download, ResumesChecksAndHandsOver) {
  const HttpPeer server = Server();
  Hold(package.substr(0, 400));
  EXPECT_EQ(Run(server, Md5(package)), kAccepted);
  // Request 0 is the HEAD and request 1 the GET. It starts at the 400 bytes held and names the
  // full size as its end; the last byte is number 999, and HTTP lets a range end beyond it.
  EXPECT_EQ(server.Requests().at(1).headers["range"], "bytes=400-1000");
  EXPECT_EQ(Held(), package);
  EXPECT_EQ(Uncompress::fileName, persistent / "tempZip/p.zip");
  EXPECT_EQ(lastSlider, std::pair(int64_t{1000}, int64_t{1000}));
  EXPECT_TRUE(HotUpdate::isDone && HotUpdate::progress == 1);

  // The held file is complete, so there is one more HEAD, the third request, and then the check.
  EXPECT_EQ(Run(server), kAccepted);
  EXPECT_EQ(server.Requests().size(), 3u) << "a complete file needs no GET";
}

TEST_F(Download, AcceptsByDigestOrAboveTheThresholdBySize) {
  const HttpPeer server = Server();
  const struct {
    std::string md5;
    int64_t size;
    int64_t threshold;
    const char* expected;
  } cases[] = {
      {engine::ToUpper(Md5(package)), -1, 999, kRejected},
      {"wrong", 1000, 999, kAccepted},
      {"wrong", 1000, 1000, kRejected},
      {"", 5000, 999, kAccepted},
      {Md5(package), 5000, 999, kRejected},
      // The size of the call before must not count.
      {Md5(package), -1, 999, kAccepted},
  };
  // A size that is given decides once the file is longer than minLength: 1000 is above 999, so the
  // right size passes with a wrong digest, and 5000 fails with the right one. At a threshold of
  // 1000 the file is not above it, and the digest decides.
  for (const auto& row : cases) {
    updater->minLength = row.threshold;
    EXPECT_EQ(Run(server, row.md5, row.size), row.expected) << row.md5 << " " << row.size;
    // A refused file is deleted, so the next row downloads from the start, while an accepted one
    // stays and is merely checked again.
    EXPECT_EQ(Held().has_value(), row.expected == kAccepted);
  }
}

TEST_F(Download, OnlyThePackagesOwnBytesReachTheFile) {
  const std::string start = package.substr(0, 400);
  // Each row answers a request for bytes 400 to the end. The short body leaves 400 + 100 = 500
  // bytes, and the cut connection 400 + 300 = 700. An error page, another status or another range
  // must add nothing, since the next resume trusts what is on disk.
  const struct {
    const char* what;
    std::string answer;
    const char* expected;
    std::optional<std::string> held;
  } cases[] = {
      {"an error page", HttpAnswer(503, "try later"), "code 200;code 503;", start},
      {"another success", HttpAnswer(202, "queued"), "code 200;code 202;", start},
      {"the whole file", HttpAnswer(200, package), kAccepted, package},
      {"a short body", HttpAnswer(206, package.substr(400, 100)), "code 200;code 206;", package.substr(0, 500)},
      {"a cut connection",
       HttpAnswer(206, package.substr(400)).substr(0, HttpAnswer(206, package.substr(400)).size() - 300),
       "code 200;code 206;", package.substr(0, 700)},
      {"another range", HttpAnswer(206, package.substr(0, 600), "Content-Range: bytes 0-599/1000\r\n"),
       "code 200;code 206;", start},
      {"too much", HttpAnswer(206, package), kRejected, std::nullopt},
  };
  for (const auto& row : cases) {
    // Writes the 400 bytes anew, as the row before may have extended or deleted the file.
    Hold(start);
    EXPECT_EQ(Run(Server(row.answer)), row.expected) << row.what;
    EXPECT_EQ(Held(), row.held) << row.what;
  }
  // More is held than the package has, so no resume can put it right. It is refused and deleted,
  // and a later download starts from zero.
  Hold(package + "of a longer package");
  EXPECT_EQ(Run(Server()), kRejected);
  EXPECT_FALSE(Held());
}

TEST_F(Download, AFullDiskEndsItWithWhatFitAndTheNextOneResumesFromThere) {
  const HttpPeer server = Server();
  Hold(package.substr(0, 400));
  {
    // Lets the file grow to 700 bytes, so 300 of the missing 600 fit. The limit ends with this
    // block, before the second download.
    const test::FullDisk disk(700);
    EXPECT_EQ(Run(server, Md5(package)), "code 200;code 206;");
    EXPECT_EQ(TakeError("File too large"), 1);
  }
  EXPECT_EQ(Held(), package.substr(0, 700));
  EXPECT_EQ(Run(server, Md5(package)), kAccepted);
  EXPECT_EQ(server.Requests().back().headers["range"], "bytes=700-1000");
  EXPECT_EQ(Held(), package);
}

TEST_F(Download, EndsAfterAHeadWithoutASize) {
  // Without a size there is nothing to resume towards: the code is the one report and no file is
  // made. A connection that closes without an answer gives code 0.
  const std::pair<std::string, const char*> cases[] = {
      {HttpAnswer(404), "code 404;"}, {"HTTP/1.1 200 OK\r\n\r\n", "code 200;"}, {"", "code 0;"}};
  for (const auto& [answer, expected] : cases) {
    const HttpPeer server([&](const HttpRequest&, Connection& connection) { connection.Send(answer); });
    reports.clear();
    updater->DownLoadFile("p.zip", server.Url(), "", Recorder(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, expected);
    EXPECT_FALSE(Held());
  }
  // Nothing usable remains of this name once its folders are taken away, so the call throws before
  // any request.
  EXPECT_THAT(test::ErrorOf([&] { updater->DownLoadFile("a/..", "", "", nullptr, nullptr); }),
              testing::HasSubstr("no name"));
}

TEST_F(Download, AStallFailsAndAStopIsSilentAndBothKeepWhatArrived) {
  // Sends at most 300 bytes for each GET and then holds the connection open, so the client sees a
  // stall and not an end.
  const HttpPeer server([&](const HttpRequest& request, Connection& connection) {
    ServePackage(request, connection, package, 300);
    connection.WaitForClose();
  });
  updater->DownLoadFile("p.zip", server.Url(), "", Recorder(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return HotUpdate::progress == 0.3f; }));
  // The first 300 of 1000 bytes have arrived. Stopping closes the handler but adds nothing to the
  // reports.
  updater->Stop();
  Step();
  EXPECT_EQ(Logged("handle dispose"), 1);

  updater->DownLoadFile("p.zip", server.Url(), "", Recorder(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return HotUpdate::progress == 0.6f; }));
  // The second download went on from 300 to 600 bytes. Moving the clock 31 s without another byte
  // makes it time out.
  clock.Advance(31);
  ASSERT_TRUE(WaitUntil([&] { return Logged("handle dispose") == 2; }));
  // One HEAD from the stopped download, then the HEAD and the 206 of the one that stalled.
  EXPECT_EQ(reports, "code 200;code 200;code 206;");
  EXPECT_EQ(Held(), package.substr(0, 600));
}

// Both run at once on one component, with different sizes and digests, so a file, length or digest
// shared between them would mix or refuse the packages. Two reports each make four; their order is
// left open.
TEST_F(Download, TwoOnOneComponentKeepTheirOwnFilesAndDigests) {
  const std::string other = Noise(70000, 2);
  const HttpPeer server([&](const HttpRequest& request, Connection& connection) {
    ServePackage(request, connection, request.path == "/p" ? package : other);
  });
  updater->DownLoadFile("p.zip", server.Url("/p"), Md5(package), Recorder(), nullptr);
  updater->DownLoadFile("q.zip", server.Url("/q"), Md5(other), Recorder(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(reports, ';') == 4; }));
  EXPECT_EQ(test::FilesIn(persistent / "tempZip"), (Files{{"p.zip", package}, {"q.zip", other}}));
}

TEST_F(Download, TheFileHandlerCountsFromWhatIsHeld) {
  Hold(package);
  const auto file = engine::New<HostDownloadFileHandler>("", persistent / "tempZip/p.zip");
  // The announced length is that of the remaining part, so it is added to the 1000 bytes held.
  file->ReceiveContentLength(500);
  EXPECT_EQ(file->ContentLength, 1500);
  // The second argument is the number of bytes to take: 2 of "abc" are written. Zero is refused,
  // as is 4, which is more than there are.
  EXPECT_TRUE(file->ReceiveData("abc", 2));
  EXPECT_FALSE(file->ReceiveData("abc", 0) || file->ReceiveData("abc", 4));
  file->Dispose();
  EXPECT_FALSE(file->ReceiveData("abc", 3));
  // 1000 held and 2 received. The refused calls, also the one after Dispose, count for nothing.
  EXPECT_EQ(file->DownloadedLength, 1002);
  EXPECT_EQ(Held(), package + "ab");

  // On Linux every write to this device fails for lack of space, while opening it succeeds.
  EXPECT_FALSE(engine::New<HostDownloadFileHandler>("", "/dev/full")->ReceiveData("abc", 3));
  EXPECT_EQ(TakeError("cannot write"), 1);
}

TEST_F(Download, ScriptsUseTheProgressSink) {
  // The callback gets 1 and 2, which leaves 3. The sink made without a callback has to take its
  // call quietly; had it reached the function, the sum would be 9.
  EXPECT_EQ(Lua<int>(R"(
    local CodeProgress, sum = Host.pz.framework.CodeProgress
    local sink = CodeProgress(function(size, done) sum = size + done end)
    sink.totalSize = 30
    sink:SetProgress(10, 20)
    sink:SetProgressPercent(1, 2)
    CodeProgress():SetProgressPercent(4, 5)
    return sum)"),
            3);
  EXPECT_EQ(Logged("inSize, outSize, totalSize10-20-30"), 1);
}

/// The real executable, updating a persistent folder of old files and killed on the way.
class KilledUpdate : public testing::Test {
 protected:
  // Numbers 0, 4 and 8 have no old file, so the update both adds and replaces. The seeds differ
  // between old and new, and number 5 has 150000 bytes in both, so content and not size has to
  // tell them apart.
  KilledUpdate() {
    for (int i = 0; i < 12; ++i) {
      const std::string name = fmt::format("res/{}/{}.bin", i % 3, i);
      if (i % 4 != 0) old[name] = Noise(150000, i);
      patched[name] = Noise(100000 + 10000 * i, 100 + i);
    }
    zip = test::Zip(patched);
    // The server starts once the package is made, so that its thread sees it whole.
    server.emplace([this](const HttpRequest& request, Connection& connection) {
      ServePackage(request, connection, zip, limit);
      connection.WaitForClose();
    });
    // The script exits with the unpacker's code, or with 3 when the package is refused or a code
    // other than 200 comes. The full stop in the progress line keeps "held 1." from matching a
    // longer number.
    data.Write("LuaScripts/Main.lua", fmt::format(R"(
      GameMain = {{onApplicationQuit = function() end}}
      local object, framework = Host.engine.SceneObject("Updater"), Host.pz.framework
      local Quit = Host.engine.Application.Quit
      object:AddComponent(framework.HotUpdate):DownLoadFile("p.zip", "{}", "{}", function(report, value)
        if report == "isDone" and value == 0 then
          object:AddComponent(framework.Uncompress):Decompress(function(_, code) Quit(code) end, nil)
        elseif value ~= 200 then
          Quit(3)
        end
      end, function(held) print("held " .. held .. ".") end))",
                                                  server->Url("/p.zip"), Md5(zip)));
  }

  /// Kills an update where `reach` returns, and then lets a second one run to its end.
  void KillAndRepeat(const std::function<void(test::Process&)>& reach) {
    // A fresh folder for each kill, so nothing carries over from the one before. The served data
    // and the package are shared.
    const test::TemporaryFolder persistent;
    for (const auto& [name, bytes] : old) persistent.Write(name, bytes);
    const std::vector<std::string> command = test::ClientCommand(data.Path(), persistent.Path());
    test::Process first(command);
    reach(first);
    // This signal cannot be caught, so the client gets no chance to tidy up or finish a write.
    first.Signal(SIGKILL);
    first.Wait();
    // Each file must be whole, in its old or its new form; one that had no old form may also be
    // absent. A mixture or a partly written file fails.
    for (const auto& [name, bytes] : patched) {
      const std::optional<std::string> found = engine::TryReadFile(persistent / name);
      EXPECT_TRUE(found == bytes || (old.contains(name) ? found == old[name] : !found))
          << name << " is neither old nor new";
    }

    // The second run gets everything it asks for. It has to end with code 0 and exactly the
    // patched files, so no package or temporary file may be left behind.
    limit = SIZE_MAX;
    test::Process second(command);
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_TRUE(test::FilesIn(persistent.Path()) == patched)
        << engine::Join(engine::ListFiles(persistent.Path(), true), " ");
  }

  Files old;
  Files patched;
  std::string zip;
  // Set by the test while the server's thread reads it, hence atomic.
  std::atomic<size_t> limit{SIZE_MAX};
  test::TemporaryFolder data;
  // Declared last and so destroyed first, before the package and the limit that its handler uses.
  std::optional<HttpPeer> server;
};

TEST_F(KilledUpdate, DuringTheDownload) {
  // Cuts from before the first byte to one byte short of the end, where the package is almost
  // complete but must not yet be accepted.
  for (const size_t sent : {size_t{0}, size_t{1}, zip.size() / 7, zip.size() / 2, zip.size() - 30, zip.size() - 1}) {
    SCOPED_TRACE(sent);
    limit = sent;
    KillAndRepeat([&](test::Process& client) {
      EXPECT_TRUE(client.WaitForLine(fmt::format("held {}.", sent))) << client.Output();
    });
    // The last request is the second run's GET. That it starts at the number sent shows that the
    // killed client's bytes had reached the file and were used.
    EXPECT_EQ(server->Requests().back().headers["range"], fmt::format("bytes={}-{}", sent, zip.size()));
  }
}

TEST_F(KilledUpdate, DuringTheCheckAndTheExtraction) {
  // One kill at each of these three log lines and one at the temporary file of each of the twelve
  // patched files, fifteen in all.
  std::vector<std::string> lines = {"GetMD5HashFromFile", "zipedFolder", "uncompress finally"};
  for (const auto& [name, bytes] : patched) lines.push_back(name + ".temp");
  for (int lag = 0; const std::string& line : lines) {
    SCOPED_TRACE(line);
    KillAndRepeat([&](test::Process& client) {
      EXPECT_TRUE(client.WaitForLine(line)) << client.Output();
      // Spreads the kills over the writing, the syncing and the renaming of a file.
      std::this_thread::sleep_for(std::chrono::microseconds(lag++ % 5 * 150));
    });
  }
}

}  // namespace
}  // namespace pz::framework
