/*
 * Static helpers registered for scripts, each a thin layer over an engine service. Text is
 * measured by a generator made for that one call, while addresses and class names are passed
 * straight on.
 */
#include "framework/util/Tools.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

// The generator measures in the rectangle's units, which is the layout in pixels divided by the pixels per unit.

float Tools::CalculateTextPreferredHeight(engine::Text& text, const std::string& content) {
  const auto generator = engine::New<engine::TextGenerator>();
  // The rectangle's width is read at the time of the call, so the result no longer holds once the
  // rectangle is resized.
  return generator->GetPreferredHeight(content, text.GetGenerationSettings({text.GetRectTransform().Size().x, 0}));
}

float Tools::CalculateTextPreferredWidth(engine::Text& text, const std::string& content) {
  const auto generator = engine::New<engine::TextGenerator>();
  return generator->GetPreferredWidth(content, text.GetGenerationSettings({text.GetRectTransform().Size().x, 0}));
}

void Tools::OpenUrl(const std::string& address) { engine::Application::OpenUrl(address); }

const engine::ClassInfo* Tools::typen(const std::string& className) { return engine::Registry::FindLoosely(className); }

void Tools::Reflect(engine::Class<Tools>& type) {
  type.Static("CalculateTextPreferredHeight", &Tools::CalculateTextPreferredHeight)
      .Static("CalculateTextPreferredWidth", &Tools::CalculateTextPreferredWidth)
      .Static("OpenUrl", &Tools::OpenUrl)
      .Static("typen", [](const std::string& name) {
        // typen returns a pointer to const while the Ref is declared for a non-const ClassInfo,
        // hence the cast. It only satisfies the type; the class description is still meant to be
        // read, not changed.
        return engine::Ref<engine::ClassInfo>(const_cast<engine::ClassInfo*>(Tools::typen(name)));
      });
}
