/*
 * Carries requests about pages, windows, badges and settings to the client layer's React Native
 * module, and converts its replies into the Results and objects that the callers' delegates
 * receive. Page and window objects do no work themselves: their methods look up the current
 * service through the facade and forward to it. The service takes its module in the constructor
 * and uses it for the rest of its life. Notifications take the other direction: they arrive as
 * JSON text at a listener set in that constructor and leave as an error event or a message event.
 */
#include "sdk/services/ReactNativeService.h"

#include <charconv>
#include <functional>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "sdk/client/GLog.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/Facades.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

constexpr std::string_view kNotRnPage = "not rn page";

/// "[Tavrin] Error! code[name]", and the source when there is one.
void LogError(int32_t error, std::optional<std::pair<int32_t, std::string>> source = std::nullopt) {
  // The head leaves its bracket open and each branch closes it. With a source the line reads like
  // "[Tavrin] Error! 5[name], source:-1[text]"; an error without a known name gives empty
  // brackets.
  const std::string head =
      "[Tavrin] Error! " + std::to_string(error) + "[" + InnerTools::ConvertErrorCode(error).value_or("");
  if (!source) return GLog::LogError(head + "]");
  GLog::LogError(head + "], source:" + std::to_string(source->first) + "[" + source->second + "]");
}

// For failures that get a fixed error of their own: the reply's code goes to the log only, while
// its message is kept in the Result.
Ref<Result> Failed(int32_t error, const RXSDK::CallbackResult& reply) {
  LogError(error, std::pair{reply.code, reply.message.value_or("")});
  return engine::New<Result>(error, reply.message, "");
}

/// The whole number that a JSON string holds; an error for anything else.
int32_t IntegerInText(const Value& value, std::string_view key) {
  // The value must be text even though it holds a number: the string "7" is read, a bare JSON 7 is
  // refused.
  if (!value.IsText()) engine::Fail("params \"{}\" is not a string", key);
  const std::string& text = value.AsText();
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12a",
  // which would otherwise pass as 12. A number too large for 32 bits, such as "2147483648", comes
  // back as an error, and a leading space or plus sign is refused too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    engine::Fail("params \"{}\" is not a whole number", key);
  return number;
}

// The returned reference points into the object, so it lasts no longer than that value and must be
// copied to be kept.
const std::string& TextOf(const Value& object, std::string_view key) {
  const Value* value = object.Find(key);
  if (!value || !value->IsText()) engine::Fail("\"{}\" is missing or is not a string", key);
  return value->AsText();
}

// A missing window id becomes empty text and an unknown type becomes ReactNative, so a window can
// be made from a failed reply too.
Ref<ReactNativeWindow> WindowOf(const RXSDK::openPageRet& reply) {
  return engine::New<ReactNativeWindowImplementation>(reply.windowId.value_or(""),
                                                      ReactNativeInnerTools::ConvertWindowType(reply.type));
}

// A closed page is described as not showing and without an address; what remains is its window id,
// game id and scene.
Ref<ReactNativeWindow> WindowOf(const RXSDK::PageCloseResult& reply) {
  return engine::New<ReactNativeWindowImplementation>(reply.windowId.value_or(""), false, "", reply.inGameId,
                                                      ReactNativeInnerTools::ConvertSceneType(reply.pageType));
}

Ref<ReactNativeBadge> BadgeOf(const RXSDK::NotifyDataBean& bean) {
  auto badge = engine::New<ReactNativeBadge>();
  badge->InGameID = bean.inGameId;
  badge->ID = ReactNativeInnerTools::ConvertActivityID(bean.id.value_or(""));
  // A bean without notify details reads as a default NotifyBean, so the badge still carries its
  // ids.
  const RXSDK::NotifyBean notify = bean.notify ? *bean.notify : RXSDK::NotifyBean();
  badge->Count = notify.count;
  badge->Type = ReactNativeInnerTools::ConvertBadgeType(notify.type);
  badge->Extra = notify.custom;
  return badge;
}

template <class Item>
std::vector<Ref<ReactNativePage>> PagesOf(const std::vector<Ref<Item>>& list) {
  std::vector<Ref<ReactNativePage>> pages;
  for (const Ref<Item>& item : list) {
    // Empty entries are dropped, so the result can be shorter than the list. A page whose id is
    // not a number stays in, with ID 0.
    if (!item) continue;
    pages.push_back(ReactNativePage::Custom(ReactNativeInnerTools::ConvertActivityID(item->activityId.value_or("")),
                                            item->activityUrl, item->inGameId));
  }
  return pages;
}

/// The service as the facade gives it now, or none.
Ref<ReactNativeService> CurrentService() {
  // The facade is asked on each call, so pages and windows follow a service that has been
  // replaced. The cast gives none for an empty facade and for another implementation of the
  // interface; the page and window methods then do nothing, and their delegates are not called.
  const Ref<IReactNativeService> service = ReactNative::Service();
  return Ref<ReactNativeService>(dynamic_cast<ReactNativeService*>(service.Get()));
}

