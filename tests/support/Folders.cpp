/*
 * Gives tests the folders fixed at build time, and temporary ones whose files are named relative
 * to the folder.
 */
#include "support/Folders.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Error.h"
#include "engine/base/File.h"

namespace test {

std::string SourceFolder() { return VESK_SOURCE_FOLDER; }
std::string BuildFolder() { return VESK_BUILD_FOLDER; }

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "vesk-XXXXXX") {
  // mkdtemp replaces the X's in place, so `path_` holds the real name from here on.
  if (!mkdtemp(path_.data())) engine::Fail("cannot create {}", path_);
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code, remove_all reports a failure without throwing, which in a destructor would
  // end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = *this / name;
  engine::CreateFolder(engine::ParentFolder(path));
  engine::FileStream(path, engine::FileMode::Create, engine::FileAccess::Write).Write(bytes);
  return path;
}

std::string TemporaryFolder::Read(std::string_view name) const { return engine::ReadFile(*this / name); }

}  // namespace test
