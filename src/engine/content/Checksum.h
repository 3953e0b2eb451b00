#pragma once

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace engine {

/// Internal to the content layer.
inline uint32_t Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace engine
