/*
 * Ties the game's C++ types to string names in the engine's reflection registry, and sets the
 * hooks through which the toolkit and the frame loop call into the game. RegisterGameTypes runs
 * the group functions one after another; they take no arguments and return nothing, so their
 * effect lies in the registry. The names are written out by hand, so renaming a C++ type leaves
 * its registered name as it was. InstallGame is a separate step for the client itself: shaders,
 * the design size hook and the head-up layout pass.
 */
#include "game/Module.h"

#include "assets/AssetLoaderHelper.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/FrameLoop.h"
#include "game/anim/PlayerAnimator.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/battle/AIEngine.h"
#include "game/battle/FixHelper.h"
#include "game/battle/GameController.h"
#include "game/battle/LuaTableLoader.h"
#include "game/battle/Player.h"
#include "game/battle/ResourceUtil.h"
#include "game/battle/SceneManager.h"
#include "game/camera/CameraController.h"
#include "game/effects/PlayerEffect.h"
#include "game/fog/FogOfWarEffect.h"
#include "game/fog/FogOfWarRevealers.h"
#include "game/hud/Game3DUI.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/HpBar.h"
#include "game/hud/HpLabel.h"
#include "game/hud/PlayerLuaUI.h"
#include "game/motion/Movers.h"
#include "game/motion/Turners.h"
#include "game/picking/PhysicsTool.h"
#include "game/scenefx/EffectComponents.h"
#include "game/scenefx/FrameAnimations.h"
#include "game/scenefx/GhostTrails.h"
#include "game/scenefx/SceneEffects.h"
#include "game/scenefx/SceneEvents.h"
#include "game/scenefx/UIAnimatorShader.h"
#include "game/scenefx/UIParticleTrail.h"
#include "game/testing/TestBehaviours.h"
#include "game/view/LuaViewHelper.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "game/view/RoleShaders.h"
#include "game/world/EnemyCreatePoint.h"
#include "game/world/PointerListeners.h"
#include "game/world/SceneCameras.h"
#include "game/world/SceneHelpers.h"
#include "game/world/WorldMap.h"
#include "ui/Followers.h"

