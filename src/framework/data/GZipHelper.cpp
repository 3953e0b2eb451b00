/*
 * Runs the engine's gzip calls behind one guard: whatever they throw as a std::exception is logged
 * as information and turned into nullopt, so a caller tests the result instead of catching.
 */
#include "framework/data/GZipHelper.h"

#include "engine/base/Gzip.h"
#include "engine/base/Log.h"

namespace pz::framework {
namespace {

template <class Convert>
std::optional<std::string> OrNone(Convert convert) {
  try {
    return convert();
  } catch (const std::exception& error) {
    engine::Log::Info(error.what());
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> GZipHelper::GzipCompress(std::string_view bytes) {
  return OrNone([&] { return engine::GzipCompress(bytes); });
}

std::optional<std::string> GZipHelper::GzipDecompress(std::string_view bytes) {
  return OrNone([&] { return engine::GzipDecompress(bytes); });
}

}  // namespace pz::framework
