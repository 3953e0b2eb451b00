#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/Preferences.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"

namespace engine {
namespace {

using FullDiskContent = test::ClientTest;

TEST_F(FullDiskContent, PreferencesKeepTheirLastWriteAndReachTheDiskOnceSpaceReturns) {
  const std::string path = persistent / "preferences.bin";
  Preferences::SetInt("kept", 7);
  ASSERT_TRUE(Preferences::Save());
  const std::string written = ReadFile(path);
  {
    const test::FullDisk disk;
    Preferences::SetInt("kept", 8);
    Preferences::SetString("new", "a value");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(TakeError("cannot save the preferences"), 1);
    EXPECT_EQ(ReadFile(path), written);
    EXPECT_THAT(ListFiles(persistent.Path()), testing::ElementsAre("preferences.bin"));
    // The writes of the frames fail too, and say so no more than once.
    StepSeconds(3);
    EXPECT_TRUE(WaitUntil([&] { return Logged("cannot save the preferences") == 1; }));
    EXPECT_EQ(Preferences::GetInt("kept"), 8);
  }
  // Nothing calls Save again: the frames try until the changes are written.
  StepSeconds(1.5);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(path) != written; }));
  EXPECT_TRUE(WaitUntil([&] { return Logged("the preferences are written again") == 1; }));
  Restart();
  EXPECT_EQ(Preferences::GetInt("kept"), 8);
  EXPECT_EQ(Preferences::GetString("new"), "a value");
}

}  // namespace
}  // namespace engine
