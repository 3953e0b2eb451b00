/*
 * Opens and closes whole pages, written as code files into a data folder, and checks what the host
 * tells the page, the game and its services. Three doubles record the outcome: one keeps the
 * running flag and sync requests, one the log lines and report codes, and one plays the game's
 * part for textures and effects. The page's script reacts to the props in its URL, so a test picks
 * a failure or a native call by the second argument of Url. SetUp installs the doubles in static
 * places, and TearDown closes any open page before removing them.
 */
#include "reacthost/runtime/ZevMainCore.h"

#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Signature.h"
#include "engine/content/BundleFile.h"
#include "engine/content/ImageCodec.h"
#include "engine/content/Preferences.h"
#include "engine/js/CodeFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/HostModules.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/RHConfig.h"
#include "reacthost/views/UiManagerModule.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"
#include "support/PageCode.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;
using testing::ElementsAre;
using testing::HasSubstr;

// A page that logs every call into it, and answers runApplication by what its props ask for.
constexpr std::string_view kPage = R"(
  globalThis.onCall = (module, method, args) => {
    if (module !== "AppRegistry") return;
    const ask = args[1].initialProps.props;
    if (ask === "fatal") send(4, 0, ["boom", "", 1]);
    if (ask === "badcall") send(2, 0, ["too few"]);
    if (ask === "effect") send(7, 0, ["spark", "Target"]);
    if (ask === "store") { send(5, 1, ["k", "v", 11, 12]); send(5, 0, ["k", 13, 14]); send(5, 0, ["none", 15, 16]); }
  };
)";

// Flag changes are kept in order as a list, so a test can tell a single true and false pair from a
// flag that was set twice.
struct Services final : PageServices {
  std::string PreBundlePath() override { return folder; }
  void SetBundleRunning(bool running) override { this->running.push_back(running); }
  void SyncSkelda() override { ++syncs; }
  std::string folder;
  std::vector<bool> running;
  int syncs = 0;
};

struct Reporter final : InfoAndErrorReporter {
  void RhLog(std::string_view text) override { lines.emplace_back(text); }
  void ReportMessageToHost(const std::string& code, const std::string& inGameId,
                           const std::string& sceneType) override {
    // Joined into one string, such as "1010 -1 0", so that one comparison covers the code, the
    // game id and the scene type.
    codes.push_back(code + " " + inGameId + " " + sceneType);
  }
  void ReportOpenURL(bool success, const std::string& code, const std::string&) override {
    // A success is recorded as "ok" whatever its code; a failure is recorded by its code.
    opens.push_back(success ? "ok" : code);
  }
  int Reported(std::string_view text) const {
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }
  std::vector<std::string> lines, codes, opens;
};

struct Injection final : IRhGameAdvancedInjection {
  void GetTextureByIDAsync(const std::string&, engine::Action<engine::Ref<engine::Texture>> action) override {
    // With hold set, the callback is kept for the test to answer whenever it likes, even after the
    // page has closed. Otherwise it is answered with null inside this call.
    if (hold) {
      held = std::move(action);
    } else {
      action(nullptr);
    }
  }
  void ReleaseTexture(const std::string&, engine::Ref<engine::Texture>) override {}
  void GetGameObjectByIDAsync(const std::string&, engine::Action<engine::Handle<engine::SceneObject>>) override {}
  engine::Ref<engine::Object> PlayUIEffect(const std::string& id, engine::Handle<engine::Transform>) override {
    played.push_back(id);
    // Runs while the page's script is still inside its native call, which lets a test open a page
    // or send an event in the middle of a batch.
    if (onPlay) onPlay();
    return engine::New<engine::Object>();
  }
  void DestroyUIEffect(engine::Ref<engine::Object>) override {
    // Counted before the failure, so that a release that throws still shows as one attempt.
    ++released;
    if (failRelease) engine::Fail("the effect would not stop");
  }
  void PlayAudio(const std::string&) override {}
  void PauseAudio(const std::string&) override {}
  void OpenGameUI(const std::string&, const engine::ValueMap&) override {}
  bool hold = false;
  engine::Action<engine::Ref<engine::Texture>> held;
  std::vector<std::string> played;
  std::function<void()> onPlay;
  int released = 0;
  bool failRelease = false;
};

class PageHostTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    services.folder = data.Path() + "/pages/";
    PageServices::Use(&services);
    InfoAndErrorReporter::Use(&reporter);
    ZevMainCore::SetGameAdvancedInjection(injection);
    Util::logFlag() = true;
    // In the script, send takes a module number, a method number and the arguments, numbered as in
    // the bridge configuration: 2 is Timing, 4 ExceptionsManager, 5 AsyncStorage and 7
    // GameUIEffect. So send(5, 1, ["k", "v", 11, 12]) is setItem with callback 11 to resolve and
    // 12 to reject.
    WritePage("events", std::string(test::RecordingHost::kLoggingBridge) + std::string(kPage));
  }
  void TearDown() override {
    // The page closes while the doubles are still installed, because closing sets the running
    // flag, releases effects and may report errors. The static pointers are then cleared, as the
    // objects they point to are members of this fixture.
    if (ZevMainCore::Instance()) ZevMainCore::Close();
    ZevMainCore::SetGameAdvancedInjection(nullptr);
    PageServices::Use(nullptr);
    InfoAndErrorReporter::Use(nullptr);
    Util::logFlag() = false;
  }

  // Returns the page's folder without a trailing slash. No source means no code file, and
  // withBundle false means no bundle, so each absent file can be tested by itself.
  std::string WritePage(const std::string& name, std::optional<std::string_view> source, bool withBundle = true) {
    const std::string folder = services.folder + name;
    engine::CreateFolder(folder);
    if (withBundle) engine::WriteFile(folder + "/zevbundles", engine::BundleFile::Write("zevbundles", {}));
    if (source) engine::WriteFile(folder + "/code", test::PageCode(*source, "page.js"));
    return folder;
  }
  // The parameters go in as they are, without escaping, so a value that holds "=" would be cut
  // there when the URL is parsed.
  static std::string Url(std::string_view module, std::string_view props = "") {
    std::string url = "vornik10042://rhpage?rctModule=" + std::string(module);
    if (!props.empty()) url += "&rctModuleParams=" + std::string(props);
    return url;
  }
  // Every page opened here adds to the same counter, so closes is a total over pages until a test
  // sets it back to 0.
  void Open(const std::string& url, engine::Handle<engine::SceneObject> parent = nullptr) {
    ZevMain::OpenPage(url, parent, [this] { ++closes; });
  }

  Services services;
  Reporter reporter;
  std::shared_ptr<Injection> injection = std::make_shared<Injection>();
  int closes = 0;
};