/// A window that is not the Android side's page cannot be controlled: its delegate hears -320301.
bool RefuseOtherKinds(const ReactNativeWindow& window, const engine::Action<Ref<Result>>& delegate) {
  // True means that the request has been dealt with and the caller must return at once. Web and
  // ReactHost windows are both refused.
  if (window.Type() == ReactNativeWindowType::ReactNative) return false;
  InnerTools::SafeInvoke([delegate] {
    if (delegate) delegate(engine::New<Result>(ErrorCode::ReactNativeInvalidOperation, std::string(kNotRnPage), ""));
  });
  return true;
}

}  // namespace

// Conversions

Ref<Result> ReactNativeInnerTools::ConvertResult(const RXSDK::CallbackResult& reply) {
  if (reply.code == 0) return engine::New<Result>(0, reply.message, 0, "", "");
  int32_t error = ErrorCode::ReactNativeUnknownError;
  // These three codes pass through unchanged, and other failures become ReactNativeUnknownError.
  // The reply's code is handed to the Result as well, so a reply of 42 gives the unknown error
  // with 42 beside it.
  for (const int32_t kept : {ErrorCode::ReactNativeNetworkError, ErrorCode::ReactNativeNotSupport,
                             ErrorCode::ReactNativeInitWithoutParams}) {
    if (reply.code == kept) error = kept;
  }
  LogError(error, std::pair{reply.code, reply.message.value_or("")});
  return engine::New<Result>(error, reply.message, reply.code, "", "");
}

Ref<Result> ReactNativeInnerTools::ConvertOpenPageResult(const RXSDK::CallbackResult& reply) {
  // Minus one has a meaning of its own for each kind of request, so it is caught here before the
  // general conversion; success and the other failures take the common path.
  return reply.code == -1 ? Failed(ErrorCode::ReactNativeCreateWindowFailed, reply) : ConvertResult(reply);
}

Ref<Result> ReactNativeInnerTools::ConvertOpenReferralPageResult(const RXSDK::CallbackResult& reply) {
  return reply.code == -1 ? Failed(ErrorCode::ReactNativeOpenReferralPageFailed, reply) : ConvertResult(reply);
}

Ref<Result> ReactNativeInnerTools::ConvertControlWindowResult(const RXSDK::OperatePageRet& reply) {
  const Ref<Result> result = ConvertResult(reply);
  // A reply can carry code 0 and still say in status that the operation did not succeed. Only then
  // is Error replaced; the message and the source code 0 stay as ConvertResult set them. A reply
  // that failed by its code keeps the error it already has.
  if (result->Error == 0 && !reply.status) {
    result->Error = ErrorCode::ReactNativeOperationFailed;
    LogError(result->Error, std::pair{0, reply.message.value_or("")});
  }
  return result;
}

Ref<Result> ReactNativeInnerTools::ConvertSendMessageResult(const RXSDK::CallbackResult& reply) {
  // Unlike ConvertResult, this writes no log line and does not keep the reply's code: -1 means
  // that the operation failed, and any other code except 0 is unknown.
  const int32_t error = reply.code == 0    ? 0
                        : reply.code == -1 ? ErrorCode::ReactNativeOperationFailed
                                           : ErrorCode::ReactNativeUnknownError;
  return engine::New<Result>(error, reply.message, "");
}

int32_t ReactNativeInnerTools::ConvertNotificationError(int32_t code) {
  // The unknown error is the starting value, so -9999 and unlisted codes both end with it; an
  // unlisted code is also logged by its number. LogError runs for whatever code comes in, so this
  // conversion is meant for failures and has no case for success.
  int32_t error = ErrorCode::ReactNativeUnknownError;
  switch (code) {
    case -1001:
      error = ErrorCode::ReactNativeJSBundleNotFound;
      break;
    case -1002:
      error = ErrorCode::ReactNativeLoadJSBundleFailed;
      break;
    case -1003:
      error = ErrorCode::ReactNativeUnsupportedDevice;
      break;
    case -1004:
      error = ErrorCode::ReactNativeInvalidURLParameters;
      break;
    case -2001:
      error = ErrorCode::ReactNativeJSRuntimeError;
      break;
    case -9999:
      break;
    default:
      GLog::LogError("未知的错误: " + std::to_string(code));
  }
  LogError(error);
  return error;
}

Text ReactNativeInnerTools::ConvertSceneType(ReactNativeSceneType sceneType) {
  // Three scenes have a text for the module. Referral and Unknown give none, with a warning, and
  // FetchBadges passes that absence on to the module.
  switch (sceneType) {
    case ReactNativeSceneType::Home:
      return "home_show";
    case ReactNativeSceneType::Lobby:
      return "icon_click";
    case ReactNativeSceneType::HighlightMoments:
      return "war_end";
    default:
      GLog::LogWarning("未知的活动类型: " +
                       engine::ClassOf<ReactNativeSceneType>().NameOfValue(static_cast<int64_t>(sceneType)));
      return std::nullopt;
  }
}

