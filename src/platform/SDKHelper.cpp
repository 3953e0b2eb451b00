/*
 * Gives the scripts one helper object that joins the game to the Android activity. Instance
 * creates it on first use, keeps the current activity in job and finds out whether a platform
 * library is present. Script calls then go through Forward to the activity, are answered here, or
 * do nothing. Events from the platform come in through onGameEvent, which picks a handler by name,
 * and answers go back to Lua through the action that init stores. So init must run before a script
 * can hear anything.
 */
#include "platform/SDKHelper.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SystemInfo.h"

namespace {

using engine::Value;

// A type of its own for the engine's singleton store. The reference inside starts out null, which
// lets Instance create the helper late and SetInstance replace it.
struct HelperSlot {
  engine::Ref<SDKHelper> instance;
};

// Operations that the platform library may answer elsewhere; the client does nothing for them.
template <class... Args>
constexpr auto Nothing = [](SDKHelper&, Args...) {};

using Object = engine::Handle<engine::SceneObject>;

}  // namespace

void SDKHelper::Reflect(engine::Class<SDKHelper>& type) {
  // Three kinds of binding are mixed here: member functions, lambdas that forward to the activity,
  // and Nothing, whose type arguments serve only to give the script call a matching signature.
  // Names bound twice differ in their parameters. autoLogin and logIn both call the activity's
  // "logIn", and the text given to logIn is dropped. "Instance" can only be read, while "instance"
  // can also be assigned.
  type.StaticField("isHaveSDK", &isHaveSDK)
      .StaticProperty("Instance", [] { return engine::Ref<SDKHelper>(&Instance()); })
      .StaticProperty(
          "instance", [] { return engine::Ref<SDKHelper>(&Instance()); }, &SetInstance)
      .Static("toJson", &toJson)
      .Static("fromJson", &fromJson)
      .Method("isInited", &SDKHelper::isInited)
      .Method("getDownloadProportion", [](SDKHelper& helper) { helper.Forward("getDownloadProportion"); })
      .Method("getNotice", Nothing<>)
      // The interface, in its order.
      .Method("onStart", &SDKHelper::onStart)
      .Method("onPause", &SDKHelper::onPause)
      .Method("onResume", &SDKHelper::onResume)
      .Method("init", &SDKHelper::init)
      .Method("sdkCallLua", &SDKHelper::sdkCallLua)
      .Method("sdkInit", [](SDKHelper& helper) { helper.Forward("sdkInit"); })
      .Method("isLogined", [](SDKHelper& helper) { helper.Forward("isLogined"); })
      .Method("autoLogin", [](SDKHelper& helper) { helper.Forward("logIn"); })
      .Method("logIn", [](SDKHelper& helper, Text) { helper.Forward("logIn"); })
      .Method("logOut", [](SDKHelper& helper, Text param) { helper.Forward("logOut", {param}); })
      .Method("exitGame", &SDKHelper::exitGame)
      .Method("pay", [](SDKHelper& helper, Text json) { helper.Forward("pay", {json}); })
      .Method("getPlatform", [](SDKHelper& helper) { helper.Forward("getPlatform"); })
      .Method("getOaid", &SDKHelper::getOaid)
      .Method("sendInfoToPlatform", [](SDKHelper& helper, Text json) { helper.Forward("sendInfoToPlatform", {json}); })
      .Method("isNotch", [](SDKHelper& helper) { helper.Forward("isNotch"); })
      .Method("OnDestroy", &SDKHelper::OnDestroy)
      .Method("getNotice", Nothing<int32_t>)
      .Method("openUrl", &SDKHelper::openUrl)
      .Method("agreeUserAgreement", [](SDKHelper& helper) { helper.Forward("agreeUserAgreement"); })
      .Method("PushRegister", Nothing<Text, Text>)
      .Method("PushUnRegister", Nothing<Text>)
      .Method("PushSetTag", Nothing<Text, Text>)
      .Method("PushDeleteTag", Nothing<Text, Text>)
      .Method("PushSetAccount", Nothing<Text, Text>)
      .Method("PushDeleteAccount", Nothing<Text, Text>)
      .Method("PushAddLocalNotify", Nothing<Text, Text, int32_t, Text>)
      .Method("PushClearLocalNotify", Nothing<Text>)
      .Method("onGameEvent", &SDKHelper::onGameEvent)
      .Method("fetchAntiAddictionInfo", &SDKHelper::fetchAntiAddictionInfo)
      .Method("PushRemoveAll", Nothing<>)
      .Method("PushRemoveToIdentifier", Nothing<Text>)
      .Method("PushMonthlyRepeat", Nothing<Text, Text, Text, int32_t, int32_t, int32_t, int32_t>)
      .Method("PushMonthlyRepeat", Nothing<Text, Text, Text, int32_t, int32_t, int32_t, int32_t, int32_t>)
      .Method("PushWeeklyRepeat", Nothing<Text, Text, Text, int32_t, int32_t, int32_t, int32_t>)
      .Method("PushDailyRepeat", Nothing<Text, Text, Text, int32_t, int32_t, int32_t>)
      .Method("PushOneTime", Nothing<Text, Text, Text, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>)
      .Method("PushIntervalRepeat", Nothing<Text, Text, Text, int64_t, bool>)
      .Method("getFetchZonesList", Nothing<Text>)
      .Method("getFetchRolesList", Nothing<>)
      .Method("getFetchZonesAndRolesList", Nothing<Text>)
      .Method("getPingServerList", Nothing<Text>)
      .Method("SaveRolesInfo", Nothing<Text, Text>)
      .Method("CheckForceUpgrade", Nothing<bool>)
      .Method("OnSceneStart", Nothing<Text>)
      .Method("OnSceneLoadFinish", Nothing<>)
      .Method("OnSceneEnd", Nothing<>)
      .Method("AddSceneInfo", Nothing<Text, int32_t>)
      .Method("AddSceneInfo", Nothing<Text, Text>)
      .Method("AddGlobalInfo", Nothing<Text, Text>)
      .Method("AddGlobalInfo", Nothing<Text, int32_t>)
      .Method("GetGraphicLevel", Nothing<>)
      .Method("GetInvitation", Nothing<Text>)
      .Method("SdkDeviceIsEmulator", Nothing<>)
      .Method("getCharging", Nothing<>)
      .Method("getHead", Nothing<>)
      .Method("getScreenBrughtness", Nothing<>)
      .Method("setScreenBrughtness", Nothing<double>)
      .Method("getNetworkState", &SDKHelper::getNetworkState)
      .Method("getScreenType", Nothing<>)
      .Method("getElectricity", Nothing<>)
      .Method("RegisterExperiment", Nothing<Text, Text, Text, Text>)
      .Method("GetExperimentValue", Nothing<Text, bool>)
      .Method("logoutChannel", Nothing<>)
      .Method("SdkOnExit", Nothing<>)
      .Method("CreateNewRoleUpload", Nothing<Text>)
      .Method("RoleLevelUpload", Nothing<Text>)
      .Method("EnterGameUpload", Nothing<Text>)
      .Method("RoleExitUpload", Nothing<Text>)
      .Method("SdkCheckRealNameResult", Nothing<>)
      .Method("GetDid", Nothing<>)
      .Method("StartCustomUpgrade", Nothing<>)
      .Method("onCancelBtnClick", Nothing<>)
      .Method("SDKIsAvailable", Nothing<Text>)
      .Method("listenNativeNotification", Nothing<>)
      .Method("updateGameConfig", Nothing<Text, Text, Text>)
      .Method("SetGameGoParent", Nothing<Text>)
      .Method("SetGameGoParent", Nothing<Object>)
      .Method("SetGameFont", Nothing<Text, engine::Ref<engine::Object>>)
      .Method("SetGameData", Nothing<Text>)
      .Method("openFaceVerify", Nothing<Text>)
      .Method("openPage", Nothing<Text, Text>)
      .Method("openPage", Nothing<Text, Text, Object>)
      .Method("hidePage", Nothing<Text>)
      .Method("showPage", Nothing<Text>)
      .Method("closePage", Nothing<Text>)
      .Method("sendMessageToPage", Nothing<Text, Text, Text>)
      .Method("getRNPages", Nothing<>)
      .Method("closeAllPages", Nothing<>)
      .Method("queryActivityNotifyDataByType", Nothing<Text>)
      .Method("queryActivityNotifyDataById", Nothing<Text>)
      .Method("sendMessageToPelvra", Nothing<Text>)
      .Method("setRNDebug", Nothing<bool>)
      .Method("getRNDebug", Nothing<>)
      .Method("showTestPage", Nothing<>);
}

