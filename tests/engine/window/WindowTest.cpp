/*
 * Starts the built client as a separate process on a machine made to look as if it had no display,
 * and judges it by exit code, output and the picture it leaves behind. Command puts together the
 * environment and the arguments shared by the tests, and each test adds its own. The run is
 * limited to three frames, so a client that starts well ends by itself.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/ImageCodec.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// The client as a program, with no display to be had.
class WindowProgram : public testing::Test {
 protected:
  // A small main script gives the client something to run from its data folder.
  WindowProgram() { data.Write("LuaScripts/Main.lua", "GameMain = {onApplicationQuit = function() end}"); }

  std::vector<std::string> Command(std::vector<std::string> extra) const {
    // The display and GL libraries keep memory to the end, which a sanitizer build would report as lost.
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "SDL_VIDEODRIVER",
                                        "DISPLAY=:65000",
                                        "ASAN_OPTIONS=detect_leaks=0",
                                        test::BuildFolder() + "/vesk",
                                        "--data",
                                        data.Path(),
                                        "--persistent",
                                        persistent.Path(),
                                        "--frames",
                                        "3"};
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
  }

  test::TemporaryFolder data;
  test::TemporaryFolder persistent;
};

TEST_F(WindowProgram, WithoutADisplayAWindowFailsInOneLineThatNamesHeadless) {
  test::Process client(Command({}));
  EXPECT_EQ(client.Wait(), 2);
  EXPECT_THAT(client.Output(), HasSubstr("--headless"));
  EXPECT_THAT(client.Output(), testing::StartsWith("vesk: cannot open a window"));
}

TEST_F(WindowProgram, HeadlessItDrawsOffScreenAndWritesTheLastFrame) {
  // Read only after Wait, when the process has ended and the file is complete.
  const std::string picture = persistent.Path() + "/last.png";
  test::Process client(Command({"--headless", "--size", "96x54", "--screenshot", picture}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  const Bitmap bitmap = DecodeImage(ReadFile(picture));
  EXPECT_EQ(bitmap.width, 96);
  EXPECT_EQ(bitmap.height, 54);
}

}  // namespace
}  // namespace engine
