/*
 * Encodes a sine wave to Ogg Vorbis in memory. Samples enter the analysis state, which hands out
 * blocks; the bitrate manager turns these into packets, and the stream gathers packets into pages
 * that are appended to the result.
 */
#include "support/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace test {

std::string SineOgg(double seconds, double amplitude, int rate, int channels) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) throw std::runtime_error("no Vorbis encoder for this");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number, where players expect just a distinct one, keeps the bytes equal from
  // run to run.
  ogg_stream_init(&stream, 1);

  std::string bytes;
  ogg_page page;
  const auto put = [&] {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  ogg_packet headers[3];
  vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  // The flush after this ends the header pages, so that audio starts on a page of its own, as
  // Vorbis requires.
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  while (ogg_stream_flush(&stream, &page)) put();

  const long frames = std::lround(seconds * rate);
  // Runs once more after the last samples: 2500 frames give counts of 1024, 1024, 452 and -572,
  // and the last is passed on as 0.
  for (long at = 0;; at += 1024) {
    const long count = std::min<long>(1024, frames - at);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i) {
        // The phase comes from the position in the whole file, so the wave has no jump between
        // pieces.
        const double value = amplitude * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(at + i) / rate);
        for (int channel = 0; channel < channels; ++channel) buffer[channel][i] = static_cast<float>(value);
      }
    }
    // Zero frames written mark the end.
    vorbis_analysis_wrote(&dsp, static_cast<int>(std::max<long>(count, 0)));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) put();
      }
    }
    if (count <= 0) break;
  }
  while (ogg_stream_flush(&stream, &page)) put();
  // Cleared in reverse order of creation, since the block refers to the analysis state and that to
  // `info`.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

}  // namespace test
