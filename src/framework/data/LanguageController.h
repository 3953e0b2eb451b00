#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "framework/data/KeyValueObject.h"

namespace engine {
template <class T>
class Class;
}

enum class LanguageMode { Chinese = 0, English = 1 };

/// The display language. Base-language texts are their own keys; other languages translate them through a table
/// file, into which a missing text goes with the value "Null", so that playing collects what is left to translate.
class LanguageController : public engine::Object {
 public:
  static void Reflect(engine::Class<LanguageController>& type);

  static LanguageController& Inst();

  /// Sets the mode without announcing it, and loads its table; a missing table file is made empty.
  void Init(LanguageMode mode);
  LanguageMode LanMode() const { return mode; }
  /// Announces a mode that differs from the one announced last. Loads no table.
  void SetLanMode(LanguageMode value);
  /// The text to show for a base-language text.
  std::string GetString(const std::string& key);
  void GetFont(LanguageMode /*mode*/) {}

  /// The table file of a mode, under the application's data folder.
  static std::string TablePath(LanguageMode mode);

  LanguageMode mode = LanguageMode::Chinese;
  LanguageMode lastMode = LanguageMode::Chinese;
  std::string languagePath;
  engine::Ref<pz::framework::KeyValueObject> mDataObject = engine::New<pz::framework::KeyValueObject>();
  engine::Event<LanguageMode> ChangeCallBackHandler;
};

/// Marks a text object as one that follows the language.
class LanguageItem : public engine::Component {
 public:
  static void Reflect(engine::Class<LanguageItem>& type);

  engine::Handle<engine::Component> text;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLanguageChange(LanguageMode mode);
};
