/*
 * Checks the file helpers that the game's scripts and data go through: text in several encodings,
 * serialised objects, coded script files and the search for bundles. Two temporary folders play
 * the installed data and the writable, persistent data, and much here is about which of them wins.
 * Helpers mostly report trouble by an empty result and a log line, so tests check the result and
 * then count the messages. The script helper is a single shared instance whose file index and
 * folder flags carry over between the steps of a test.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Gzip.h"
#include "engine/base/Xxtea.h"
#include "engine/reflect/Class.h"
#include "framework/data/FileHelper.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"
#include "framework/data/SerializeHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::FileMode;
using testing::ElementsAre;

// `next` may point to another Save or to itself, which gives the tests both a nested object and a
// ring.
struct Save : engine::Record {
  static void Reflect(engine::Class<Save>& type) { type.Field("stars", &Save::stars).Field("next", &Save::next); }
  std::vector<int> stars;
  engine::Ref<Save> next;
};

class Files : public test::ClientTest {
 protected:
  Files() {
    RegisterOnce([] { engine::Register<Save, engine::Record>("Save"); });
    // Scripts are coded with this key; the tests encrypt with the same text.
    environment.settings.Set("scriptKey", "the key");
  }

  static LuaFileHelper& Scripts() { return LuaFileHelper::Inst(); }
};

TEST_F(Files, TextReadsBackInItsEncodingAlsoFromANewFile) {
  using enum EncodingFormat;
  for (const EncodingFormat format : {UTF8, UTF32, UTF7, Unicode, EncodingFormat{9}}) {
    const std::string path = persistent / std::to_string(static_cast<int>(format));
    FileHelper::SaveContentToFile(path, "中文\r\ntext", format);
    EXPECT_EQ(FileHelper::GetFileContent(path, format), "中文\r\ntext");
    // GetFileFrom drops the line breaks that GetFileContent keeps.
    EXPECT_EQ(FileHelper::GetFileFrom(path, format), "中文text");
  }
  FileHelper::SetFileContent(persistent / "marked", "中", Unicode);
  // Written as Unicode but read as ASCII: what the file itself carries decides over the format
  // asked for.
  EXPECT_EQ(FileHelper::GetFileContent(persistent / "marked", ASCII), "中");
  // The bytes of "-N" are 2D 4E, which as little-endian UTF-16 is U+4E2D, "中". Format 5 adds
  // nothing.
  EXPECT_EQ(EncodingFormatHelper::Encoding("-N", Unicode) + EncodingFormatHelper::Encoding("x", EncodingFormat{5}),
            "中");
}

TEST_F(Files, ReadingCreatesListingCutsNamesAndLinesAppend) {
  // Reading a missing file gives an empty text and creates it, which is why "a" appears in the
  // listing below.
  EXPECT_EQ(FileHelper::GetFileFrom(data / "a.txt", EncodingFormat::UTF8), "");
  data.Write("a.txt.meta", "");
  EXPECT_FALSE(FileHelper::LoadFile(data.Path(), "b.c.d"));
  for (const char* line : {"one", "two"}) FileHelper::CreateFile(data.Path(), "b.c.d", line);
  EXPECT_EQ(FileHelper::LoadFile(data.Path(), "b.c.d"), "onetwo");
  // Names are cut at the first dot, so "b.c.d" gives "b", and the .meta file adds no entry of its
  // own.
  EXPECT_THAT(FileHelper::GetFileNameByPath(data.Path()), ElementsAre("a", "b"));
}

TEST_F(Files, ObjectsSurviveSerialisingAndBadFilesGiveNone) {
  const std::string path = persistent / "save.bin";
  EXPECT_FALSE(SerializeHelper::FileInstanceData<Save>(path));
  EXPECT_TRUE(engine::FileExists(path));
  const auto save = engine::New<Save>();
  (save->next = engine::New<Save>())->stars = {3, 1};
  SerializeHelper::InstanceDataToFile(*save, path);

  // The object now refers to itself and cannot be written out. The failed attempt must leave the
  // earlier file as it was, which the read below proves.
  save->next = save;
  SerializeHelper::InstanceDataToFile(*save, path);
  save->next = nullptr;
  EXPECT_EQ(TakeError("Failed to serialize;Reason:"), 1);
  EXPECT_THAT(SerializeHelper::FileInstanceData<Save>(path)->next->stars, ElementsAre(3, 1));
  // Asking for an unrelated type throws, whereas a damaged file gives none and an error in the
  // log.
  EXPECT_THROW(SerializeHelper::FileInstanceData<LuaFileHelper>(path), engine::Error);

  persistent.Write("save.bin", persistent.Read("save.bin").substr(0, 30));
  EXPECT_FALSE(SerializeHelper::FileInstanceData<Save>(path));
  EXPECT_EQ(TakeError("Failed to deserialize;Reason:"), 2);
}

TEST_F(Files, ScriptFilesAreDecodedOrTakenAsTheyAre) {
  data.Write("plain", "plain text");
  // Text is compressed first and encrypted second, so reading has to decrypt and then unpack. A
  // file that was never coded is returned unchanged, but one that decrypts and does not unpack
  // gives nothing.
  data.Write("coded", engine::XxteaEncrypt(engine::GzipCompress("coded text"), "the key"));
  data.Write("not gzip", engine::XxteaEncrypt("not gzip", "the key"));
  EXPECT_EQ(Scripts().ReadAllText("plain"), "plain text");
  EXPECT_EQ(Scripts().ReadAllText("coded"), "coded text");
  EXPECT_FALSE(Scripts().ReadAllByte("not gzip") || Scripts().ReadAllText("missing"));
  EXPECT_EQ(Logged("file name : missing") + Logged("[LuaFileHelper OpenRead] file not exist, path: missing"), 2);

  Lua(R"(
    local files = Host.pz.framework.LuaFileHelper.Inst
    local stream = files:Open("saves/slot", 99)
    assert(files:WriteText(stream, "written"))
    files:CloseStream(stream)
    assert(not files:WriteText(stream, "late") and not files:WriteByte(nil, ""))
    assert(select(2, files:FileExist("saves/slot")) == engine.Application.persistentFolder .. "/saves/slot"))");
  // What Lua wrote is coded on disk, under the persistent folder, in the form that reading
  // expects.
  EXPECT_EQ(engine::GzipDecompress(engine::XxteaDecrypt(persistent.Read("saves/slot"), "the key").value()), "written");
  EXPECT_EQ(Logged("the key"), 0);
}

TEST_F(Files, TheWritableFolderWinsAndTheIndexCountsAsPresence) {
  data.Write("both", "installed");
  persistent.Write("both", "patched");
  data.Write("file_names.txt", "old");
  // Replaces the installed index: "old" is no longer known, and "ghost" counts as present although
  // no such file exists, so reading it still fails. The mixed line ends must not become part of
  // the names.
  persistent.Write("file_names.txt", "ghost\r\nboth\r");
  // Builds the set of names again, now that both index files are written.
  Scripts().initFileSet();
  EXPECT_EQ(Scripts().ReadAllText("both"), "patched");
  EXPECT_TRUE(Scripts().FileExist("ghost") && !Scripts().FileExist("old") && !Scripts().ReadAllByte("ghost"));

  // Turns the preference round: the installed copy is read, and there is no path to write to.
  LuaFileHelper::readOnlyDirFlag = true;
  EXPECT_EQ(Scripts().ReadAllText("both"), "installed");
  EXPECT_EQ(Scripts().GetFilePathGrayWrite("both"), "");
  const auto installed = Scripts().Open("both", FileMode::Open);
  EXPECT_TRUE(installed->CanRead() && !installed->CanWrite());
  // The second call runs only because the first gives nothing, so two refusals are logged.
  EXPECT_FALSE(Scripts().Open("both", FileMode::CreateNew) || Scripts().OpenFile(data / "both", FileMode::Create));
  EXPECT_EQ(TakeError("[LuaFileHelper Open] Exception: "), 2);
  Scripts().SetReadOnlyDir("a\\b");
  EXPECT_EQ(Scripts().GetReadOnlyDir(), "a/b/");
}

TEST_F(Files, NamesBecomeKeys) {
  // The part and one separator after it are skipped: in "x/Assets/a" that is 2 + 6 + 1 = 9,
  // leaving "a". A part that is not found behaves like position -1, so "xy" gives -1 + 2 + 1 = 2
  // and "cdef". DeleteSign takes off a whole character, not one byte of its UTF-8 form.
  const std::pair<std::string, const char*> cases[] = {
      {PathManager::SetBundleName("ui "), "ui.assetbundle"},
      {PathManager::SetBundleName("ui.assetbundle.old"), "ui.assetbundle.old"},
      {PathManager::DeleteClone("(a)"), "(a)"},
      {PathManager::DeleteClone("a(1)(Clone)"), "a(1)"},
      {PathManager::GetAssetName("UI/Big/Hero(Clone).prefab"), "hero"},
      {PathManager::GetPathByPartNoContainPart("x/Assets/a", "Assets"), "a"},
      {PathManager::GetPathByPartNoContainPart("x/Assets", "Assets"), ""},
      {PathManager::GetPathByPartNoContainPart("abcdef", "xy"), "cdef"},
      {PathManager::GetLevelPart("a\\b\\c\\d", 1, 1), "b\\c"},
      {PathManager::DeleteSign("路径"), "路"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(Files, ABundleComesFromThePersistentFolderThenTheInstalledOneThenTheServer) {
  const std::string name = "Bundles/Android/a.assetbundle";
  const auto locate = [] {
    bool inLocal = false;
    const std::string path = PathManager::GetBundlePath("a.assetbundle", inLocal);
    return std::pair(path, inLocal);
  };
  // With no file and no server set, the persistent path is given and counted as local.
  EXPECT_EQ(locate(), std::pair(persistent / name, true));
  Scripts().SetOnlineResPath("http://server");
  EXPECT_EQ(locate(), std::pair("http://server/res/" + name, false));
  // The installed copy is written first; once the persistent one exists it wins, so the other
  // order would never show the installed one. Empty files do, as only their presence matters.
  for (const test::TemporaryFolder* folder : {&data, &persistent}) {
    const std::string path = folder->Write(name, "");
    EXPECT_EQ(locate(), std::pair(path, true));
  }
}

}  // namespace
}  // namespace pz::framework