TEST_F(PageHostTest, TheBridgeConfigurationListsTheEightModulesWithTheirMethodsAndPromiseIds) {
  Open(Url("events"));
  ASSERT_NE(ZevMainCore::GetModuleManager(), nullptr);
  // In a row, 0 is the name, 1 the constants, 2 the method names and 3 the indices of the methods
  // that answer through a promise. AsyncStorage has [0,1,2,3] there because all four of its
  // methods do.
  const Value config = Help::GetInjectObj(ZevMainCore::GetModuleManager()->GetAllModules())["remoteModuleConfig"];
  std::vector<std::string> rows;
  for (const Value& entry : config.AsList()) {
    const ValueList& row = entry.AsList();
    rows.push_back(row[0].AsText() + " " + engine::WriteJson(row[2]) + " " + engine::WriteJson(row[3]) + " " +
                   engine::WriteJson(row[4]));
  }
  // The order matters as much as the content: the position of a module or method is the number by
  // which a page calls it.
  EXPECT_THAT(
      rows,
      ElementsAre(
          HasSubstr("UIManager [\"createView\""), HasSubstr(R"(Common ["request","sendMessageToHost",)"),
          R"(Timing ["createTimer","deleteTimer","setSendIdleEvents"] [] [])", "DeviceInfo [] [] []",
          R"(ExceptionsManager ["reportFatalException","reportSoftException","updateExceptionMessage","dismissRedbox"] [] [])",
          R"(AsyncStorage ["getItem","setItem","removeItem","clear"] [0,1,2,3] [])",
          "NativeAnimatedModule [\"createAnimatedNode\",\"startListeningToAnimatedNodeValue\","
          "\"stopListeningToAnimatedNodeValue\",\"connectAnimatedNodes\",\"disconnectAnimatedNodes\","
          "\"startAnimatingNode\",\"stopAnimation\",\"setAnimatedNodeValue\",\"setAnimatedNodeOffset\","
          "\"flattenAnimatedNodeOffset\",\"extractAnimatedNodeOffset\",\"connectAnimatedNodeToView\","
          "\"disconnectAnimatedNodeFromView\",\"restoreDefaultValues\",\"dropAnimatedNode\","
          "\"addAnimatedEventToView\",\"removeAnimatedEventFromView\",\"addListener\",\"removeListeners\","
          "\"setFrameRate\"] [] []",
          R"(GameUIEffect ["playUIEffect","releaseUIEffect"] [] [])"));
  EXPECT_THAT(rows[0], HasSubstr("[9] []")) << "the async command answers through a promise";
  std::vector<std::string> views;
  for (const auto& [name, entry] : config.AsList()[0].AsList()[1].AsMap()) views.push_back(name);
  EXPECT_THAT(views, ElementsAre("ZevView", "ZevImage", "RCTText", "RCTRawText", "ZevButton", "ZevScrollView",
                                 "ZevScrollViewContent", "ZevInputField", "ZevPrefabTmp", "ZevTouchableWithoutFeedback",
                                 "ZevExperimentalRichText", "ZevPicker", "ZevViewShot", "ZevVideo", "ZevSlider",
                                 "ZevSliderFill", "ZevSliderHandler", "ZevToggle", "ZevViewWithOtherParent",
                                 "ZevImageScreenShot"));
  // Row 3 is DeviceInfo, whose constants hold the dimensions.
  const Value dimensions = config.AsList()[3].AsList()[1]["Dimensions"]["windowPhysicalPixels"];
  EXPECT_EQ(engine::WriteJson(dimensions),
            engine::WriteJson(config.AsList()[3].AsList()[1]["Dimensions"]["screenPhysicalPixels"]));
  EXPECT_GT(dimensions["width"].AsDouble(), 0) << "a parent without a rectangle gives the screen's size";
  EXPECT_EQ(dimensions["densityDpi"].AsInt(), 420);
}

TEST_F(PageHostTest, TheDispatchTurnsTrailingIdsIntoPromisesAndFailsBadIds) {
  // With AsyncStorage as the only module its number is 0 here, not 5 as in a full page.
  ModuleManager modules(std::vector<engine::Ref<SimpleHostModule>>{engine::New<AsyncStorage>()});
  EXPECT_EQ(modules.FormatErrorInfo(0, 3), "CallNativeModule Error : AsyncStorage.clear ");
  // The pair -1 and -1 names the end of a batch rather than a call of a module.
  EXPECT_EQ(modules.FormatErrorInfo(-1, -1), "CallNativeModule Error : UIManager.OnBatchComplete");
  // In turn: a module that does not exist, a method past the last one, a callback id that is not
  // whole, no callback ids at all, and one argument more than getItem's key and two ids.
  for (const auto& [module, method, args] : std::vector<std::tuple<int, int, ValueList>>{
           {1, 0, {"k", 1, 2}}, {0, 4, {}}, {0, 0, {"k", 1.5, 2}}, {0, 0, {"k"}}, {0, 0, {1, 2, 3, 4}}}) {
    EXPECT_THROW(modules.CallNativeModule(module, method, args), std::exception) << module << "." << method;
  }
}

