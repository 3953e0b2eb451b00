/*
 * Composes the client's folder paths, turns paths into bundle names and asset keys, and decides
 * which copy of a bundle to use. The folders are rebuilt from the Application folders on each
 * call, and only online_path is state, so the online folder and the outcome of GetBundlePath
 * change once it is set. Whether a folder ends in "/" differs between the functions, and the joins
 * here depend on it. The name helpers work on text alone; just GetMainfestPath and GetBundlePath
 * look for files.
 */
#include "framework/data/PathManager.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "framework/data/LuaFileHelper.h"

using engine::Application;

namespace {

constexpr std::string_view kBundleSuffix = ".assetbundle";
// Has no leading "/" but a trailing one: whoever joins it supplies the slash before it, and a file
// name can follow directly.
constexpr const char* kBundleFolder = "Bundles/Android/";

}  // namespace

void PathManager::Reflect(engine::Class<PathManager>& type) {
  type.Constant("platform", platform)
      .StaticField("online_path", &online_path)
      .StaticProperty("editorPath", &editorPath)
      .StaticProperty("Path_Resources", &Path_Resources)
      .StaticProperty("Path_Resources_AssetBundle", &Path_Resources_AssetBundle)
      .StaticProperty("Path_Resources_Local", &Path_Resources_Local)
      .StaticProperty("Path_Data_Level", &Path_Data_Level)
      .StaticProperty("Path_Data_Lua", &Path_Data_Lua)
      .StaticProperty("Path_Data_Process", &Path_Data_Process)
      .StaticProperty("Path_Data_ExcelData", &Path_Data_ExcelData)
      .StaticProperty("Path_Data_Language", &Path_Data_Language)
      .StaticProperty("Path_Data_Other", &Path_Data_Other)
      .StaticProperty("Path_2DGameObj_Prefabs", &Path_2DGameObj_Prefabs)
      .StaticProperty("Path_3DGameObj_Prefabs", &Path_3DGameObj_Prefabs)
      .StaticProperty("Path_Effects_Prefabs", &Path_Effects_Prefabs)
      .StaticProperty("Path_Process", &Path_Process)
      .StaticProperty("Path_Sounds_Prefabs", &Path_Sounds_Prefabs)
      .StaticProperty("Path_UI_Atlas", &Path_UI_Atlas)
      .StaticProperty("Path_UI_Prefabs", &Path_UI_Prefabs)
      .Constant("Path_AssetBundle", Path_AssetBundle)
      .Constant("Path_Data_Level_Res", Path_Data_Level_Res)
      .Constant("Path_Data_Process_Res", Path_Data_Process_Res)
      .Constant("Path_Data_ExcelData_Res", Path_Data_ExcelData_Res)
      .Constant("Path_Data_Language_Res", Path_Data_Language_Res)
      .Constant("Path_Data_Other_Res", Path_Data_Other_Res)
      .Constant("Path_2DGameObj_Prefabs_Res", Path_2DGameObj_Prefabs_Res)
      .Constant("Path_3DGameObj_Prefabs_Res", Path_3DGameObj_Prefabs_Res)
      .Constant("Path_Effects_Prefabs_Res", Path_Effects_Prefabs_Res)
      .Constant("Path_Process_Res", Path_Process_Res)
      .Constant("Path_Sounds_Prefabs_Res", Path_Sounds_Prefabs_Res)
      .Constant("Path_UI_Atlas_Res", Path_UI_Atlas_Res)
      .Constant("Path_UI_Prefabs_Res", Path_UI_Prefabs_Res)
      .StaticProperty("Path_Local_Data", &Path_Local_Data)
      .StaticProperty("Path_Local_New", &Path_Local_New)
      .StaticProperty("Path_Local_Old", &Path_Local_Old)
      .StaticProperty("Path_Persistent_Bundle", &Path_Persistent_Bundle)
      .StaticProperty("Path_Bundle_Path", &Path_Bundle_Path)
      .StaticProperty("Path_Streaming_Bundle", &Path_Streaming_Bundle)
      .StaticProperty("Path_Cache_Bundle", &Path_Cache_Bundle)
      .StaticProperty("Path_Online_Bundle", &Path_Online_Bundle)
      .Static("SetBundleName", &SetBundleName)
      .Static("GetRealName", &GetRealName)
      .Static("GetDeleteSuffix", &GetDeleteSuffix)
      .Static("GetDeleteSuffixNoLower", &GetDeleteSuffixNoLower)
      .Static("DeleteClone", &DeleteClone)
      .Static("GetAssetName", &GetAssetName)
      .Static("GetPathByPart", &GetPathByPart)
      .Static("GetPathByPartNoContainPart", &GetPathByPartNoContainPart)
      .Static("GetHostAssetPath", &GetHostAssetPath)
      .Static("GetLevelPart", &GetLevelPart)
      .Static("GetFilePath", &GetFilePath)
      .Static("DeleteSign", &DeleteSign)
      .Static("GetLevelPath", &GetLevelPath)
      .Static("GetMainfestPath", &GetMainfestPath)
      .Static("GetBundlePath", &GetBundlePath);
}

