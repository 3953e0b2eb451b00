#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "reference/Reference.h"
#include "support/Folders.h"

namespace {

// The committed page is what the registry says now: a class or member added, renamed or dropped without writing the
// page again fails here.
TEST(ScriptingReference, TheCommittedPageIsCurrent) {
  const std::string path = test::SourceFolder() + "/docs/reference.md";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::stringstream committed;
  committed << file.rdbuf();
  const std::string generated = reference::ScriptingReference();
  EXPECT_TRUE(committed.str() == generated)
      << "docs/reference.md is out of date: run build/release/vesk-reference docs/reference.md";
}

TEST(ScriptingReference, NamesMembersAsScriptsCallThem) {
  const std::string text = reference::ScriptingReference();
  // A class under its namespace, a static with a dot, a method with a colon, its out values after its result.
  EXPECT_THAT(text, testing::HasSubstr("## `Host.engine`"));
  EXPECT_THAT(text, testing::HasSubstr("### `engine.Vector3`"));
  EXPECT_THAT(text, testing::HasSubstr("| `:GetPosition(): float, float, float` | method |"));
  EXPECT_THAT(text, testing::HasSubstr("| `.Quit([int32])` | static |"));
}

}  // namespace
