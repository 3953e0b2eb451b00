/*
 * Checks the figures that tell whether a client leaves something behind. One test takes a census
 * of the running process before and after it opens a file, starts a thread and fills the Lua heap,
 * and compares the two. The other fills the figures in by hand and reads the list of what grew.
 */
#include "app/Census.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "engine/base/Worker.h"
#include "support/ClientTest.h"

namespace {

using app::Census;
using testing::ElementsAre;

using CensusOfAClient = test::ClientTest;

TEST_F(CensusOfAClient, CountsTheThreadsFilesObjectsAndHeapsThatAreThere) {
  Boot();
  Census before;
  before.CountProcess();
  before.CountScriptHeaps();
  EXPECT_GT(before.luaBytes, 0);
  EXPECT_EQ(before.javaScriptBytes, 0) << "no page has run";

  const int file = open("/proc/self/statm", O_RDONLY);
  ASSERT_GE(file, 0);
  engine::Worker worker([](engine::Worker::Control& control) {
    while (!control.StopRequested()) control.Sleep(0.01);
  });
  // The table is global, so no collection can free it before the second count. With their slots,
  // the 20,000 strings need just over 25 bytes each to pass the 500,000.
  Lua("kept = {} for i = 1, 20000 do kept[i] = tostring(i) end");
  Census after;
  after.CountProcess();
  after.CountScriptHeaps();
  close(file);

  EXPECT_EQ(after.files, before.files + 1);
  EXPECT_EQ(after.threads, before.threads + 1);
  EXPECT_GT(after.luaBytes, before.luaBytes + 500'000);
  EXPECT_GT(after.residentBytes, 0);
  EXPECT_EQ(app::CountEntries("/proc/self/no-such-folder"), -1);
}

TEST(Census, NamesEachFigureThatGrewAndLetsHeapsVaryWithinTheSlack) {
  const Census early{.objects = 10, .bundles = 1, .threads = 4, .files = 8, .luaBytes = 5000, .javaScriptBytes = 900};
  EXPECT_THAT(early.Growth(early, 0), ElementsAre());
  Census later = early;
  later.objects = 9;
  later.luaBytes = 5100;
  later.javaScriptBytes = 1000;
  later.residentBytes = 1 << 30;
  EXPECT_THAT(early.Growth(later, 100), ElementsAre()) << "fewer objects, heaps within the slack, memory not compared";
  later.threads = 5;
  later.files = 9;
  later.bundles = 2;
  later.objects = 11;
  // With a slack of 100, 900 may grow to 1000; 1001 is the first value reported. The Lua heap at
  // 5100 still lies within.
  later.javaScriptBytes = 1001;
  EXPECT_THAT(early.Growth(later, 100), ElementsAre("objects 10 to 11", "bundles 1 to 2", "threads 4 to 5",
                                                    "files 8 to 9", "JavaScript bytes 900 to 1001"));
}

}  // namespace
