/*
 * Holds the current language and answers look-ups of display texts. Init picks the mode and fills
 * the table from its file; GetString reads that table and, for an unknown text, adds an entry and
 * saves the whole table again. SetLanMode only switches and announces, first to the handlers in
 * ChangeCallBackHandler and then through the event centre. LanguageItem components are among those
 * handlers while they are enabled.
 */
#include "framework/data/LanguageController.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/FileHelper.h"
#include "framework/events/EventHelper.h"
#include "framework/log/Log.h"

namespace {

using pz::framework::FileHelper;

constexpr const char* kMissing = "没有这个字段";

// The name is the one registered for the enum value and becomes part of the table's file name, so
// renaming a value there points to another file.
std::string NameOf(LanguageMode mode) {
  return engine::ClassOf<LanguageMode>().NameOfValue(static_cast<int64_t>(mode));
}

}  // namespace

void LanguageController::Reflect(engine::Class<LanguageController>& type) {
  type.StaticProperty("Inst", &LanguageController::Inst)
      .Field("mode", &LanguageController::mode)
      .Field("lastMode", &LanguageController::lastMode)
      .Field("languagePath", &LanguageController::languagePath)
      .Field("mDataObject", &LanguageController::mDataObject)
      .Field("ChangeCallBackHandler", &LanguageController::ChangeCallBackHandler)
      .Property("LanMode", &LanguageController::LanMode, &LanguageController::SetLanMode)
      .Method("Init", &LanguageController::Init)
      .Method("GetString", &LanguageController::GetString)
      .Method("GetFont", &LanguageController::GetFont);
}

LanguageController& LanguageController::Inst() { return engine::Singleton<LanguageController>(); }

std::string LanguageController::TablePath(LanguageMode mode) {
  return engine::Application::DataFolder() + "/Project/Resources/Language/language_" + NameOf(mode) + ".txt";
}

void LanguageController::Init(LanguageMode mode) {
  this->mode = mode;
  // The base language needs no table, so the path and table of an earlier mode stay as they were.
  if (mode == LanguageMode::Chinese) return;
  languagePath = TablePath(mode);
  FileHelper::CheckFolder(languagePath.substr(0, languagePath.rfind('/')));
  const std::string text = FileHelper::GetFileFrom(languagePath, EncodingFormat::UTF8);
  // Load only adds pairs, so a new table keeps those of the previous language out.
  mDataObject = engine::New<pz::framework::KeyValueObject>();
  mDataObject->Load(text);
}

void LanguageController::SetLanMode(LanguageMode value) {
  mode = value;
  // Init leaves lastMode alone: after Init(English) from the start state, SetLanMode(English)
  // still announces, as lastMode is Chinese.
  if (value == lastMode) return;
  // Stored before the handlers run, so one that sets the same mode again returns above instead of
  // announcing without end.
  lastMode = value;
  ChangeCallBackHandler(value);
  pz::framework::Log::LogInfo("发送语言改变的事件" + NameOf(value));
  pz::framework::EventCenter::Dispatch(GameEvent::LanguageModeChange, {}, static_cast<float>(value));
}

std::string LanguageController::GetString(const std::string& key) {
  if (mode == LanguageMode::Chinese) return key;
  const engine::OptionalText found = mDataObject->Item(key);
  if (found && !found->empty()) return *found;
  // The entry makes the next call for this key find "Null" and return it, without another save.
  mDataObject->SetItem(key, "Null");
  try {
    const std::string table = mDataObject->ToString();
    engine::Log::Info(" mDataObject" + table);
    FileHelper::SaveFileTo(languagePath, table);
  } catch (const std::exception& error) {
    // A table that cannot be saved costs only the file: the entry stays in memory and the caller
    // still gets an answer.
    pz::framework::Log::LogError(error.what());
  }
  return kMissing;
}

void LanguageItem::Reflect(engine::Class<LanguageItem>& type) { type.Field("text", &LanguageItem::text).Transient(); }

void LanguageItem::Awake() {
  // Found by its registered name, so that any text component of the toolkit will do.
  const engine::ClassInfo* textClass = engine::Registry::Find("engine.Text");
  if (textClass) text = GetSceneObject().FindComponent(*textClass);
  if (!text) pz::framework::Log::LogInfo(" 语言item 下组件中没有找到 Text组件");
}

void LanguageItem::OnEnable() {
  LanguageController::Inst().ChangeCallBackHandler.Add({this, &LanguageItem::OnLanguageChange});
}

// Remove names the same object and method as Add in OnEnable; the two must change together.
void LanguageItem::OnDisable() {
  LanguageController::Inst().ChangeCallBackHandler.Remove({this, &LanguageItem::OnLanguageChange});
}

void LanguageItem::OnLanguageChange(LanguageMode /*mode*/) {}