TEST_F(PageHostTest, ParsesThePageUrlAndRefusesNamesThatLeaveThePackageFolder) {
  const BundleInfo info =
      Util::ParseUrlToBundleInfo("vornik10042://rhpage?rctModule=a&rctModuleParams={\"x\":\"1=2\"}&rctModule=events");
  EXPECT_EQ(info.appId, "10042");
  EXPECT_EQ(info.ModuleName, "events") << "a later item replaces an earlier one";
  EXPECT_EQ(info.Paramz, "{\"x\":\"1") << "a value ends at its first \"=\"";
  EXPECT_EQ(info.FilePathPrefix, services.folder + "events");
  // In turn: a malformed scheme, no module name, a name that climbs out of the folder, and an
  // absolute path.
  for (const char* url : {"ab:cd://rhpage?rctModule=events", "vornik10042://rhpage?rctModuleParams=1",
                          "vornik10042://rhpage?rctModule=../../x", "vornik10042://rhpage?rctModule=/etc"}) {
    EXPECT_THROW(Util::ParseUrlToBundleInfo(url), std::exception) << url;
  }
}

TEST_F(PageHostTest, OpensAPageAndRunsItsApplicationWithTheInitialPropertiesAndTheRawParameters) {
  // These properties are static and outlast the page, which is why the test sets them back to an
  // empty map at its end.
  ZevMain::Init(Value::Map({{"theme", "dark"}}).AsMap());
  Open(Url("events", "{\"id\":3}"));
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  // The theme comes from Init. The URL's parameters arrive under "props" as unparsed text, so
  // their quotes are escaped in the log.
  EXPECT_EQ(
      Logged(
          R"(AppRegistry.runApplication ["WexApp",{"initialProps":{"theme":"dark","props":"{\"id\":3}"},"rootTag":1}])"),
      1);
  EXPECT_THAT(reporter.opens, ElementsAre("ok"));
  EXPECT_THAT(services.running, ElementsAre(true));
  EXPECT_FALSE(ZevMainCore::IsGameparentGo()) << "without a parent the host makes a canvas";
  EXPECT_TRUE(engine::SceneObject::Find("Canvas"));

  ZevMainCore::SendHostEventToJs("GameMessage", "hi");
  EXPECT_EQ(Logged(R"(RCTDeviceEventEmitter.emit ["GameMessage","hi"])"), 1);
  ZevMain::Close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  // Destroyed objects go in a later step, so a search for the canvas straight after Close could
  // still find it.
  Step();
  EXPECT_FALSE(engine::SceneObject::Find("Canvas")) << "the host's canvas goes with the page";
  EXPECT_THAT(services.running, ElementsAre(true, false));
  ZevMain::SendMessageToRh("late");
  // With no page open the message is dropped; it is not kept for the next one.
  EXPECT_EQ(Logged("late"), 0);
  ZevMain::Init(engine::ValueMap());
}

