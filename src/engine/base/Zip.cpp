/*
 * Reads zip archives through libzip and holds them to limits on entry count, entry size and total
 * size. The constructor opens the file, hands it to the library and checks the count; ReadEntry
 * then inflates one entry at a time and passes it on in pieces. Sizes are checked against the
 * bytes that really come out, since the size stated in the archive may be absent or wrong.
 */
#include "engine/base/Zip.h"

#include <zip.h>

#include <cstdio>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/ScopeExit.h"

namespace engine {

struct ZipReader::State {
  // Also runs when the ZipReader constructor throws, because the state is a finished member by
  // then. Discarding the archive closes `file` with it.
  ~State() {
    if (archive) zip_discard(archive);
  }

  [[noreturn]] void FailWith(std::string_view reason) const { Fail("cannot read the zip {}: {}", path, reason); }

  std::string path;
  ZipLimits limits;
  /// The bytes that every read so far handed over.
  int64_t total = 0;
  zip_t* archive = nullptr;
  /// Belongs to the archive; kept for its position.
  FILE* file = nullptr;
};

ZipReader::ZipReader(const std::string& path, const std::string& password, ZipLimits limits)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->limits = limits;
  // The library would take an empty file for an archive without entries.
  if (FileSize(path) == 0) state_->FailWith("the file is empty");
  state_->file = fopen(path.c_str(), "rbe");
  if (!state_->file) state_->FailWith("the file does not open");

  zip_error_t error;
  zip_error_init(&error);
  const ScopeExit release([&] { zip_error_fini(&error); });
  // From offset 0 to the end of the file. Once this succeeds, the source owns the file.
  zip_source_t* source = zip_source_filep_create(state_->file, 0, -1, &error);
  if (source) state_->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!state_->archive) {
    // A failed open leaves the source with the caller, and freeing it closes the file. Without a
    // source the file has to be closed directly.
    source ? zip_source_free(source) : void(fclose(state_->file));
    state_->FailWith(zip_error_strerror(&error));
  }
  if (!password.empty()) zip_set_default_password(state_->archive, password.c_str());
  if (EntryCount() > limits.entries)
    state_->FailWith(fmt::format("it holds {} entries, more than {}", EntryCount(), limits.entries));
}

ZipReader::~ZipReader() = default;

int64_t ZipReader::EntryCount() const { return zip_get_num_entries(state_->archive, 0); }

std::string ZipReader::EntryName(int64_t index) const {
  const char* name = zip_get_name(state_->archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
  if (!name) state_->FailWith(zip_strerror(state_->archive));
  return name;
}

void ZipReader::ReadEntry(int64_t index, const Action<std::string_view>& sink) {
  State& state = *state_;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(state.archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
    state.FailWith(zip_strerror(state.archive));
  // An entry whose size is unknown is bounded by the limit alone.
  const bool known = (stat.valid & ZIP_STAT_SIZE) != 0;
  if (known && stat.size > static_cast<zip_uint64_t>(state.limits.entrySize))
    state.FailWith(fmt::format("entry {} holds {} bytes, more than {}", index, stat.size, state.limits.entrySize));
  // A stated size has passed the limit above, so the cast cannot overflow.
  const int64_t largest = known ? static_cast<int64_t>(stat.size) : state.limits.entrySize;
  zip_file_t* entry = zip_fopen_index(state.archive, static_cast<zip_uint64_t>(index), 0);
  if (!entry) state.FailWith(zip_strerror(state.archive));
  // Closes the entry also when a check below or the sink throws.
  const ScopeExit close([&] { zip_fclose(entry); });
  char piece[65536];
  int64_t read = 0;
  // Zero ends the entry; a negative count is an error and enters the body.
  while (const zip_int64_t count = zip_fread(entry, piece, sizeof piece)) {
    if (count < 0) state.FailWith(zip_file_strerror(entry));
    read += count;
    // Never reset, so reading the same entry twice counts twice.
    state.total += count;
    // Checked before the sink is called: if an entry states 100000 bytes, a first piece of 65536
    // goes out, and a second of that size fails unseen by the sink.
    if (read > largest) state.FailWith(fmt::format("entry {} holds more than {} bytes", index, largest));
    if (state.total > state.limits.totalSize)
      state.FailWith(fmt::format("its entries hold more than {} bytes", state.limits.totalSize));
    sink({piece, static_cast<size_t>(count)});
  }
}

int64_t ZipReader::BytesConsumed() const { return ftello(state_->file); }

}  // namespace engine
