#include "assets/Module.h"

#include "assets/CodeProgress.h"
#include "assets/HostDownloadFileHandler.h"
#include "assets/HotUpdate.h"
#include "assets/ResourcesHelper.h"
#include "assets/SystemEvent.h"
#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

using engine::Register;

void RegisterDownloads() {
  Register<CodeProgress>("pz.framework.CodeProgress");
  Register<HostDownloadFileHandler>("pz.framework.HostDownloadFileHandler");
  Register<HotUpdate, engine::Component>("pz.framework.HotUpdate");
  Register<SystemEvent>("pz.framework.SystemEvent").StaticField("downloadbundles", &SystemEvent::downloadbundles);
}

}  // namespace

void RegisterAssetTypes() {
  Register<ResourcesHelper>("pz.framework.ResourcesHelper");
  RegisterDownloads();
}

}  // namespace pz::framework
