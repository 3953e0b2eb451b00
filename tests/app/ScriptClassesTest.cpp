/*
 * Starts a client and, from Lua, looks up a fixed list of dotted names beneath the global `Host`,
 * gathering those that resolve to nil. The test passes when none are left over. It proves only
 * that something non-nil sits at each path, not that it has the members a script would call.
 */
#include <gmock/gmock.h>

#include "support/ClientTest.h"

namespace {

using ScriptClasses = test::ClientTest;

// The host classes that the game's scripts use by name: each must be there under `Host` in a whole client.
TEST_F(ScriptClasses, EveryClassThatTheScriptsNameIsUnderHost) {
  Boot();
  // Each entry is the full path below `Host`, with dots between levels; a name without a dot is
  // looked up directly on `Host`. Spelling and case must match exactly what is registered.
  const char* const names[] = {
      // The framework.
      "pz.framework.AssetBundleHelper",
      "pz.framework.AssetLoaderHelper",
      "pz.framework.AudioHelper",
      "pz.framework.AutoUnloadAB",
      "pz.framework.CodeProgress",
      "pz.framework.CustomDebugger",
      "pz.framework.FollowUI",
      "pz.framework.HotUpdate",
      "pz.framework.HttpRequest",
      "pz.framework.LoaderUpdate",
      "pz.framework.LoopScrollView",
      "pz.framework.LuaBehaviour",
      "pz.framework.LuaFileHelper",
      "pz.framework.LuaGameObjectUpdater",
      "pz.framework.LuaZipHelper",
      "pz.framework.PhysicsTool",
      "pz.framework.PoolManager",
      "pz.framework.ResourcesHelper",
      "pz.framework.TweenTool",
      "pz.framework.TweenEaseType",
      "pz.framework.Uncompress",
      "pz.framework.VectorHelper",
      "pz.framework.VideoControl",
      "pz.framework.WebTextureLoader",
      "pz.framework.LuaManager",
      // The game's core.
      "vesk.EffectManager",
      "vesk.FootUI",
      "vesk.HpBar",
      "vesk.PhoneHelper",
      "vesk.PlayerLine",
      "vesk.PlayerLuaAnimator",
      "vesk.PlayerLuaEffect",
      "vesk.PlayerLuaUI",
      "vesk.PlayerLuaViewHelper",
      "vesk.PlayerTalk",
      "vesk.SceneManager",
      "vesk.TimeManager",
      // The game's components.
      "ArrowForward",
      "CameraController",
      "CameraShake",
      "ChangAn",
      "ChatClient",
      "CmdBuffer",
      "Curve3",
      "DelayPlay",
      "EffectTime",
      "EmojiText",
      "FogOfWarEffect",
      "Game3DUI",
      "GameObjectClickMgr",
      "GameOverMove",
      "GameRoleController",
      "GameView",
      "GrayToColor",
      "HollowOutMask",
      "JuBaoShan3DUI",
      "LineControl",
      "LoginCamera",
      "LuaGameLaunch",
      "LuaTransformHelper",
      "MainCtrl",
      "MaterialInstance",
      "MiGongPingTai",
      "MiGongQiao",
      "MiGongYun",
      "Mole_Manager",
      "PairsGameManager",
      "PingTaiQiaoManager",
      "PlatformUtil",
      "RawImageLoadSet",
      "RotationToPlayer",
      "Scene3DObjectClickHelper",
      "SceneEventConfigTrigger",
      "SceneGuide_Tianji",
      "ScreenShot",
      "ScrollRectClick",
      "SharePicture",
      "SharePoster",
      "ShakeCurve",
      "TableLevel",
      "TimeLinePlay",
      "HGUISpriteAnimation",
      "UIFontController",
      "WorldCamera",
      "WorldSceneLuaBehaiour",
      "WuXingZhenCamera",
      "XianControll",
      "Quenbry.Spindral.GameManager",
      "Quenbry.Spindral.DotPosition",
      "OutlineEx",
      "HostObjectExtention",
      // The platform and the publisher's SDK.
      "AppRatingController",
      "SDKHelper",
      "SdkComponent",
      "StatisticsHelper",
      "DrumoSdkHelper",
  };
  // Misses are collected rather than asserted one at a time, so a single run reports every absent
  // name.
  std::vector<std::string> missing;
  for (const char* name : names) {
    // The Lua loop descends one part at a time: "vesk.HpBar" reads Host.vesk, then its HpBar. Once
    // a level is nil, `level and level[part]` keeps it nil, so a missing namespace gives false
    // instead of an error for indexing nil. The braces are the fmt placeholder, so any literal
    // brace added to the chunk must be doubled.
    const std::string chunk = fmt::format(
        "local level = Host for part in ('{}'):gmatch('[^.]+') do level = level and level[part] end "
        "return level ~= nil",
        name);
    if (!Lua<bool>(chunk)) missing.push_back(name);
  }
  // On failure the matcher prints the contents of the vector, which names the absent classes.
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