SDKHelper& SDKHelper::Instance() {
  // Must be a reference to the slot: the assignment below then stores the new helper for later
  // calls.
  engine::Ref<SDKHelper>& instance = engine::Singleton<HelperSlot>().instance;
  if (!instance) {
    instance = engine::New<SDKHelper>();
    instance->job = engine::Java::CurrentActivity();
    // Stays false when there is no activity or when reading the field throws, so the game then
    // runs as if without a platform library.
    bool haveSdk = false;
    try {
      haveSdk = instance->job && instance->job->GetStatic<bool>("isHaveSDK");
    } catch (const engine::Error&) {
      // A missing field means that there is no platform library.
    }
    // Set only when a helper is created here. One supplied through SetInstance skips this block
    // and leaves the flag as it was.
    isHaveSDK = haveSdk;
    engine::Log::Info("activity: {}", instance->job ? instance->job->ClassName() : std::string("null"));
  }
  return *instance;
}

// Passing null empties the slot, so the next Instance call makes a new helper and looks at the
// activity again.
void SDKHelper::SetInstance(engine::Ref<SDKHelper> helper) { engine::Singleton<HelperSlot>().instance = helper; }

std::string SDKHelper::toJson(const Value& map) { return engine::WriteJson(map); }

Value SDKHelper::fromJson(const Text& text) {
  // Missing or empty text counts as an object without entries, not as an error.
  if (!text || text->empty()) return Value::Map();
  try {
    Value parsed = engine::ParseJson(*text);
    // Valid JSON that is not an object gives an empty Value, as malformed text does: "{}" yields a
    // map, while "[1]" and "{" yield none. Callers that need a map must test with IsMap, as
    // onGameEvent does.
    return parsed.IsMap() ? parsed : Value();
  } catch (const engine::Error&) {
    return {};
  }
}

