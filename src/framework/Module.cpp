#include "framework/Module.h"

#include "engine/base/Environment.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/data/FileHelper.h"
#include "framework/data/GZipHelper.h"
#include "framework/data/JsonObject.h"
#include "framework/data/KeyValueObject.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"
#include "framework/data/SerializeHelper.h"
#include "framework/log/Log.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTools.h"
#include "framework/util/LODLevel.h"
#include "framework/util/Uncompress.h"

namespace pz::framework {
namespace {

using engine::Register;
using engine::RegisterEnum;

void RegisterUtilities() {
  Register<IHelper>("pz.framework.IHelper").Interface();
  Register<Log>("pz.framework.Log");
  Register<Logger>("Logger");
  Register<TimeTools>("TimeTools");
  Register<Uncompress, engine::Component>("pz.framework.Uncompress");
  Register<vesk::TimeManager>("vesk.TimeManager");
  RegisterEnum<LODLevel>("LODLevel", {{"LOW", LODLevel::LOW}, {"Mid", LODLevel::Mid}, {"High", LODLevel::High}});
}

void RegisterData() {
  RegisterEnum<EncodingFormat>("EncodingFormat", {{"UTF8", EncodingFormat::UTF8},
                                                  {"UTF32", EncodingFormat::UTF32},
                                                  {"UTF7", EncodingFormat::UTF7},
                                                  {"Unicode", EncodingFormat::Unicode},
                                                  {"ASCII", EncodingFormat::ASCII}});
  RegisterEnum<DirectoryType>("pz.framework.DirectoryType", {{"ReadOnlyPath", DirectoryType::ReadOnlyPath},
                                                             {"ReadAndWritePath", DirectoryType::ReadAndWritePath}});
  Register<EncodingFormatHelper>("EncodingFormatHelper").Static("Encoding", &EncodingFormatHelper::Encoding);
  Register<FileHelper>("pz.framework.FileHelper");
  Register<GZipHelper>("pz.framework.GZipHelper")
      .Static("GzipCompress", &GZipHelper::GzipCompress)
      .Static("GzipDecompress", &GZipHelper::GzipDecompress);
  Register<JsonObject>("pz.framework.JsonObject");
  Register<KeyValueObject>("pz.framework.KeyValueObject");
  Register<SerializeHelper>("SerializeHelper")
      .Static("InstanceDataToFile", &SerializeHelper::InstanceDataToFile)
      .Static("FileInstanceData", [](const engine::ClassInfo& type, const std::string& path) {
        return SerializeHelper::FileInstanceData(type, path);
      });
  Register<LuaFileHelper, IHelper>("pz.framework.LuaFileHelper");
  Register<PathManager>("PathManager");
}

}  // namespace

void RegisterFrameworkTypes() {
  RegisterUtilities();
  RegisterData();
}

void InstallFramework() { LuaFileHelper::xxteaKey = engine::Environment::Current().Text("scriptKey"); }

}  // namespace pz::framework