ReactNativeSceneType ReactNativeInnerTools::ConvertSceneType(int32_t value) {
  // The cast itself checks nothing, so this range must match the enumeration: 4 is accepted, while
  // 5 and -1 become Unknown with a warning.
  if (value >= 0 && value <= 4) return static_cast<ReactNativeSceneType>(value);
  GLog::LogWarning("未知的活动类型: " + std::to_string(value));
  return ReactNativeSceneType::Unknown;
}

ReactNativeBadgeType ReactNativeInnerTools::ConvertBadgeType(int32_t value) {
  // The fallback here is None, so a badge of an unexpected kind, such as 3, loses its kind;
  // BadgeOf still keeps its count.
  if (value >= 0 && value <= 2) return static_cast<ReactNativeBadgeType>(value);
  GLog::LogWarning("未知的红点类型: " + std::to_string(value));
  return ReactNativeBadgeType::None;
}

ReactNativeWindowType ReactNativeInnerTools::ConvertWindowType(int32_t value) {
  // Unexpected numbers also end as ReactNative, so a window made from them passes RefuseOtherKinds
  // and can be controlled. ReactHost is not produced here.
  if (value == 1) return ReactNativeWindowType::ReactNative;
  if (value == 2) return ReactNativeWindowType::Web;
  GLog::LogWarning("Unexpected type received: " + std::to_string(value));
  return ReactNativeWindowType::ReactNative;
}

uint64_t ReactNativeInnerTools::ConvertActivityID(const std::string& text) {
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // Zero doubles as the failure value, so a caller cannot tell a bad id from a real 0. Missing ids
  // arrive as empty text and take this path, as do "-5", "12a" and numbers beyond 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    GLog::LogWarning("转换活动ID失败: 0");
    return 0;
  }
  return id;
}

// Pages and windows

Ref<ReactNativePage> ReactNativePage::Custom(uint64_t id, const Text& url, const Text& inGameID) {
  return engine::New<ReactNativePageImplementation>(id, url, inGameID);
}

void ReactNativePageImplementation::Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate) {
  // The service takes a Ref, so one is made from this. That relies on the reference count living
  // in the object, and so on the page having been made through New, as Custom does.
  if (const auto service = CurrentService()) service->OpenPage(Ref<ReactNativePage>(this), parameters, openDelegate);
}

void ReactNativePageImplementation::Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate,
                                         ReactNativePageCloseDelegate closeDelegate) {
  if (const auto service = CurrentService())
    service->OpenPage(Ref<ReactNativePage>(this), parameters, openDelegate, closeDelegate);
}

void ReactNativePageImplementation::FetchBadge(ReactNativeFetchBadgeDelegate fetchDelegate) {
  if (const auto service = CurrentService()) service->FetchBadgeByID(_id, fetchDelegate);
}

namespace {

/// Made once for the running client.
struct LastWindow {
  Ref<ReactNativeWindow> window = engine::New<ReactNativeWindowImplementation>("", ReactNativeWindowType::ReactNative);
};

}  // namespace

const Ref<ReactNativeWindow>& ReactNativeWindow::Last() { return engine::Singleton<LastWindow>().window; }

Ref<ReactNativeWindow> ReactNativeWindow::Custom(const std::string& id) {
  return engine::New<ReactNativeWindowImplementation>(id, ReactNativeWindowType::ReactNative);
}

bool ReactNativeWindow::Equals(const Ref<engine::Object>& other) const {
  // Windows are equal when their ids match; type, address and showing state are left out, so two
  // descriptions of one window taken at different times compare equal. Null and objects of another
  // class give false.
  const auto* window = dynamic_cast<const ReactNativeWindow*>(other.Get());
  return window && window->ID() == ID();
}

// Built from the ID alone, the same key that Equals uses, so equal windows have equal hashes.
// Change the two together.
size_t ReactNativeWindow::HashCode() const { return std::hash<std::string>()(ID()); }

void ReactNativeWindowImplementation::Show(ReactNativeControlWindowDelegate controlDelegate) {
  // The kind is checked before the service is looked up, so a Web window gets its refusal even
  // when there is no service.
  if (RefuseOtherKinds(*this, controlDelegate)) return;
  if (const auto service = CurrentService()) service->ShowWindow(_id, controlDelegate);
}

void ReactNativeWindowImplementation::Close(ReactNativeControlWindowDelegate controlDelegate) {
  if (RefuseOtherKinds(*this, controlDelegate)) return;
  if (const auto service = CurrentService()) service->CloseWindow(_id, controlDelegate);
}

