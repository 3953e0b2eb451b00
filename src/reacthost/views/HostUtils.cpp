#include "reacthost/views/HostUtils.h"

#include <fmt/format.h>

#include <cmath>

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

}  // namespace

engine::ValueMap HostUtils::FontStyleHelp(bool& dirty, const engine::ValueMap& fontProps,
                                          engine::TextGenerationSettings& settings) {
  engine::ValueMap rest;
  // A page resets a prop by sending null: a font prop then goes back to the default of its field.
  const engine::TextGenerationSettings defaults = TextHelper::GetZevDefaultGenerationSettings();
  for (const auto& [key, value] : fontProps) {
    if (value.IsNull()) {
      if (key == "fontSize") {
        settings.fontSize = defaults.fontSize;
      } else if (key == "fontFamily") {
        settings.font = defaults.font;
      } else if (key == "fontStyle") {
        settings.fontStyle = defaults.fontStyle;
      } else if (key == "lineHeight") {
        settings.lineSpacing = defaults.lineSpacing;
      } else if (key == "bestFit") {
        settings.resizeTextForBestFit = defaults.resizeTextForBestFit;
      } else if (key == "bestFitMinSize") {
        settings.resizeTextMinSize = defaults.resizeTextMinSize;
      } else if (key == "bestFitMaxSize") {
        settings.resizeTextMaxSize = defaults.resizeTextMaxSize;
      } else if (key == "color") {
        settings.color = defaults.color;
        continue;
      } else if (key == "textAlign" || key == "textAlignVertical" || key == "fontWeight") {
        continue;
      } else {
        rest[key] = value;
        continue;
      }
      dirty = true;
      continue;
    }
    if (key == "fontSize") {
      settings.fontSize = RoundUp(value);
    } else if (key == "fontFamily") {
      const std::string& name = TextOf(value, "fontFamily");
      ZevHost* host = ZevHost::Current();
      if (engine::Ref<engine::Font> font = host ? host->GetGameFont(name) : nullptr) {
        ZevHost::LogIfAny(fmt::format("load font from gameFontDic, {}", name));
        settings.font = font;
      } else if ((font = host ? host->LoadFontAsset(name) : nullptr)) {
        ZevHost::LogIfAny(fmt::format("load font from assetbundle, {}", name));
        settings.font = font;
      }
    } else if (key == "fontStyle") {
      settings.fontStyle = TextHelper::GetFontStyleFromStr(TextOf(value, "fontStyle"));
    } else if (key == "lineHeight") {
      const engine::Value* size = fontProps.Find("fontSize");
      const int fontSize = size ? (size->IsNull() ? defaults.fontSize : RoundUp(*size)) : settings.fontSize;
      settings.lineSpacing = value.AsFloat() / static_cast<float>(fontSize);
    } else if (key == "bestFit") {
      if (!value.IsBool()) engine::Fail("bestFit must be a boolean, not {}", value.KindName());
      settings.resizeTextForBestFit = value.AsBool();
    } else if (key == "bestFitMinSize") {
      settings.resizeTextMinSize = RoundUp(value);
    } else if (key == "bestFitMaxSize") {
      settings.resizeTextMaxSize = RoundUp(value);
    } else if (key == "color") {
      settings.color = GetColor(static_cast<int64_t>(std::nearbyint(value.AsDouble())));
      continue;
    } else if (key == "textAlign" || key == "textAlignVertical" || key == "fontWeight") {
      continue;
    } else {
      rest[key] = value;
      continue;
    }
    dirty = true;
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
