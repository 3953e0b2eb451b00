/*
 * Gives the framework's C++ types and enumerations the names by which the engine's reflection
 * knows them, and sets a static key and adds a shader at start-up. RegisterFrameworkTypes runs the
 * group functions in turn; each is a flat list of Register and RegisterEnum calls, where a second
 * type argument gives a type's parent. A parent registered here comes before its children, within
 * a group and across groups. The name strings are written by hand, so renaming a C++ class leaves
 * its registered name as it was. InstallFramework is a separate entry point that
 * RegisterFrameworkTypes does not call.
 */
#include "framework/Module.h"

#include "engine/base/Environment.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/data/CSVTable.h"
#include "framework/data/FileHelper.h"
#include "framework/data/GZipHelper.h"
#include "framework/data/JsonObject.h"
#include "framework/data/KeyValueObject.h"
#include "framework/data/LanguageController.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/LuaPrase.h"
#include "framework/data/PathManager.h"
#include "framework/data/SerializeHelper.h"
#include "framework/data/TableBase.h"
#include "framework/data/XMLObject.h"
#include "framework/debug/CustomDebugger.h"
#include "framework/debug/Diagnostics.h"
#include "framework/debug/LogController.h"
#include "framework/debug/OverDrawLook.h"
#include "framework/debug/PlayerDataShow.h"
#include "framework/events/EventHelper.h"
#include "framework/events/GameObjectEventSender.h"
#include "framework/events/PZObj.h"
#include "framework/input/MouseHelper.h"
#include "framework/input/Pos.h"
#include "framework/input/VPad.h"
#include "framework/log/Log.h"
#include "framework/log/Logger.h"
#include "framework/timeline/FrameNode.h"
#include "framework/timeline/TimeLine.h"
#include "framework/timer/PhoneLocalTime.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTools.h"
#include "framework/tween/TweenHelper.h"
#include "framework/tween/TweenTool.h"
#include "framework/tween/UIAnim.h"
#include "framework/ui/UIEventHandler.h"
#include "framework/util/ComponentHelper.h"
#include "framework/util/EncrypDecryptTool.h"
#include "framework/util/FixVal.h"
#include "framework/util/GameObjectDestoryListener.h"
#include "framework/util/GlobalTools.h"
#include "framework/util/InertRecords.h"
#include "framework/util/LODLevel.h"
#include "framework/util/ReflectHelper.h"
#include "framework/util/StateMachineHelper.h"
#include "framework/util/TakeScreenshot.h"
#include "framework/util/Tools.h"
#include "framework/util/TranformTools.h"
#include "framework/util/Uncompress.h"
#include "framework/util/ValueObject.h"
#include "framework/video/VideoControl.h"

