#pragma once

#include <string>
#include <vector>

namespace pz::framework {

// The framework's own package of LZMA records, whose files end in ".7z"; docs/updates.md has its layout.

/// What a file's name ends in while it is being extracted.
inline constexpr const char* kExtractionSuffix = ".temp";

/// Packs the files of `folder` that `names` lists, under those names.
void WriteRecordContainer(const std::string& path, const std::string& folder, const std::vector<std::string>& names);

/// Replaces the files of `folder` that the container holds, all of them as one step (see StagedUpdate). Throws at the
/// first record that is damaged or whose name leads out of the folder, which is then left as it was.
void ExtractRecordContainer(const std::string& path, const std::string& folder);

}  // namespace pz::framework