SDKHelper::SDKHelper() = default;

bool SDKHelper::isInited() const {
  // Without a library there is nothing to wait for, so the helper reports itself ready and a
  // script that polls this can go on.
  if (!isHaveSDK || !job) return true;
  // The activity answers with an integer, and 1 alone counts as ready.
  return job->Call<int32_t>("isInited") == 1;
}

void SDKHelper::Forward(std::string_view method, std::initializer_list<Value> arguments) const {
  // Without the library the call is dropped silently. Where a script needs an answer all the same,
  // the method handles that case itself, as getOaid and openUrl do.
  if (!HasPlatformLibrary()) return;
  // Called as void, so even queries such as isLogined and getPlatform return no value to the
  // script here. The arguments are a view into the caller's initializer list, which lasts only
  // until this call ends.
  job->Apply(method, {arguments.begin(), arguments.size()}, engine::JavaType::Void);
}

void SDKHelper::init(engine::Action<Text> action) {
  // Assigning instead of inserting lets init run again: the handlers and the action are replaced,
  // not kept from the first run. The first handler is bound to this helper because it replies
  // through lua_action; the second needs no object.
  gameEventHandlerMap.insert_or_assign("openSchemeUrl", GameEventHandler(this, &SDKHelper::OpenSchemeUrl));
  gameEventHandlerMap.insert_or_assign("fireBaseEvent", GameEventHandler(&SDKHelper::FireBaseEvent));
  lua_action = std::move(action);
}

void SDKHelper::sdkCallLua(const Text& param) const {
  // Before init, or after init with an empty action, messages to Lua are dropped.
  if (!lua_action) return;
  // Script errors stop here and are logged with their stack, so a faulty Lua handler does not
  // break the code that sent the message.
  try {
    lua_action(param);
  } catch (const std::exception& error) {
    engine::Log::Error(
        fmt::format("Unhandled Exception: LuaScriptException: {}.lua\n{}", error.what(), engine::StackOf(error)));
  }
}