TEST_F(PageHostTest, EachOpenFailureReportsItsCodeClosesOnceAndTheNextPageOpens) {
  WritePage("nobundle", "1", false);
  WritePage("nocode", std::nullopt);
  engine::WriteFile(WritePage("garbage", std::nullopt) + "/code", "not code at all");
  // Code that the packer's key did not sign: changed after packing, behind a header that fits it again; not signed;
  // signed by another key.
  const std::string signed_ = test::PageCode(std::string(test::RecordingHost::kLoggingBridge) + "log('ran');", "p.js");
  engine::WriteFile(WritePage("forged", std::nullopt) + "/code", test::ForgedPageCode(signed_, signed_.size() / 3));
  std::string unsigned_ = signed_;
  // Puts as many zero bytes over the signature as it had, so the length and all the other bytes
  // stay as packed.
  unsigned_.replace(engine::CodeFile::kSignedSize, engine::SigningKey::kSignatureSize,
                    engine::SigningKey::kSignatureSize, '\0');
  engine::WriteFile(WritePage("unsigned", std::nullopt) + "/code", unsigned_);
  // This file compiles normally and bears a real signature; only the key it was made with differs.
  engine::WriteFile(
      WritePage("missigned", std::nullopt) + "/code",
      engine::CodeFile::Compile("log('ran');", "p.js", engine::SigningKey::FromSeed(std::string(32, 'o'))));
  WritePage("throws", "throw new Error('broken page')");
  struct Case {
    std::string url, code, message;
  };
  // The cases go from absent files through code that is refused or throws and URLs that cannot be
  // used, to failures that the page's script sets off once it runs. An absent code file reports
  // 1001, while one that cannot be accepted reports 1011.
  for (const Case& each : std::vector<Case>{
           {Url("nobundle"), "1010", "AssetBundleLoadException! aseetbundle is not exists"},
           {Url("nocode"), "1001", "CodeFileLoadException!"},
           {Url("garbage"), "1011", "CodeFileFormatException!"},
           {Url("forged"), "1011", "CodeFileFormatException!"},
           {Url("unsigned"), "1011", "CodeFileFormatException!"},
           {Url("missigned"), "1011", "CodeFileFormatException!"},
           {Url("throws"), "1002", "CodeFileEvalException!"},
           {"ab:cd", "9999", "open page error: "},
           {Url("../events"), "9999", "open page error: "},
           {Url("events", "fatal"), "2001", "reportFatalException: boom"},
           {Url("events", "badcall"), "1005", "CallNativeModule Error : Timing.createTimer "},
       }) {
    SCOPED_TRACE(each.url);
    // The sound page opened at the end of each round leaves its own records, so they are cleared
    // before the next case.
    closes = 0;
    reporter.codes.clear();
    reporter.lines.clear();
    services.running.clear();
    Open(each.url);
    // Even a failure raised inside runApplication has closed the page by the time Open returns.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ZevMainCore::Instance(), nullptr);
    EXPECT_THAT(reporter.codes, ElementsAre(each.code + " -1 0"));
    EXPECT_EQ(reporter.Reported(each.message), 1);
    EXPECT_THAT(services.running, ElementsAre(true, false)) << "the running flag never stays set";

    // A sound page must open straight after each failure, which shows that the failed open left
    // nothing behind that blocks it.
    Open(Url("events"));
    ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
    ZevMain::Close();
    // One close for the failed page and one for the sound page.
    EXPECT_EQ(closes, 2);
  }
  EXPECT_EQ(services.syncs, 1) << "only a missing bundle asks the SDK to sync";

  // The page's parameters travel as the initial property "props", which the game's own may not hold.
  ZevMain::Init(Value::Map({{"props", "game's"}}).AsMap());
  reporter.codes.clear();
  closes = 0;
  Open(Url("events"));
  // Set back before the expectations, so that a failing one cannot leave the clashing property to
  // later tests.
  ZevMain::Init(engine::ValueMap());
  EXPECT_THAT(reporter.codes, ElementsAre("9999 -1 0"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
}

TEST_F(PageHostTest, ASecondOpenClosesTheFirstPageAndAClosedCallbackMayOpenAPageThatStays) {
  Open(Url("events"));
  Open(Url("events"));
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(ZevMainCore::Instance());

  // Replacing the second page brings closes to 2. Closing this one makes it 3 inside the callback,
  // which then opens a page that must not be swept away by the close still in progress.
  ZevMain::OpenPage(Url("events"), nullptr, [this] {
    ++closes;
    Open(Url("events", "second"));
  });
  ZevMain::Close();
  EXPECT_EQ(closes, 3);
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened())
      << "the page opened by the close callback stays open";
  // The old run's false has to come before the new page's true, or the open page would be marked
  // as not running.
  EXPECT_EQ(services.running.back(), true);
  ZevMain::Close();
  EXPECT_EQ(closes, 4);

  services.running.clear();
  ZevMain::OpenPage(Url("events"), nullptr, [] { engine::Fail("the caller's callback failed"); });
  ZevMain::Close();
  EXPECT_THAT(services.running, ElementsAre(true, false)) << "a failing callback still ends the run";
  EXPECT_EQ(reporter.Reported("ZevMain close error!the caller's callback failed"), 1);
  // This URL fails to parse, so the callback runs, and throws, within OpenPage itself. The running
  // flag still goes true and then false.
  ZevMain::OpenPage("ab:cd", nullptr, [] { engine::Fail("the caller's callback failed"); });
  EXPECT_EQ(reporter.Reported("ZevMain close error!the caller's callback failed"), 2) << "also for a URL that fails";
  EXPECT_THAT(services.running, ElementsAre(true, false, true, false));

  // With this flag off, an open is refused while a page is up, instead of replacing that page. The
  // flag is static and is put back right after the two opens.
  RHConfig::openNewWhenReopen = false;
  Open(Url("events"));
  Open(Url("events", "refused"));
  RHConfig::openNewWhenReopen = true;
  EXPECT_EQ(reporter.Reported("one page has opened!, could not open page"), 1);
  // The refused page's script never ran, so its props were never logged.
  EXPECT_EQ(Logged(R"("props":"refused")"), 0);
}

TEST_F(PageHostTest, ATeardownStepThatThrowsDoesNotKeepTheRestOfThePageAlive) {
  // The page plays its effect on an object found by this name, so the object has to exist before
  // the page opens.
  engine::SceneObject::Create("Target");
  injection->failRelease = true;
  Open(Url("events", "effect"));
  EXPECT_THAT(injection->played, ElementsAre("spark"));
  ZevMain::Close();
  injection->failRelease = false;
  EXPECT_EQ(injection->released, 1);
  EXPECT_EQ(reporter.Reported("ZevMain close error!GameUIEffect.Destroy: the effect would not stop"), 1);
  EXPECT_EQ(closes, 1);
  Step();
  EXPECT_FALSE(engine::SceneObject::Find("Canvas")) << "later steps still ran";
  // No frame listener of the page is left, although the effect's release threw during the
  // teardown.
  EXPECT_EQ(StaticCommonScript::ListenerCount(), 0u);
  Open(Url("events"));
  EXPECT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
}

TEST_F(PageHostTest, AnOpenAskedForDuringABatchWaitsUntilTheOldPageHasClosed) {
  engine::SceneObject::Create("Target");
  int firstCloses = 0;
  int replacedCloses = 0;
  // The page's "effect" call leads here during runApplication, with the first page's script still
  // on the stack.
  injection->onPlay = [&] {
    // A native module reached from JavaScript opens a page, then asks for another in its place.
    ZevMain::OpenPage(Url("events", "replaced"), nullptr, [&] { ++replacedCloses; });
    ZevMain::OpenPage(Url("events", "next"), nullptr, [this] { ++closes; });
    // Neither request has opened a page yet; both wait for the batch to end.
    EXPECT_TRUE(ZevMainCore::Instance() && !ZevMainCore::Instance()->HasOpened());
  };
  ZevMain::OpenPage(Url("events", "effect"), nullptr, [&] { ++firstCloses; });
  // Cleared before the pages that follow, since the function refers to variables of this test.
  injection->onPlay = nullptr;
  // All of it has happened by the time OpenPage returns: the first page closed, the replaced
  // request was told of its end, and "next" opened.
  EXPECT_EQ(firstCloses, 1);
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(Logged(R"("props":"next")"), 1);
  EXPECT_EQ(Logged(R"("props":"replaced")"), 0);
  EXPECT_EQ(replacedCloses, 1) << "the request that never opened still hears its end";
  ZevMain::Close();
  EXPECT_EQ(closes, 1);

  // The old page's close callback opens a page of its own: the waiting open still replaces it, and nothing is left
  // waiting for a later close.
  int ownCloses = 0;
  injection->onPlay = [this] { ZevMain::OpenPage(Url("events", "waiting"), nullptr, [this] { ++closes; }); };
  // While this page runs, "waiting" is asked for. The page then closes, and its callback asks for
  // "own". The waiting open comes after that and ends "own", so ownCloses becomes 1 and "waiting"
  // is the page that stays.
  ZevMain::OpenPage(Url("events", "effect"), nullptr,
                    [&] { ZevMain::OpenPage(Url("events", "own"), nullptr, [&] { ++ownCloses; }); });
  injection->onPlay = nullptr;
  EXPECT_EQ(ownCloses, 1);
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(Logged(R"("props":"waiting")"), 1);
  ZevMain::Close();
  EXPECT_EQ(closes, 2);
  // One more open and close would set off a waiting request that had been left over; the count of
  // 1 below shows there was none.
  Open(Url("events"));
  ZevMain::Close();
  EXPECT_EQ(Logged(R"("props":"waiting")"), 1) << "the waiting open opened once";
  EXPECT_EQ(services.running.back(), false);
}

TEST_F(PageHostTest, CallsQueuedByAPageThatAnOpenReplacedNeverReachTheNextPage) {
  engine::SceneObject::Create("Target");
  // This page plays the effect only on the event "go", so the native call comes from a page that
  // has fully opened, not from runApplication as in the tests before.
  WritePage("listener", std::string(test::RecordingHost::kLoggingBridge) + R"(
    globalThis.onCall = (module, method, args) => {
      if (module === "RCTDeviceEventEmitter" && args[1] === "go") send(7, 0, ["spark", "Target"]);
    };
  )");
  Open(Url("listener"));
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  injection->onPlay = [this] {
    // During the open page's call: a call into it waits for the call's end, and an open replaces the page then.
    ZevMainCore::SendHostEventToJs("GameMessage", "stale");
    ZevMain::OpenPage(Url("events", "next"), nullptr, [this] { ++closes; });
  };
  // "go" makes the script play the effect. That runs onPlay, which first queues "stale" for this
  // page and then asks for the next one.
  ZevMainCore::SendHostEventToJs("GameMessage", "go");
  injection->onPlay = nullptr;
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(Logged(R"("props":"next")"), 1);
  // The next page logs every call into it, so a queued call that reached it would be counted here.
  EXPECT_EQ(Logged("stale"), 0) << "the old page's queued call ran in the new page's runtime";
  ZevMain::Close();
}

TEST_F(PageHostTest, CloseAndReopenOpensTheNextPageLaterWithTheFirstCallersCallback) {
  engine::SceneObject& gameParent = engine::SceneObject::Create("GameParent");
  // In the first round the parent belongs to the game and survives the reopening. In the second
  // the host makes a canvas, which goes with the old page.
  for (const bool gameOwned : {true, false}) {
    SCOPED_TRACE(gameOwned);
    closes = 0;
    Open(Url("events"), gameOwned ? engine::Handle<engine::SceneObject>(&gameParent) : nullptr);
    // This only marks the page: the instance stays but no longer counts as opened until
    // CloseIfNecessary takes it down.
    ZevMainCore::CloseAndOpenNewPage(Url("events", "again"), "7");
    EXPECT_TRUE(ZevMainCore::Instance() && !ZevMainCore::Instance()->HasOpened());
    ZevMainCore::Instance()->CloseIfNecessary();
    EXPECT_EQ(ZevMainCore::Instance(), nullptr);
    // The first caller's callback is not run here. It passes to the page that opens next and runs
    // once, when that page closes.
    EXPECT_EQ(closes, 0);
    Step(1, 0.02);
    EXPECT_EQ(ZevMainCore::Instance(), nullptr) << "not before 0.05 s";
    // The frames add up to 0.08 s, past the delay of 0.05 s; the single one before gave only 0.02
    // s.
    Step(3, 0.02);
    ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
    EXPECT_EQ(ZevMainCore::GetCurrentBundleInfo()->gameId, "7");
    EXPECT_EQ(ZevMainCore::IsGameparentGo(), gameOwned) << "a destroyed parent is replaced by a new canvas";
    EXPECT_EQ(ZevMainCore::Instance()->GetPageParentGo() == engine::Handle<engine::SceneObject>(&gameParent),
              gameOwned);
    ZevMain::Close();
    EXPECT_EQ(closes, 1);
    // The helper object that waited out the delay is gone by now as well.
    EXPECT_FALSE(engine::SceneObject::Find("ScriptToOpenNewPage"));
  }
  // For a page with a game parent the frame driver sits on the parent itself, which outlives the
  // page, so the driver has to be removed separately.
  EXPECT_TRUE(gameParent.GetComponent<StaticCommonScript>() == nullptr) << "the driver goes with the page";
}

TEST_F(PageHostTest, TheDriverRunsListenersEachFrameAndDelaysAnswersByAFrame) {
  Open(Url("events"));
  // Fails in its second frame only, so a count of 3 after three steps shows that the third frame
  // still reached it.
  struct Counter final : IFrameListener {
    void Do() override {
      ++count;
      if (count == 2) engine::Fail("one bad frame");
    }
    int count = 0;
  };
  const auto counter = engine::New<Counter>();
  StaticCommonScript::AddFrameListener(counter);
  int later = 0;
  EXPECT_TRUE(ZevMainCore::Instance()->AfterOneFrame([&] { ++later; }));
  // The callback does not run within AfterOneFrame, even though true was returned.
  EXPECT_EQ(later, 0);
  Step(3);
  EXPECT_EQ(counter->count, 3) << "a listener that throws is skipped for that frame only";
  EXPECT_EQ(later, 1);
  ZevMain::Close();
  Step();
  EXPECT_EQ(counter->count, 3);

  // A listener that closes the page ends the walk: the listeners after it belong to the page that went.
  struct Closer final : IFrameListener {
    void Do() override { ZevMain::Close(); }
  };
  Open(Url("events"));
  StaticCommonScript::AddFrameListener(engine::New<Closer>());
  const auto after = engine::New<Counter>();
  // Added after the closer and so walked after it; a count of 0 shows that the walk stopped there.
  StaticCommonScript::AddFrameListener(after);
  Step();
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  EXPECT_EQ(after->count, 0);
  // Each character that is not a letter or digit is dropped, so the dots, slashes, hyphen,
  // question mark and equals sign all vanish.
  EXPECT_EQ(StaticCommonScript::EncodeHttpToFile("https://cdn.example/a-b/c.png?v=2"), "httpscdnexampleabcpngv2");
}

TEST_F(PageHostTest, StorageAnswersThroughPromisesAndClearLeavesTheGamesKeys) {
  // Written by the game without AsyncStorage, so it is not on the list of keys that a page wrote.
  engine::Preferences::SetString("gameVolume", "7");
  Open(Url("events", "store"));
  // The page made its three calls during runApplication, and their answers have arrived when Open
  // returns. Callback 13 gets "v" because the write ran before the read.
  EXPECT_EQ(Logged("callback 11 [true]"), 1);
  EXPECT_EQ(Logged(R"(callback 13 ["v"])"), 1);
  EXPECT_EQ(Logged("callback 15 [false]"), 1) << "an absent key reads false";

  // This second instance is called from native code, but its callbacks still reach the open page,
  // whose script logs them.
  AsyncStorage storage;
  storage.setItem("empty", "", engine::New<Promise>(engine::New<Callback>(21), engine::New<Callback>(22)));
  // An empty string is a stored value and reads back as "", unlike an absent key, which reads
  // false.
  storage.getItem("empty", engine::New<Promise>(engine::New<Callback>(23), engine::New<Callback>(24)));
  EXPECT_EQ(Logged(R"(callback 23 [""])"), 1);
  // Had this write gone through, clear would have taken gameVolume for a page's key and deleted
  // it.
  storage.setItem(AsyncStorage::kWrittenKeys, R"(["gameVolume"])",
                  engine::New<Promise>(engine::New<Callback>(27), engine::New<Callback>(28)));
  EXPECT_EQ(Logged("callback 28 "), 1) << "the list of page keys is not the page's to write";
  storage.clear(engine::New<Promise>(engine::New<Callback>(25), engine::New<Callback>(26)));
  EXPECT_EQ(Logged("callback 25 [true]"), 1);
  // "k" was written through the page's own module and "empty" through the local instance. Both go,
  // so the list of keys does not live in one instance.
  EXPECT_FALSE(engine::Preferences::HasKey("k"));
  EXPECT_FALSE(engine::Preferences::HasKey("empty"));
  EXPECT_EQ(engine::Preferences::GetString("gameVolume"), "7") << "the game's key survives a page's clear";
}

TEST_F(PageHostTest, StorageThatTheDiskRefusesIsRejectedAndWrittenOnceThereIsRoom) {
  Open(Url("events"));
  AsyncStorage storage;
  // The id given resolves and the next one rejects, so promise(40) is rejected through callback
  // 41.
  const auto promise = [](int id) {
    return engine::New<Promise>(engine::New<Callback>(id), engine::New<Callback>(id + 1));
  };
  {
    // The disk refuses writes until this object goes at the closing brace, so the write after it
    // succeeds.
    const test::FullDisk disk;
    storage.setItem("k", "v", promise(40));
    // Removing a key that this test never set is rejected too while nothing can be written.
    storage.removeItem("other", promise(42));
    storage.clear(promise(44));
    for (const int rejected : {41, 43, 45}) {
      EXPECT_EQ(Logged(fmt::format("callback {} ", rejected)), 1) << rejected;
    }
    EXPECT_EQ(Logged("could not be written to the disk"), 3);
    // The engine's own error is counted once, although three calls failed.
    EXPECT_EQ(TakeError("cannot save the preferences"), 1);
  }
  storage.setItem("k", "v", promise(46));
  EXPECT_EQ(Logged("callback 46 [true]"), 1);
  // The value has to come back after a restart, which shows that it reached the disk and not only
  // memory.
  Restart();
  EXPECT_EQ(engine::Preferences::GetString("k"), "v");
}

TEST_F(PageHostTest, EffectsPlayOncePerNameAndObjectAndTheCloseReleasesWhatIsLeft) {
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  Open(Url("events", "effect"));
  // The cast relies on the module registered under this name being a GameUIEffect.
  auto& effects = static_cast<GameUIEffect&>(*ZevMainCore::GetModuleManager()->FindModule("GameUIEffect"));
  // The page has already played this pair of name and object while it opened, so the second call
  // does nothing.
  effects.playUIEffect("spark", "Target");
  EXPECT_THAT(injection->played, ElementsAre("spark"));
  effects.releaseUIEffect("spark", "Target");
  EXPECT_EQ(injection->released, 1);
  effects.playUIEffect("spark", "Target");
  EXPECT_EQ(injection->played.size(), 2u);
  // Destroyed at once rather than at the end of a frame, so the release on the next line already
  // finds no object.
  engine::DestroyImmediate(&target);
  effects.releaseUIEffect("spark", "Target");
  EXPECT_EQ(injection->released, 1) << "the object is gone: the effect stays until the close";
  ZevMain::Close();
  // One release by the explicit call and one by the close, for the effect whose object had gone.
  EXPECT_EQ(injection->released, 2);
}

TEST_F(PageHostTest, ExtraBundlesLoadOnceByTheirPairAndNeverFromOutsideThePackageFolder) {
  Open(Url("events"));
  engine::WriteFile(services.folder + "events/abc", engine::BundleFile::Write("abc", {}));
  engine::CreateFolder(services.folder + "eventsa");
  // "events" with "abc" and "eventsa" with "bc" both read "eventsabc" when joined, so the names
  // have to be kept apart as a pair.
  engine::WriteFile(services.folder + "eventsa/bc", engine::BundleFile::Write("bc", {}));
  int id = 30;
  // Each load takes two fresh callback ids and returns the resolving one, so that its single
  // answer can be counted by number.
  const auto load = [&](const std::string& module, const std::string& file) {
    ZevMainCore::LoadAbFromOtherName(module, file,
                                     engine::New<Promise>(engine::New<Callback>(id), engine::New<Callback>(id + 1)));
    id += 2;
    return id - 2;
  };
  EXPECT_EQ(Logged(fmt::format("callback {} [true]", load("events", "abc"))), 1);
  EXPECT_EQ(Logged(fmt::format("callback {} [true]", load("events", "abc"))), 1) << "loaded once";
  // There is no file "bcd" in this folder, so the promise is resolved with false, not rejected.
  EXPECT_EQ(Logged(fmt::format("callback {} [false]", load("eventsa", "bcd"))), 1) << "not the key of another pair";
  EXPECT_EQ(Logged(fmt::format("callback {} [true]", load("eventsa", "bc"))), 1);
  // A module name that climbs, a file name that climbs and an absolute file name all answer false.
  // The first two lead to a bundle that exists, so it is the path that is refused.
  for (const auto& [module, file] : std::vector<std::pair<std::string, std::string>>{
           {"..", "events/abc"}, {"events", "../events/abc"}, {"events", "/etc/passwd"}}) {
    EXPECT_EQ(Logged(fmt::format("callback {} [false]", load(module, file))), 1) << module << " " << file;
  }

  // An asset that two extra bundles hold comes from the one loaded first, whatever their names.
  const auto icon = [](int width) {
    return engine::BundleFile::Write("icons", {{{"icon.png", engine::Texture(width, 1).EncodeToPNG(), {}}}});
  };
  // Both bundles hold icon.png, 3 wide in "zz" and 5 wide in "aa", so the width tells which one it
  // came from. Order by name would give 5, order of loading gives 3.
  engine::WriteFile(services.folder + "events/zz", icon(3));
  engine::WriteFile(services.folder + "events/aa", icon(5));
  EXPECT_EQ(Logged(fmt::format("callback {} [true]", load("events", "zz"))), 1);
  EXPECT_EQ(Logged(fmt::format("callback {} [true]", load("events", "aa"))), 1);
  ASSERT_TRUE(ZevMainCore::LoadTexture2DAsset("icon.png"));
  EXPECT_EQ(ZevMainCore::LoadTexture2DAsset("icon.png")->Width(), 3);
}

TEST_F(PageHostTest, APageWithViewsAndATimerOpensAndClosesAHundredTimesAndLeavesNothingBehind) {
  // Views under the root, a repeating timer and a stored value: what a page holds across frames.
  WritePage("views", std::string(test::RecordingHost::kLoggingBridge) + R"(
    globalThis.onCall = (module, method, args) => {
      if (module !== "AppRegistry") return;
      const root = args[1].rootTag;
      send(0, 0, [root + 1, "ZevView", root, {"width": 50, "height": 20}]);
      send(0, 0, [root + 2, "ZevView", root, {"flex": 1}]);
      send(0, 3, [root, [root + 1, root + 2]]);
      send(2, 0, [7, 10, Date.now(), true]);
      send(5, 1, ["round", "1", 1, 2]);
    };
  )");
  for (int round = 0; round < 100; ++round) {
    Open(Url("views"));
    ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened())
        << round << " " << testing::PrintToString(reporter.lines);
    // The root and its two views; a node kept from an earlier round would raise the count.
    ASSERT_EQ(ZevMainCore::Instance()->GetUIManager()->NodeCount(), 3u);
    // The timer fires once in each of the two frames, which over 100 rounds makes the 200 calls
    // expected below.
    Step(2);
    ZevMain::Close();
    // A timer that outlived its page would get the chance to fire in this frame and push the total
    // past 200.
    Step();
  }
  EXPECT_EQ(closes, 100);
  EXPECT_EQ(Logged("JSTimers.callTimers [[7]]"), 200) << "the timer ran on every page, and stopped with it";
  // front() is reached only when the expectation fails, since the message is not evaluated
  // otherwise; the list then has an element.
  EXPECT_TRUE(reporter.codes.empty()) << reporter.codes.front();
  EXPECT_EQ(StaticCommonScript::ListenerCount(), 0u);
}

