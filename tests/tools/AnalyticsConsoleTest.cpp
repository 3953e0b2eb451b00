#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace {

TEST(AnalyticsConsole, ReportsItsSessionToTheSampleCollector) {
  const test::TemporaryFolder folder;
  test::Process server(
      {"node", test::SourceFolder() + "/sample/server/main.js", "--write-settings", folder / "settings.json"});
  ASSERT_TRUE(server.WaitForLine("ready")) << server.Output();
  test::Process console({test::BuildFolder() + "/vesk-analytics-console", "--persistent", folder / "work", "--settings",
                         folder / "settings.json", "--interval", "1", "--seconds", "3"});
  EXPECT_EQ(console.Wait(), 0) << console.Output();
  // The whole session, in one batch.
  const std::optional<std::string> line = server.WaitForLine("analytics: ");
  ASSERT_TRUE(line) << server.Output();
  EXPECT_THAT(*line, testing::HasSubstr("from demo: custom.event account.login role.login role.mission role.mission"));
  EXPECT_THAT(engine::ListFiles(folder / "work/drumosdk-cs/demo"), testing::IsEmpty());
}

}  // namespace
