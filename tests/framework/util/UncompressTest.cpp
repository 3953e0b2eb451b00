/*
 * Tests the extraction of zip packages and of the project's own record container, both of which
 * stage their files before any old one is replaced. A zip is extracted on a thread and reports its
 * result code and progress through callbacks in later frames, while a container is extracted
 * within the call and throws on failure. The tests damage packages, limit the disk space and kill
 * the client outright, and then compare complete folder listings. A success must show all the new
 * files, and a failure must leave all the old ones.
 */
#include "framework/util/Uncompress.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "engine/base/Bytes.h"
#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/scene/SceneObject.h"
#include "framework/util/RecordContainer.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"
#include "support/Packages.h"
#include "support/Process.h"

namespace pz::framework {
namespace {

using test::ErrorOf;
using test::Files;
using test::FilesIn;
using test::Noise;
using test::Zip;
using testing::HasSubstr;

class Extraction : public test::ClientTest {
 protected:
  // Each call makes a new object with its own component and forgets the last code. `progress`
  // keeps growing, so a test that extracts several packages clears it between them.
  void Begin(const std::string& path) {
    code.reset();
    extractor = engine::SceneObject::Create().AddComponent<Uncompress>();
    extractor->DecompressFile(
        path,
        [this](const std::string& report, int64_t value) {
          EXPECT_EQ(report, "UncompressCode");
          code = value;
        },
        [this](int64_t position, int64_t total) { progress.emplace_back(position, total); });
  }

  int64_t Extract(const std::string& path) {
    Begin(path);
    EXPECT_TRUE(WaitUntil([this] { return code.has_value(); }));
    // A code that never arrives becomes -1, which differs from both 0 for success and 1 for
    // failure.
    return code.value_or(-1);
  }

  // Packs a file or folder of the read-only folder and returns the container's bytes; the
  // container also stays in `downloads` for tests that extract it from there.
  std::string Pack(const std::string& input) {
    engine::SceneObject::Create().AddComponent<Uncompress>().Compress7z(input, downloads / "made.7z");
    return downloads.Read("made.7z");
  }

  static Files Many(int count) {
    Files files;
    // Starting at 1000 keeps each name at five characters for up to 9000 files. The tests that
    // compute where the zip's directory begins rely on that length.
    for (int i = 0; i < count; ++i) files["f" + std::to_string(1000 + i)] = Noise(500, i);
    return files;
  }

