/*
 * Checks that the heap size which scripts can ask for leaves out garbage, by measuring with
 * 100,000 small tables held and again once they are dropped.
 */
#include <gmock/gmock.h>

#include "support/ClientTest.h"

namespace {

using ContentLaunch = test::ClientTest;

TEST_F(ContentLaunch, ScriptsMeasureTheirHeapAfterACollection) {
  Boot();
  const auto measure = [&] { return Lua<double>("return Host.pz.framework.ResourcesHelper.GetMonoUsedSize()"); };
  Lua("garbage = {} for i = 1, 100000 do garbage[i] = {i} end");
  const double full = measure();
  Lua("garbage = nil");
  const double collected = measure();
  EXPECT_GT(full, 4e6);
  EXPECT_LT(collected, full / 4) << "the garbage was collected first";
}

}  // namespace
