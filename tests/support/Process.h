#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test {

/// The client of this build over the two folders, with no window or sound, every frame lasting 0.05 s; then `more`.
std::vector<std::string> ClientCommand(const std::string& data, const std::string& persistent,
                                       const std::vector<std::string>& more = {});

/// A child process whose standard output and error are read together. It is killed with this object.
class Process {
 public:
  /// The program is looked up in PATH unless it has a "/".
  explicit Process(const std::vector<std::string>& command);
  Process(const Process&) = delete;
  ~Process();

  /// Blocks for the next line; none at the end of the output.
  std::optional<std::string> ReadLine();
  /// Reads up to the first line that contains `text`.
  std::optional<std::string> WaitForLine(std::string_view text);
  void Signal(int signal) const;
  /// Reads the rest and gives the exit code, or 128 plus the signal.
  int Wait();

  int Id() const { return id_; }
  /// All that has been read.
  const std::string& Output() const { return output_; }

 private:
  int id_ = 0;
  int pipe_ = -1;
  std::optional<int> exitCode_;
  std::string output_;
  size_t lineStart_ = 0;
};

}  // namespace test