  test::TemporaryFolder downloads;
  engine::Handle<Uncompress> extractor;
  std::optional<int64_t> code;
  std::vector<std::pair<int64_t, int64_t>> progress;
};

TEST_F(Extraction, AZipReplacesFilesMakesFoldersAndPassesOverNamesThatLeave) {
  // The old text is longer than the new one, so a file written over in place without being cut
  // would show its tail.
  persistent.Write("old.txt", "a much longer old text");
  persistent.Write(".staging/files/old.txt.temp", "left by a crash");
  persistent.Write(".staging/files/stray", "staged by an update that a crash cut short");
  const std::string big = Noise(300000);
  // Leads from the persistent folder to `downloads` next to it. An entry that escaped would appear
  // there, and the listing at the end must be empty; that listing also shows that the spent
  // package is gone.
  const std::string outside = "../" + engine::FileName(downloads.Path()) + "/escaped";
  const std::string package = downloads.Write("p.zip", Zip({{"old.txt", "new"},
                                                            {"a/b/大.bin", big},
                                                            {"c\\d.txt", ""},
                                                            {"folder/", ""},
                                                            {outside, "x"},
                                                            {engine::ReplaceAll(outside, "/", "\\"), "x"},
                                                            {downloads / "absolute", "x"},
                                                            {".staging/files/x", "x"},
                                                            {"a/../.staging/journal", "x"}}));
  // Names that lead outside or into the staging are skipped without failing the package, so the
  // code is still 0.
  EXPECT_EQ(Extract(package), 0);
  EXPECT_EQ(FilesIn(persistent.Path()), (Files{{"old.txt", "new"}, {"a/b/大.bin", big}, {"c/d.txt", ""}}));
  EXPECT_TRUE(engine::FolderExists(persistent / "folder"));
  EXPECT_EQ(FilesIn(downloads.Path()), Files());
}

TEST_F(Extraction, ProgressCountsThePackagesBytes) {
  const std::string zip = Zip(Many(100));
  EXPECT_EQ(Extract(downloads.Write("p.zip", zip)), 0);
  ASSERT_FALSE(progress.empty());
  int64_t previous = 0;
  for (const auto& [position, total] : progress) {
    // Positions must rise strictly, so the same position is never reported twice.
    EXPECT_GT(position, std::exchange(previous, position));
    EXPECT_EQ(total, std::ssize(zip));
  }
  // The entries end where the directory begins.
  EXPECT_EQ(Lua<int64_t>("return Host.pz.framework.Uncompress.position"),
            zip.rfind("PK\1\2", zip.size() - 22 - 100 * 51));
}

TEST_F(Extraction, ProgressEndsWhereTheEntriesEndAndStartsAfreshForTheNextPackage) {
  // A larger package first, so that a position left from it would lie beyond the second one's end.
  for (const int count : {60, 3}) {
    progress.clear();
    const std::string zip = Zip(Many(count));
    Begin(downloads.Write("p.zip", zip));
    EXPECT_LE(Lua<int64_t>("return Host.pz.framework.Uncompress.position"), std::ssize(zip)) << count << " entries";
    // Frames far apart, so that the thread ends between two of them.
    for (int frame = 0; frame < 500 && !code; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Step(1, 0);
    }
    ASSERT_EQ(code, 0);
    ASSERT_FALSE(progress.empty());
    for (const auto& [position, total] : progress) EXPECT_LE(position, total) << count << " entries";
    // The last report has to reach the end of the entries even though the thread may have finished
    // since the previous frame.
    EXPECT_EQ(progress.back().first, zip.rfind("PK\1\2", zip.size() - 22 - count * 51)) << count << " entries";
  }
}

TEST_F(Extraction, ABadZipFailsAndLeavesTheOldFilesAndThePackage) {
  // The first entry is whole; the damage lies in the second.
  const std::string good = Zip({{"a", "new a"}, {"file", Noise(5000)}});
  std::string flipped = good;
  // The first entry is a few dozen bytes long, so byte 2000 lies in the noise of the second. A
  // single changed bit must be enough to fail the package.
  flipped[2000] ^= 1;
  persistent.Write("file", "old");
  // In order: empty, cut short, one bit changed, not a zip at all, and encrypted while no password
  // is set. The new `a` must not show up in any case, though its entry could be read.
  for (const std::string& bad :
       {std::string(), good.substr(0, 3000), flipped, Noise(100), Zip({{"a", "x"}, {"file", "x"}}, "key")}) {
    EXPECT_EQ(Extract(downloads.Write("p.zip", bad)), 1);
    EXPECT_EQ(TakeError("cannot read the zip"), 1);
    EXPECT_EQ(FilesIn(downloads.Path()), (Files{{"p.zip", bad}}));
    EXPECT_EQ(FilesIn(persistent.Path()), (Files{{"file", "old"}}));
  }
  // The password is static and applies to every extractor, so it is set before the extraction
  // starts.
  Uncompress::password = "key";
  EXPECT_EQ(Extract(downloads.Write("p.zip", Zip({{"file", "secret"}}, "key"))), 0);
  EXPECT_EQ(FilesIn(persistent.Path()), (Files{{"file", "secret"}}));
  EXPECT_EQ(Extract(downloads / "missing.zip"), 1);
}

TEST_F(Extraction, DestroyingTheComponentStopsItAndKeepsThePackage) {
  // Enough files that the thread is still at work when the component is destroyed.
  const Files files = Many(1000);
  const std::string package = downloads.Write("p.zip", Zip(files));
  Begin(package);
  // Begin replaces `extractor` even when it then throws, so the handle of the component that is
  // really extracting is kept here.
  const auto first = extractor;
  // One extraction runs at a time across all components: the second call comes from a new
  // component and is refused all the same.
  EXPECT_THAT(ErrorOf([&] { Begin(package); }), HasSubstr("still being extracted"));
  engine::DestroyImmediate(first);
  // The thread logs this as it ends. Waiting for it matters, because the Begin further down would
  // otherwise be refused too.
  ASSERT_TRUE(WaitUntil([&] { return Logged("uncompress finally") == 1; }));
  // Gives a late result the frames it would need to arrive, so that the missing code means
  // something.
  Step(2);
  EXPECT_FALSE(code);
  EXPECT_EQ(FilesIn(persistent.Path()), Files()) << "nothing of a package shows until all of it does";
  EXPECT_TRUE(engine::FileExists(package));

  Begin(package);
  Stop();
  EXPECT_TRUE(engine::FileExists(package)) << "nor does a quit cost the package";
}

TEST_F(Extraction, AnotherExtensionIsPassedOver) {
  // The extension is compared with its case, so no thread starts and no callback comes.
  Begin(downloads.Write("p.ZIP", Zip({{"file", "x"}})));
  Step(3);
  EXPECT_EQ(Logged("thread start"), 0);
  EXPECT_FALSE(code);
}

TEST_F(Extraction, AContainerCarriesAFolderOfTheReadOnlyFolder) {
  const Files files = {{"pack/empty", ""},
                       {"pack/noise.bin", Noise(100000)},
                       {"pack/.two.dots", "kept"},
                       {"pack/a/文本.txt", std::string(200000, 'a')}};
  for (const auto& [name, bytes] : files) data.Write(name, bytes);
  // A leading dot with no other dot in the name keeps a file out of the container, while
  // `.two.dots` above is packed.
  data.Write("pack/.hidden", "left out");
  persistent.Write("pack/empty", "a longer old text");
  Pack(data / "pack");
  Begin(downloads / "made.7z");
  // Checked before any frame has passed, since the files must be in place when the call returns. A
  // container never reports a code, as the steps after this show.
  EXPECT_EQ(FilesIn(persistent.Path()), files);
  Step(3);
  EXPECT_FALSE(code);

  using namespace std::string_literals;
  // The whole layout for one empty file: five bytes of LZMA properties, a four-byte name length,
  // the name, an eight-byte size and the five bytes that an LZMA stream has even without content.
  EXPECT_EQ(Pack(data.Write("e.x", "")), "\x5d\0\0\x80\0"s + "\3\0\0\0e.x"s + std::string(8 + 5, '\0'));
  EXPECT_THAT(ErrorOf([&] { Pack(persistent.Path()); }), HasSubstr("outside the read-only folder"));
}

TEST_F(Extraction, ABadContainerThrowsAndLeavesTheOldFile) {
  const std::string good = Pack(data.Write("f.x", Noise(2000)));
  const std::string properties = good.substr(0, 5);
  // Skips the properties, name length, name and size, 5 + 4 + 3 + 8 = 20 bytes, and leaves the
  // compressed data alone.
  const std::string stream = good.substr(5 + 4 + 3 + 8);
  // Builds a record with a false name or size in front of real compressed data, so that the header
  // alone is what must be rejected.
  const auto record = [&](std::string_view name, int64_t size) {
    engine::ByteWriter writer;
    writer.WriteCounted(name);
    writer.Write(size);
    return writer.bytes + stream;
  };
  // The cuts at 3, 10 and 15 fall in the properties, the name and the size. The cut at 10 reads as
  // a name too long because its length says 3 while a single byte is left. The longest length and
  // size must be refused without first reserving that much memory.
  const std::pair<std::string, const char*> cases[] = {
      {good.substr(0, 3), "cut off"},
      {good.substr(0, 10), "too long"},
      {good.substr(0, 15), "cut off"},
      {good.substr(0, 1000), "cut off"},
      {good.substr(0, good.size() - 1), "cut off"},
      {properties + "\xff\xff\xff\x7f" + stream, "too long"},
      {properties + record("f.x", -1), "negative"},
      {properties + record("f.x", INT64_MAX), "LZMA"},
      {properties + record("a\\..\\..\\f.x", 2000), "refused"},
      {properties + record(downloads / "f.x", 2000), "refused"},
      {"\xff" + good.substr(1), "not supported"},
      {"\x5d\xff\xff\xff\xff" + record("f.x", INT64_MAX), "too large"},
  };
  persistent.Write("f.x", "old");
  for (const auto& [bytes, reason] : cases) {
    EXPECT_THAT(ErrorOf([&] { Begin(downloads.Write("p.7z", bytes)); }), HasSubstr(reason)) << bytes.size();
    EXPECT_EQ(persistent.Read("f.x"), "old");
  }
  // Properties with no record after them form a valid, empty container, so this neither throws nor
  // changes anything.
  Begin(downloads.Write("p.7z", properties));
  EXPECT_EQ(persistent.Read("f.x"), "old");
  Begin(downloads.Write("p.7z", good));
  EXPECT_EQ(FilesIn(persistent.Path()), (Files{{"f.x", Noise(2000)}}));
}

/// Old files, and a package that replaces them with one too large for the room that a full disk has left.
class FullDiskExtraction : public Extraction {
 protected:
  static constexpr int64_t kRoom = 10000;

