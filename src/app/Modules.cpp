#include "app/Modules.h"

#include "app/LuaGameLaunch.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/AudioHelper.h"
#include "assets/LoaderUpdate.h"
#include "assets/Module.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "engine/anim/Module.h"
#include "engine/audio/Module.h"
#include "engine/audio/SoundEngine.h"
#include "engine/content/Module.h"
#include "engine/content/Pictures.h"
#include "engine/java/Module.h"
#include "engine/lua/LuaState.h"
#include "engine/physics/Module.h"
#include "engine/reflect/MemberNotes.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Module.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Module.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Module.h"
#include "engine/video/Module.h"
#include "engine/window/Module.h"
#include "framework/Module.h"
#include "framework/debug/CustomDebugger.h"
#include "game/Module.h"
#include "game/camera/CameraController.h"
#include "game/effects/PlayerEffect.h"
#include "game/hud/PlayerLuaUI.h"
#include "luahost/LuaManager.h"
#include "luahost/Module.h"
#include "minigames/Module.h"
#include "net/Module.h"
#include "platform/Module.h"
#include "platform/SDKHelper.h"
#include "reacthost/Module.h"
#include "sdk/bridge/Module.h"
#include "sdk/client/Module.h"
#include "sdk/services/Module.h"
#include "ui/Module.h"

