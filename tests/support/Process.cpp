/*
 * Starts programs for tests and reads what they print. The constructor spawns the child with both
 * output streams on one pipe; ReadLine collects from that pipe, and WaitForLine and Wait are built
 * on it. `exitCode_` is set once the child has been reaped, and from then on its process id is no
 * longer used for signals or waiting.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "support/Folders.h"

namespace test {
namespace {

#ifdef VESK_TEST_EMULATOR
/// A cross build's tests run under an emulator, and so must the programs of the build that they start, where the
/// command names one: first, or after `env` and its arguments. The machine's own programs run as they are.
std::vector<std::string> Emulated(std::vector<std::string> command) {
  // Finds the first argument that is an executable file in the build folder, so `env A=1
  // <build>/vesk` becomes `env A=1 <emulator> <build>/vesk`.
  for (auto argument = command.begin(); argument != command.end(); ++argument) {
    // The emulator answers for the program that it runs; the kernel would start the emulator itself.
    if (*argument == "/proc/self/exe") *argument = std::filesystem::read_symlink(*argument);
    const std::filesystem::path program = *argument;
    if (argument->starts_with(BuildFolder() + "/") && std::filesystem::is_regular_file(program) &&
        access(argument->c_str(), X_OK) == 0) {
      command.insert(argument, VESK_TEST_EMULATOR);
      // The insertion invalidates the iterator, so the loop has to end here.
      break;
    }
  }
  return command;
}
#else
std::vector<std::string> Emulated(std::vector<std::string> command) { return command; }
#endif

}  // namespace

std::vector<std::string> ClientCommand(const std::string& data, const std::string& persistent,
                                       const std::vector<std::string>& more) {
  std::vector<std::string> command = {BuildFolder() + "/vesk", "--data", data,  "--persistent", persistent,
                                      "--no-render",           "--step", "0.05"};
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

Process::Process(const std::vector<std::string>& given) {
  const std::vector<std::string> command = Emulated(given);
  std::vector<char*> arguments;
  // These pointers borrow from `command`, which must outlive the spawn call. The list ends with a
  // null pointer, as exec requires.
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  int ends[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copies made by dup2 below
  // lose that flag and stay open.
  if (pipe2(ends, O_CLOEXEC) != 0) engine::Fail("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  const int error = posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, reading would never reach the end of the output.
  close(ends[1]);
  pipe_ = ends[0];
  if (error != 0) engine::Fail("cannot start {}", command[0]);
}

Process::~Process() {
  Signal(SIGKILL);
  // A killed child remains a zombie until it is waited for; after Wait that has already happened.
  if (!exitCode_) waitpid(id_, nullptr, 0);
  close(pipe_);
}

std::optional<std::string> Process::ReadLine() {
  // Reads until a line break lies past `lineStart_`. A last piece without one is not returned as a
  // line, but stays in Output.
  while (output_.find('\n', lineStart_) == output_.npos) {
    char piece[4096];
    const ssize_t count = read(pipe_, piece, sizeof piece);
    if (count <= 0) return std::nullopt;
    output_.append(piece, static_cast<size_t>(count));
  }
  // With "ab\ncd\n" the first call moves `lineStart_` from 0 to 3 and returns the 2 characters
  // before the break.
  const size_t start = std::exchange(lineStart_, output_.find('\n', lineStart_) + 1);
  return output_.substr(start, lineStart_ - start - 1);
}

std::optional<std::string> Process::WaitForLine(std::string_view text) {
  std::optional<std::string> line = ReadLine();
  while (line && !engine::Contains(*line, text)) line = ReadLine();
  return line;
}

void Process::Signal(int signal) const {
  // Once the child is reaped, the system may give its id to another process.
  if (!exitCode_) kill(id_, signal);
}

int Process::Wait() {
  // The status can be collected only once, so later calls return the stored code. Otherwise the
  // output is drained first, since a child blocked on a full pipe would never exit.
  if (exitCode_) return *exitCode_;
  while (ReadLine()) continue;
  int status = 0;
  waitpid(id_, &status, 0);
  // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return *exitCode_;
}

}  // namespace test