bool SDKHelper::onGameEvent(const Text& eventName, const Text& param) {
  if (!eventName) return false;
  const auto handler = gameEventHandlerMap.find(*eventName);
  // False tells the caller that nobody handles this event. The name is checked before the param is
  // parsed, so unknown events cost no JSON work.
  if (handler == gameEventHandlerMap.end()) return false;
  const Value data = fromJson(param);
  // A param that is no JSON object gives the handler an empty map, never none.
  const GameEventHandler run = handler->second;
  // The handler is run from a copy, because it may call into Lua, and a script that calls init
  // there would replace the map's entry while it is running. With a param of "[1]", fromJson gives
  // none and the handler gets an empty map.
  run(data.IsMap() ? data : Value::Map());
  // Means that a handler was found and ran, not that it succeeded: an openSchemeUrl event without
  // a URL also returns true.
  return true;
}

void SDKHelper::OpenSchemeUrl(const Value& data) const {
  // Stays false when the data has no "scheme_url"; the activity is then not called, but the reply
  // below is still sent.
  bool success = false;
  if (const Value* url = data.Find("scheme_url")) {
    engine::Log::Info("[Android]openSchemeUrl");
    success = engine::JavaClass(std::string(kMainActivityClass)).CallStatic<bool>("openSchemeUrl", url->ToString());
  }
  // The script can recognise the reply only by the exact text in "func", so that text and the key
  // names must stay in step with the Lua side.
  sdkCallLua(engine::WriteJson(Value::Map({{"is_success", success}, {"func", "open_scheme_url_callbac"}})));
}

void SDKHelper::FireBaseEvent(const Value& data) {
  engine::Log::Info("[Android]fireBaseEvent");
  // Without "fireBaseEventData" nothing is sent. The activity's bool answer is ignored, and unlike
  // OpenSchemeUrl this handler sends no reply to Lua.
  if (const Value* event = data.Find("fireBaseEventData"))
    engine::JavaClass(std::string(kMainActivityClass)).CallStatic<bool>("fireBaseEvent", event->ToString());
}

void SDKHelper::getOaid() const {
  if (HasPlatformLibrary()) return Forward("getOaid");
  // Without the library the script still gets a message named "getOaid", but with no data entry,
  // so it can stop waiting. The action is called directly here, so a script error goes on to the
  // caller instead of being logged by sdkCallLua.
  if (lua_action) lua_action(engine::WriteJson(Value::Map({{"func", "getOaid"}})));
}

void SDKHelper::openUrl(const Text& url) const {
  // The library gets the URL as it is, even when it is missing; the fallback below opens a URL
  // only when there is one.
  if (HasPlatformLibrary()) return Forward("openUrl", {url});
  if (url) engine::Application::OpenUrl(*url);
}

void SDKHelper::getNetworkState() const {
  std::string state;
  // Answered from the engine's own reachability, with or without a platform library. Any carrier
  // connection is reported as "4G", whatever its real generation, and no connection leaves the
  // state as an empty string.
  switch (engine::SystemInfo::GetReachability()) {
    case engine::Reachability::Carrier:
      state = "4G";
      break;
    case engine::Reachability::LocalArea:
      state = "wifi";
      break;
    case engine::Reachability::None:
      break;
  }
  engine::JsonStyle pretty;
  pretty.indent = 2;
  // On a local network the script gets "func" as "getNetworkState" and "data" as "wifi", written
  // as indented JSON over several lines, so the receiver must parse the text and not compare it.
  sdkCallLua(engine::WriteJson(Value::Map({{"func", "getNetworkState"}, {"data", state}}), pretty));
}

void SDKHelper::fetchAntiAddictionInfo(bool, const engine::Action<std::string, std::string>& rstCb) const {
  // Answers at once, before the function returns, with the fixed pair "Ignore" and an empty text;
  // the bool argument has no influence.
  if (rstCb) rstCb("Ignore", "");
}
