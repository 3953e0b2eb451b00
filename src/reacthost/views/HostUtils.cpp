#include "reacthost/views/HostUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/TextHelper.h"

namespace reacthost {

int64_t HostUtils::GetTimeStamp() {
  const int64_t ticks = engine::Clock::LocalTicks() - DateTimeStart;
  return static_cast<int64_t>(
      std::nearbyint(static_cast<double>(ticks) / static_cast<double>(engine::DateTime::kTicksPerMillisecond)));
}

engine::Color HostUtils::GetColor(int64_t color) {
  const auto byte = [&](int shift) { return static_cast<float>((color >> shift) & 0xff) / 255.0f; };
  return {byte(16), byte(8), byte(0), byte(24)};
}

namespace {

int RoundUp(const engine::Value& value) { return engine::CeilToInt(value.AsDouble()); }

const std::string& TextOf(const engine::Value& value, const char* key) {
  if (!value.IsText()) engine::Fail("{} must be a string, not {}", key, value.KindName());
  return value.AsText();
}

using Settings = engine::TextGenerationSettings;

/// A font prop: what null gives back, what a value sets, and whether it changes the text's size.
struct FontProp {
  const char* key;
  void (*reset)(Settings& settings, const Settings& defaults);
  void (*set)(Settings& settings, const engine::Value& value, const engine::ValueMap& fontProps,
              const Settings& defaults);
  bool resizes = true;
};

const FontProp kFontProps[] = {
    {"fontSize", [](Settings& s, const Settings& d) { s.fontSize = d.fontSize; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       s.fontSize = RoundUp(value);
     }},
    {"fontFamily", [](Settings& s, const Settings& d) { s.font = d.font; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       const std::string& name = TextOf(value, "fontFamily");
       ZevHost* host = ZevHost::Current();
       if (engine::Ref<engine::Font> font = host ? host->GetGameFont(name) : nullptr) {
         ZevHost::LogIfAny(fmt::format("load font from gameFontDic, {}", name));
         s.font = font;
       } else if ((font = host ? host->LoadFontAsset(name) : nullptr)) {
         ZevHost::LogIfAny(fmt::format("load font from assetbundle, {}", name));
         s.font = font;
       }
     }},
    {"fontStyle", [](Settings& s, const Settings& d) { s.fontStyle = d.fontStyle; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       s.fontStyle = TextHelper::GetFontStyleFromStr(TextOf(value, "fontStyle"));
     }},
    {"lineHeight", [](Settings& s, const Settings& d) { s.lineSpacing = d.lineSpacing; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap& fontProps, const Settings& d) {
       const engine::Value* size = fontProps.Find("fontSize");
       const int fontSize = size ? (size->IsNull() ? d.fontSize : RoundUp(*size)) : s.fontSize;
       s.lineSpacing = value.AsFloat() / static_cast<float>(fontSize);
     }},
    {"bestFit", [](Settings& s, const Settings& d) { s.resizeTextForBestFit = d.resizeTextForBestFit; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       if (!value.IsBool()) engine::Fail("bestFit must be a boolean, not {}", value.KindName());
       s.resizeTextForBestFit = value.AsBool();
     }},
    {"bestFitMinSize", [](Settings& s, const Settings& d) { s.resizeTextMinSize = d.resizeTextMinSize; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       s.resizeTextMinSize = RoundUp(value);
     }},
    {"bestFitMaxSize", [](Settings& s, const Settings& d) { s.resizeTextMaxSize = d.resizeTextMaxSize; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       s.resizeTextMaxSize = RoundUp(value);
     }},
    {"color", [](Settings& s, const Settings& d) { s.color = d.color; },
     [](Settings& s, const engine::Value& value, const engine::ValueMap&, const Settings&) {
       s.color = HostUtils::GetColor(static_cast<int64_t>(std::nearbyint(value.AsDouble())));
     },
     false},
};

}  // namespace

engine::ValueMap HostUtils::FontStyleHelp(bool& dirty, const engine::ValueMap& fontProps,
                                          engine::TextGenerationSettings& settings) {
  engine::ValueMap rest;
  // A page resets a prop by sending null: a font prop then goes back to the default of its field.
  const engine::TextGenerationSettings defaults = TextHelper::GetZevDefaultGenerationSettings();
  for (const auto& [key, value] : fontProps) {
    // The alignment is taken together below; the weight is not shown.
    if (key == "textAlign" || key == "textAlignVertical" || key == "fontWeight") continue;
    const auto prop = std::ranges::find(kFontProps, std::string_view(key), &FontProp::key);
    if (prop == std::end(kFontProps)) {
      rest[key] = value;
      continue;
    }
    value.IsNull() ? prop->reset(settings, defaults) : prop->set(settings, value, fontProps, defaults);
    dirty = dirty || prop->resizes;
  }
  const engine::Value* textAlign = fontProps.Find("textAlign");
  const engine::Value* textAlignVertical = fontProps.Find("textAlignVertical");
  if (textAlign || textAlignVertical) {
    TextAlignRaw raw = TextHelper::GetTextAlignRaw(settings.textAnchor);
    const TextAlignRaw initial = TextHelper::GetTextAlignRaw(defaults.textAnchor);
    if (textAlign) raw.textAlign = textAlign->IsNull() ? initial.textAlign : TextOf(*textAlign, "textAlign");
    if (textAlignVertical) {
      raw.textAlignVertical =
          textAlignVertical->IsNull() ? initial.textAlignVertical : TextOf(*textAlignVertical, "textAlignVertical");
    }
    settings.textAnchor = TextHelper::GetTextAnchor(raw.textAlign, raw.textAlignVertical);
  }
  rest["textGenerationSettings"] = engine::Value(engine::New<TextSettings>(settings));
  return rest;
}

void HostUtils::AddOrUpdateComponentScript(engine::SceneObject& object, const std::string& classPath,
                                           const engine::ValueMap& props) {
  const engine::ClassInfo* type = engine::Registry::Find(classPath);
  if (!type) type = engine::Registry::FindLoosely(classPath);
  const engine::ClassInfo* componentType = engine::Registry::Find("engine.Component");
  if (!type || !componentType || !type->IsA(*componentType)) return;
  engine::Handle<engine::Component> component = object.FindComponent(*type);
  if (!component) component = object.AddComponent(*type);
  const engine::Value self = engine::Value(engine::Ref<engine::Component>(component.Get()));
  for (const auto& [name, value] : props) {
    if (const engine::FieldInfo* field = type->FindField(name)) field->Set(self, value);
  }
}

std::string HostUtils::ConvertTex2DToByte(engine::Texture& texture) { return texture.EncodeToPNG(); }

}  // namespace reacthost
