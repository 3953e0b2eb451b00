/*
 * Checks how ResourcesHelper counts the holders of a sound bank and when it passes loads and
 * unloads on. A journal takes the bank manager's place before each test and keeps the calls in
 * order, so an expectation compares a whole sequence rather than single calls.
 */
#include <gmock/gmock.h>

#include "assets/ResourcesHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

/// Writes down what the sound engine is asked to do.
class BankJournal : public SoundBankManager {
 public:
  void LoadBank(const std::string& name) override { calls.push_back("load " + name); }
  void UnLoadBank(const std::string& name) override { calls.push_back("unload " + name); }
  void PerformPendingUnloads() override { calls.push_back("perform"); }
  void UnloadAllBanks() override { calls.push_back("all"); }

  std::vector<std::string> calls;
};

class SoundBanks : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ResourcesHelper::SetBankManager(journal);
  }

  std::shared_ptr<BankJournal> journal = std::make_shared<BankJournal>();
};

TEST_F(SoundBanks, RoleBanksAreCountedAndSharedWithPlainBanksOfTheSameName) {
  ResourcesHelper::LoadRoleSound("Knight");
  ResourcesHelper::LoadRoleSound("Knight");
  ResourcesHelper::LoadBank("Knight");
  // The voice bank is counted apart under "Knight_CV", so the count of "Knight" below stays at 3:
  // two role loads and one plain load.
  ResourcesHelper::LoadRoleCV("Knight");
  EXPECT_EQ(ResourcesHelper::RoleSoundRef().Get("Knight"), 3);
  for (int i = 0; i < 3; ++i) ResourcesHelper::UnLoadRoleSound("Knight");
  // The three releases above used up the count. This fourth one is logged and must not send a
  // second "unload Knight".
  ResourcesHelper::UnLoadRoleSound("Knight");
  ResourcesHelper::UnLoadRoleCV("Knight");
  EXPECT_THAT(journal->calls,
              testing::ElementsAre("load Knight", "load Knight_CV", "unload Knight", "unload Knight_CV"));
  EXPECT_EQ(Logged("UnLoadRoleSoundRes bank 多卸载了 Knight"), 1);

  journal->calls.clear();
  ResourcesHelper::LoadBank("Forest");
  // Forest is still held here, yet the counts must end empty. The common banks loaded afterwards
  // must not enter them either.
  ResourcesHelper::DoUnloadBanks();
  ResourcesHelper::LoadCommonBank();
  EXPECT_TRUE(ResourcesHelper::RoleSoundRef().empty());
  EXPECT_THAT(journal->calls, testing::ElementsAre("load Forest", "all", "unload AudioSettings", "unload UI_SoundBank",
                                                   "perform", "load AudioSettings", "load UI_SoundBank"));
}

}  // namespace
}  // namespace pz::framework