namespace pz::framework {
namespace {

using engine::Register;
using engine::RegisterEnum;

// IHelper belongs at the head of the first group: LuaFileHelper, ComponentHelper,
// StateMachineHelper and TweenHelper, spread over three other groups, name it as their parent. The
// names follow no single scheme. Some carry the prefix "pz.framework.", while others, such as
// "Tools" and "TimeTools", stand bare, so a registered name cannot be worked out from the C++ type
// and has to be taken from the literal.
void RegisterUtilities() {
  Register<IHelper>("pz.framework.IHelper").Interface();
  Register<Log>("pz.framework.Log");
  Register<Logger>("Logger");
  Register<TimeTools>("TimeTools");
  Register<Uncompress, engine::Component>("pz.framework.Uncompress");
  Register<vesk::TimeManager>("vesk.TimeManager");
  Register<GlobalTools>("GlobalTools");
  Register<TranformBind>("TranformBind");
  Register<TranfromTools>("TranfromTools");
  Register<Tools>("Tools");
  Register<TakeScreenshot, engine::Component>("pz.framework.TakeScreenshot");
  Register<EncrypDecryptTool>("pz.framework.EncrypDecryptTool");
  Register<UIEventHandler, engine::Component>("pz.framework.UIEventHandler");
  Register<LogData>("pz.framework.LogData");
  // Each pair ties a text to an enumerator, and the value comes from the enumerator, so the order
  // of the pairs does not change what a name stands for. The list is not derived from the enum: a
  // new enumerator of DebugType needs its pair added here by hand.
  RegisterEnum<DebugType>("pz.framework.DebugType", {{"Console", DebugType::Console},
                                                     {"Memory", DebugType::Memory},
                                                     {"System", DebugType::System},
                                                     {"Screen", DebugType::Screen},
                                                     {"Quality", DebugType::Quality},
                                                     {"Environment", DebugType::Environment}});
  Register<CustomDebugger, engine::Component>("pz.framework.CustomDebugger");
  // The two log cells have engine::RecyclingListCell as their parent, not engine::Component as
  // UIGMLogContent and LogController below them do.
  Register<UIGMLogItem, engine::RecyclingListCell>("UIGMLogItem");
  Register<LogItem, engine::RecyclingListCell>("LogItem");
  Register<UIGMLogContent, engine::Component>("UIGMLogContent");
  Register<LogController, engine::Component>("LogController");
  Register<DebugEx>("pz.framework.DebugEx");
  Register<GizmoUtils>("pz.framework.GizmoUtils");
  Register<FPSSetting, engine::Component>("FPSSetting");
  Register<FrameUI, engine::Component>("FrameUI");
  Register<HierarchyViewText, engine::Component>("HierarchyViewText");
  Register<CheckBatchMesh, engine::Component>("CheckBatchMesh");
  Register<OverDrawLook, engine::Component>("OverDrawLook");
  Register<CropPicture, engine::Component>("CropPicture");
  Register<PlayerData>("PlayerData");
  Register<DamageLog>("DamageLog");
  Register<PlayerDataShow, engine::Component>("PlayerDataShow");
  // The parent is UIEventHandler, registered further up in this function, so this line has to stay
  // below that one for the parent to come first.
  Register<ScrollRectController, UIEventHandler>("pz.framework.ScrollRectController");
  // A plus sign joins the enclosing type's name to the nested one where C++ writes two colons:
  // ScrollRectController::DireationMode becomes "pz.framework.ScrollRectController+DireationMode".
  // The outer name is repeated as plain text, so changing the name of the class above means
  // changing this literal too. VideoControl::VideoEvent below follows the same rule.
  RegisterEnum<ScrollRectController::DireationMode>("pz.framework.ScrollRectController+DireationMode",
                                                    {{"Horizontal", ScrollRectController::DireationMode::Horizontal},
                                                     {"Vertical", ScrollRectController::DireationMode::Vertical}});
  Register<VideoControl, engine::Component>("pz.framework.VideoControl");
  RegisterEnum<VideoControl::VideoEvent>("pz.framework.VideoControl+VideoEvent",
                                         {{"Prepared", VideoControl::VideoEvent::Prepared},
                                          {"Started", VideoControl::VideoEvent::Started},
                                          {"FinishedPlaying", VideoControl::VideoEvent::FinishedPlaying},
                                          {"Error", VideoControl::VideoEvent::Error}});
  // The texts match the enumerators letter for letter, capitals included: the list holds "LOW",
  // not "Low", beside "Mid" and "High".
  RegisterEnum<LODLevel>("LODLevel", {{"LOW", LODLevel::LOW}, {"Mid", LODLevel::Mid}, {"High", LODLevel::High}});
}

void RegisterData() {
  // "Unicode" means UTF-16 here, since EncodingFormatHelper::ToTextEncoding turns
  // EncodingFormat::Unicode into Utf16. The enum and its helper are declared outside any
  // namespace, and their registered names have no prefix either.
  RegisterEnum<EncodingFormat>("EncodingFormat", {{"UTF8", EncodingFormat::UTF8},
                                                  {"UTF32", EncodingFormat::UTF32},
                                                  {"UTF7", EncodingFormat::UTF7},
                                                  {"Unicode", EncodingFormat::Unicode},
                                                  {"ASCII", EncodingFormat::ASCII}});
  RegisterEnum<DirectoryType>("pz.framework.DirectoryType", {{"ReadOnlyPath", DirectoryType::ReadOnlyPath},
                                                             {"ReadAndWritePath", DirectoryType::ReadAndWritePath}});
  // EncodingFormatHelper has no Reflect function of its own, unlike FileHelper, CSVRow and
  // CSVTable, so the member to expose is chained on here. Only Encoding is listed; ToTextEncoding,
  // which FileHelper calls from C++, is not.
  Register<EncodingFormatHelper>("EncodingFormatHelper").Static("Encoding", &EncodingFormatHelper::Encoding);
  // FileHelper lists its members in its own Reflect, so a new method is exposed by a line there
  // and not by a change here.
  Register<FileHelper>("pz.framework.FileHelper");
  Register<GZipHelper>("pz.framework.GZipHelper")
      .Static("GzipCompress", &GZipHelper::GzipCompress)
      .Static("GzipDecompress", &GZipHelper::GzipDecompress);
  Register<JsonObject>("pz.framework.JsonObject");
  Register<KeyValueObject>("pz.framework.KeyValueObject");
  Register<SerializeHelper>("SerializeHelper")
      .Static("InstanceDataToFile", &SerializeHelper::InstanceDataToFile)
      .Static("FileInstanceData", [](const engine::ClassInfo& type, const std::string& path) {
        // Static sees the lambda's parameters, a type description and a path, and not those of
        // FileInstanceData itself. Both are handed on unchanged, so a change to that function's
        // parameters has to be followed here.
        return SerializeHelper::FileInstanceData(type, path);
      });
  // Relies on RegisterUtilities having registered IHelper, which holds because
  // RegisterFrameworkTypes calls it just before this function.
  Register<LuaFileHelper, IHelper>("pz.framework.LuaFileHelper");
  Register<PathManager>("PathManager");
}

void RegisterEvents() {
  Register<EventHelper>("pz.framework.EventHelper");
  Register<EventCenter>("pz.framework.EventCenter");
  Register<GameEvent>("GameEvent");
  Register<GameObjectEventSender, engine::Component>("pz.framework.GameObjectEventSender");
  Register<EventBindGameObject>("pz.framework.EventBindGameObject");
  // The hierarchy has three levels: PZObjRoot, then PZObjEvent, then PZObj, PZObjComponent and
  // PZObjContainer side by side. The lines run from the root outwards, so a parent is already
  // registered when a child names it.
  Register<PZObjRoot>("pz.framework.PZObjRoot");
  Register<PZObjEvent, PZObjRoot>("pz.framework.PZObjEvent");
  Register<PZObj, PZObjEvent>("pz.framework.PZObj");
  Register<PZObjComponent, PZObjEvent>("pz.framework.PZObjComponent");
  Register<PZObjContainer, PZObjEvent>("pz.framework.PZObjContainer");
  Register<ObjEventAttribute>("pz.framework.ObjEventAttribute");
  Register<MainAttribute>("pz.framework.MainAttribute");
  Register<DisableAttribute>("DisableAttribute");
  Register<AttributeTools>("pz.framework.AttributeTools");
}

void RegisterReflection() {
  // IItem is the parent of the three item types below, but it is registered without Interface(),
  // which IHelper and UIAnim do have.
  Register<IItem>("pz.framework.IItem");
  Register<FieldItem, IItem>("pz.framework.FieldItem");
  Register<MethodItem, IItem>("pz.framework.MethodItem");
  Register<PropertyItem, IItem>("pz.framework.PropertyItem");
  Register<ReflectHelper>("pz.framework.ReflectHelper");
  Register<ValueObject>("pz.framework.ValueObject");
}

void RegisterFormats() {
  // A separate enumeration from EncodingFormat, with its own spelling: UTF-8 is "UTF_8" here and
  // "UTF8" there, and "GBK" has no counterpart in that list. A name taken from one list does not
  // serve for the other.
  RegisterEnum<XMLEncoding>("pz.framework.XMLEncoding", {{"UTF_8", XMLEncoding::UTF_8},
                                                         {"ISO_8859_1", XMLEncoding::ISO_8859_1},
                                                         {"GBK", XMLEncoding::GBK},
                                                         {"UTF_16", XMLEncoding::UTF_16}});
  Register<XMLProperty>("pz.framework.XMLProperty");
  Register<XMLNode>("pz.framework.XMLNode");
  Register<XMLObject>("pz.framework.XMLObject");
  // CSVTable creates its rows as CSVRow objects and exposes them through mRows, so the row type is
  // registered beside the table. The getters are listed in CSVRow's own Reflect.
  Register<CSVRow>("pz.framework.CSVRow");
  Register<CSVTable>("pz.framework.CSVTable");
  // Record is written with its namespace because the short form is declared only inside
  // RegisterInertRecords.
  Register<XmlElement, engine::Record>("pz.framework.XmlElement");
  Register<DataBase>("pz.framework.DataBase");
  Register<TableBase>("pz.framework.TableBase");
  Register<LuaTablePrase>("LuaTablePrase");
  Register<LuaPrase>("LuaPrase");
  RegisterEnum<LanguageMode>("LanguageMode", {{"Chinese", LanguageMode::Chinese}, {"English", LanguageMode::English}});
  Register<LanguageController>("LanguageController");
  Register<LanguageItem, engine::Component>("LanguageItem");
}

void RegisterNumbersAndClocks() {
  Register<FixVal>("pz.framework.FixVal");
  // A C++ namespace turns into a prefix ended by a full stop, as with vesk::TimeManager and
  // "vesk.TimeManager"; the plus sign is kept for types nested in a class.
  Register<QeAnimationSystem::FixNumberTool>("QeAnimationSystem.FixNumberTool");
  Register<TimeClip>("pz.framework.TimeClip");
  Register<PhoneLocalTime>("pz.framework.PhoneLocalTime");
  // No platform condition surrounds these lines, so Win32Time, PCLocalTime and PhoneLocalTime are
  // registered side by side in every build, and the C++ types have to compile wherever this code
  // does.
  Register<Win32Time>("pz.framework.Win32Time");
  Register<PCLocalTime>("pz.framework.PCLocalTime");
  Register<TimeLine>("pz.framework.TimeLine");
}

void RegisterInput() {
  Register<VPad>("pz.framework.VPad");
  Register<MouseHelper, engine::Component>("pz.framework.MouseHelper");
  Register<Pos>("pz.framework.Pos");
}

// The group is wider than the parent Record: it also holds an enumeration, a component, two build
// helpers and the FrameNode family. Among these lines the order matters for FrameNode, which
// GolbalFrame and AddPlane name as their parent.
void RegisterInertRecords() {
  using engine::Record;
  Register<ConditionTriggerData, Record>("ConditionTriggerData");
  Register<BigEventData, Record>("BigEventData");
  RegisterEnum<GroupInfo>(
      "GroupInfo",
      {{"Hero", GroupInfo::Hero}, {"UI", GroupInfo::UI}, {"Scene", GroupInfo::Scene}, {"Other", GroupInfo::Other}});
  Register<AssetBundleConfig, Record>("AssetBundleConfig");
  Register<Ostrel::OstrelSettingsModel, Record>("Ostrel.OstrelSettingsModel");
  Register<ChangeSceneTrigger, engine::Component>("ChangeSceneTrigger");
  Register<AndroidBuildHelper>("AndroidBuildHelper");
  Register<IosBuildHelper>("IosBuildHelper");
  Register<FrameNode>("pz.framework.FrameNode");
  Register<GolbalFrame, FrameNode>("pz.framework.GolbalFrame");
  Register<AddPlane, FrameNode>("pz.framework.AddPlane");
}

void RegisterObjectState() {
  Register<IComponentBase>("pz.framework.IComponentBase");
  Register<ComponentGroup>("pz.framework.ComponentGroup");
  // This line and the one for StateMachineHelper name IHelper, which comes from RegisterUtilities
  // and not from this group.
  Register<ComponentHelper, IHelper>("pz.framework.ComponentHelper");
  RegisterEnum<MachineState>("pz.framework.MachineState",
                             {{"Running", MachineState::Running}, {"Closed", MachineState::Closed}});
  Register<StateBase>("pz.framework.StateBase");
  Register<StateMachineUnit>("pz.framework.StateMachineUnit");
  Register<StateMachineHelper, IHelper>("pz.framework.StateMachineHelper");
  Register<GameObjectDestoryListener, engine::Component>("pz.framework.GameObjectDestoryListener");
  Register<ComponentBindGameObject>("pz.framework.ComponentBindGameObject");
  Register<StateMachineBindGameObject>("pz.framework.StateMachineBindGameObject");
  Register<AudioBindGameObject>("pz.framework.AudioBindGameObject");
  Register<EffectBindGameObject>("pz.framework.EffectBindGameObject");
}

}  // namespace

// Stands outside the unnamed namespace, so unlike the other group functions it has external
// linkage, though Module.h does not declare it. Register and RegisterEnum are still found without
// a prefix, because names from an unnamed namespace are visible in the namespace around it.
// TweenHelper has IHelper as its parent, so RegisterUtilities has to have run before this.
void RegisterTweens() {
  using E = TweenEaseType;
  // After "None", "Linear", "Spring" and "Clerp" the names come in threes, In, Out and InOut, one
  // set for each curve from Back to Elastic. Another curve in this pattern takes three pairs, as
  // Quad has "EaseInQuad", "EaseOutQuad" and "EaseInOutQuad".
  RegisterEnum<TweenEaseType>("pz.framework.TweenEaseType", {{"None", E::None},
                                                             {"Linear", E::Linear},
                                                             {"Spring", E::Spring},
                                                             {"Clerp", E::Clerp},
                                                             {"EaseInBack", E::EaseInBack},
                                                             {"EaseOutBack", E::EaseOutBack},
                                                             {"EaseInOutBack", E::EaseInOutBack},
                                                             {"EaseInQuad", E::EaseInQuad},
                                                             {"EaseOutQuad", E::EaseOutQuad},
                                                             {"EaseInOutQuad", E::EaseInOutQuad},
                                                             {"EaseInCubic", E::EaseInCubic},
                                                             {"EaseOutCubic", E::EaseOutCubic},
                                                             {"EaseInOutCubic", E::EaseInOutCubic},
                                                             {"EaseInQuart", E::EaseInQuart},
                                                             {"EaseOutQuart", E::EaseOutQuart},
                                                             {"EaseInOutQuart", E::EaseInOutQuart},
                                                             {"EaseInQuint", E::EaseInQuint},
                                                             {"EaseOutQuint", E::EaseOutQuint},
                                                             {"EaseInOutQuint", E::EaseInOutQuint},
                                                             {"EaseInSine", E::EaseInSine},
                                                             {"EaseOutSine", E::EaseOutSine},
                                                             {"EaseInOutSine", E::EaseInOutSine},
                                                             {"EaseInExpo", E::EaseInExpo},
                                                             {"EaseOutExpo", E::EaseOutExpo},
                                                             {"EaseInOutExpo", E::EaseInOutExpo},
                                                             {"EaseInCirc", E::EaseInCirc},
                                                             {"EaseOutCirc", E::EaseOutCirc},
                                                             {"EaseInOutCirc", E::EaseInOutCirc},
                                                             {"EaseInBounce", E::EaseInBounce},
                                                             {"EaseOutBounce", E::EaseOutBounce},
                                                             {"EaseInOutBounce", E::EaseInOutBounce},
                                                             {"EaseInElastic", E::EaseInElastic},
                                                             {"EaseOutElastic", E::EaseOutElastic},
                                                             {"EaseInOutElastic", E::EaseInOutElastic}});
  RegisterEnum<BezierType>("pz.framework.BezierType", {{"Bezier_Line", BezierType::Bezier_Line},
                                                       {"Bezier_Level2", BezierType::Bezier_Level2},
                                                       {"Bezier_Level3", BezierType::Bezier_Level3}});
  Register<TweenEaseAlgorithm>("pz.framework.TweenEaseAlgorithm");
  // TweenItem goes before the seven types that name it as their parent. TweenBezier is one of
  // them, although its name lacks the ending that the other six share.
  Register<TweenItem>("pz.framework.TweenItem");
  Register<TweenMoveItem, TweenItem>("pz.framework.TweenMoveItem");
  Register<TweenRotationItem, TweenItem>("pz.framework.TweenRotationItem");
  Register<TweenScaleItem, TweenItem>("pz.framework.TweenScaleItem");
  Register<TweenColorItem, TweenItem>("pz.framework.TweenColorItem");
  Register<TweenSpriteRenderColorItem, TweenItem>("pz.framework.TweenSpriteRenderColorItem");
  Register<TweenCurveItem, TweenItem>("pz.framework.TweenCurveItem");
  Register<TweenBezier, TweenItem>("pz.framework.TweenBezier");
  Register<TweenHelper, IHelper>("pz.framework.TweenHelper");
  Register<TweenBindGameObject>("pz.framework.TweenBindGameObject");
  Register<TweenTool>("pz.framework.TweenTool");
  Register<VectorHelper>("pz.framework.VectorHelper");
  // Marked as an interface and then named as the parent of UIAnimDefault on the next line, so the
  // two lines keep this order. UIData is marked in the same way, but no type in these lists has it
  // as a parent.
  Register<UIAnim>("pz.framework.UIAnim").Interface();
  Register<UIAnimDefault, UIAnim>("pz.framework.UIAnimDefault");
  Register<UIData>("pz.framework.UIData").Interface();
}

// RegisterUtilities goes first because it registers IHelper, the parent named in RegisterData,
// RegisterObjectState and RegisterTweens. The remaining groups use parents from their own list or
// from the engine, so as far as parents go their place in the sequence is free. A new group
// function has no effect until it is called from here.
void RegisterFrameworkTypes() {
  RegisterUtilities();
  RegisterData();
  RegisterEvents();
  RegisterObjectState();
  RegisterInertRecords();
  RegisterInput();
  RegisterReflection();
  RegisterFormats();
  RegisterNumbersAndClocks();
  RegisterTweens();
}

// Takes the script key from the current environment, so the environment has to be in place before
// this runs. Code that reads LuaFileHelper::xxteaKey earlier finds whatever the static held until
// then. Registering the types does not do this work, so a program that needs both has to call both
// functions.
void InstallFramework() {
  LuaFileHelper::xxteaKey = engine::Environment::Current().Text("scriptKey");
  OverDrawLook::AddBuiltInShader();
}

}  // namespace pz::framework