TEST_F(PageHostTest, DownloadedTexturesArriveInALaterFrameOnceAndFailuresAreNotCached) {
  Open(Url("events"));
  const std::string picture = data.Path() + "/picture.png";
  engine::WriteFile(picture, engine::EncodePng({2, 3, std::vector<engine::Color32>(6, engine::Color32{9, 9, 9, 255})}));
  const std::string uri = "file://" + picture;
  std::vector<engine::Ref<engine::Texture>> got;
  std::vector<std::string> errors;
  std::vector<float> progress;
  const auto take = [&](engine::Ref<engine::Texture> texture) { got.push_back(texture); };
  const auto fail = [&](std::string text) { errors.push_back(std::move(text)); };
  StaticCommonScript::LoadTexture(uri, take, fail, [&](float done) { progress.push_back(done); });
  // Waits for either outcome, so a failed load shows up in the next assertion instead of running
  // out the wait.
  ASSERT_TRUE(WaitUntil([&] { return !got.empty() || !errors.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->Width(), 2);
  EXPECT_EQ(progress.back(), 1.0f);
  // The first load makes the cache entry, but nothing has been served from it yet.
  EXPECT_FALSE(StaticCommonScript::NetTextureInfos().at(uri).hit);
  StaticCommonScript::LoadTexture(uri, take, fail);
  ASSERT_EQ(got.size(), 2u) << "the cache answers at once";
  // Both callers get the same texture object, not two copies of the picture.
  EXPECT_EQ(got[1], got[0]);

  StaticCommonScript::LoadTexture("file://" + data.Path() + "/missing.png", take, fail);
  ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(got.size(), 2u);
  // A failure leaves no entry, so a later request tries the address again.
  EXPECT_FALSE(StaticCommonScript::NetTextureInfos().contains("file://" + data.Path() + "/missing.png"));

  int answers = 0;
  ZevMainCore::Instance()->LoadTexture("no such asset", [&](engine::Ref<engine::Texture> texture) {
    ++answers;
    EXPECT_FALSE(texture);
  });
  // The null answer is held back as well, so a view never hears before its own call has returned.
  EXPECT_EQ(answers, 0) << "the views hear in a later frame";
  Step();
  EXPECT_EQ(answers, 1);
  int games = 0;
  ZevMainCore::SetGameAdvancedInjection(nullptr);
  ZevMainCore::LoadGameObjectByIDAsync("game://hero", [&](engine::Handle<engine::SceneObject> found) {
    ++games;
    EXPECT_FALSE(found);
  });
  // Here the answer comes within the call, unlike the texture above.
  EXPECT_EQ(games, 1) << "without an injection, null exactly once";

  // The game answers after the page has gone: the view still hears, at once.
  ZevMainCore::SetGameAdvancedInjection(injection);
  // The double now keeps the callback, so the game's answer can come after the close.
  injection->hold = true;
  std::vector<engine::Ref<engine::Texture>> late;
  ZevMainCore::Instance()->LoadTexture("game://flag",
                                       [&](engine::Ref<engine::Texture> texture) { late.push_back(texture); });
  ZevMain::Close();
  // Closing the page also empties the cache of downloaded textures.
  EXPECT_TRUE(StaticCommonScript::NetTextureInfos().empty());
  Step();
  ASSERT_TRUE(injection->held);
  const auto flag = engine::New<engine::Texture>(4, 4);
  // No page is left to delay the answer by a frame, so it reaches the view inside this call.
  injection->held(flag);
  EXPECT_THAT(late, ElementsAre(flag));
}

TEST_F(PageHostTest, TheParentsCanvasIsTheHostsToChangeAndAGameParentIsOnlyStretched) {
  Open(Url("events"));
  ZevMainCore::SetRHCanvasSortOrder(5);
  const engine::Handle<engine::SceneObject> canvas = ZevMainCore::PageParentGo();
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->SortingOrder(), 5);
  ZevMainCore::SetRHCanvasActive(false);
  EXPECT_FALSE(canvas->ActiveSelf());
  // The canvas made by the host already covers the screen, so the call logs that and returns.
  ZevMainCore::SetGameGoParentFullScreen();
  EXPECT_EQ(Logged("overLay canvas go, created by RH, no need to set full, return"), 1);
  ZevMain::Close();

  engine::SceneObject& root = engine::SceneObject::Create("GameCanvas");
  root.AddComponent<engine::Canvas>();
  // The parent sits below a canvas of the game, so the page must not change the sort order or the
  // active state here.
  engine::SceneObject& parent = engine::SceneObject::Create("GameParent", root.GetTransform());
  Open(Url("events"), &parent);
  ZevMainCore::SetRHCanvasSortOrder(5);
  EXPECT_EQ(Logged("is gameParentGo, can not setCanvas sortOrder"), 1);
  ZevMainCore::SetRHCanvasActive(false);
  EXPECT_TRUE(parent.ActiveSelf());
  ZevMainCore::SetGameGoParentFullScreen();
  const engine::Handle<engine::RectTransform> rect = parent.GetComponent<engine::RectTransform>();
  ASSERT_TRUE(rect);
  // An upper anchor of (1, 1) is the far corner of the parent canvas, which is what stretching to
  // full size sets.
  EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1, 1));
  ZevMain::Close();
  // Objects due for destruction go in this frame, so finding the parent afterwards shows that it
  // was not among them.
  Step();
  EXPECT_TRUE(engine::SceneObject::Find("GameParent")) << "a game's parent survives the close";
  EXPECT_FALSE(ZevMainCore::PageParentGo());
  // Only the call just above came without a page, so the message is logged exactly once.
  EXPECT_EQ(reporter.Reported("mainCoreInstance is null, GetPageParentGo failed, return null"), 1);
}

}  // namespace
}  // namespace reacthost
