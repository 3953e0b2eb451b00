/*
 * Implements the native modules through which a page reads its dimensions, reports exceptions,
 * stores text and plays game effects. Storage calls change the engine's preferences, keep a list
 * of the keys that pages wrote, and then settle their promise by the result of saving. Exception
 * reports are skipped on developer pages; elsewhere a fatal one also flags the page to close.
 * Effects are held by effect and object name from play until release, and Destroy gives back those
 * that remain.
 */
#include "reacthost/runtime/HostModules.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/content/Preferences.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"
#include "engine/window/Screen.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/dev/DebugPanel.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;

// The keys that pages wrote, in the order written.
std::vector<std::string> WrittenKeys() {
  std::vector<std::string> keys;
  const std::string stored = engine::Preferences::GetString(AsyncStorage::kWrittenKeys);
  // No entry means no page keys, because SaveWrittenKeys deletes the entry rather than storing an
  // empty list.
  if (stored.empty()) return keys;
  try {
    const Value list = engine::ParseJson(stored);
    if (list.IsList()) {
      for (const Value& key : list.AsList()) {
        // Entries that are not text are passed over and the others kept: ["a",3,"b"] gives a and
        // b.
        if (key.IsText()) keys.push_back(key.AsText());
      }
    }
  } catch (const std::exception&) {
    // A damaged list forgets the page keys, never the game's.
  }
  return keys;
}

void SaveWrittenKeys(const std::vector<std::string>& keys) {
  if (keys.empty()) {
    engine::Preferences::DeleteKey(AsyncStorage::kWrittenKeys);
    return;
  }
  // Stored as a JSON list of texts, the form that WrittenKeys reads: the keys a and b become
  // ["a","b"].
  engine::Preferences::SetString(AsyncStorage::kWrittenKeys,
                                 engine::WriteJson(Value(ValueList(keys.begin(), keys.end()))));
}

/// Writes the storage, and answers true only when it has reached the disk. What the disk refused stays in memory and
/// is written once there is room.
void Settle(Promise& promise) {
  // One save covers the changes made to the preferences before it, so this has to be the last step
  // of a storage call.
  engine::Preferences::Save() ? promise.Resolve(true) : promise.Reject("the storage could not be written to the disk");
}

}  // namespace

void DeviceInfoModule::Reflect(engine::Class<DeviceInfoModule>& type) { type.NotConstructible(); }

Value DeviceInfoModule::GetConstants() const {
  engine::Rect rect;
  if (ZevHost* host = ZevHost::Current()) rect = host->GetGameGoParentRect();
  // Both sides must be zero for the screen size to step in. A parent of 0 by 720 is reported as it
  // is, while 0 by 0, or no host at all, gives the screen's size.
  const bool zero = rect.width == 0 && rect.height == 0;
  Util::Log(fmt::format("parentRect zero {}", zero));
  if (zero) {
    rect.width = static_cast<float>(engine::Screen::Width());
    rect.height = static_cast<float>(engine::Screen::Height());
  }
  // Called once for each entry, so window and screen get equal numbers in two separate maps.
  const auto dimensions = [&] {
    return Value::Map(
        {{"height", rect.height}, {"fontScale", 1}, {"scale", 1}, {"width", rect.width}, {"densityDpi", 420}});
  };
  return Value::Map(
      {{"Dimensions", Value::Map({{"windowPhysicalPixels", dimensions()}, {"screenPhysicalPixels", dimensions()}})}});
}

void ExceptionsManagerModule::Reflect(engine::Class<ExceptionsManagerModule>& type) {
  type.NotConstructible()
      .Method("reportFatalException", &ExceptionsManagerModule::reportFatalException)
      .With("ReactMethod")
      .Method("reportSoftException", &ExceptionsManagerModule::reportSoftException)
      .With("ReactMethod")
      .Method("updateExceptionMessage", &ExceptionsManagerModule::updateExceptionMessage)
      .With("ReactMethod")
      .Method("dismissRedbox", &ExceptionsManagerModule::dismissRedbox)
      .With("ReactMethod");
}

bool ExceptionsManagerModule::IsDeveloperPage() const { return ZevMainCore::IsDebugMode(); }

void ExceptionsManagerModule::reportFatalException(const std::string& message, const std::string& stacks,
                                                   int32_t exceptionId) {
  (void)stacks, (void)exceptionId;
  // A developer page returns before the reports and the close flag, so the error does not close
  // it.
  if (IsDeveloperPage()) return;
  Util::LogAndReport(fmt::format("reportFatalException: {}", message));
  InfoAndErrorReporter::Current().ReportJSException(message, "");
  InfoAndErrorReporter::Current().ReportMessageToHost(InfoAndErrorReporter::JSEvalError, "-1", "0");
  // Set after the reports, so the log, the exception and the host message are handed over before
  // the page is marked for closing.
  ZevMainCore::SetCloseFlag();
}

void ExceptionsManagerModule::reportSoftException(const std::string& message, const std::string& stacks,
                                                  int32_t exceptionId) {
  (void)stacks, (void)exceptionId;
  if (IsDeveloperPage()) return;
  // Ends with the report: unlike a fatal exception, this neither sends the host a message nor
  // flags the page to close.
  Util::LogAndReport(fmt::format("reportSoftException: {}", message));
}

void ExceptionsManagerModule::updateExceptionMessage(const std::string& title, const Value& details,
                                                     int32_t exceptionId) {
  (void)title, (void)details, (void)exceptionId;
}

