#pragma once

#include <string>
#include <string_view>

namespace engine {
template <class T>
class Class;
}

/// The client's folders, where a bundle is read from, and how bundle and asset names become keys.
class PathManager {
 public:
  static void Reflect(engine::Class<PathManager>& type);

  static constexpr const char* platform = "Android";
  /// The content server's root; empty until the scripts set it.
  static inline std::string online_path;

  // Under the application's data folder.
  static std::string editorPath() { return InData("/Scripts/QeAnimationSystem/Editor/LuaData"); }
  static std::string Path_Resources() { return InData("/Resources/"); }
  static std::string Path_Resources_AssetBundle() { return InData("/Resources/AssetBundles/"); }
  static std::string Path_Resources_Local() { return InData("/Resources/Local/"); }
  static std::string Path_Data_Level() { return InData("/Resources/AssetBundles/Data/Level/"); }
  static std::string Path_Data_Lua() { return InData("/Resources/AssetBundles/Data/Lua/"); }
  static std::string Path_Data_Process() { return InData("/Resources/AssetBundles/Data/Process/"); }
  static std::string Path_Data_ExcelData() { return InData("/Resources/AssetBundles/Data/ExcelData/"); }
  static std::string Path_Data_Language() { return InData("/Resources/AssetBundles/Data/Language/"); }
  static std::string Path_Data_Other() { return InData("/Resources/AssetBundles/Data/Other/"); }
  static std::string Path_2DGameObj_Prefabs() { return InData("/Resources/AssetBundles/2DGameObj/Prefabs/"); }
  static std::string Path_3DGameObj_Prefabs() { return InData("/Resources/AssetBundles/3DGameObj/Prefabs/"); }
  static std::string Path_Effects_Prefabs() { return InData("/Resources/AssetBundles/Effects/Prefabs/"); }
  static std::string Path_Process() { return InData("/Resources/AssetBundles/Process/"); }
  static std::string Path_Sounds_Prefabs() { return InData("/Resources/AssetBundles/Sounds/Prefabs/"); }
  static std::string Path_UI_Atlas() { return InData("/Resources/AssetBundles/UI/Atlas/"); }
  static std::string Path_UI_Prefabs() { return InData("/Resources/AssetBundles/UI/Prefabs/"); }

  // Within the built-in resources.
  static constexpr const char* Path_AssetBundle = "AssetBundles/";
  static constexpr const char* Path_Data_Level_Res = "AssetBundles/Data/Level/";
  static constexpr const char* Path_Data_Process_Res = "AssetBundles/Data/Process/";
  static constexpr const char* Path_Data_ExcelData_Res = "AssetBundles/Data/ExcelData/";
  static constexpr const char* Path_Data_Language_Res = "AssetBundles/Data/Language/";
  static constexpr const char* Path_Data_Other_Res = "AssetBundles/Data/Other/";
  static constexpr const char* Path_2DGameObj_Prefabs_Res = "AssetBundles/2DGameObj/Prefabs/";
  static constexpr const char* Path_3DGameObj_Prefabs_Res = "AssetBundles/3DGameObj/Prefabs/";
  static constexpr const char* Path_Effects_Prefabs_Res = "AssetBundles/Effects/Prefabs/";
  static constexpr const char* Path_Process_Res = "AssetBundles/Process/";
  static constexpr const char* Path_Sounds_Prefabs_Res = "AssetBundles/Sounds/Prefabs/";
  static constexpr const char* Path_UI_Atlas_Res = "AssetBundles/UI/Atlas/";
  static constexpr const char* Path_UI_Prefabs_Res = "AssetBundles/UI/Prefabs/";

  static std::string Path_Local_Data();
  static std::string Path_Local_New() { return Path_Local_Data(); }
  /// The read-only folder, without a trailing "/".
  static std::string Path_Local_Old();
  static std::string Path_Persistent_Bundle();
  static std::string Path_Bundle_Path() { return Path_Persistent_Bundle(); }
  static std::string Path_Streaming_Bundle();
  static std::string Path_Cache_Bundle();
  /// Empty without an online path.
  static std::string Path_Online_Bundle();

  /// Trimmed, and with ".assetbundle" unless it contains that.
  static std::string SetBundleName(std::string_view name);
  /// What follows the last "/", in lower case.
  static std::string GetRealName(std::string_view name);
  /// What comes before the first ".", in lower case or as it is.
  static std::string GetDeleteSuffix(std::string_view name);
  static std::string GetDeleteSuffixNoLower(std::string_view name);
  /// What comes before the last "(", unless that is the first character.
  static std::string DeleteClone(std::string_view name);
  /// The key of an asset: its bare file name in lower case.
  static std::string GetAssetName(std::string_view name);

  /// From the first occurrence of `key` on. Throws when there is none.
  static std::string GetPathByPart(std::string_view path, std::string_view key);
  /// What follows `key` and one separator.
  static std::string GetPathByPartNoContainPart(std::string_view path, std::string_view key);
  static std::string GetHostAssetPath(std::string_view path) { return GetPathByPart(path, "Assets"); }
  /// Without so many of its first and last backslash-separated parts.
  static std::string GetLevelPart(std::string_view path, int firstOffset, int lastOffset);
  static std::string GetFilePath(std::string_view path) { return GetLevelPart(path, 0, 1); }
  /// Without its last character. Throws when it is empty.
  static std::string DeleteSign(std::string_view path);
  static std::string GetLevelPath(const std::string& levelName) { return Path_Data_Level() + levelName; }

  /// The persistent copy when there is one, else the installed one.
  static std::string GetMainfestPath(const std::string& fileName);
  /// The persistent copy, else the installed one, else the server's, which clears `inLocal`. Without a server a missing
  /// bundle resolves to its persistent path.
  static std::string GetBundlePath(const std::string& bundleName, bool& inLocal);

 private:
  static std::string InData(const char* folder);
};
