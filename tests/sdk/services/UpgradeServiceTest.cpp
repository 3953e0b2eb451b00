/*
 * Checks how the upgrade service turns platform JSON into its typed objects and sends them back.
 * Queries and checks get a queued reply that Step(2) delivers to the callback, whereas download
 * progress, life cycle and execution status come as separate events to the delegate given at the
 * start of the operation. Callbacks copy their arguments into locals, which are asserted non-null
 * before they are read.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IUpgradeService.h"
#include "sdk/services/QSDKProfilerTools.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using testing::ElementsAre;

class UpgradeServiceTest : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    upgrade = QSDK::Upgrade::Service();
    Sent();
  }

  Ref<QSDK::IUpgradeService> upgrade;
};

TEST_F(UpgradeServiceTest, ACheckReadsOneUrlTypeBothWaysAndTheRenamedFields) {
  // The single urlType 2 fills two members whose enums number their values differently: APKLink in
  // UrlType and SchemeLink in UrlTypeV2. The keys backUrl and forceUpdateType land in BackupUrl
  // and UpgradeType, so those names cannot be matched directly.
  Replies("checkUpgrade", R"({"code":0,"needUpgrade":true,"isForceUpgrade":true,"url":"u","backUrl":"b",
                              "urlType":2,"forceUpdateType":1,"netStatus":-1,"targetVersion":"2.0"})");
  Ref<QSDK::UpgradeInfo> info;
  upgrade->CheckForceUpgrade(
      [&](const Ref<Result>& result, const Ref<QSDK::UpgradeInfo>& got) {
        EXPECT_TRUE(result->IsSuccess());
        info = got;
      },
      false);
  Step(2);
  // The false passed after the callback is what travels as withUI.
  EXPECT_EQ(ParamOf(Sent(), "checkUpgrade")["withUI"].AsBool(), false);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->NeedUpgrade);
  EXPECT_TRUE(info->IsForceUpgrade);
  EXPECT_EQ(info->BackupUrl, "b");
  EXPECT_EQ(info->UrlType, QSDK::UrlType::APKLink);
  EXPECT_EQ(info->UrlTypeV2, QSDK::UrlTypeV2::SchemeLink);
  EXPECT_EQ(info->UpgradeType, QSDK::UpgradeType::BetweenMinVersionAndMaxVersion);
  EXPECT_EQ(info->NetStatus, QSDK::NetStatus::NoNetwork);
  EXPECT_EQ(info->TargetVersion, "2.0");
}

TEST_F(UpgradeServiceTest, APlanWithAnApkPartAndNoPatchPart) {
  // needUpgrade sits beside upgradeInfoWrapper, not inside it, yet both end up in one plan object.
  // The patch part and the package's file part are left out on purpose.
  Replies("queryUpgradeInfoForOwnRule", R"({"code":0,"needUpgrade":true,"upgradeInfoWrapper":{
      "upgradeType":1,"effectiveMode":2,"customRule":"r",
      "apkInfoWrapper":{"packageName":"p","versionCode":12,"versionName":"1.2","apkIdentity":"i"}}})");
  Ref<QSDK::OwnRuleUpgradeInfo> plan;
  upgrade->QueryUpgradeInfoForOwnRule(
      [&](const Ref<Result>&, const Ref<QSDK::OwnRuleUpgradeInfo>& got) { plan = got; });
  Step(2);
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->NeedUpgrade);
  EXPECT_EQ(plan->UpgradeType, 1);
  EXPECT_EQ(plan->EffectiveMode, 2);
  EXPECT_EQ(plan->CustomRule, "r");
  // A part absent from the reply is a null reference, not an object with blank fields, so callers
  // must test it before use.
  EXPECT_FALSE(plan->OwnRulePatchInfo);
  ASSERT_TRUE(plan->OwnRuleApkInfo);
  EXPECT_EQ(plan->OwnRuleApkInfo->VersionCode, 12);
  EXPECT_FALSE(plan->OwnRuleApkInfo->OwnRuleFileInfo);

  // The plan goes back as the service holds it.
  upgrade->StartUpgradeForOwnRule(plan, {});
  // The outgoing JSON uses the member names, such as OwnRuleApkInfo and PackageName, rather than
  // the reply's apkInfoWrapper and packageName. NeedUpgrade now travels inside the wrapper,
  // although it came in outside it.
  const Value sent = ParamOf(Sent(), "startUpgradeForOwnRule")["upgradeInfoWrapper"];
  EXPECT_EQ(sent["OwnRuleApkInfo"]["PackageName"].AsText(), "p");
  EXPECT_TRUE(sent["NeedUpgrade"].AsBool());
}

TEST_F(UpgradeServiceTest, APlanWithAPatchAndItsFileAndAReplyWithoutAPlan) {
  Replies("queryUpgradeInfoForOwnRule", R"({"code":0,"needUpgrade":true,"upgradeInfoWrapper":{"patchInfoWrapper":{
      "patchType":3,"newApkVersionCode":9,"fileInfoWrapper":{"md5":"m","backupDownloadUrl":["a","b"],"fileLength":5}}}})");
  Ref<QSDK::OwnRuleUpgradeInfo> plan;
  upgrade->QueryUpgradeInfoForOwnRule(
      [&](const Ref<Result>&, const Ref<QSDK::OwnRuleUpgradeInfo>& got) { plan = got; });
  Step(2);
  // The plan itself is tested first, so a missing plan fails the assertion without being
  // dereferenced.
  ASSERT_TRUE(plan && plan->OwnRulePatchInfo);
  EXPECT_EQ(plan->OwnRulePatchInfo->OwnRulePatchType, 3);
  EXPECT_EQ(plan->OwnRulePatchInfo->NewApkVersionCode, 9);
  ASSERT_TRUE(plan->OwnRulePatchInfo->OwnRuleFileInfo);
  EXPECT_EQ(plan->OwnRulePatchInfo->OwnRuleFileInfo->Md5, "m");
  EXPECT_THAT(plan->OwnRulePatchInfo->OwnRuleFileInfo->BackupDownloadUrl, ElementsAre("a", "b"));
  EXPECT_EQ(plan->OwnRulePatchInfo->OwnRuleFileInfo->FileLength, 5);

  // A failed reply without a wrapper still hands over a plan: the code passes through unchanged,
  // needUpgrade is read, and both parts are null.
  Replies("queryUpgradeInfoForOwnRule", R"({"code":-380002,"message":"no","needUpgrade":true})");
  Ref<Result> result;
  upgrade->QueryUpgradeInfoForOwnRule([&](const Ref<Result>& got, const Ref<QSDK::OwnRuleUpgradeInfo>& bare) {
    result = got;
    plan = bare;
  });
  Step(2);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Error, -380002);
  EXPECT_TRUE(plan->NeedUpgrade);
  EXPECT_FALSE(plan->OwnRulePatchInfo);
  EXPECT_FALSE(plan->OwnRuleApkInfo);
}

TEST_F(UpgradeServiceTest, ProgressReachesTheDelegateAndWithoutOneTheDownloadStillStarts) {
  std::vector<std::string> samples;
  // The hook is shared by the whole process and refers to the local samples, so it has to be
  // cleared at the end of the test; otherwise a later sample would write to a vector that no
  // longer exists.
  QSDK::QSDKProfilerTools::OnBeginSample = [&](const std::string& tag) { samples.push_back(tag); };
  upgrade->StartCustomUpgrade({});
  // The upgrade module registers when it is first used.
  EXPECT_THAT(Targets(), ElementsAre("registerUpgrade", "listen:upgradeDownloadResult", "startCustomUpgrade"));
  // This report comes while no delegate is set. It must do no harm, and its 10 bytes must not turn
  // up in the progress collected below.
  Event("upgradeDownloadResult", R"({"code":0,"downloadStatus":2,"curBytes":10,"totalBytes":100})");

  std::vector<std::pair<int, int64_t>> progress;
  upgrade->StartCustomUpgrade([&](const Ref<Result>& result, const Ref<QSDK::UpgradeDownloadInfo>& info) {
    progress.emplace_back(result->Error, info->CurBytes);
    EXPECT_EQ(info->Status, QSDK::UpgradeDownloadStatus::Downloading);
  });
  Event("upgradeDownloadResult", R"({"code":0,"downloadStatus":2,"curBytes":50,"totalBytes":100})");
  // A failure code does not hold the report back: the delegate gets -4 together with the byte
  // count.
  Event("upgradeDownloadResult", R"({"code":-4,"downloadStatus":2,"curBytes":60,"totalBytes":100})");
  // The explicit int64_t makes each expected pair the same type as the vector's elements; the list
  // starts at 50 because the earlier report had no delegate.
  EXPECT_THAT(progress, ElementsAre(std::pair{0, int64_t{50}}, std::pair{-4, int64_t{60}}));
  // One sample per start, whether or not a delegate was given.
  EXPECT_THAT(samples, ElementsAre("Upgrade StartCustomUpgrade", "Upgrade StartCustomUpgrade"));
  QSDK::QSDKProfilerTools::OnBeginSample = {};
}

TEST_F(UpgradeServiceTest, LifeCycleAndStatusEventsReachTheLatestDelegates) {
  Ref<QSDK::StartUpgradeInfo> started;
  upgrade->StartUpgradeForOwnRuleV2(
      engine::New<QSDK::OwnRuleUpgradeInfo>(),
      [&](const Ref<Result>&, const Ref<QSDK::StartUpgradeInfo>& info) { started = info; });
  // Life cycle 8 reads as OnDownloadFinished. The details come in the event, so started stays null
  // until it is raised.
  Event("ownRuleUpgradeEvent", R"({"code":0,"lifeCycle":8,"isWifi":true,"downloadLengthInBytes":4096,
                                   "newApkVersionCode":12,"newApkPath":"/data/new.apk"})");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->LifeCycle, QSDK::OwnRuleLifeCycle::OnDownloadFinished);
  EXPECT_TRUE(started->IsWifi);
  EXPECT_EQ(started->DownloadLengthInBytes, 4096);
  EXPECT_EQ(started->NewApkPath, "/data/new.apk");

  Ref<QSDK::ContinueExecutionInfo> status;
  upgrade->ContinueExecution(QSDK::OwnRuleLifeCycle::OnReadyToOverwriteInstall,
                             [&](const Ref<Result>&, const Ref<QSDK::ContinueExecutionInfo>& info) { status = info; });
  // The stage is sent as its number, and OnReadyToOverwriteInstall is 6.
  EXPECT_EQ(ParamOf(Sent(), "continueExecution")["lifeCycle"].AsInt(), 6);
  // The status arrives as an event of its own and not as the reply to continueExecution, hence no
  // Step here.
  Event("continueExecutionEvent", R"({"code":0,"status":2,"progress":0.5,"endCode":0,"endMessage":"half"})");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->Status, QSDK::OwnRuleStatus::OnProgress);
  // Exact comparison works because 0.5 has an exact binary form; a value like 0.1 would differ
  // between double and float.
  EXPECT_EQ(status->Progress, 0.5f);
  EXPECT_EQ(status->EndMessage, "half");
}

}  // namespace