void ExceptionsManagerModule::dismissRedbox() {
  // Acts only when a page is running and has a debug panel; otherwise the call does nothing.
  if (PageSession* page = ZevMainCore::Instance(); page && page->GetDebugPanel()) page->GetDebugPanel()->HideError();
}

void AsyncStorage::Reflect(engine::Class<AsyncStorage>& type) {
  type.NotConstructible()
      .Method("getItem", &AsyncStorage::getItem)
      .With("ReactMethod")
      .Method("setItem", &AsyncStorage::setItem)
      .With("ReactMethod")
      .Method("removeItem", &AsyncStorage::removeItem)
      .With("ReactMethod")
      .Method("clear", &AsyncStorage::clear)
      .With("ReactMethod");
}

void AsyncStorage::getItem(const std::string& key, engine::Ref<Promise> promise) {
  // A missing key answers false rather than an empty text, so the page can tell it from a key that
  // was stored with "".
  if (!engine::Preferences::HasKey(key)) return promise->Resolve(false);
  promise->Resolve(engine::Preferences::GetString(key));
}

void AsyncStorage::setItem(const std::string& key, const std::string& value, engine::Ref<Promise> promise) {
  // The list of page keys is the storage's own: written over, it would forget the page's keys or name the game's.
  if (key == kWrittenKeys) return promise->Reject(fmt::format("the key {} is reserved", key));
  std::vector<std::string> keys = WrittenKeys();
  // Writing a key again leaves the list alone, so each key is added once and keeps the place of
  // its first writing.
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.push_back(key);
    SaveWrittenKeys(keys);
  }
  engine::Preferences::SetString(key, value);
  Settle(*promise);
}

void AsyncStorage::removeItem(const std::string& key, engine::Ref<Promise> promise) {
  // The reserved key is passed over without an error: unlike setItem, the call still saves and
  // settles by the result.
  if (key != kWrittenKeys) {
    engine::Preferences::DeleteKey(key);
    std::vector<std::string> keys = WrittenKeys();
    // The erase gives the number of entries removed, so the list is written again only when the
    // key was in it. Removing the last key removes the stored list too.
    if (std::erase(keys, key)) SaveWrittenKeys(keys);
  }
  Settle(*promise);
}

void AsyncStorage::clear(engine::Ref<Promise> promise) {
  // The loop runs over its own copy of the list, so the deletions cannot disturb it. Preferences
  // under keys that are not in the list stay.
  for (const std::string& key : WrittenKeys()) engine::Preferences::DeleteKey(key);
  // An empty list deletes the entry itself, so the next setItem starts a new one.
  SaveWrittenKeys({});
  Settle(*promise);
}

void GameUIEffect::Reflect(engine::Class<GameUIEffect>& type) {
  type.NotConstructible()
      .Method("playUIEffect", &GameUIEffect::playUIEffect)
      .With("ReactMethod")
      .Method("releaseUIEffect", &GameUIEffect::releaseUIEffect)
      .With("ReactMethod");
}

void GameUIEffect::playUIEffect(const std::string& name, const std::string& goName) {
  // The dictionary is unset once Destroy has run, and from then on playing and releasing do
  // nothing.
  if (!gameUIEffectDic) return;
  const std::string key = GenerateKey(name, goName);
  // One effect can run on several objects, and one object can carry several effects, but the same
  // pair is not started twice before it is released.
  if (gameUIEffectDic->contains(key)) {
    Util::Log(fmt::format("effect {} is already on {}", name, goName));
    return;
  }
  const engine::Handle<engine::SceneObject> object = engine::SceneObject::Find(goName);
  if (!object) {
    Util::Log(fmt::format("cannot find the object {} for an effect", goName));
    return;
  }
  engine::Ref<engine::Object> handle = ZevMainCore::PlayGameUIEffect(name, object->GetTransform());
  // A null handle is not kept, so the page can ask for the same effect again instead of being told
  // that it is already there.
  if (handle) gameUIEffectDic->emplace(key, std::move(handle));
}

void GameUIEffect::releaseUIEffect(const std::string& name, const std::string& goName) {
  if (!gameUIEffectDic) return;
  if (!engine::SceneObject::Find(goName)) {
    Util::Log(fmt::format("cannot find the object {} for an effect", goName));
    return;
  }
  const auto found = gameUIEffectDic->find(GenerateKey(name, goName));
  if (found == gameUIEffectDic->end()) return;
  // The handle is taken out and its entry erased before the release, so a call that comes back
  // into this module meanwhile no longer finds the effect.
  engine::Ref<engine::Object> handle = std::move(found->second);
  gameUIEffectDic->erase(found);
  ZevMainCore::ReleaseGameUIEffect(std::move(handle));
}

void GameUIEffect::Destroy() {
  if (!gameUIEffectDic) {
    Util::Log("gameUIEffectDic dictionary is null, return");
    return;
  }
  // The effects are moved to a local map first, so nothing that a release sets off can change the
  // map being walked.
  const std::map<std::string, engine::Ref<engine::Object>> effects = std::move(*gameUIEffectDic);
  // The move empties the map but leaves the member set. The reset is what makes later calls stop
  // at their check, and a second Destroy only log.
  gameUIEffectDic.reset();
  for (const auto& [key, handle] : effects) ZevMainCore::ReleaseGameUIEffect(handle);
}

}  // namespace reacthost