namespace vesk {
namespace {

using engine::Register;
using engine::RegisterEnum;

// The names in this group carry the "vesk." prefix, with a dot where C++ has "::". A type with one
// template argument is registered without naming a base; a second argument names the base, as
// Scene does for the two scene types below.
void RegisterBattleModel() {
  Register<FixHelper>("vesk.FixHelper");
  Register<FixVector3>("vesk.FixVector3");
  // Each pair ties a string to the enumerator itself, not to a number, so the numeric values stay
  // with the enum's definition. A new enumerator needs its own pair here, or this list gives it no
  // name. None and End are listed beside the two scenes, so code that walks the names has to
  // expect four entries, not two.
  RegisterEnum<SceneID>("vesk.SceneID", {{"None", SceneID::None},
                                         {"HangUpScene", SceneID::HangUpScene},
                                         {"FightScene", SceneID::FightScene},
                                         {"End", SceneID::End}});
  // The strings repeat the enumerators letter for letter, as in "SceneRuning". Text that refers to
  // a state by name has to match that spelling exactly.
  RegisterEnum<SceneState>("vesk.SceneState", {{"SceneInit", SceneState::SceneInit},
                                               {"SceneReady", SceneState::SceneReady},
                                               {"SceneReadyRun", SceneState::SceneReadyRun},
                                               {"SceneRuning", SceneState::SceneRuning},
                                               {"SceneStop", SceneState::SceneStop}});
  RegisterEnum<PlayerState>("vesk.PlayerState", {{"NoBorn", PlayerState::NoBorn},
                                                 {"Live", PlayerState::Live},
                                                 {"Dead", PlayerState::Dead},
                                                 {"RealDead", PlayerState::RealDead},
                                                 {"Destroy", PlayerState::Destroy}});
  Register<SceneManager>("vesk.SceneManager");
  Register<Scene>("vesk.Scene");
  // Scene is registered just above, ahead of the two types that name it as their base.
  Register<HangUpScene, Scene>("vesk.HangUpScene");
  Register<FightScene, Scene>("vesk.FightScene");
  Register<SceneGuide>("vesk.SceneGuide");
  Register<PlayerManager>("vesk.PlayerManager");
  Register<PlayerData>("vesk.PlayerData");
  Register<Player>("vesk.Player");
  Register<LuaTableLoader>("vesk.LuaTableLoader");
  Register<ResourceUtil>("vesk.ResourceUtil");
  Register<HangUpMoveConfig>("vesk.HangUpMoveConfig");
  Register<HangUpSceneConfig>("vesk.HangUpSceneConfig");
}

// These types derive straight from engine::Object, so no second argument is given.
void RegisterAnimators() {
  // Inside this namespace the plain name means vesk::AnimationClip, the clip that runs on battle
  // time, and not engine::AnimationClip, which it wraps. The prefix in the string keeps the two
  // apart by name as well.
  Register<AnimationClip>("vesk.AnimationClip");
  Register<PlayerAnimator_View>("vesk.PlayerAnimator_View");
  Register<PlayerAnimator_Model>("vesk.PlayerAnimator_Model");
  Register<PlayerAnimator>("vesk.PlayerAnimator");
  Register<PlayerAnimStateBase>("vesk.PlayerAnimStateBase");
  Register<PlayerLuaAnimationClip>("vesk.PlayerLuaAnimationClip");
  Register<PlayerLuaAnimator>("vesk.PlayerLuaAnimator");
}

// The names in this group mostly stand without the "vesk." prefix, unlike those of the battle
// model. The prefix is therefore part of each single name and can't be inferred from the function
// a type is registered in. The using declaration is local to this function, which is why some
// other groups spell out engine::Component.
void RegisterMotion() {
  using engine::Component;
  Register<ObjMove, Component>("ObjMove");
  Register<MoveLand, Component>("MoveLand");
  Register<MoveLoop, Component>("MoveLoop");
  Register<MoveLerp, Component>("MoveLerp");
  Register<MoveTo, Component>("MoveTo");
  Register<PingpongMove, Component>("PingpongMove");
  Register<baoxiang_move, Component>("baoxiang_move");
  Register<GameOverMove, Component>("GameOverMove");
  Register<Rotate, Component>("Rotate");
  Register<AutoRotation, Component>("AutoRotation");
  Register<ArrowForward, Component>("ArrowForward");
  Register<RotationToPlayer, Component>("RotationToPlayer");
  Register<MoveScale, Component>("MoveScale");
  Register<PingPangMotion, Component>("PingPangMotion");
  Register<AutoConnectJoint, Component>("AutoConnectJoint");
  Register<XianControll, Component>("XianControll");
  // The base here is the toolkit's ShowPoint and not Component. It is the one base in this group
  // that comes from another namespace than the engine's.
  Register<PlayerFightPos, pz::framework::ShowPoint>("PlayerFightPos");
  // The leading "::" picks the type from the global namespace, whatever vesk may hold under the
  // same name. Without it the lookup would start in vesk.
  Register<::EnemyCreatePoint, pz::framework::ShowPoint>("EnemyCreatePoint");
  // These two types live in pz::framework, and their names spell out that whole namespace with
  // dots. PhysicsTool is a component, while RaycastHelper is registered with no base.
  Register<pz::framework::PhysicsTool, Component>("pz.framework.PhysicsTool");
  Register<pz::framework::RaycastHelper>("pz.framework.RaycastHelper");
  // The test behaviours are registered without a build condition, in the same way as the types
  // around them, so their names exist wherever RegisterGameTypes has run.
  Register<TestAnimaton, Component>("TestAnimaton");
  Register<TestDeleteBundle, Component>("TestDeleteBundle");
  Register<AnimationCrossTest, Component>("AnimationCrossTest");
  Register<FreePlayer, Component>("FreePlayer");
  Register<EditorCameraController, Component>("EditorCameraController");
  Register<LnvasionVector3>("LnvasionVector3");
}

// Each state names its direct parent and not the root, so the registry gets the whole chain:
// AIStateAttack_Player_Fight leads to AIStateAttack_Player, which leads to AIState. Naming AIState
// for the Fight variant would leave the middle type out of that chain. Parents are registered
// ahead of the types that name them.
void RegisterAi() {
  Register<AIState>("vesk.AIState");
  Register<AIStateIdle_Player, AIState>("vesk.AIStateIdle_Player");
  Register<AIStateAttack_Player, AIState>("vesk.AIStateAttack_Player");
  Register<AIStateAttack_Player_Fight, AIStateAttack_Player>("vesk.AIStateAttack_Player_Fight");
  Register<AIStateDebuff_Player, AIState>("vesk.AIStateDebuff_Player");
  Register<AIStateSkill_Player, AIState>("vesk.AIStateSkill_Player");
  Register<AIStatePatrol_Player, AIState>("vesk.AIStatePatrol_Player");
  Register<AIStatePatrol_Player_Fight, AIStatePatrol_Player>("vesk.AIStatePatrol_Player_Fight");
  Register<AIStateMove_Player, AIState>("vesk.AIStateMove_Player");
  Register<AIStateMove_Player_Fight, AIStateMove_Player>("vesk.AIStateMove_Player_Fight");
  Register<AIStateMove_Player_HangUp, AIStateMove_Player>("vesk.AIStateMove_Player_HangUp");
  Register<AIEngine>("vesk.AIEngine");
  Register<AIEnginePlayer, AIEngine>("vesk.AIEnginePlayer");
}

// Some of these types name LuaViewHelper as their base, and LuaViewHelper itself names Component.
// They are thus components by way of it, whereas PlayerHelper and GameController name Component
// directly.
void RegisterViews() {
  Register<LuaViewHelper, engine::Component>("LuaViewHelper");
  Register<BulletLuaViewHelper, LuaViewHelper>("BulletLuaViewHelper");
  Register<LineControl, LuaViewHelper>("LineControl");
  Register<PlayerHelper, engine::Component>("PlayerHelper");
  // This name has the prefix, though LuaViewHelper, its base, is registered without one. The base
  // is given as a C++ type, so the two names need not share a form.
  Register<PlayerLuaViewHelper, LuaViewHelper>("vesk.PlayerLuaViewHelper");
  Register<PlayerEffect>("vesk.PlayerEffect");
  Register<EffectManager>("vesk.EffectManager");
  Register<PlayerLuaEffect>("vesk.PlayerLuaEffect");
  // The nested Tools namespace appears in the name as a further dotted part.
  Register<Tools::EffectOrderSet, engine::Component>("vesk.Tools.EffectOrderSet");
  Register<GameController, engine::Component>("vesk.GameController");
  Register<PhoneHelper>("vesk.PhoneHelper");
}

// Four kinds of type meet here: records, data assets, components and types with no base given. The
// second argument tells them apart, so a new type has to be put down with the kind its class
// really has.
void RegisterHeadUp() {
  Register<AnimData, engine::Record>("vesk.AnimData");
  Register<HpNumberConfig, engine::Record>("vesk.HpNumberConfig");
  Register<GroupItem, engine::Record>("vesk.GroupItem");
  Register<GroupConfig, engine::Record>("vesk.GroupConfig");
  Register<Curve3, engine::DataAsset>("Curve3");
  Register<ShakeCurve, engine::DataAsset>("ShakeCurve");
  Register<CurveDataItem, engine::Record>("CurveDataItem");
  Register<CurveData, engine::DataAsset>("CurveData");
  Register<SceneCameraInfo, engine::Record>("SceneCameraInfo");
  Register<BattleSceneConfig, engine::DataAsset>("BattleSceneConfig");
  Register<GameGlobalConfig, engine::DataAsset>("GameGlobalConfig");
  Register<HpBarCurveData, engine::Component>("HpBarCurveData");
  Register<Config, engine::Component>("Config");
  // Follow is registered without a component base. Its placing is driven from outside instead:
  // InstallGame puts Follow::PlaceAll into the frame loop's Layout phase.
  Register<Follow>("vesk.Follow");
  Register<BarProgress>("vesk.BarProgress");
  Register<HpBar>("vesk.HpBar");
  Register<HpLabelController, engine::Component>("HpLabelController");
  Register<ObjectAnim, engine::Component>("ObjectAnim");
  Register<FontManager>("FontManager");
  // HpLabel has the prefix while HpLabelController, registered a few lines up, has none, so
  // neither name can be worked out from the other.
  Register<HpLabel>("vesk.HpLabel");
  Register<PlayerTalk>("vesk.PlayerTalk");
  Register<FootUI>("vesk.FootUI");
  Register<PlayerLine>("vesk.PlayerLine");
  Register<PlayerLuaUI>("vesk.PlayerLuaUI");
  Register<Game3DUI, engine::Component>("Game3DUI");
  Register<Game3DEffect, engine::Component>("Game3DEffect");
}

// CameraMovePoint is a record, whereas the other three are components.
void RegisterCamera() {
  Register<CameraMovePoint, engine::Record>("CameraMovePoint");
  Register<CameraController, engine::Component>("CameraController");
  Register<CameraShake, engine::Component>("CameraShake");
  Register<CameraAutoScreen, engine::Component>("CameraAutoScreen");
}

void RegisterEffects() {
  Register<EffectQuality, engine::Record>("EffectQuality");
  Register<EffectAutoDestory, engine::Component>("EffectAutoDestory");
  Register<UseSetEffectAutoDestory, engine::Component>("UseSetEffectAutoDestory");
  Register<EditorAutoDestory, engine::Component>("EditorAutoDestory");
  // This is the component type Destroy. PlayerState has an enumerator of the same name, but that
  // one is registered under its enum, so the two don't meet.
  Register<Destroy, engine::Component>("Destroy");
  Register<DynamicPrefab, engine::Component>("DynamicPrefab");
  Register<EffectTime, engine::Component>("EffectTime");
  Register<DelayPlay, engine::Component>("DelayPlay");
  Register<EffectLOD, engine::Component>("EffectLOD");
  Register<ParticleSystemScaler, engine::Component>("ParticleSystemScaler");
  Register<PaitcleSystemHelper, engine::Component>("PaitcleSystemHelper");
  Register<EffectPoint, engine::Component>("EffectPoint");
  Register<ScreenEffect, engine::Component>("ScreenEffect");
  // The three entries are the names by which a mode can be given as text. As with the other enums
  // here, renaming an enumerator in C++ forces an edit of the right-hand side, while the string on
  // the left should stay if existing text uses it.
  RegisterEnum<SceneEventMode>("SceneEventMode", {{"ObjVisibleTrue", SceneEventMode::ObjVisibleTrue},
                                                  {"ObjVisibleFalse", SceneEventMode::ObjVisibleFalse},
                                                  {"ShaderValue", SceneEventMode::ShaderValue}});
  RegisterEnum<ShaderDataType>("ShaderDataType", {{"Float", ShaderDataType::Float},
                                                  {"Int", ShaderDataType::Int},
                                                  {"Vector4", ShaderDataType::Vector4},
                                                  {"Color", ShaderDataType::Color}});
  Register<SceneEventGroup, engine::Record>("SceneEventGroup");
  Register<SceneEventConfigItem, engine::Component>("SceneEventConfigItem");
  Register<SceneEventConfigTrigger, engine::Component>("SceneEventConfigTrigger");
  Register<SceneGrassMove, engine::Component>("SceneGrassMove");
  Register<UIAnimator_Shader, engine::Component>("UIAnimator_Shader");
  // The one type in this group that is based on engine::MaskableGraphic and not on Component or
  // Record.
  Register<UIParticleTrail, engine::MaskableGraphic>("UIParticleTrail");
  Register<GhostShadow2D, engine::Component>("GhostShadow2D");
  Register<GhostShadow3D, engine::Component>("GhostShadow3D");
  Register<GhostItem2D, engine::Component>("GhostItem2D");
  Register<GhostItem3D, engine::Component>("GhostItem3D");
  Register<HGUISpriteAnimation, engine::Component>("HGUISpriteAnimation");
  Register<UIAnimator, engine::Component>("UIAnimator");
  Register<TimeLineEngine, engine::Component>("TimeLineEngine");
  Register<TimeLinePlay, engine::Component>("TimeLinePlay");
  Register<SkeletonAnimation_UI, engine::Component>("SkeletonAnimation_UI");
  Register<PlayerAnimation, engine::Component>("PlayerAnimation");
  Register<ChainCreator, engine::Component>("ChainCreator");
  Register<ChainEffect, engine::Component>("ChainEffect");
  Register<CreateMoney, engine::Component>("CreateMoney");
  Register<Animal, engine::Component>("Animal");
  Register<RigidbodyParticleWind, engine::Component>("RigidbodyParticleWind");
  Register<UserLut, engine::Component>("UserLut");
  Register<SetCameraDepthTextureMode, engine::Component>("SetCameraDepthTextureMode");
  // Unlike its neighbours, this type is registered with no base.
  Register<RendererInCamaera>("RendererInCamaera");
}

// A record, a type without a base and three components. FOWMapPos is the one without a base.
void RegisterFog() {
  Register<FOWFieldData, engine::Record>("FOWFieldData");
  Register<FOWMapPos>("FOWMapPos");
  Register<FogOfWarEffect, engine::Component>("FogOfWarEffect");
  Register<FogOfWarExplorer, engine::Component>("FogOfWarExplorer");
  Register<FogOfWarStalker, engine::Component>("FogOfWarStalker");
}

// Both base names are pulled in for this function alone, as its types are divided between
// components and records.
void RegisterWorld() {
  using engine::Component;
  using engine::Record;
  Register<GameObjectMouseEventListener, Component>("GameObjectMouseEventListener");
  RegisterEnum<GetListenerMode>("GetListenerMode", {{"AutoGet", GetListenerMode::AutoGet},
                                                    {"FixList", GetListenerMode::FixList},
                                                    {"AlreadyHas", GetListenerMode::AlreadyHas}});
  Register<GameObjectClickMgr, Component>("GameObjectClickMgr");
  Register<Scene3DObjectClickHelper, Component>("Scene3DObjectClickHelper");
  Register<GameRoleController, Component>("GameRoleController");
  Register<AreaCheck, Component>("AreaCheck");
  RegisterEnum<PointMode>("PointMode", {{"AssetPoint", PointMode::AssetPoint},
                                        {"TransPoint", PointMode::TransPoint},
                                        {"Npc", PointMode::Npc},
                                        {"FunctionPoint", PointMode::FunctionPoint},
                                        {"NpcTrigger", PointMode::NpcTrigger},
                                        {"SpawnPoint", PointMode::SpawnPoint},
                                        {"RewardAssetPoint", PointMode::RewardAssetPoint}});
  Register<WorldEventPoint, Component>("WorldEventPoint");
  Register<WorldSceneLuaBehaiour, Component>("WorldSceneLuaBehaiour");
  Register<WorldCamera, Component>("WorldCamera");
  // LuaViewHelper is registered by RegisterViews, which RegisterGameTypes calls before this
  // function, so the base is in place by the time this line runs.
  Register<WorldMapPlayerLuaViewHelper, LuaViewHelper>("WorldMapPlayerLuaViewHelper");
  Register<WorldPointUI, Component>("WorldPointUI");
  Register<SceneObjectInCameraView, Component>("SceneObjectInCameraView");
  Register<TeleportData, Record>("TeleportData");
  Register<MapTeleportData, Record>("MapTeleportData");
  // The strings and the enumerators share their spelling, as in "FristInMap". Changing one side
  // alone leaves the registered name and the C++ name different.
  RegisterEnum<TriggerType>("TriggerType", {{"FristInMap", TriggerType::FristInMap},
                                            {"FinishLevel", TriggerType::FinishLevel},
                                            {"HasTask", TriggerType::HasTask},
                                            {"HasCard", TriggerType::HasCard}});
  RegisterEnum<TriggerResult>("TriggerResult", {{"Talk", TriggerResult::Talk},
                                                {"OpenPanel", TriggerResult::OpenPanel},
                                                {"CreateNpc", TriggerResult::CreateNpc},
                                                {"OpenLevel", TriggerResult::OpenLevel},
                                                {"OpenOrCloseObstruct", TriggerResult::OpenOrCloseObstruct},
                                                {"FinishTask", TriggerResult::FinishTask},
                                                {"GetReward", TriggerResult::GetReward}});
  Register<NpcTriggerData, Record>("NpcTriggerData");
}

void RegisterSceneCameras() {
  using engine::Component;
  Register<AnimEventMgr, Component>("AnimEventMgr");
  Register<WuXingZhenCamera, Component>("WuXingZhenCamera");
  Register<LoginCamera, Component>("LoginCamera");
  Register<CameraMove, Component>("CameraMove");
  Register<CameraAutoCopy, Component>("CameraAutoCopy");
  Register<ProjectorCamera, Component>("ProjectorCamera");
  Register<PixelPerfectCameraCtrl, Component>("PixelPerfectCameraCtrl");
  Register<CameraPositionSet, Component>("CameraPositionSet");
}

void RegisterSceneHelpers() {
  using engine::Component;
  Register<SceneRootController, Component>("SceneRootController");
  Register<ScenePool, Component>("ScenePool");
  Register<SceneItem, Component>("SceneItem");
  Register<SceneTextControl, Component>("SceneTextControl");
  Register<StopPoint, Component>("StopPoint");
  RegisterEnum<RoomType>("RoomType", {{"KeZhan", RoomType::KeZhan},
                                      {"AnShao", RoomType::AnShao},
                                      {"YaoWang", RoomType::YaoWang},
                                      {"YiGuan", RoomType::YiGuan}});
  Register<StopRoom, Component>("StopRoom");
  Register<PathPoint, Component>("PathPoint");
  Register<LoopScene, Component>("LoopScene");
  Register<Follow3D, Component>("Follow3D");
  Register<FollowBone, Component>("FollowBone");
  // The two names describe which position is meant, and the enumerator gives the value. The enum
  // is registered in its own right, separately from the component that follows.
  RegisterEnum<PositionMode>(
      "PositionMode", {{"WorldPosition", PositionMode::WorldPosition}, {"LocalPosition", PositionMode::LocalPosition}});
  Register<WorldAndLocalSet, Component>("WorldAndLocalSet");
  Register<UIMinimapCreater, Component>("UIMinimapCreater");
  RegisterEnum<LoopMode>(
      "LoopMode",
      {{"NoLoop", LoopMode::NoLoop}, {"FromStart", LoopMode::FromStart}, {"BackStart", LoopMode::BackStart}});
  RegisterEnum<GuideMode>("GuideMode", {{"SceneItem", GuideMode::SceneItem},
                                        {"EnemyPoint", GuideMode::EnemyPoint},
                                        {"SimplePoint", GuideMode::SimplePoint}});
  // A different type from the SceneGuide of RegisterBattleModel: that one has the prefix and no
  // base, this one is a component with a bare name.
  Register<SceneGuide_Tianji, Component>("SceneGuide_Tianji");
}

}  // namespace

// Assigning the hook and registering the types are plain setup. The hook line takes the address of
// ResourceUtil::GetUIItem and fetches no item by itself.
void RegisterGameTypes() {
  // The toolkit's 3D-following battle items come from the battle's pool.
  pz::framework::JuBaoShan3DUI::getUIItem = &ResourceUtil::GetUIItem;
  // The order puts RegisterViews ahead of RegisterWorld, whose WorldMapPlayerLuaViewHelper names
  // LuaViewHelper as its base. Inside the groups too, a game type used as a base comes before the
  // types built on it. A new group that derives from an existing one belongs after it to keep to
  // this pattern.
  RegisterAnimators();
  RegisterBattleModel();
  RegisterAi();
  RegisterMotion();
  RegisterViews();
  RegisterHeadUp();
  RegisterCamera();
  RegisterEffects();
  RegisterFog();
  RegisterWorld();
  RegisterSceneCameras();
  RegisterSceneHelpers();
}

// Nothing here checks for an earlier run, so keeping to one call per client is up to the caller.
void InstallGame() {
  // The shaders are added at once, whereas the two steps below store a function for later: no
  // scale is set and no head-up part is placed during this call.
  AddRoleShaders();
  // The asset loader's design sizes become the screen's resolution.
  pz::framework::AssetLoaderHelper::Inst().setDesignContentScale = &PhoneHelper::setDesignContentScale;
  // Head-up parts are placed once the cameras have moved in the late phase, so that they never lag a frame.
  engine::FrameLoop::Add(engine::Phase::Layout, &Follow::PlaceAll);
}

}  // namespace vesk