void ReactNativeWindowImplementation::Hide(ReactNativeControlWindowDelegate controlDelegate) {
  if (RefuseOtherKinds(*this, controlDelegate)) return;
  if (const auto service = CurrentService()) service->HideWindow(_id, controlDelegate);
}

void ReactNativeWindowImplementation::Send(const Text& event, const Text& message,
                                           ReactNativeSendMessageDelegate sendDelegate) {
  if (RefuseOtherKinds(*this, sendDelegate)) return;
  // The event name is required, while the message may be absent. The window kind was checked
  // first, so a Web window with an empty event hears about the kind and not the event.
  if (!event || event->empty()) {
    InnerTools::SafeInvoke([sendDelegate] {
      if (sendDelegate) sendDelegate(engine::New<Result>(ErrorCode::ReactNativeEventIsEmpty, "event is empty", ""));
    });
    return;
  }
  if (const auto service = CurrentService()) service->SendMessage(_id, event, message, sendDelegate);
}

// The service

ReactNativeService::ReactNativeService() : _reactNativeSDK(RXSDK::RXReactNativeMgr::instance().SDK()) {
  // The module receives this listener, and the lambda holds a bare this. WhileAlive ties it to the
  // service's life; without such a tie a late notification could reach a destroyed object.
  _reactNativeSDK->listenNativeNotification(
      engine::WhileAlive(this, [this](const std::string& text) { OnNotification(text); }));
}

void ReactNativeService::OnNotification(const std::string& text) {
  // Capturing text by reference relies on SafeInvoke running the closure before it returns. The
  // closures with [&] in the reply handlers below rely on the same.
  InnerTools::SafeInvoke([this, &text] {
    // This parse stands outside both inner try blocks, so text that is not JSON raises neither
    // event and the exception is left to SafeInvoke.
    const Value json = engine::ParseJson(text);
    auto message = engine::New<ReactNativeMessage>();
    message->Raw = text;
    try {
      // The fields are read in this order and a failure stops the rest: a notification with an
      // action but no "message" keeps Type and goes without Message and Parameters. It is still
      // delivered, with Raw holding the full text.
      message->Type = TextOf(json, "action");
      message->Message = TextOf(json, "message");
      const Value* params = json.Find("params");
      if (!params) engine::Fail("\"params\" is missing");
      message->Parameters = engine::WriteJson(*params);
    } catch (const std::exception& error) {
      GLog::LogException(error);
    }
    if (message->Type == "error_message") {
      try {
        // A second parse gives this branch a tree of its own, so the defaults set below go into
        // neither json nor the message that handlers may still receive.
        const Value raw = engine::ParseJson(message->Raw);
        const Value* found = raw.IsMap() ? raw.Find("params") : nullptr;
        if (!found || !found->IsMap()) engine::Fail("the error message has no \"params\" object");
        const Value& params = *found;
        // The default is the text "0" and not a number, because IntegerInText refuses anything but
        // strings. Both keys may therefore be left out by the sender; error_msg has no default and
        // must be there.
        if (!params.Find("scene_type")) params.Set("scene_type", "0");
        if (!params.Find("ingame_id")) params.Set("ingame_id", "");
        // For example, the text "-1002" is read as -1002 and becomes
        // ReactNativeLoadJSBundleFailed.
        const int32_t error =
            ReactNativeInnerTools::ConvertNotificationError(IntegerInText(params["error_code"], "error_code"));
        const auto result = engine::New<Result>(error, TextOf(params, "error_msg"), "");
        const ReactNativeSceneType scene =
            ReactNativeInnerTools::ConvertSceneType(IntegerInText(params["scene_type"], "scene_type"));
        const std::string inGameId = TextOf(params, "ingame_id");
        // With an error handler present, the return keeps the same notification from going on to
        // OnMessageReceived. Without one, or when a field above could not be read, control falls
        // through and the notification goes out as an ordinary message.
        if (!OnErrorOccured.IsEmpty()) return OnErrorOccured(result, scene, inGameId);
      } catch (const std::exception& error) {
        GLog::LogException(error);
      }
    }
    if (!OnMessageReceived.IsEmpty()) OnMessageReceived(message);
  });
}

void ReactNativeService::AddOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) {
  OnMessageReceived.Add(handler);
}
void ReactNativeService::RemoveOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) {
  OnMessageReceived.Remove(handler);
}
void ReactNativeService::AddOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) {
  OnErrorOccured.Add(handler);
}
void ReactNativeService::RemoveOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) {
  OnErrorOccured.Remove(handler);
}

void ReactNativeService::IsDebugModeEnabled(ReactNativeIsDebugModeEnabledDelegate isDebugModeEnabledDelegate) {
  _reactNativeSDK->getRNDebug([isDebugModeEnabledDelegate](const Ref<RXSDK::GetRNDebugRet>& reply) {
    InnerTools::SafeInvoke([&] {
      // The status is passed on even when the reply failed, so the delegate should look at the
      // Result before it uses the flag.
      if (isDebugModeEnabledDelegate)
        isDebugModeEnabledDelegate(ReactNativeInnerTools::ConvertResult(*reply), reply->status);
    });
  });
}

