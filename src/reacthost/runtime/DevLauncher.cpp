#include "reacthost/runtime/DevLauncher.h"

#include <fmt/format.h>

#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/scene/Application.h"
#include "engine/scene/Routine.h"
#include "engine/web/WebRequest.h"
#include "reacthost/runtime/PageSession.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/Util.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/WebSocketJSExecutor.h"

namespace reacthost {
namespace {

std::optional<int32_t> PortOf(const std::string& text) {
  const std::optional<int64_t> parsed = engine::ParseInt64(text);
  if (!parsed || *parsed < 0 || *parsed > 65535) return std::nullopt;
  return static_cast<int32_t>(*parsed);
}

}  // namespace

DebugUrlInfo DevLauncher::ParseUrl(const std::string& debugUrl) {
  const auto fail = [] { engine::Fail("debugUrl format error"); };
  engine::Log::Info("debugUrl:{}", debugUrl);
  constexpr std::string_view scheme = "http://";
  const size_t question = debugUrl.find('?');
  engine::Log::Info("quesIndex:{}", question == std::string::npos ? -1 : static_cast<int64_t>(question));
  if (!debugUrl.starts_with(scheme) || question == std::string::npos) fail();
  const std::string host = debugUrl.substr(scheme.size(), question - scheme.size());
  engine::Log::Info("debugHost:{}", host);
  const std::vector<std::string> parts = engine::Split(host, ":");
  if (parts.size() != 2) fail();
  const std::optional<int32_t> port = PortOf(parts[1]);
  if (!port) fail();
  DebugUrlInfo info{parts[0], *port, {}};
  for (const std::string& item : engine::Split(debugUrl.substr(question + 1), "&")) {
    const std::vector<std::string> pair = engine::Split(item, "=");
    if (pair.size() != 2) continue;
    if (!info.paramsDic.emplace(pair[0], pair[1]).second) fail();
  }
  return info;
}

std::optional<int32_t> DevLauncher::ParsePort(const std::string& port) {
  return port.empty() ? std::optional<int32_t>(8081) : PortOf(port);
}

std::string DevLauncher::DebugAppId() { return engine::Environment::Current().Text("debugAppId", "WexApp"); }

DevLauncher::DevLauncher(PageSession& page, std::string ip, int32_t port, std::string params)
    : page_(page), ip_(std::move(ip)), port_(port), params_(std::move(params)) {}

DevLauncher::~DevLauncher() = default;

void DevLauncher::Start() {
  panel_ = std::make_unique<DebugPanel>(&page_);
  panel_->enableHot = true;
  panel_->InitDebugUi();
  StaticCommonScript::StaticStartCoroutine(LoadBaseAb());
  StartJs(true);
}

void DevLauncher::StartJs(bool enableHot) {
  page_.StartRuntime(
      engine::New<WebSocketJSExecutor>(ip_, port_, &page_),
      fmt::format("http://{}:{}/"
                  "index.bundle?platform=android&dev=true&minify=false&app=com.WexApp&modulesOnly=false&runModule=true",
                  ip_, port_));
  HMRClient::setup(ip_, port_, enableHot);
  page_.RunApplication(page_.MainUIName(), params_);
}

void DevLauncher::Restart(bool enableHot) {
  if (!panel_ || page_.IsClosing()) return;
  StaticCommonScript::Destroy();
  page_.DestroyRuntime();
  page_.Canvas().Rebind();
  if (!page_.Assets().HasMain()) StaticCommonScript::StaticStartCoroutine(LoadBaseAb());
  try {
    StartJs(enableHot);
  } catch (const std::exception& error) {
    panel_->ShowError(Util::StackText(error));
  }
}

void DevLauncher::Close() {
  if (panel_) panel_->Destory();
}

engine::Routine DevLauncher::LoadBaseAb() {
  const std::string url = fmt::format("http://{}:{}/getRHBaseAb?platform={}&hostVersion={}", ip_, port_,
                                      engine::PercentEncode(engine::Application::PlatformName()),
                                      engine::PercentEncode(engine::Application::EngineVersion()));
  const engine::Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
  co_await request;
  if (!request->Succeeded()) {
    Util::Log("LoadBaseAb Error");
    co_return;
  }
  engine::Ref<engine::Bundle> bundle;
  try {
    bundle = engine::Bundle::LoadFromMemory(request->TakeBody());
  } catch (const std::exception& error) {
    Util::Log("LoadBaseAb Error");
    Util::Log(error.what());
    co_return;
  }
  page_.Assets().ReplaceMain(bundle);
}

}  // namespace reacthost
