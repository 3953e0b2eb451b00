#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace {

TEST(AnalyticsConsole, ReportsItsSessionToTheSampleCollector) {
  const test::TemporaryFolder folder;
  test::Process server(
      {"node", test::SourceFolder() + "/sample/server/main.js", "--write-settings", folder / "settings.json"});
  ASSERT_TRUE(server.WaitForLine("ready")) << server.Output();
  test::Process console({test::BuildFolder() + "/vesk-analytics-console", "--persistent", folder / "work", "--settings",
                         folder / "settings.json", "--interval", "1", "--seconds", "10"});
  EXPECT_EQ(console.Wait(), 0) << console.Output();
  // What is stored was not delivered, and the collector would never log it: waiting for its line would not end.
  ASSERT_THAT(engine::ListFiles(folder / "work/drumosdk-cs/demo"), testing::IsEmpty()) << server.Output();
  // The whole session, in one batch.
  const std::optional<std::string> line = server.WaitForLine("analytics: ");
  ASSERT_TRUE(line) << server.Output();
  // The heartbeat beats at the role's log-in, from a thread of its own.
  EXPECT_THAT(engine::ReplaceAll(*line, " device.heartbeat", ""),
              testing::EndsWith("from demo: custom.event account.login role.login role.mission role.mission"));
}

}  // namespace
