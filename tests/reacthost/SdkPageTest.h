#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/Common.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "sdk/services/ServiceFixture.h"
#include "support/PageCode.h"

namespace test {

/// The SDK's page requests as the Android side would see them: each request is recorded as a line, and its reply
/// is kept for the test to answer.
struct SdkPages final : reacthost::PageServices {
  std::string PreBundlePath() override { return folder; }
  void SyncSkelda() override { asked.push_back("SyncSkelda"); }
  void RhRequest(const std::string& url, const std::string& method, const engine::Value& parameters,
                 const engine::Value& headers, int32_t isJson, reacthost::PageReply reply) override {
    Ask(fmt::format("RhRequest {} {} {} {} {}", url, method, parameters.ToString(), headers.ToString(), isJson), reply);
  }
  void RHSendMessageToHost(const std::string& message) override { messages.push_back(message); }
  void RHOpenUrl(const std::string& url, reacthost::PageReply reply) override { Ask("RHOpenUrl " + url, reply); }
  void RHGetUserInfo(reacthost::PageReply reply) override { Ask("RHGetUserInfo", reply); }
  void RHGetCommonParams(reacthost::PageReply reply) override { Ask("RHGetCommonParams", reply); }
  void RHMonitorEvent(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                      const engine::Value& extra, reacthost::PageReply reply) override {
    monitors.push_back(
        engine::Value::Map({{"name", eventName}, {"category", category}, {"metric", metric}, {"extra", extra}}));
    Ask("RHMonitorEvent " + eventName, reply);
  }
  void RHLinkingCanOpenUrl(const std::string& url, reacthost::PageReply reply) override {
    Ask("RHLinkingCanOpenUrl " + url, reply);
  }
  void RHLinkingOpenUrl(const std::string& url, reacthost::PageReply reply) override {
    Ask("RHLinkingOpenUrl " + url, reply);
  }

  void Ask(std::string line, reacthost::PageReply reply) {
    asked.push_back(std::move(line));
    replies.push_back(std::move(reply));
  }
  /// The monitor events of that name.
  std::vector<engine::Value> Monitors(std::string_view name) const {
    std::vector<engine::Value> found;
    for (const engine::Value& event : monitors) {
      if (event["name"].AsText() == name) found.push_back(event);
    }
    return found;
  }

  std::string folder;
  std::vector<std::string> asked, messages;
  std::vector<reacthost::PageReply> replies;
  std::vector<engine::Value> monitors;
};

/// A client whose Android side is the services' stand-in, whose SDK page requests are `sdk`, and whose pages log
/// every call into them (RecordingHost::kLoggingBridge). The real page telemetry is installed.
class SdkPageTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    sdk.folder = data.Path() + "/pages/";
    reacthost::PageServices::Use(&sdk);
    reacthost::Util::logFlag() = true;
    WritePage("events", std::string(RecordingHost::kLoggingBridge) + std::string(kPage));
  }
  void TearDown() override {
    if (reacthost::ZevMainCore::Instance()) reacthost::ZevMainCore::Close();
    reacthost::PageServices::Use(nullptr);
    reacthost::Util::logFlag() = false;
  }

  // Answers runApplication by what its props ask for.
  static constexpr std::string_view kPage = R"(
    globalThis.onCall = (module, method, args) => {
      if (module !== "AppRegistry") return;
      const ask = args[1].initialProps.props;
      if (ask === "fatal") send(4, 0, ["boom", "at page.js:1", 1]);
      if (ask === "badcall") send(2, 0, ["too few"]);
      if (ask === "badjson") send(1, 7, ["target", "{not json", 1, 2]);
    };
  )";

  std::string WritePage(const std::string& name, std::optional<std::string_view> source, bool withBundle = true) {
    const std::string folder = sdk.folder + name;
    engine::CreateFolder(folder);
    if (withBundle) engine::WriteFile(folder + "/zevbundles", engine::BundleFile::Write("zevbundles", {}));
    if (source) engine::WriteFile(folder + "/code", test::PageCode(*source, "page.js"));
    return folder;
  }
  static std::string Url(std::string_view module, std::string_view props = "") {
    std::string url = "vornik10042://rhpage?rctModule=" + std::string(module);
    if (!props.empty()) url += "&rctModuleParams=" + std::string(props);
    return url;
  }
  void Open(const std::string& url, engine::Handle<engine::SceneObject> parent = nullptr) {
    reacthost::ZevMain::OpenPage(url, parent, [this] { ++closes; });
  }
  bool IsOpen() const { return reacthost::ZevMainCore::Instance() && reacthost::ZevMainCore::Instance()->HasOpened(); }

  /// The open page's Common module.
  static reacthost::Common& Module() {
    return static_cast<reacthost::Common&>(*reacthost::ZevMainCore::GetModuleManager()->FindModule("Common"));
  }
  /// A promise over two fresh callback ids, which Heard reads back.
  engine::Ref<reacthost::Promise> NewPromise() {
    lastPromise = nextId;
    nextId += 2;
    return engine::New<reacthost::Promise>(engine::New<reacthost::Callback>(lastPromise),
                                           engine::New<reacthost::Callback>(lastPromise + 1));
  }
  /// What the page heard on the last promise: "resolve " or "reject " and the argument list as JSON; "" for nothing.
  std::string Heard() const { return HeardOn(lastPromise); }
  std::string HeardOn(int id) const {
    const std::string resolved = fmt::format("callback {} ", id), rejected = fmt::format("callback {} ", id + 1);
    for (const engine::LogEntry& entry : LogEntries()) {
      if (entry.message.find(resolved) != std::string::npos)
        return "resolve " + entry.message.substr(entry.message.find(resolved) + resolved.size());
      if (entry.message.find(rejected) != std::string::npos)
        return "reject " + entry.message.substr(entry.message.find(rejected) + rejected.size());
    }
    return "";
  }
  /// The argument of the device events of that name that reached the page, as JSON texts.
  std::vector<std::string> DeviceEvents(std::string_view name) const {
    std::vector<std::string> found;
    const std::string prefix = fmt::format(R"(RCTDeviceEventEmitter.emit ["{}",)", name);
    for (const engine::LogEntry& entry : LogEntries()) {
      const size_t at = entry.message.find(prefix);
      if (at == std::string::npos) continue;
      const std::string rest = entry.message.substr(at + prefix.size());
      found.push_back(rest.substr(0, rest.size() - 1));
    }
    return found;
  }

  SdkPages sdk;
  int closes = 0;
  int nextId = 100;
  int lastPromise = 0;
};

}  // namespace test