  // `old` is declared further down, but members are initialised before the constructor's body
  // runs, so it is already filled here.
  FullDiskExtraction() {
    for (const auto& [name, bytes] : old) persistent.Write(name, bytes);
  }

  const Files old = {{"a", "old a"}, {"b/big", "old big"}, {"c", "old c"}};
  // The small file `a` would fit and sorts before the large one, so a failure on `b/big` shows
  // whether `a` had been replaced too early.
  const Files patched = {{"a", "new a"}, {"b/big", Noise(3 * kRoom)}, {"c", "new c"}};
};

TEST_F(FullDiskExtraction, AZipFailsLeavingTheOldFilesAndThePackageAndSucceedsOnceSpaceReturns) {
  const std::string package = downloads.Write("p.zip", Zip(patched));
  {
    // The limit ends with this block, which lets the second extraction below succeed with the same
    // package.
    const test::FullDisk disk(kRoom);
    EXPECT_EQ(Extract(package), 1);
    EXPECT_EQ(TakeError("File too large"), 1);
  }
  EXPECT_EQ(FilesIn(persistent.Path()), old);
  EXPECT_EQ(Extract(package), 0) << "the package that failed is there to be extracted again";
  EXPECT_EQ(FilesIn(persistent.Path()), patched);
  EXPECT_EQ(FilesIn(downloads.Path()), Files());
}

TEST_F(FullDiskExtraction, AContainerFailsLeavingTheOldFilesAndSucceedsOnceSpaceReturns) {
  for (const auto& [name, bytes] : patched) data.Write("pack/" + name, bytes);
  // Packed before the disk is limited, since packing writes a file as well.
  downloads.Write("p.7z", Pack(data / "pack"));
  Files before = old, after = old;
  // The assignment inside the call yields the bytes, so the file and the expected listing are
  // filled together. The same names outside `pack` stay old in both listings.
  for (const auto& [name, bytes] : old) persistent.Write("pack/" + name, before["pack/" + name] = bytes);
  for (const auto& [name, bytes] : patched) after["pack/" + name] = bytes;
  {
    const test::FullDisk disk(kRoom);
    // A container's failure reaches the caller as an exception, not as a code.
    EXPECT_THAT(ErrorOf([&] { Begin(downloads / "p.7z"); }), HasSubstr("File too large"));
  }
  EXPECT_EQ(FilesIn(persistent.Path()), before);
  Begin(downloads / "p.7z");
  EXPECT_EQ(FilesIn(persistent.Path()), after);
}

/// The client itself, updating the script modules of its read-only folder with a package of new ones. Each start counts
/// the versions that its modules return, and then extracts the package when there is one.
class KilledExtraction : public testing::Test {
 protected:
  static constexpr int kModules = 48;