namespace app {
namespace {

using pz::framework::AssetLoaderHelper;
using pz::framework::PoolManager;

/// The asset layer reaches the renderer's picture classes through the content layer's table.
void RegisterPictures() {
  engine::Pictures::Set({
      .texture = &engine::ClassOf<engine::Texture>(),
      .sprite = &engine::ClassOf<engine::Sprite>(),
      .atlas = &engine::ClassOf<engine::SpriteAtlas>(),
      .spriteOfTexture = [](engine::Object& object) -> engine::Ref<engine::Object> {
        auto& texture = static_cast<engine::Texture&>(object);
        const engine::Rect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
        const engine::Ref<engine::Sprite> sprite = engine::Sprite::Create(texture, whole, {0, 0});
        sprite->name = texture.name;
        return sprite;
      },
      .spriteOfAtlas = [](engine::Object& atlas, std::string_view name) -> engine::Ref<engine::Object> {
        return static_cast<engine::SpriteAtlas&>(atlas).GetSprite(name);
      },
  });
}

void InstallContentServices(LaunchServices& services) {
  services.setBundleMode = [](bool useBundle) { AssetLoaderHelper::isUseBundle = useBundle; };
  services.setLodLevel = [](LODLevel level) { AssetLoaderHelper::Inst().LodLevel = static_cast<int>(level); };
  services.takeSplash = [](engine::SceneObject& uiCamera, bool useBundle) {
    using Splash = LaunchServices;
    return useBundle ? PoolManager::Inst().GetItem(Splash::kSplashPath, uiCamera, Splash::kSplashBundle, true)
                     : PoolManager::Inst().GetItemFromRes(Splash::kSplashResourcePath, uiCamera, Splash::kSplashBundle);
  };
  services.releaseSplash = [](engine::SceneObject& splash, bool) {
    AssetLoaderHelper::Inst().DestoryUI(splash, LaunchServices::kSplashAssetName, "", true,
                                        LaunchServices::kSplashUnloadDelay);
  };
  services.ticks.emplace_back([] { pz::framework::LoaderUpdate::Inst().Update(); });
  pz::framework::ResourcesHelper::SetHeapMeter([]() -> double {
    const auto host = pz::framework::LuaManager::Existing();
    if (!host || !host->GetLuaEnv()) return 0;
    host->GetLuaEnv()->CollectGarbage();
    return static_cast<double>(host->GetLuaEnv()->HeapBytes());
  });
}

/// The effect clock runs after the loader, once the scripts have started. Until the first effect is played there is
/// no manager, and nothing to step: making it would load its particle template into a game that has none.
void InstallBattleServices(LaunchServices& services) {
  services.ticks.emplace_back([] {
    if (vesk::EffectManager* effects = vesk::EffectManager::Existing()) effects->Update();
  });
}

/// The resource facade's bank operations reach the sound engine, which the launch suspends while the application
/// has no focus.
void InstallSoundServices(LaunchServices& services) {
  pz::framework::ResourcesHelper::SetBankManager(std::make_shared<pz::framework::SoundEngineBanks>());
  services.setFocused = [](bool focused) {
    if (focused) {
      engine::SoundEngine::WakeUp();
    } else {
      engine::SoundEngine::Suspend();
    }
  };
}

/// The debugger lives on an object of its own; asking again keeps the one there is.
void InstallDebuggerServices(LaunchServices& services) {
  using pz::framework::CustomDebugger;
  CustomDebugger::collectGarbage = [] {
    if (const auto manager = pz::framework::LuaManager::Existing())
      if (const auto state = manager->GetLuaEnv()) state->CollectGarbage();
  };
  services.openDebugger = [] {
    if (engine::SceneObject::FindObjectOfType<CustomDebugger>()) return;
    engine::SceneObject::Create("Debugger").AddComponent<CustomDebugger>();
  };
}

/// The scene camera's focus and UI cameras go with the game when it is hidden or shown.
void InstallSceneCameraServices(LaunchServices& services) {
  services.showSceneCameras = [](bool visible) {
    const engine::Handle<vesk::CameraController> rig = vesk::CameraController::Inst();
    if (!rig) return;
    for (const engine::Handle<engine::Camera>& camera : {rig->focusCamera, rig->Camera_UI}) {
      if (camera) camera->GetSceneObject().SetActive(visible);
    }
  };
}

/// The camera of "UICamera" clears to black until the splash is up, and from then on only its depth. The built-in
/// first scene gives that object no camera, and then there is nothing to set.
void SetUpUiCamera(engine::SceneObject& uiCamera, bool depthOnly) {
  const engine::Handle<engine::Camera> camera = uiCamera.GetComponent<engine::Camera>();
  if (!camera) return;
  camera->clearFlags = depthOnly ? engine::ClearFlags::Depth : engine::ClearFlags::SolidColor;
  if (!depthOnly) camera->backgroundColor = engine::Color::Black();
}

}  // namespace

// Written by the build from the sources (tools/notes).
extern const engine::MemberNote kMemberNotes[];
extern const size_t kMemberNoteCount;

void RegisterAllTypes() {
  if (!engine::Registry::Classes().empty()) return;
  engine::SetMemberNotes({kMemberNotes, kMemberNoteCount});
  engine::RegisterBaseTypes();
  engine::RegisterSceneTypes();
  engine::RegisterLuaTypes();
  engine::RegisterContentTypes();
  engine::RegisterWindowTypes();
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  engine::RegisterVideoTypes();
  RegisterPictures();
  engine::RegisterUiTypes();
  engine::RegisterAnimTypes();
  pz::framework::RegisterFrameworkTypes();
  pz::framework::RegisterNetTypes();
  pz::framework::RegisterAssetTypes();
  pz::framework::RegisterLuaHostTypes();
  pz::framework::RegisterToolkitTypes();
  vesk::RegisterGameTypes();
  minigames::RegisterMinigameTypes();
  SparlinkLib::RegisterBridgeTypes();
  RXSDK::RegisterClientTypes();
  QSDK::RegisterServiceTypes();
  reacthost::RegisterReactHostTypes();
  platform::RegisterPlatformTypes();
  engine::Register<LuaGameLaunch, engine::Component>("LuaGameLaunch");
  vesk::FootUI::raceAtlas = [] {
    const engine::Handle<LuaGameLaunch> launch = LuaGameLaunch::Existing();
    return launch ? launch->battleNumAtlasName : std::string("language_zh_cn");
  };
}

void InstallAll() {
  engine::InstallContent();
  engine::InstallWindow();
  engine::InstallRender();
  engine::InstallAnim();
  engine::InstallPhysics();
  engine::InstallAudio();
  engine::InstallJava();
  engine::InstallUi();
  pz::framework::InstallFramework();
  pz::framework::InstallNet();
  vesk::InstallGame();
  reacthost::InstallReactHost();
  InstallContentServices(LuaGameLaunch::Services());
  InstallBattleServices(LuaGameLaunch::Services());
  InstallSoundServices(LuaGameLaunch::Services());
  InstallDebuggerServices(LuaGameLaunch::Services());
  InstallSceneCameraServices(LuaGameLaunch::Services());
  LuaGameLaunch::Services().platformReady = [] { return SDKHelper::Instance().isInited(); };
  LuaGameLaunch::Services().setUpCamera = &SetUpUiCamera;
}

}  // namespace app
