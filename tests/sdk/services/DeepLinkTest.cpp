/*
 * Checks that the deep link service forwards its requests to the bridge and turns the two result
 * events into typed records for its handlers. Handlers are taken over when Initialize runs, so
 * they are added before it, and a change needs another Initialize. The fixture keeps two recording
 * handlers as members, which lets a test add and later remove the same one.
 */
#include <gmock/gmock.h>

#include "sdk/services/Facades.h"
#include "sdk/services/IDeepLinkService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::DeepLinkAttributionInfo;
using QSDK::DeepLinkSourceType;
using QSDK::DeepLinkTarnixInfo;
using testing::ElementsAre;
using testing::Pair;

class DeepLinks : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::DeepLink::Service();
    Sent();
  }

  Ref<QSDK::IDeepLinkService> service;
  std::vector<std::pair<std::string, int>> links;
  std::vector<std::pair<std::string, int>> attributions;
  // Kept as an Action member and not written inline, because Remove has to be given the handler
  // that was added.
  engine::Action<Ref<DeepLinkTarnixInfo>> onLink = [this](const Ref<DeepLinkTarnixInfo>& info) {
    links.emplace_back(info->Scheme, static_cast<int>(info->SourceType));
  };
  engine::Action<Ref<DeepLinkAttributionInfo>> onAttribution = [this](const Ref<DeepLinkAttributionInfo>& info) {
    attributions.emplace_back(info->Data, static_cast<int>(info->SourceType));
  };
};

TEST_F(DeepLinks, InitialiseListensForBothEventsThenRegisters) {
  service->Initialize();
  // Both listeners come before the registration, so a link reported right after registering is not
  // lost.
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"listen:requestDPOpenResult", ""},
                                  test::SentMessage{"listen:requestDPCustomResult", ""},
                                  test::SentMessage{"registerDeeplink", ""}));
  service->CheckClipboard();
  service->LaunchEventWithUriAndEntrance("vesk://stage/3", "push");
  service->DoAttribution();
  // The order of the fields in the JSON text matters here, since the parameter is compared as a
  // string.
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"deeplinkPasteboard", ""},
                                  test::SentMessage{"launchEventWithUriAndEntrance",
                                                    R"({"uri":"vesk://stage/3","entrance":"push"})"},
                                  test::SentMessage{"deeplinkDoAttribution", ""}));
}

TEST_F(DeepLinks, EventsReachTheHandlersWithTheSourceTypeAsSent) {
  service->ParseTarnixEvent.Add(onLink);
  service->AttributionEvent.Add(onAttribution);
  Lua("Host.QSDK.DeepLink.Service.ParseTarnixEvent:Add(function(info) scheme = info.Scheme .. info.SourceType end)");
  service->Initialize();
  // The source type is read from text or number alike: "3" gives 3 and 4 gives 4. The unreadable
  // "abc" falls back to 1, and 9 is passed on as it is. A missing scheme becomes an empty text.
  Event("requestDPOpenResult", R"({"scheme":"vesk://a","type":"3"})");
  Event("requestDPOpenResult", R"({"scheme":"vesk://b","type":"abc"})");
  Event("requestDPOpenResult", R"({"scheme":"vesk://c","type":4})");
  Event("requestDPOpenResult", R"({"scheme":"vesk://d","type":"9"})");
  Event("requestDPOpenResult", R"({"type":"2"})");
  // The data is an object in the event and reaches the handler as its JSON text, not as a parsed
  // value.
  Event("requestDPCustomResult", R"({"data":{"campaign":"spring"},"type":"1"})");
  EXPECT_THAT(links, ElementsAre(Pair("vesk://a", 3), Pair("vesk://b", 1), Pair("vesk://c", 4), Pair("vesk://d", 9),
                                 Pair("", 2)));
  EXPECT_THAT(attributions, ElementsAre(Pair(R"({"campaign":"spring"})", 1)));
  // The script overwrites its variable with each link, so the last one remains: an empty scheme
  // joined with the type 2 gives "2".
  EXPECT_EQ(Lua<std::string>("return scheme"), "2");
  EXPECT_EQ(Logged("Handle OpenResultEvent:{\"scheme\":\"vesk://a\""), 1);
}

TEST_F(DeepLinks, HandlersTakeEffectAtTheNextInitialise) {
  // With no handlers attached, initialising is allowed; the events that follow are noted in the
  // log and dropped.
  service->Initialize();
  Event("requestDPOpenResult", R"({"scheme":"vesk://a","type":"3"})");
  Event("requestDPCustomResult", R"({"data":{}})");
  EXPECT_EQ(Logged("OpenResultEvent is null"), 1);
  EXPECT_EQ(Logged("AttributionEvent is null"), 1);

  service->ParseTarnixEvent.Add(onLink);
  // The handler is attached by now, but the listener still works with the empty set from the first
  // Initialize.
  Event("requestDPOpenResult", R"({"scheme":"vesk://b","type":"3"})");
  EXPECT_TRUE(links.empty());
  service->Initialize();
  Event("requestDPOpenResult", R"({"scheme":"vesk://c","type":"3"})");
  EXPECT_THAT(links, ElementsAre(Pair("vesk://c", 3)));

  service->ParseTarnixEvent.Remove(onLink);
  // The removal, too, takes effect here: the next link leaves the list at its one entry.
  service->Initialize();
  Event("requestDPOpenResult", R"({"scheme":"vesk://d","type":"3"})");
  EXPECT_EQ(links.size(), 1u);
}

}  // namespace
