/*
 * Codes raw LZMA data with liblzma in fixed-size pieces, from a Stream to a callback. Both
 * directions turn the two stored settings into coder options and then share one loop, started by a
 * different liblzma function. The raw data carries neither settings nor length, so a decoder has
 * to be given both.
 */
#include "engine/base/Lzma.h"

#include <lzma.h>

#include <algorithm>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace engine {
namespace {

// Packs three counts into one byte: liblzma's defaults of 2, 0 and 3 give (2 * 5 + 0) * 9 + 3 =
// 93.
constexpr uint8_t kDefaultBitCounts = (LZMA_PB_DEFAULT * 5 + LZMA_LP_DEFAULT) * 9 + LZMA_LC_DEFAULT;
constexpr uint32_t kLargestDictionary = 256u << 20;

lzma_options_lzma OptionsFor(uint8_t bitCounts, uint32_t dictionarySize, int64_t plainSize) {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  // Undoes the packing: 93 gives lc 3, lp 0 and pb 2. Counts that liblzma does not take are
  // refused when the coder starts.
  options.lc = bitCounts % 9;
  options.lp = bitCounts / 9 % 5;
  options.pb = bitCounts / 45;
  // No match reaches further back than the data is long.
  options.dict_size = std::max(LZMA_DICT_SIZE_MIN, static_cast<uint32_t>(std::min<int64_t>(dictionarySize, plainSize)));
  // Tested after the reduction, so a setting of 1 GiB still passes for 1 MiB of data.
  if (options.dict_size > kLargestDictionary) Fail("LZMA: a dictionary of {} bytes is too large", options.dict_size);
  lzma_set_ext_size(options, plainSize);
  return options;
}

void Code(lzma_ret (*start)(lzma_stream*, const lzma_filter*), lzma_options_lzma options, Stream& input,
          const Action<std::string_view>& sink) {
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream stream{};
  const ScopeExit end([&] { lzma_end(&stream); });
  if (start(&stream, filters) != LZMA_OK) Fail("LZMA: the coder's properties are not supported");

  char in[16384];
  char out[65536];
  lzma_action action = LZMA_RUN;
  for (lzma_ret status = LZMA_OK; status != LZMA_STREAM_END;) {
    // Once the input has run dry the action stays LZMA_FINISH; liblzma allows no return to
    // LZMA_RUN.
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      stream.next_in = reinterpret_cast<uint8_t*>(in);
      stream.avail_in = input.ReadInto(in, sizeof in);
      if (stream.avail_in == 0) action = LZMA_FINISH;
    }
    stream.next_out = reinterpret_cast<uint8_t*>(out);
    stream.avail_out = sizeof out;
    status = lzma_code(&stream, action);
    // The output buffer is empty again on each pass, so a stall means that input is missing.
    if (status == LZMA_BUF_ERROR) Fail("LZMA: the stream is cut off");
    if (status != LZMA_OK && status != LZMA_STREAM_END) Fail("LZMA: the stream is damaged");
    sink({out, sizeof out - stream.avail_out});
  }
  // The last piece read may reach past the stream: with 100 bytes unused, the position goes back
  // by 100.
  input.Seek(input.Position() - static_cast<int64_t>(stream.avail_in));
}

}  // namespace

Lzma::Lzma() : bitCounts_(kDefaultBitCounts), dictionarySize_(LZMA_DICT_SIZE_DEFAULT) {}

Lzma::Lzma(std::string_view properties) {
  ByteReader reader(properties);
  bitCounts_ = reader.Read<uint8_t>();
  dictionarySize_ = reader.Read<uint32_t>();
}

std::string Lzma::Properties() const {
  ByteWriter writer;
  writer.Write(bitCounts_);
  writer.Write(dictionarySize_);
  return writer.bytes;
}

void Lzma::Encode(Stream& input, const Action<std::string_view>& sink) const {
  Code(lzma_raw_encoder, OptionsFor(bitCounts_, dictionarySize_, input.Length() - input.Position()), input, sink);
}

void Lzma::Decode(Stream& input, int64_t size, const Action<std::string_view>& sink) const {
  // Has to come before OptionsFor, where -1 cast to 32 unsigned bits would ask for a dictionary of
  // 4294967295 bytes.
  if (size < 0) Fail("LZMA: the size {} is negative", size);
  const lzma_options_lzma options = OptionsFor(bitCounts_, dictionarySize_, size);
  if (size > kLargestOutput) Fail("LZMA: a stream of {} bytes is too large; at most {}", size, kLargestOutput);
  Code(lzma_raw_decoder, options, input, sink);
}

}  // namespace engine