  /// Where a start is killed: `lag` after the line that holds `line`.
  struct Point {
    std::string line;
    std::chrono::microseconds lag;
    /// After the journal, so that the next start must find the new version.
    bool committed;
  };

  KilledExtraction() {
    for (int i = 0; i < kModules; ++i) {
      // Spreads the modules over four folders, so m7 lands in mods/3.
      const std::string name = fmt::format("LuaScripts/mods/{}/m{}.lua", i % 4, i);
      data.Write(name, "return 'old'");
      // The noise stands in a Lua comment: it makes every file different and harder to compress
      // without changing what the module returns.
      patch[name] = "return 'new' -- " + engine::ToHex(Noise(100, i));
    }
  }

  /// Each start extracts `name` from "tempZip/" of the persistent folder; a ".7z" is extracted within the call.
  void Prepare(const std::string& name, std::string bytes) {
    package = {name, std::move(bytes)};
    // Prints one line such as "modules: new 48 and the package." and quits at once when there is
    // no package. A mixture of versions would print two counts and match neither expected text. A
    // container calls nothing back, so the script quits by itself after that call. Doubled braces
    // are single ones in the script, because the text goes through fmt.
    data.Write("LuaScripts/Main.lua", fmt::format(R"(
      GameMain = {{onApplicationQuit = function() end}}
      local framework, Quit = Host.pz.framework, Host.engine.Application.Quit
      local counts, seen = {{}}, {{}}
      for i = 0, {} do
        local version = require(("mods.%d.m%d"):format(i % 4, i))
        counts[version] = (counts[version] or 0) + 1
      end
      for version, count in pairs(counts) do seen[#seen + 1] = version .. " " .. count end
      table.sort(seen)
      local package = Host.engine.Application.persistentFolder .. "/tempZip/{}"
      local held = framework.FileHelper.CheckFile(package)
      print("modules: " .. table.concat(seen, ", ") .. (held and " and the package" or "") .. ".")
      if not held then return Quit(0) end
      Host.engine.SceneObject("Updater"):AddComponent(framework.Uncompress):DecompressFile(package, function(_, code)
        Quit(code)
      end, nil)
      if package:sub(-3) == ".7z" then Quit(0) end)",
                                                  kModules - 1, name));
  }

