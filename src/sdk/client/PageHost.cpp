#include "sdk/client/PageHost.h"

#include "sdk/client/GLog.h"

namespace RXSDK {
namespace {

PageHost* installedHost = nullptr;

void Absent(std::string_view operation) {
  GLog::LogWarning(std::string(operation) + ": the client has no in-game page host");
}

}  // namespace

PageHost& PageHost::Current() {
  static PageHost none;
  return installedHost ? *installedHost : none;
}

void PageHost::Use(PageHost* host) { installedHost = host; }

void PageHost::Init(const std::optional<engine::ValueMap>&) { Absent("Init"); }
void PageHost::OpenPage(const std::string& url, const std::string&, engine::Handle<engine::SceneObject>,
                        engine::Action<>) {
  Absent("OpenPage " + url);
}
void PageHost::Close() { Absent("Close"); }
void PageHost::SetPelvraPanelActive(bool) { Absent("SetPelvraPanelActive"); }
void PageHost::SendMessageToRh(const std::string&) { Absent("SendMessageToRh"); }
void PageHost::SetGameGoParent(const std::string&) { Absent("SetGameGoParent"); }
void PageHost::SetGameGoParent(engine::Handle<engine::SceneObject>) { Absent("SetGameGoParent"); }
void PageHost::SetRhGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection>) {
  Absent("SetRhGameAdvancedInjection");
}
void PageHost::SetRhGameLoadFromFileFunc(GameLoadFromFile) { Absent("SetRhGameLoadFromFileFunc"); }
void PageHost::SetZevTouchIgnore(engine::Handle<engine::SceneObject>, bool) { Absent("SetZevTouchIgnore"); }
void PageHost::SetGameFont(const std::string&, engine::Ref<engine::Font>) { Absent("SetGameFont"); }
void PageHost::SetGameData(const engine::Value&) { Absent("SetGameData"); }
void PageHost::DebugPage(const std::string&, const std::string&, engine::Handle<engine::SceneObject>) {
  Absent("DebugPage");
}
void PageHost::DebugPage(const std::string&, engine::Handle<engine::SceneObject>) { Absent("DebugPage"); }

}  // namespace RXSDK
