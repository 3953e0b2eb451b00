#include "support/VideoFile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace test {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kRate = 10;

void Check(int code, const char* what) {
  if (code < 0) throw std::runtime_error(std::string("cannot write the test video: ") + what);
}

/// BT.601 limited range, as the decoder reads it back.
void Fill(AVFrame* frame, FrameColor color) {
  const double y = 16 + (65.481 * color.r + 128.553 * color.g + 24.966 * color.b) / 255;
  const double u = 128 + (-37.797 * color.r - 74.203 * color.g + 112.0 * color.b) / 255;
  const double v = 128 + (112.0 * color.r - 93.786 * color.g - 18.214 * color.b) / 255;
  for (int row = 0; row < kHeight; ++row) {
    for (int x = 0; x < kWidth; ++x) frame->data[0][row * frame->linesize[0] + x] = static_cast<uint8_t>(y + 0.5);
  }
  for (int row = 0; row < kHeight / 2; ++row) {
    for (int x = 0; x < kWidth / 2; ++x) {
      frame->data[1][row * frame->linesize[1] + x] = static_cast<uint8_t>(u + 0.5);
      frame->data[2][row * frame->linesize[2] + x] = static_cast<uint8_t>(v + 0.5);
    }
  }
}

}  // namespace

FrameColor TestVideoColor(int index) { return {40 + index * 6, 220 - index * 6, 100}; }

namespace {

void Write(const std::string& path, const char* container, int frames, double amplitude, int rate) {
  AVFormatContext* format = nullptr;
  Check(avformat_alloc_output_context2(&format, nullptr, container, path.c_str()), "container");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) throw std::runtime_error("there is no MPEG-4 encoder");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = kWidth;
  encoder->height = kHeight;
  encoder->time_base = {1, kRate};
  encoder->framerate = {kRate, 1};
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->gop_size = 5;
  encoder->max_b_frames = 0;
  encoder->bit_rate = 400000;
  encoder->qmin = encoder->qmax = 2;
  if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(encoder, codec, nullptr), "encoder");
  Check(avcodec_parameters_from_context(stream->codecpar, encoder), "parameters");
  stream->time_base = encoder->time_base;
  AVStream* sound = nullptr;
  if (rate > 0) {
    sound = avformat_new_stream(format, nullptr);
    sound->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    sound->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    sound->codecpar->sample_rate = rate;
    sound->codecpar->format = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&sound->codecpar->ch_layout, 2);
    sound->codecpar->bits_per_coded_sample = 16;
    sound->codecpar->block_align = 4;
    sound->time_base = {1, rate};
  }
  Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
  Check(avformat_write_header(format, nullptr), "header");
  AVFrame* frame = av_frame_alloc();
  frame->format = encoder->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  Check(av_frame_get_buffer(frame, 0), "frame");
  AVPacket* packet = av_packet_alloc();
  const auto drain = [&] {
    while (avcodec_receive_packet(encoder, packet) == 0) {
      packet->duration = 1;
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(format, packet), "packet");
    }
  };
  // Each picture's tenth of a second of sound goes out beside it.
  const int perFrame = rate / kRate;
  std::vector<int16_t> samples(static_cast<size_t>(perFrame) * 2);
  for (int i = 0; i < frames; ++i) {
    Check(av_frame_make_writable(frame), "frame");
    Fill(frame, TestVideoColor(i));
    frame->pts = i;
    Check(avcodec_send_frame(encoder, frame), "encode");
    drain();
    if (!sound) continue;
    for (int k = 0; k < perFrame; ++k) {
      const double t = static_cast<double>(i * perFrame + k) / rate;
      const auto value =
          static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * 3.14159265358979 * 440 * t)));
      samples[static_cast<size_t>(k) * 2] = samples[static_cast<size_t>(k) * 2 + 1] = value;
    }
    AVPacket* block = av_packet_alloc();
    Check(av_new_packet(block, static_cast<int>(samples.size() * sizeof(int16_t))), "sound");
    std::memcpy(block->data, samples.data(), samples.size() * sizeof(int16_t));
    block->pts = block->dts = static_cast<int64_t>(i) * perFrame;
    block->duration = perFrame;
    block->stream_index = sound->index;
    av_packet_rescale_ts(block, AVRational{1, rate}, sound->time_base);
    Check(av_interleaved_write_frame(format, block), "sound packet");
    av_packet_free(&block);
  }
  avcodec_send_frame(encoder, nullptr);
  drain();
  Check(av_write_trailer(format), "trailer");
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
  avio_closep(&format->pb);
  avformat_free_context(format);
}

}  // namespace

void WriteTestVideo(const std::string& path, int frames) { Write(path, "mp4", frames, 0, 0); }

void WriteTestVideoWithSound(const std::string& path, double amplitude, int rate, int frames) {
  Write(path, "matroska", frames, amplitude, rate);
}

}  // namespace test