void ReactNativeService::SetDebugMode(bool enabled) { _reactNativeSDK->setRNDebug(enabled); }

void ReactNativeService::Initialize(const Text& roleID, const Text& roleName, const Text& serverID,
                                    ReactNativeInitDelegate initDelegate) {
  _reactNativeSDK->updateGameConfig(roleID, roleName, serverID,
                                    [initDelegate](const Ref<RXSDK::updateGameConfigRet>& reply) {
                                      if (initDelegate) initDelegate(ReactNativeInnerTools::ConvertResult(*reply));
                                    });
}

void ReactNativeService::SyncSkelda(ReactNativeInitDelegate initDelegate) {
  _reactNativeSDK->syncSkelda([initDelegate](const Ref<RXSDK::CallbackResult>& reply) {
    if (initDelegate) initDelegate(ReactNativeInnerTools::ConvertResult(*reply));
  });
}

void ReactNativeService::OpenReferralPage(ReactNativeOpenPageDelegate openDelegate) {
  _reactNativeSDK->startBindPage([openDelegate](const Ref<RXSDK::openPageRet>& reply) {
    InnerTools::SafeInvoke([&] {
      if (openDelegate) openDelegate(ReactNativeInnerTools::ConvertOpenReferralPageResult(*reply), WindowOf(*reply));
    });
  });
}

void ReactNativeService::FetchPages(const Ref<ReactNativeScene>& scene, ReactNativeFetchPagesDelegate fetchDelegate) {
  // A null scene is replaced by a default-made one, whose own starting values then decide the type
  // and whether the cache is used.
  const ReactNativeScene place = scene ? *scene : ReactNativeScene();
  // The flag chooses between getSceneData and openFaceVerify; both replies go through the same two
  // conversions. A failed reply still delivers the pages in its list, if there are any.
  if (place.LoadFromCache) {
    _reactNativeSDK->getSceneData(place.Type, [fetchDelegate](const Ref<RXSDK::getSceneDataRet>& reply) {
      InnerTools::SafeInvoke([&] {
        if (fetchDelegate) fetchDelegate(ReactNativeInnerTools::ConvertResult(*reply), PagesOf(reply->list));
      });
    });
    return;
  }
  _reactNativeSDK->openFaceVerify(place.Type, [fetchDelegate](const Ref<RXSDK::openFaceVerifyRet>& reply) {
    InnerTools::SafeInvoke([&] {
      if (fetchDelegate) fetchDelegate(ReactNativeInnerTools::ConvertResult(*reply), PagesOf(reply->list));
    });
  });
}

void ReactNativeService::FetchBadges(ReactNativeSceneType sceneType, ReactNativeFetchBadgesDelegate fetchDelegate) {
  // Sent ahead of the query with an empty reply action, so its outcome is not seen here.
  // FetchBadgeByID starts in the same way.
  _reactNativeSDK->openFaceVerify("", {});
  _reactNativeSDK->queryActivityNotifyDataByType(ReactNativeInnerTools::ConvertSceneType(sceneType),
                                                 [fetchDelegate](const Ref<RXSDK::queryActivityNotifyDataRet>& reply) {
                                                   InnerTools::SafeInvoke([&] {
                                                     if (!fetchDelegate) return;
                                                     std::vector<Ref<ReactNativeBadge>> badges;
                                                     for (const auto& bean : reply->data) {
                                                       if (bean) badges.push_back(BadgeOf(*bean));
                                                     }
                                                     fetchDelegate(ReactNativeInnerTools::ConvertResult(*reply),
                                                                   badges);
                                                   });
                                                 });
}

void ReactNativeService::FetchBadgeByID(uint64_t id, ReactNativeFetchBadgeDelegate fetchDelegate) {
  _reactNativeSDK->openFaceVerify("", {});
  _reactNativeSDK->queryActivityNotifyDataById(
      std::to_string(id), [fetchDelegate](const Ref<RXSDK::queryActivityNotifyDataRet>& reply) {
        InnerTools::SafeInvoke([&] {
          if (!fetchDelegate) return;
          // One id is expected to match one entry: no entries, two or more, or a single empty one
          // all give a null badge. The Result is converted from the reply's code alone, so success
          // with a null badge is possible and the delegate must check for it.
          const bool one = reply->data.size() == 1 && reply->data[0];
          fetchDelegate(ReactNativeInnerTools::ConvertResult(*reply), one ? BadgeOf(*reply->data[0]) : nullptr);
        });
      });
}

