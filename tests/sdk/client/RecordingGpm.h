#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/base/Text.h"

namespace test {

/// The recording stand-in for the performance monitor's library (RecordingGpm.c), as a suite whose Suite.cmake
/// defines RECORDING_GPM loads it: the calls it heard, one a line.
class RecordingGpm {
 public:
  RecordingGpm() : library_(dlopen(RECORDING_GPM, RTLD_NOW)) {}
  ~RecordingGpm() {
    if (library_) dlclose(library_);
  }
  RecordingGpm(const RecordingGpm&) = delete;
  RecordingGpm& operator=(const RecordingGpm&) = delete;

  bool IsLoaded() const { return library_ != nullptr; }
  std::vector<std::string> Calls() const {
    return engine::SplitLines(reinterpret_cast<const char* (*)()>(dlsym(library_, "RecordedCalls"))());
  }
  void Forget() const { reinterpret_cast<void (*)()>(dlsym(library_, "ForgetCalls"))(); }

 private:
  void* library_;
};

}  // namespace test
