#include "engine/base/Error.h"
#include "sdk/client/ModuleNames.h"
#include "sdk/client/Modules.h"

// The rating prompt and the debugging panel.

namespace RXSDK {
namespace {

using R = RatingMethodName;
using V = RatingEventName;
using D = HelvarinMethodName;

constexpr auto kConfigInfo =
    Message({}, "useDefaultUI", "serverJudge", "title", "secondTitle", "positiveBtnText", "negativeBtnText");
constexpr auto kShowPraiseView = Message(R::ShowPraiseView, "configInfo");
constexpr auto kFeedbackClick = Message(R::CPUIFeedbackClick);
constexpr auto kCancelClick = Message(R::CPUICancelClick);
constexpr auto kPraiseClick = Message(R::CPUIGoodPraiseClick);
constexpr auto kShowHelvarin = Message(D::Show).AsEmpty();
constexpr auto kHideHelvarin = Message(D::Hide).AsEmpty();

}  // namespace

void BaseRatingSDK::Reflect(engine::Class<BaseRatingSDK>& type) {
  type.Method("ShowPraiseView", &BaseRatingSDK::ShowPraiseView)
      .Method("CPUIFeedbackClick", &BaseRatingSDK::CPUIFeedbackClick)
      .Method("CPUICancelClick", &BaseRatingSDK::CPUICancelClick)
      .Method("CPUIPraiseClick", &BaseRatingSDK::CPUIPraiseClick);
}

BaseRatingSDK::BaseRatingSDK() : SdkModule(R::Init) {}

void BaseRatingSDK::ShowPraiseView(EventAction feedbackCallback, EventAction showCPUICallback, bool serverJudge,
                                   const Text& title, const Text& secondTitle, const Text& positiveBtnText,
                                   const Text& negativeBtnText) {
  const bool useDefaultUI = static_cast<bool>(feedbackCallback);
  if (!useDefaultUI && !showCPUICallback) engine::Fail("ShowPraiseView needs a feedback or a panel action");
  const Value configInfo =
      Parameters(kConfigInfo, useDefaultUI, serverJudge, title, secondTitle, positiveBtnText, negativeBtnText);
  const auto listener = engine::New<SparlinkLib::BridgeCallBack>();
  listener->OnSuccess = useDefaultUI ? std::move(feedbackCallback) : std::move(showCPUICallback);
  const std::string_view event = useDefaultUI ? V::FeedbackClickEvent : V::ShowCPUIEvent;
  SparlinkLib::Sparlink::UnListen(event);
  SparlinkLib::Sparlink::Listen(event, listener);
  Send(kShowPraiseView, configInfo);
}

void BaseRatingSDK::CPUIFeedbackClick() { Send(kFeedbackClick); }
void BaseRatingSDK::CPUICancelClick() { Send(kCancelClick); }
void BaseRatingSDK::CPUIPraiseClick() { Send(kPraiseClick); }

void BaseHelvarinSDK::Reflect(engine::Class<BaseHelvarinSDK>& type) {
  type.Method("ShowHelvarin", &BaseHelvarinSDK::ShowHelvarin).Method("HideHelvarin", &BaseHelvarinSDK::HideHelvarin);
}

BaseHelvarinSDK::BaseHelvarinSDK() : SdkModule(D::Init) {}

void BaseHelvarinSDK::ShowHelvarin() { Send(kShowHelvarin); }
void BaseHelvarinSDK::HideHelvarin() { Send(kHideHelvarin); }

}  // namespace RXSDK
