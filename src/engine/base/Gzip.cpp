/*
 * Packs and unpacks gzip data in memory with zlib. Both directions take their input from
 * StreamOver and free zlib's state through a ScopeExit, which also covers the throwing paths.
 */
#include "engine/base/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <utility>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace engine {
namespace {

// Adding 16 to the window bits makes zlib use the gzip header and trailer instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

z_stream StreamOver(std::string_view bytes) {
  // zlib counts input in a 32-bit field, so a longer size would be cut by the cast below.
  if (!std::in_range<int32_t>(bytes.size())) Fail("gzip: the input is too large");
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  return stream;
}

}  // namespace

std::string GzipCompress(std::string_view bytes) {
  z_stream stream = StreamOver(bytes);
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Fail("gzip: out of memory");
  }
  const ScopeExit end([&] { deflateEnd(&stream); });
  // The bound covers the worst case for these settings, so a single deflate call with Z_FINISH can
  // complete the stream.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) Fail("gzip: compression failed");
  packed.resize(stream.total_out);
  return packed;
}

std::string GzipDecompress(std::string_view bytes, size_t limit) {
  if (bytes.empty()) return {};
  z_stream stream = StreamOver(bytes);
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) Fail("gzip: out of memory");
  const ScopeExit end([&] { inflateEnd(&stream); });
  std::string plain;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    char piece[16384];
    stream.next_out = reinterpret_cast<Bytef*>(piece);
    stream.avail_out = sizeof piece;
    status = inflate(&stream, Z_NO_FLUSH);
    // When the input runs out early, inflate can make no progress and returns an error without a
    // message, which is the cut-off case.
    if (status != Z_OK && status != Z_STREAM_END) Fail("gzip: {}", stream.msg ? stream.msg : "the stream is cut off");
    plain.append(piece, sizeof piece - stream.avail_out);
    // Tested after each piece, so the text outgrows the limit by at most 16384 bytes before this
    // throws.
    if (plain.size() > limit) Fail("gzip: the stream holds more than {} bytes", limit);
  }
  return plain;
}

}  // namespace engine
