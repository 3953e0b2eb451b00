/*
 * Binds the asset layer's C++ types to the string names under which the engine's reflection knows
 * them. RegisterAssetTypes is the single entry point and runs three groups in turn: bundles and
 * scheduling, loading and pooling, then downloads. The names are written out by hand, so renaming
 * a C++ class leaves its registered name as it was.
 */
#include "assets/Module.h"

#include "assets/AssetBundleDownloader.h"
#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/AudioEventPlay.h"
#include "assets/AudioHelper.h"
#include "assets/AutoUnloadAB.h"
#include "assets/BundleInfo.h"
#include "assets/CodeProgress.h"
#include "assets/HostDownloadFileHandler.h"
#include "assets/HotUpdate.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "assets/SystemEvent.h"
#include "assets/WebRequestTickMgr.h"
#include "assets/WebTextureLoader.h"
#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

using engine::Register;

void RegisterBundles() {
  // LoadObjectBase comes before the two entries that name it as their second argument, so it is
  // already registered when they are. A new kind of load object belongs below this line as well.
  Register<LoadObjectBase>("pz.framework.LoadObjectBase");
  Register<AssetObject, LoadObjectBase>("pz.framework.AssetObject");
  Register<AssetBundleObject, LoadObjectBase>("pz.framework.AssetBundleObject");
  Register<AssetBundleData, engine::Record>("pz.framework.AssetBundleData");
  Register<BundleLoaderInfo, engine::Record>("pz.framework.BundleLoaderInfo");
  Register<BundleInfo, engine::Record>("pz.framework.BundleInfo");
  Register<BundleNumInfo, engine::Record>("pz.framework.BundleNumInfo");
  Register<AssetBundleHelper>("pz.framework.AssetBundleHelper");
  Register<AutoUnloadAB, engine::Component>("pz.framework.AutoUnloadAB");
  Register<AssetBundleDownloader, engine::Component>("pz.framework.AssetBundleDownloader");
  Register<LoaderUpdate>("pz.framework.LoaderUpdate");
  Register<WebRequestTick>("pz.framework.WebRequestTick");
  Register<WebRequestTickMgr>("pz.framework.WebRequestTickMgr");
}

void RegisterLoads() {
  Register<AssetLoaderHelper>("pz.framework.AssetLoaderHelper");
  Register<PoolItem>("pz.framework.PoolItem");
  Register<PoolBundleItem>("pz.framework.PoolBundleItem");
  Register<PoolManager>("pz.framework.PoolManager");
  Register<ResourcesHelper>("pz.framework.ResourcesHelper");
  Register<SpriteAtlasHelper>("pz.framework.SpriteAtlasHelper");
  Register<AudioHelper, engine::Component>("pz.framework.AudioHelper");
  Register<AudioItem, engine::Component>("pz.framework.AudioItem");
  // AudioEventPlay registers through a function of its own, so additions for it go there and not
  // in this list.
  AudioEventPlay::RegisterTypes();
}

void RegisterDownloads() {
  Register<CodeProgress>("pz.framework.CodeProgress");
  Register<HostDownloadFileHandler>("pz.framework.HostDownloadFileHandler");
  Register<HotUpdate, engine::Component>("pz.framework.HotUpdate");
  Register<WebTextureLoader, engine::Component>("pz.framework.WebTextureLoader");
  // The field is bound by the address of the static variable, so there is one shared value and not
  // a copy per object.
  Register<SystemEvent>("pz.framework.SystemEvent").StaticField("downloadbundles", &SystemEvent::downloadbundles);
}

}  // namespace

void RegisterAssetTypes() {
  RegisterBundles();
  RegisterLoads();
  RegisterDownloads();
}

}  // namespace pz::framework