// Joins without a separator, so the folder has to start with "/", as those in the header do.
std::string PathManager::InData(const char* folder) { return Application::DataFolder() + folder; }
std::string PathManager::Path_Local_Data() { return Application::PersistentFolder() + "/"; }
std::string PathManager::Path_Local_Old() { return Application::ReadOnlyFolder(); }
std::string PathManager::Path_Persistent_Bundle() { return Path_Local_Data() + kBundleFolder; }
// Path_Local_Old has no trailing "/", unlike Path_Local_Data, hence the extra one here.
std::string PathManager::Path_Streaming_Bundle() { return Path_Local_Old() + "/" + kBundleFolder; }
std::string PathManager::Path_Cache_Bundle() { return Path_Local_Data() + "Cache/"; }
std::string PathManager::Path_Online_Bundle() {
  // Without a server the result is empty rather than a path that starts at "/res/". A set
  // online_path needs no trailing "/".
  return online_path.empty() ? "" : online_path + "/res/" + kBundleFolder;
}

std::string PathManager::SetBundleName(std::string_view name) {
  std::string trimmed = engine::Trim(name);
  // The suffix counts wherever it occurs, so a name can pass through twice unharmed: " hero "
  // becomes hero.assetbundle and then stays that.
  if (!engine::Contains(trimmed, kBundleSuffix)) trimmed += kBundleSuffix;
  return trimmed;
}

std::string PathManager::GetRealName(std::string_view name) { return engine::ToLower(engine::FileName(name)); }
std::string PathManager::GetDeleteSuffix(std::string_view name) {
  return engine::ToLower(GetDeleteSuffixNoLower(name));
}
std::string PathManager::GetDeleteSuffixNoLower(std::string_view name) {
  // Without a dot, find returns npos and substr keeps the whole name. With several, the first one
  // cuts: a.b.c gives a.
  return std::string(name.substr(0, name.find('.')));
}

std::string PathManager::DeleteClone(std::string_view name) {
  const size_t bracket = name.rfind('(');
  // Hero(Clone) gives Hero, and A(1)(Clone) gives A(1). A bracket at the very start would leave
  // nothing, so such a name is kept whole; one without a bracket is too, as substr takes npos for
  // the full length.
  return std::string(bracket == 0 ? name : name.substr(0, bracket));
}

std::string PathManager::GetAssetName(std::string_view name) {
  // The folder goes first, so that a dot in a folder's name cannot cut the key short.
  // UI/Hero(Clone).prefab becomes hero(clone).prefab, then hero(clone), then hero.
  return DeleteClone(GetDeleteSuffixNoLower(GetRealName(name)));
}

std::string PathManager::GetPathByPart(std::string_view path, std::string_view key) {
  const size_t position = path.find(key);
  if (position == path.npos) engine::Fail("\"{}\" does not occur in \"{}\"", key, path);
  // The key itself is kept: D:/Game/Assets/UI with the key Assets gives Assets/UI.
  return std::string(path.substr(position));
}

std::string PathManager::GetPathByPartNoContainPart(std::string_view path, std::string_view key) {
  const size_t position = path.find(key);
  // Counted in UTF-16 units, as Utf16Substring expects, while position is a byte index. For
  // D:/Game/Assets/UI/a.png and Assets it is 6 + 8 + 1 = 15, which gives UI/a.png. When the key
  // does not occur, only its length is counted.
  const size_t start =
      engine::Utf16Length(key) + (position == path.npos ? 0 : engine::Utf16Length(path.substr(0, position)) + 1);
  // A key at the very end puts start past the text, which gives an empty result instead of a
  // substring out of range.
  return start < engine::Utf16Length(path) ? engine::Utf16Substring(path, static_cast<int64_t>(start)) : "";
}

std::string PathManager::GetLevelPart(std::string_view path, int firstOffset, int lastOffset) {
  const std::vector<std::string> parts = engine::Split(path, "\\");
  std::vector<std::string> kept;
  // With offsets 1 and 1, a\b\c\d gives b\c. The bound is signed, so a lastOffset above the number
  // of parts makes it negative and the result empty.
  for (int64_t i = firstOffset; i < std::ssize(parts) - lastOffset; ++i) kept.push_back(engine::At(parts, i));
  return engine::Join(kept, "\\");
}

std::string PathManager::DeleteSign(std::string_view path) {
  // The cast comes before the subtraction, so an empty path yields a length of -1 and not a huge
  // unsigned one. Counting in UTF-16 units removes a character of several UTF-8 bytes, such as é,
  // as a whole.
  return engine::Utf16Substring(path, 0, static_cast<int64_t>(engine::Utf16Length(path)) - 1);
}

std::string PathManager::GetMainfestPath(const std::string& fileName) {
  const std::string persistent = Path_Persistent_Bundle() + fileName;
  // The installed path is returned without a check that the file exists.
  return engine::FileExists(persistent) ? persistent : Path_Streaming_Bundle() + fileName;
}

std::string PathManager::GetBundlePath(const std::string& bundleName, bool& inLocal) {
  using pz::framework::DirectoryType;
  inLocal = true;
  // Looked up first, so a persistent copy takes precedence over the installed one of the same
  // name.
  const std::string persistent = SetBundleName(Path_Persistent_Bundle() + bundleName);
  if (engine::FileExists(persistent)) return persistent;
  if (pz::framework::LuaFileHelper::Inst().FileExist(kBundleFolder + bundleName, DirectoryType::ReadOnlyPath)) {
    return SetBundleName(Path_Streaming_Bundle() + bundleName);
  }
  // Neither copy was found. With a server the bundle counts as remote; without one inLocal stays
  // true and the persistent path is returned although no file is there, so the result does not
  // prove that the bundle exists.
  inLocal = online_path.empty();
  return inLocal ? persistent : SetBundleName(Path_Online_Bundle() + bundleName);
}