void ReactNativeService::FetchConfigValue(const Text& key, ReactNativeFetchConfigValueDelegate fetchDelegate) {
  _reactNativeSDK->QueryConfigValueByKey(key, [fetchDelegate](const Ref<RXSDK::QueryConfigValueResultRet>& reply) {
    InnerTools::SafeInvoke([&] {
      if (fetchDelegate) fetchDelegate(ReactNativeInnerTools::ConvertResult(*reply), reply->values);
    });
  });
}

std::vector<Ref<ReactNativeWindow>> ReactNativeService::GetRNWindows() {
  // Each call builds new window objects from what the module lists at that moment. Call again for
  // a later state, and compare windows with Equals, not by pointer.
  std::vector<Ref<ReactNativeWindow>> windows;
  for (const Ref<RXSDK::RNPage>& page : _reactNativeSDK->getRNPages()) {
    if (!page) continue;
    windows.push_back(engine::New<ReactNativeWindowImplementation>(
        page->windowId.value_or(""), page->isShowing, page->url, page->inGameId,
        ReactNativeInnerTools::ConvertSceneType(page->type)));
  }
  return windows;
}

void ReactNativeService::CloseAllRNWindows() { _reactNativeSDK->closeAllPages(); }

void ReactNativeService::showTestPage(ReactNativeOnShowTestPageEventHandler showDelegate) {
  _reactNativeSDK->showTestPage([showDelegate](const Ref<RXSDK::ShowTestPageRet>& reply) {
    InnerTools::SafeInvoke([&] {
      if (showDelegate) showDelegate(ReactNativeInnerTools::ConvertResult(*reply));
    });
  });
}

void ReactNativeService::OpenPage(const Ref<ReactNativePage>& page, const Value& parameters,
                                  ReactNativeOpenPageDelegate openDelegate) {
  // The empty close delegate makes the longer overload hand the module an empty close action as
  // well.
  OpenPage(page, parameters, std::move(openDelegate), {});
}

void ReactNativeService::OpenPage(const Ref<ReactNativePage>& page, const Value& parameters,
                                  ReactNativeOpenPageDelegate openDelegate,
                                  ReactNativePageCloseDelegate closeDelegate) {
  // The page is dereferenced below for its URL and game id, so a null one is refused before
  // anything is sent.
  if (!page) engine::Fail("page: none was given");
  RXSDK::ResultAction<RXSDK::PageCloseResult> closed;
  // The action is set only when there is a delegate, so the closure can call it without a test of
  // its own.
  if (closeDelegate) {
    closed = [closeDelegate](const Ref<RXSDK::PageCloseResult>& reply) {
      InnerTools::SafeInvoke([&] { closeDelegate(ReactNativeInnerTools::ConvertResult(*reply), WindowOf(*reply)); });
    };
  }
  _reactNativeSDK->openPage(
      page->URL(), engine::Handle<engine::SceneObject>(), page->InGameID(), parameters,
      [openDelegate](const Ref<RXSDK::openPageRet>& reply) {
        InnerTools::SafeInvoke([&] {
          // The delegate gets a window object even when opening failed, perhaps with an empty id,
          // so the Result must be read first.
          if (openDelegate) openDelegate(ReactNativeInnerTools::ConvertOpenPageResult(*reply), WindowOf(*reply));
        });
      },
      closed);
}

namespace {

using Operate = void (RXSDK::BaseReactNativeSDK::*)(const RXSDK::Text&, RXSDK::ResultAction<RXSDK::OperatePageRet>);

// Shared by close, show and hide: operate points to the module's method for the job, so those
// three must keep one signature. The reply is judged by its status as well as its code.
void ControlWindow(RXSDK::BaseReactNativeSDK& sdk, Operate operate, const Text& windowId,
                   const ReactNativeControlWindowDelegate& controlDelegate) {
  (sdk.*operate)(windowId, [controlDelegate](const Ref<RXSDK::OperatePageRet>& reply) {
    InnerTools::SafeInvoke([&] {
      if (controlDelegate) controlDelegate(ReactNativeInnerTools::ConvertControlWindowResult(*reply));
    });
  });
}

}  // namespace

void ReactNativeService::CloseWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate) {
  ControlWindow(*_reactNativeSDK, &RXSDK::BaseReactNativeSDK::closePage, windowId, controlDelegate);
}
void ReactNativeService::ShowWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate) {
  ControlWindow(*_reactNativeSDK, &RXSDK::BaseReactNativeSDK::showPage, windowId, controlDelegate);
}
void ReactNativeService::HideWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate) {
  ControlWindow(*_reactNativeSDK, &RXSDK::BaseReactNativeSDK::hidePage, windowId, controlDelegate);
}

void ReactNativeService::SendMessage(const Text& windowId, const Text& event, const Text& message,
                                     ReactNativeSendMessageDelegate sendDelegate) {
  // ReactNativeWindowImplementation::Send checks the window kind and the event before it comes
  // here; this method passes the values on as they are.
  _reactNativeSDK->sendMessageToPage(windowId, event, message, [sendDelegate](const Ref<RXSDK::CallbackResult>& reply) {
    InnerTools::SafeInvoke([&] {
      if (sendDelegate) sendDelegate(ReactNativeInnerTools::ConvertSendMessageResult(*reply));
    });
  });
}

