/*
 * Follows local notifications from the factory calls, through the push service, to the native
 * message that carries them, and follows replies back to the delegate. The fixture prepares one
 * shared content and time, and its Send helper sends a notification, steps the loop and returns
 * what the delegate heard. Tests then read the sent messages, which also clears them, so every
 * check covers just the calls since the last read. Incomplete notifications and bad user info must
 * be answered without a message going out.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IPushService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::New;
using engine::Ref;
using engine::Value;
using QSDK::PushContent;
using QSDK::PushDate;
using QSDK::PushTime;
using QSDK::RepeatNotification;
using QSDK::Result;
using testing::ElementsAre;
using testing::HasSubstr;

class PushServiceTest : public test::ServiceTest {
 protected:
  // The base fixture has to be ready before the service is asked for. The drain after that keeps
  // start-up messages out of the later checks that exactly one message was sent.
  void SetUp() override {
    ServiceTest::SetUp();
    push = QSDK::Push::Service();
    Sent();
    content = New<PushContent>("Title", "Body");
    content->Identifier = "n1";
  }

  /// Sends the notification and gives what the delegate heard at once, or after the reply of `replied`.
  std::vector<std::pair<Ref<Result>, QSDK::Text>> Send(const Ref<QSDK::Notification>& notification) {
    // The callback writes into this local, so a reply has to arrive within the two steps below to
    // be part of what is returned.
    std::vector<std::pair<Ref<Result>, QSDK::Text>> heard;
    push->SendNotification(
        notification, [&heard](const Ref<Result>& result, const QSDK::Text& id) { heard.emplace_back(result, id); });
    Step(2);
    return heard;
  }

  Ref<QSDK::IPushService> push;
  Ref<PushContent> content;
  // Hour, minute and second all differ, so a mix-up between them would show in the sent fields.
  Ref<PushTime> time = New<PushTime>(8, 30, 15);
};

TEST_F(PushServiceTest, EachKindOfNotificationGoesToItsMessageWithTheFieldsOfItsKind) {
  struct Case {
    Ref<QSDK::Notification> notification;
    const char* message;
    std::vector<std::pair<const char*, int>> fields;
  };
  // The two monthly overloads share one message and differ in what they zero: week 2 with weekday
  // 3 sends day 0, while day 15 sends week 0 and weekday 0. The field lists name just the values
  // worth checking for that kind.
  const Case cases[] = {
      {RepeatNotification::CreateIntervalRepeat(content, 60, false), "localPushCountdownOnce", {{"timeInterval", 60}}},
      {RepeatNotification::CreateIntervalRepeat(content, 90, true), "localPushCountdownRepeat", {{"timeInterval", 90}}},
      {QSDK::OneTimeNotification::CreateOncePush(content, New<PushDate>(2027, 1, 2), time),
       "localPushTimingOnce",
       {{"year", 2027}, {"month", 1}, {"day", 2}, {"hour", 8}, {"minute", 30}, {"second", 15}}},
      {RepeatNotification::CreateDailyRepeat(content, time), "localPushTimingRepeatDay", {{"hour", 8}}},
      {RepeatNotification::CreateWeeklyRepeat(content, 3, time), "localPushTimingRepeatWeek", {{"weekday", 3}}},
      {RepeatNotification::CreateMonthlyRepeat(content, 2, 3, time),
       "localPushTimingRepeatMonth",
       {{"week", 2}, {"weekday", 3}, {"day", 0}, {"minute", 30}}},
      {RepeatNotification::CreateMonthlyRepeat(content, 15, time),
       "localPushTimingRepeatMonth",
       {{"day", 15}, {"week", 0}, {"weekday", 0}, {"second", 15}}},
  };
  for (const Case& c : cases) {
    Send(c.notification);
    // Reading inside the loop clears the record, so the size of 1 holds for this case alone.
    const auto sent = Sent();
    // An ASSERT, because sent[0] is read next and must exist.
    ASSERT_EQ(sent.size(), 1u) << c.message;
    EXPECT_EQ(sent[0].target, c.message);
    const Value param = ParamOf(sent, c.message);
    EXPECT_EQ(param["title"].AsText(), "Title");
    EXPECT_EQ(param["body"].AsText(), "Body");
    for (const auto& [key, value] : c.fields) EXPECT_EQ(param[key].AsInt(), value) << c.message << " " << key;
  }
  // A countdown has no calendar fields at all.
  Send(RepeatNotification::CreateIntervalRepeat(content, 60, false));
  const Value countdown = ParamOf(Sent(), "localPushCountdownOnce");
  // Find asks whether the key is there, so a field sent as 0 would fail this check.
  EXPECT_FALSE(countdown.Find("hour"));
  EXPECT_FALSE(countdown.Find("day"));
}

TEST_F(PushServiceTest, ASuccessAlwaysReadsSuccessAndAFailureKeepsTheReply) {
  // On code 0 the reply's "scheduled" and its extra code 3 are dropped in favour of "Success" and
  // 0. The identifier still comes from the reply, id-7, and not from the content's own n1.
  Replies("localPushTimingRepeatDay", R"({"code":0,"message":"scheduled","extraErrorCode":3,"identifier":"id-7"})");
  auto heard = Send(RepeatNotification::CreateDailyRepeat(content, time));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first->Error, 0);
  EXPECT_EQ(heard[0].first->Message, "Success");
  EXPECT_EQ(heard[0].first->ExtraCode, 0);
  EXPECT_EQ(heard[0].second, "id-7");

  Replies("localPushTimingRepeatDay", R"({"code":-150002,"message":"too many","identifier":"id-8"})");
  heard = Send(RepeatNotification::CreateDailyRepeat(content, time));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first->Error, -150002);
  EXPECT_EQ(heard[0].first->Message, "too many");
  EXPECT_EQ(heard[0].second, "id-8");
}

TEST_F(PushServiceTest, WhatLacksAPartIsAnsweredAtOnceAndNothingIsSent) {
  auto heard = Send(nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first->Error, -150001);
  EXPECT_EQ(heard[0].first->Message, "Notification is null.");
  // A null notification answers with an empty id, whereas missing content, in the loop below,
  // answers with none.
  EXPECT_EQ(heard[0].second, "");
  EXPECT_EQ(TakeError("Notification is null."), 1);

  for (const bool timed : {false, true}) {
    heard = Send(timed ? RepeatNotification::CreateDailyRepeat(nullptr, time)
                       : RepeatNotification::CreateIntervalRepeat(nullptr, 60, false));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first->Message, "PushContent is null.");
    EXPECT_FALSE(heard[0].second.has_value());
    // Once when the notification was made, once when it was sent.
    EXPECT_EQ(TakeError("PushContent is null."), 2);
  }

  // A timed notification without its time, or one that reads a date without it.
  const Ref<QSDK::Notification> withoutParts[] = {RepeatNotification::CreateDailyRepeat(content, nullptr),
                                                  QSDK::OneTimeNotification::CreateOncePush(content, nullptr, time),
                                                  RepeatNotification::CreateMonthlyRepeat(content, 2, 3, nullptr)};
  // All three were built before this loop, so a count of 1 in the first pass shows that building
  // them logged nothing. A missing time or date is reported on sending, unlike missing content,
  // which is reported at both points.
  for (const Ref<QSDK::Notification>& notification : withoutParts) {
    heard = Send(notification);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first->Error, -150001);
    EXPECT_EQ(TakeError("is null."), 1);
  }
  EXPECT_THAT(Targets(), ElementsAre());
}

TEST_F(PushServiceTest, UserInfoMustBeJsonAndIsNeverSent) {
  // A lone brace is unfinished JSON, so parsing fails and the notification is refused before any
  // message leaves.
  content->UserInfo = "{";
  auto heard = Send(RepeatNotification::CreateDailyRepeat(content, time));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first->Error, -159901);
  // What follows this prefix is left open, so the test does not depend on the rest of the wording.
  EXPECT_THAT(*heard[0].first->Message, HasSubstr("userInfo is not json, others: "));
  EXPECT_EQ(TakeError("Convert to JsonData Error: "), 1);
  EXPECT_THAT(Targets(), ElementsAre());

  content->UserInfo = R"({"level":3})";
  // Valid user info lets the notification through, but the message still carries no such key.
  Send(RepeatNotification::CreateIntervalRepeat(content, 5, true));
  EXPECT_FALSE(ParamOf(Sent(), "localPushCountdownRepeat").Find("userInfo"));
}

TEST_F(PushServiceTest, TheOtherOperationsSendTheirMessages) {
  push->RemoveNotification("n1");
  push->RemoveAllNotification();
  push->EnableNotification(true);
  // Kept in a variable because reading clears the record and two messages are looked up in it.
  const auto sent = Sent();
  EXPECT_EQ(ParamOf(sent, "localPushRemoveIdentifier")["identifier"].AsText(), "n1");
  EXPECT_EQ(ParamOf(sent, "enableNotification")["showDialog"].AsBool(), true);
  // With no answer prepared the query gives false. It returns its value directly, so no Step() is
  // needed once the answer is set.
  EXPECT_FALSE(push->AreNotificationEnabled());
  Answers("areNotificationEnabled", "true");
  EXPECT_TRUE(push->AreNotificationEnabled());
}

}  // namespace
