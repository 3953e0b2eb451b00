#include "framework/util/Tools.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Application.h"

void Tools::OpenUrl(const std::string& address) { engine::Application::OpenUrl(address); }

const engine::ClassInfo* Tools::typen(const std::string& className) { return engine::Registry::FindLoosely(className); }

void Tools::Reflect(engine::Class<Tools>& type) {
  type.Static("OpenUrl", &Tools::OpenUrl).Static("typen", [](const std::string& name) {
    return engine::Ref<engine::ClassInfo>(const_cast<engine::ClassInfo*>(Tools::typen(name)));
  });
}