void ReactNativeService::SetGameGoParent(const std::string& parentName) {
  _reactNativeSDK->SetGameGoParent(parentName);
}
void ReactNativeService::SetGameGoParent(engine::Handle<engine::SceneObject> parentGo) {
  _reactNativeSDK->SetGameGoParent(parentGo);
}
void ReactNativeService::SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection) {
  _reactNativeSDK->SetGameAdvancedInjection(std::move(injection));
}
void ReactNativeService::SetGameLoadFromFileFunc(RXSDK::PageHost::GameLoadFromFile func) {
  _reactNativeSDK->SetGameLoadFromFileFunc(std::move(func));
}
void ReactNativeService::SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore) {
  _reactNativeSDK->SetZevTouchIgnore(go, isIgnore);
}
void ReactNativeService::SetPelvraPanelActive(bool isActive) { _reactNativeSDK->SetPelvraPanelActive(isActive); }
void ReactNativeService::SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) {
  _reactNativeSDK->SetGameFont(fontName, std::move(font));
}
void ReactNativeService::SetGameData(const Value& gameData) { _reactNativeSDK->SetGameData(gameData); }
void ReactNativeService::OpenDebugPage(const std::string& ip, const std::string& port,
                                       engine::Handle<engine::SceneObject> parentGo) {
  _reactNativeSDK->OpenDebugPage(ip, port, parentGo);
}
void ReactNativeService::OpenDebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo) {
  _reactNativeSDK->OpenDebugPage(debugUrl, parentGo);
}

// Scripts

void ReactNativeScene::Reflect(engine::Class<ReactNativeScene>& type) {
  type.Field("Type", &ReactNativeScene::Type)
      .Field("LoadFromCache", &ReactNativeScene::LoadFromCache)
      .StaticProperty("Home", &ReactNativeScene::Home)
      .StaticProperty("Lobby", &ReactNativeScene::Lobby)
      .StaticProperty("HighlightMoments", &ReactNativeScene::HighlightMoments)
      .Static("Custom", &ReactNativeScene::Custom);
}

void ReactNativeBadge::Reflect(engine::Class<ReactNativeBadge>& type) {
  type.Field("ID", &ReactNativeBadge::ID)
      .Field("InGameID", &ReactNativeBadge::InGameID)
      .Field("Type", &ReactNativeBadge::Type)
      .Field("Count", &ReactNativeBadge::Count)
      .Field("Extra", &ReactNativeBadge::Extra);
}

void ReactNativeMessage::Reflect(engine::Class<ReactNativeMessage>& type) {
  type.Field("Type", &ReactNativeMessage::Type)
      .Field("Message", &ReactNativeMessage::Message)
      .Field("Parameters", &ReactNativeMessage::Parameters)
      .Field("Raw", &ReactNativeMessage::Raw);
}

void ReactNativePage::Reflect(engine::Class<ReactNativePage>& type) {
  using Self = ReactNativePage;
  type.Static("Custom", &Self::Custom)
      .Property("ID", &Self::ID)
      .Property("URL", &Self::URL)
      .Property("InGameID", &Self::InGameID)
      .Method("Open", engine::Overload<const Value&, ReactNativeOpenPageDelegate>(&Self::Open))
      .Method("Open",
              engine::Overload<const Value&, ReactNativeOpenPageDelegate, ReactNativePageCloseDelegate>(&Self::Open))
      .Method("FetchBadge", &Self::FetchBadge);
}

void ReactNativeWindow::Reflect(engine::Class<ReactNativeWindow>& type) {
  using Self = ReactNativeWindow;
  // The lambda returns a Ref by value, while Last itself gives a reference to the one shared
  // window.
  type.StaticProperty("Last", [] { return Last(); })
      .Static("Custom", &Self::Custom)
      .Property("ID", &Self::ID)
      .Property("Type", &Self::Type)
      .Property("Showing", &Self::Showing)
      .Property("Url", &Self::Url)
      .Property("InGameID", &Self::InGameID)
      .Property("SceneType", &Self::SceneType)
      .Method("Show", &Self::Show)
      .Method("Close", &Self::Close)
      .Method("Hide", &Self::Hide)
      .Method("Send", &Self::Send)
      .Method("Equals", &Self::Equals)
      .Method("GetHashCode", [](Self& self) { return static_cast<int64_t>(self.HashCode()); });
}

