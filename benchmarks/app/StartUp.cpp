/*
 * Launches the built program seven times with a one-line script, and reports the shortest time
 * until the script's line arrives and the resident memory that the last run printed.
 */
#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Text.h"
#include "support/Bench.h"
#include "support/Process.h"

BENCH(app, startup) {
  constexpr double kBootWait = 0.2;
  const test::TemporaryFolder folder;
  folder.Write("LuaScripts/Main.lua", "print('resident', Host.engine.SystemInfo.residentMemory)");
  double seconds = 1e9;
  double bytes = 0;
  for (int run = 0; run < 7; ++run) {
    const double start = engine::Clock::Steady();
    test::Process client(
        {test::BuildFolder() + "/vesk", "--no-render", "--data", folder.Path(), "--persistent", folder / "saves"});
    const std::string line = client.WaitForLine("resident").value();
    seconds = std::min(seconds, engine::Clock::Steady() - start);
    // Lua's print puts a tab between its arguments, so the last piece is the number.
    bytes = engine::ParseDouble(engine::Split(line, "\t").back()).value();
  }
  // The limit is 0.26 / 0.2, or 1.3 times the boot's wait.
  bench::Report("from launch to Main", {seconds, kBootWait}, "s", "the boot's own wait",
                bench::AtMost((kBootWait + 0.06) / kBootWait));
  bench::Report("resident memory in Main", {bytes / (1 << 20), 32}, "MiB", "allowed", bench::AtMost(1));
}