  /// Kills a start at each point, and then starts the client again; the last of these runs to its end.
  void KillAtEach(const std::vector<Point>& points, bool keepsPackage) {
    // The closing full stop is part of the match: it separates a start that still holds the
    // package from one that does not.
    const std::string old = fmt::format("modules: old {} and the package.", kModules);
    const std::string updated = fmt::format("modules: new {}{}.", kModules, keepsPackage ? " and the package" : "");
    for (const Point& point : points) {
      SCOPED_TRACE(fmt::format("killed {} us after \"{}\"", point.lag.count(), point.line));
      // A new folder for each point, so one kill cannot influence the next.
      const test::TemporaryFolder persistent;
      persistent.Write("tempZip/" + package.first, package.second);
      {
        test::Process first(Command(persistent));
        // If the line never comes, the client's whole output takes its place, and the failure
        // message shows what happened instead.
        ASSERT_THAT(first.WaitForLine(point.line).value_or(first.Output()), HasSubstr(point.line));
        EXPECT_THAT(first.Output(), HasSubstr(old));
        std::this_thread::sleep_for(point.lag);
        // SIGKILL cannot be caught, so the client gets no chance to tidy up, much as in a crash.
        first.Signal(SIGKILL);
        first.Wait();
      }
      test::Process second(Command(persistent));
      const std::string found = Modules(second);
      if (point.committed) {
        EXPECT_THAT(found, HasSubstr(updated)) << "a kill after the journal is finished at the next start";
      } else {
        // The kill may land after the commit even though the point was aimed before it, so both
        // whole versions are accepted here.
        EXPECT_TRUE(engine::Contains(found, old) || engine::Contains(found, updated)) << found;
      }
      // Running to the end is slow, so it is done for the last point alone; the other second
      // starts are dropped once their modules line has been checked.
      if (&point != &points.back()) continue;
      // The last start runs to its end, and applies the package if it was kept.
      EXPECT_EQ(second.Wait(), 0) << second.Output();
      Files expected = patch;
      if (keepsPackage) expected["tempZip/" + package.first] = package.second;
      EXPECT_EQ(FilesIn(persistent.Path()), expected) << "nothing staged is left";
      // One more start proves that the finished update is what the client really loads.
      test::Process third(Command(persistent));
      EXPECT_THAT(Modules(third), HasSubstr(updated));
    }
  }