void IReactNativeService::Reflect(engine::Class<IReactNativeService>& type) {
  using Self = IReactNativeService;
  type.AccessorEvent("OnMessageReceived", &Self::AddOnMessageReceived, &Self::RemoveOnMessageReceived)
      .AccessorEvent("OnErrorOccured", &Self::AddOnErrorOccured, &Self::RemoveOnErrorOccured)
      .Method("IsDebugModeEnabled", &Self::IsDebugModeEnabled)
      .Method("SetDebugMode", &Self::SetDebugMode)
      .Method("Initialize", &Self::Initialize)
      .Method("SyncSkelda", &Self::SyncSkelda)
      .Method("OpenReferralPage", &Self::OpenReferralPage)
      .Method("FetchPages", &Self::FetchPages)
      .Method("FetchBadges", &Self::FetchBadges)
      .Method("FetchConfigValue", &Self::FetchConfigValue)
      .Method("GetRNWindows", &Self::GetRNWindows)
      .Method("CloseAllRNWindows", &Self::CloseAllRNWindows)
      .Method("showTestPage", &Self::showTestPage)
      .Method("SetGameGoParent", &Self::SetGameGoParent)
      .Method("SetGameLoadFromFileFunc", &Self::SetGameLoadFromFileFunc)
      .Method("SetGameFont", &Self::SetGameFont)
      .Method("SetGameData", &Self::SetGameData);
}

void ReactNativeService::Reflect(engine::Class<ReactNativeService>& type) {
  using Self = ReactNativeService;
  using Parent = engine::Handle<engine::SceneObject>;
  // Calls listed here and not on the interface belong to the concrete class. Overload picks a
  // function by its exact parameter list, so a changed signature must be changed here as well.
  type.Method("OpenPage",
              engine::Overload<const Ref<ReactNativePage>&, const Value&, ReactNativeOpenPageDelegate>(&Self::OpenPage))
      .Method("OpenPage", engine::Overload<const Ref<ReactNativePage>&, const Value&, ReactNativeOpenPageDelegate,
                                           ReactNativePageCloseDelegate>(&Self::OpenPage))
      .Method("FetchBadgeByID", &Self::FetchBadgeByID)
      .Method("CloseWindow", &Self::CloseWindow)
      .Method("ShowWindow", &Self::ShowWindow)
      .Method("HideWindow", &Self::HideWindow)
      .Method("SendMessage", &Self::SendMessage)
      .Method("SetGameGoParent", engine::Overload<Parent>(&Self::SetGameGoParent))
      .Method("SetZevTouchIgnore", &Self::SetZevTouchIgnore)
      .Method("SetPelvraPanelActive", &Self::SetPelvraPanelActive)
      .Method("OpenDebugPage", engine::Overload<const std::string&, const std::string&, Parent>(&Self::OpenDebugPage))
      .Method("OpenDebugPage", engine::Overload<const std::string&, Parent>(&Self::OpenDebugPage));
}

void RegisterReactNativeTypes() {
  using engine::Register;
  engine::RegisterEnum<ReactNativeSceneType>("QSDK.ReactNativeSceneType",
                                             {{"Unknown", ReactNativeSceneType::Unknown},
                                              {"Home", ReactNativeSceneType::Home},
                                              {"Lobby", ReactNativeSceneType::Lobby},
                                              {"HighlightMoments", ReactNativeSceneType::HighlightMoments},
                                              {"Referral", ReactNativeSceneType::Referral}});
  engine::RegisterEnum<ReactNativeBadgeType>("QSDK.ReactNativeBadgeType", {{"None", ReactNativeBadgeType::None},
                                                                           {"Dot", ReactNativeBadgeType::Dot},
                                                                           {"Number", ReactNativeBadgeType::Number}});
  engine::RegisterEnum<ReactNativeWindowType>("QSDK.ReactNativeWindowType",
                                              {{"ReactNative", ReactNativeWindowType::ReactNative},
                                               {"Web", ReactNativeWindowType::Web},
                                               {"ReactHost", ReactNativeWindowType::ReactHost}});
  Register<ReactNativeScene, engine::Record>("QSDK.ReactNativeScene");
  Register<ReactNativeBadge, engine::Record>("QSDK.ReactNativeBadge");
  Register<ReactNativeMessage, engine::Record>("QSDK.ReactNativeMessage");
  // Scripts cannot construct pages or windows; they get them from the static Custom methods, from
  // Last, and from the service's replies and window list.
  Register<ReactNativePage>("QSDK.ReactNativePage").NotConstructible();
  Register<ReactNativePageImplementation, ReactNativePage>("QSDK.ReactNativePageImplementation").NotConstructible();
  Register<ReactNativeWindow>("QSDK.ReactNativeWindow").NotConstructible();
  Register<ReactNativeWindowImplementation, ReactNativeWindow>("QSDK.ReactNativeWindowImplementation")
      .NotConstructible();
  Register<IReactNativeService, IService>("QSDK.IReactNativeService").Interface();
  Register<ReactNativeService, IReactNativeService>("QSDK.ReactNativeService");
}

}  // namespace QSDK
