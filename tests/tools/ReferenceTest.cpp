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
  EXPECT_THAT(text, testing::HasSubstr("| `.Quit([int32 exitCode])` | static | Ends the client after this frame. |"));
}

// Parameters have the names and members the first sentence of the comments in the sources; a member whose name is
// built at run time, as the transform's unpacked setters are, keeps its types alone.
TEST(ScriptingReference, ExplainsMembersFromTheirDeclarations) {
  const std::string text = reference::ScriptingReference();
  const size_t transform = text.find("### `engine.Transform`\n");
  ASSERT_NE(transform, std::string::npos);
  const std::string section = text.substr(transform, text.find("\n### ", transform + 1) - transform);
  for (const char* line : {
           "An object's pose and its place in the tree.\n",
           "| member | kind | contract |\n",
           "| `:LookAt(engine.Vector3 point, [engine.Vector3 up])` | method | Turns the z axis to the point; does "
           "nothing "
           "when the object stands on it. |\n",
           "| `:LookAt(engine.Transform target)` | method | |\n",
           "| `:SetParent(engine.Transform parent, [boolean keepWorldPose])` | method | Becomes the last child of "
           "`parent`, or a root. |\n",
           "| `lossyScale`: engine.Vector3 | field, read-only | The world scale along the object's own axes, as far as "
           "one can describe it. |\n",
           "| `:SetPosition(float, float, float)` | method | |\n",
       }) {
    EXPECT_THAT(section, testing::HasSubstr(line));
  }
}

}  // namespace
