#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "support/Folders.h"

namespace test {

Process::Process(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
#ifdef VESK_TEST_EMULATOR
  // A cross-built program of the build runs under the emulator that runs the tests; the machine's own run as they are.
  static std::string emulator = VESK_TEST_EMULATOR;
  if (!command.empty() && command[0].starts_with(BuildFolder() + "/")) arguments.push_back(emulator.data());
#endif
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) engine::Fail("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  const int error = posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  pipe_ = ends[0];
  if (error != 0) engine::Fail("cannot start {}", command[0]);
}

Process::~Process() {
  Signal(SIGKILL);
  if (!exitCode_) waitpid(id_, nullptr, 0);
  close(pipe_);
}

std::optional<std::string> Process::ReadLine() {
  while (output_.find('\n', lineStart_) == output_.npos) {
    char piece[4096];
    const ssize_t count = read(pipe_, piece, sizeof piece);
    if (count <= 0) return std::nullopt;
    output_.append(piece, static_cast<size_t>(count));
  }
  const size_t start = std::exchange(lineStart_, output_.find('\n', lineStart_) + 1);
  return output_.substr(start, lineStart_ - start - 1);
}

std::optional<std::string> Process::WaitForLine(std::string_view text) {
  std::optional<std::string> line = ReadLine();
  while (line && !engine::Contains(*line, text)) line = ReadLine();
  return line;
}

void Process::Signal(int signal) const {
  if (!exitCode_) kill(id_, signal);
}

int Process::Wait() {
  if (exitCode_) return *exitCode_;
  while (ReadLine()) continue;
  int status = 0;
  waitpid(id_, &status, 0);
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return *exitCode_;
}

}  // namespace test