  std::vector<std::string> Command(const test::TemporaryFolder& persistent) const {
    // Paced, so that the idle frames leave the machine to the extraction.
    return test::ClientCommand(data.Path(), persistent.Path(), {"--pace", "0.001"});
  }

  /// The versions that a start finds.
  static std::string Modules(test::Process& client) {
    // Without the line, the text returned contains the client's output, so a failed match explains
    // itself.
    return client.WaitForLine("modules: ").value_or("no line of modules: " + client.Output());
  }

  test::TemporaryFolder data;
  Files patch;
  std::pair<std::string, std::string> package;
  // Seeded: the same points in every run.
  std::mt19937 random{24};
};

TEST_F(KilledExtraction, EveryStartSeesTheWholeOldOrTheWholeNewVersionOfAZip) {
  Prepare("p.zip", Zip(patch));
  // Most points fall among the entries, the rest after the journal, in the moves.
  std::vector<Point> points;
  for (int point = 0; point < 16; ++point) {
    // True for one draw in four, which gives about 4 of the 16 points. The lag after the commit is
    // up to 3000 us, to spread the kills over the moves.
    const bool committed = std::uniform_int_distribution(0, 3)(random) == 0;
    const int module = std::uniform_int_distribution(0, kModules - 1)(random);
    const int lag = std::uniform_int_distribution(0, committed ? 3000 : 500)(random);
    points.push_back(
        {committed ? "is committed" : fmt::format("/m{}.lua.temp", module), std::chrono::microseconds(lag), committed});
  }
  // A zip package is deleted with its update, so later starts must not find it.
  KillAtEach(points, false);
}

TEST_F(KilledExtraction, EveryStartSeesTheWholeOldOrTheWholeNewVersionOfAContainer) {
  const test::TemporaryFolder source;
  std::vector<std::string> names;
  // Write returns the full path; cutting off the folder and its slash leaves the relative name to
  // be recorded.
  for (const auto& [name, bytes] : patch) names.push_back(source.Write(name, bytes).substr(source.Path().size() + 1));
  // No client runs in this process, so the container is written directly and not through the
  // component.
  WriteRecordContainer(source / "p.7z", source.Path(), names);
  Prepare("p.7z", source.Read("p.7z"));
  // The container names no file as it goes, so most points are times after the extraction begins.
  std::vector<Point> points;
  for (int point = 0; point < 6; ++point) {
    const bool committed = std::uniform_int_distribution(0, 2)(random) == 0;
    // Up to 300 ms after the modules line, which the script prints just before it starts the
    // extraction.
    const int lag = std::uniform_int_distribution(0, committed ? 3000 : 300000)(random);
    points.push_back({committed ? "is committed" : "modules: ", std::chrono::microseconds(lag), committed});
  }
  // The package remains after a container's update, so every later start extracts it again and
  // must end with the same files.
  KillAtEach(points, true);
}

}  // namespace
}  // namespace pz::framework
