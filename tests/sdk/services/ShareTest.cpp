#include <gmock/gmock.h>

#include <map>
#include <tuple>

#include "engine/base/Json.h"
#include "engine/reflect/Convert.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IShareService.h"
#include "sdk/services/ServiceFixture.h"
#include "sdk/services/ShareKinds.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using QSDK::ShareSource;
using QSDK::ShareType;
using testing::ElementsAre;
using testing::HasSubstr;

class Sharing : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::Share::Service();
    Sent();
  }

  QSDK::ShareDelegate Into(std::vector<std::string>& heard) {
    return [&heard](const Ref<Result>& result, ShareSource channel) {
      heard.push_back(QSDK::NameOf(channel) + " " + result->ToString());
    };
  }

  Ref<QSDK::IShareService> service;
};

std::string Json(const Ref<QSDK::ShareData>& data) { return engine::WriteJson(engine::ToTree(data)); }

TEST_F(Sharing, EachKindFixesItsTypeAndSourceAndPlacesItsArgumentsAndSharesAsIt) {
  // The client layer's numbers for each type and each source.
  const std::map<ShareType, int> content{{ShareType::Text, 0},         {ShareType::Link, 3},
                                         {ShareType::Image, 1},        {ShareType::Video, 4},
                                         {ShareType::ImageAndText, 5}, {ShareType::SuperGroup, 6}};
  const std::map<ShareSource, int> client{
      {ShareSource::Panel, 0},    {ShareSource::HOVRAFriend, 2},  {ShareSource::HOVRAZone, 1},
      {ShareSource::Mardok, 3},   {ShareSource::MardokMoment, 4}, {ShareSource::Crelt, 6},
      {ShareSource::CreltIm, 16}, {ShareSource::Weibo, 5},        {ShareSource::SaveImage, 18},
      {ShareSource::System, 15},  {ShareSource::WeiboSg, 19}};
  struct Row {
    const char* made;
    ShareType type;
    ShareSource source;
    const char* fields;
  };
  const Row rows[] = {
      {"PanelShare.Text('t')", ShareType::Text, ShareSource::Panel, R"("Title":"t")"},
      {"PanelShare.Link('t', 'd', 'w', 'p', 'u')", ShareType::Link, ShareSource::Panel,
       R"("Title":"t","Description":"d","WebPageUrl":"w","ImagePath":"p","ImageUrl":"u")"},
      {"PanelShare.Image('a.png', 'c')", ShareType::Image, ShareSource::Panel,
       R"("ImagePath":"a.png","ImageUrl":null,"ImageCode":"c")"},
      {"PanelShare.Video('t', 'd', 'p', 'v', 'u', '#h', '{}')", ShareType::Video, ShareSource::Panel,
       R"("ImagePath":"p","ImageUrl":null,"ImageCode":null,"VideoPath":"v","VideoUrl":"u","CreltHashtag":"#h","CreltExtraJson":"{}")"},
      {"PanelShare.ImageAndText('https://x/a.png', 't', 'c')", ShareType::ImageAndText, ShareSource::Panel,
       R"("ImagePath":null,"ImageUrl":"https://x/a.png","ImageCode":"c")"},
      {"PanelShare.SuperGroup('t', 'a.png', 'g', 's', 'e', 'c')", ShareType::SuperGroup, ShareSource::Panel,
       R"("WeiboSgName":"g","WeiboSecName":"s","WeiboExtParam":"e")"},
      {"SystemShare.Text('t')", ShareType::Text, ShareSource::System, R"("Title":"t")"},
      {"SystemShare.Link('t', 'd', 'w', 'p', 'u')", ShareType::Link, ShareSource::System,
       R"("ImagePath":"p","ImageUrl":"u")"},
      {"SystemShare.Image('a.png', 'c')", ShareType::Image, ShareSource::System, R"("ImagePath":"a.png")"},
      {"SystemShare.Video('v', 'u', '#h', '{}')", ShareType::Video, ShareSource::System,
       R"("VideoPath":"v","VideoUrl":"u","CreltHashtag":"#h")"},
      {"SaveImageShare.Image('a.png', 'c')", ShareType::Image, ShareSource::SaveImage, R"("ImagePath":"a.png")"},
      {"MardokShare.Text('t')", ShareType::Text, ShareSource::Mardok, R"("Title":"t")"},
      {"MardokShare.Link('t', 'd', 'w', 'http://x/i.png')", ShareType::Link, ShareSource::Mardok,
       R"("Description":"d","WebPageUrl":"w","ImagePath":null,"ImageUrl":"http://x/i.png")"},
      {"MardokShare.Image('a.png', 'c')", ShareType::Image, ShareSource::Mardok, R"("ImagePath":"a.png")"},
      {"MardokShare.Video('https://x/v.mp4')", ShareType::Video, ShareSource::Mardok,
       R"("VideoPath":null,"VideoUrl":"https://x/v.mp4")"},
      {"MardokMomentShare.Text('t')", ShareType::Text, ShareSource::MardokMoment, R"("Title":"t")"},
      {"MardokMomentShare.Link('t', 'w', 'i.png')", ShareType::Link, ShareSource::MardokMoment,
       R"("Title":"t","Description":null,"WebPageUrl":"w","ImagePath":"i.png")"},
      {"MardokMomentShare.Image('a.png', 'c')", ShareType::Image, ShareSource::MardokMoment, R"("ImageCode":"c")"},
      {"HOVRAFriendShare.Text('t')", ShareType::Text, ShareSource::HOVRAFriend, R"("Title":"t")"},
      {"HOVRAFriendShare.Link('t', 'd', 'w', 'i.png')", ShareType::Link, ShareSource::HOVRAFriend,
       R"("ImagePath":"i.png")"},
      {"HOVRAFriendShare.Image('a.png', 'c')", ShareType::Image, ShareSource::HOVRAFriend, R"("ImagePath":"a.png")"},
      {"HOVRAFriendShare.Video('v.mp4')", ShareType::Video, ShareSource::HOVRAFriend, R"("VideoPath":"v.mp4")"},
      {"HOVRAZoneShare.Text('t')", ShareType::Text, ShareSource::HOVRAZone, R"("Title":"t")"},
      {"HOVRAZoneShare.Link('t', 'd', 'w', 'i.png')", ShareType::Link, ShareSource::HOVRAZone, R"("WebPageUrl":"w")"},
      {"HOVRAZoneShare.Image('a.png', 'c')", ShareType::Image, ShareSource::HOVRAZone, R"("ImagePath":"a.png")"},
      {"HOVRAZoneShare.Video('v.mp4')", ShareType::Video, ShareSource::HOVRAZone, R"("VideoPath":"v.mp4")"},
      {"WeiboShare.Text('t')", ShareType::Text, ShareSource::Weibo, R"("Title":"t")"},
      {"WeiboShare.Link('t', 'd', 'w', 'i.png')", ShareType::Link, ShareSource::Weibo, R"("Description":"d")"},
      {"WeiboShare.Image('a.png', 'c')", ShareType::Image, ShareSource::Weibo, R"("ImagePath":"a.png")"},
      {"WeiboShare.ImageAndText('a.png', 't', 'c')", ShareType::ImageAndText, ShareSource::Weibo, R"("Title":"t")"},
      {"WeiboShare.SuperGroup('t', 'a.png', 'g', 's', 'e', 'c')", ShareType::SuperGroup, ShareSource::WeiboSg,
       R"("WeiboSgName":"g")"},
      {"CreltShare.Image('a.png', 'c')", ShareType::Image, ShareSource::Crelt, R"("ImagePath":"a.png")"},
      {"CreltShare.Video('v.mp4', '#h', '{}')", ShareType::Video, ShareSource::Crelt,
       R"("VideoPath":"v.mp4","VideoUrl":null,"CreltHashtag":"#h","CreltExtraJson":"{}")"},
      {"CreltImShare.Image('a.png', 'c')", ShareType::Image, ShareSource::CreltIm, R"("ImagePath":"a.png")"},
      {"CreltImShare.Link('t', 'd', 'w', 'not-an-address.png')", ShareType::Link, ShareSource::CreltIm,
       R"("ImagePath":null,"ImageUrl":"not-an-address.png")"},
      {"CreltShareSilently.Video('t', 'v.mp4', '#h', true, '{}')", ShareType::Video, ShareSource::Crelt,
       R"("VideoPath":"v.mp4","VideoUrl":null,"CreltHashtag":"#h","CreltExtraJson":"{}")"},
  };
  for (const Row& row : rows) {
    const auto data = Lua<Ref<QSDK::ShareData>>(std::string("return Host.QSDK.") + row.made);
    ASSERT_TRUE(data) << row.made;
    EXPECT_EQ(data->ShareType, row.type) << row.made;
    EXPECT_EQ(data->ShareSource, row.source) << row.made;
    EXPECT_THAT(Json(data), HasSubstr(row.fields)) << row.made;
    if (const auto silent = engine::Ref<QSDK::ShareSilentlyData>(dynamic_cast<QSDK::ShareSilentlyData*>(data.Get()))) {
      service->ShareSilently(silent, {});
      continue;
    }
    service->Share(data, {});
    const Value sent = ParamOf(Sent(), "requestShareContent")["data"];
    EXPECT_EQ(sent["contentType"].AsInt(), content.at(row.type)) << row.made;
    EXPECT_EQ(sent["shareSource"].AsInt(), client.at(row.source)) << row.made;
  }
  EXPECT_TRUE(Lua<bool>("return Host.QSDK.CreltShareSilently.Video('t', 'v', nil, true, nil).UseCreltAnchor"));
  Lua("Host.QSDK.Share.Service:ShareSilently(Host.QSDK.CreltShareSilently.Video('t', 'https://x/v.mp4', '#h', false, "
      "nil), function(result, channel) end)");
  EXPECT_EQ(engine::WriteJson(ParamOf(Sent(), "requestShareContentBehindWithStatus")["data"]),
            R"({"title":"t","videoUrl":"https://x/v.mp4","videoPath":"","creltHashtag":"#h","creltExtraJson":"",)"
            R"("withAnchor":false})");
}

TEST_F(Sharing, AnAddressAnywhereInAPathMakesItAUrl) {
  for (const char* address : {"http://x/a.png", "https://x/a.png", "/sdcard/https://x/a.png", "a httpss://b"})
    EXPECT_TRUE(QSDK::ShareData::IsUrl(address)) << address;
  for (const char* path : {"/sdcard/a.png", "http:/x", "ftp://x/a.png", ""})
    EXPECT_FALSE(QSDK::ShareData::IsUrl(path)) << path;
  EXPECT_EQ(engine::New<QSDK::MardokShare::Image>("/sdcard/https://x/a.png", std::nullopt)->ImageUrl,
            "/sdcard/https://x/a.png");
}

TEST_F(Sharing, SharesThroughThePanelOnlyForPanelKindsAndPrefersTheImageAddressAsThumbnail) {
  std::vector<std::string> heard;
  service->Share(
      engine::New<QSDK::PanelShare::Link>("t", "d", "https://game/page", "/sdcard/p.png", "https://cdn/i.png"),
      Into(heard));
  const auto panel = Sent();
  ASSERT_EQ(panel.size(), 3u);
  EXPECT_EQ(panel[0], (test::SentMessage{"requestNeedUsePanel", R"({"need":true})"}));
  EXPECT_EQ(panel[1].target, "listen:requestShareContentResult");
  const Value content = ParamOf(panel, "requestShareContent")["data"];
  EXPECT_EQ(content["thumbImagePath"].AsText(), "https://cdn/i.png");
  EXPECT_EQ(content["imagePath"].AsText(), "/sdcard/p.png");
  EXPECT_EQ(content["contentType"].AsInt(), 3);
  EXPECT_EQ(content["shareSource"].AsInt(), 0);

  service->Share(engine::New<QSDK::HOVRAZoneShare::Image>("/sdcard/p.png", "c"), Into(heard));
  const auto zone = Sent();
  EXPECT_EQ(zone[0], (test::SentMessage{"requestNeedUsePanel", R"({"need":false})"}));
  const Value image = ParamOf(zone, "requestShareContent")["data"];
  EXPECT_EQ(image["thumbImagePath"].AsText(), "/sdcard/p.png");
  EXPECT_EQ(image["contentType"].AsInt(), 1);
  EXPECT_EQ(image["shareSource"].AsInt(), 1);
  EXPECT_EQ(Logged("Share ,ShareData:{"), 2);
}

TEST_F(Sharing, TheAnswerNamesTheChannelAndReachesTheLatestDelegate) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  service->Share(engine::New<QSDK::PanelShare::Text>("hi"), Into(first));
  Event("requestShareContentResult", R"({"code":0,"message":"ok","channel":"MARDOK_TIMELINE"})");
  Event("requestShareContentResult", R"({"code":-410001,"message":"cancel","additionalInfo":"why"})");
  service->ShareSilently(engine::New<QSDK::CreltShareSilently::Video>("t", "v.mp4", std::nullopt, true, std::nullopt),
                         Into(second));
  EXPECT_EQ(ParamOf(Sent(), "requestShareContentBehindWithStatus")["data"]["withAnchor"].AsBool(), true);
  Event("requestShareContentResult", R"({"code":0,"channel":"SOMEWHERE"})");
  Event("requestShareContentBehindResult", R"({"code":0,"channel":"QUIMBO"})");
  EXPECT_THAT(first, ElementsAre("MardokMoment ErrorCode:0, Message:ok, ExtraCode:0, ExtraMessage:, AddtionalInfo:",
                                 "Panel ErrorCode:-410001, Message:cancel, ExtraCode:0, ExtraMessage:, "
                                 "AddtionalInfo:ExtraCode2: 0, ExtraMessage2: why"));
  EXPECT_THAT(second, ElementsAre(HasSubstr("Panel ErrorCode:0"), HasSubstr("Crelt ErrorCode:0")));
  EXPECT_EQ(Logged("Perform ShareCallback, channel:MardokMoment, Result====ErrorCode:0"), 1);
}

TEST_F(Sharing, ARecordThatNoKindMadeFailsAtTheCaller) {
  const std::string error = test::ErrorOf([&] { service->Share(engine::New<QSDK::ShareData>(), {}); });
  EXPECT_THAT(error, HasSubstr("content type"));
  EXPECT_EQ(Lua<bool>("return Host.QSDK.Share.Service.ShareSilentlyEnabled"), false);
}

}  // namespace
