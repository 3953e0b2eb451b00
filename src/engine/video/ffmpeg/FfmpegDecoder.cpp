// The video module: FFmpeg behind the small table of DecoderModule.h. Only this library links FFmpeg.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/video/DecoderModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <vector>

namespace {

void Say(char* error, int size, const std::string& text) {
  // A missing or empty buffer is skipped, and a long text is cut to fit and still terminated. An
  // empty text clears the buffer, which OpenAudio relies on.
  if (error && size > 0) std::snprintf(error, static_cast<size_t>(size), "%s", text.c_str());
}

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

/// What a decoder of either kind holds of its file and its stream.
struct StreamDecoder {
  StreamDecoder() = default;
  // The struct owns raw FFmpeg objects, so a copy would free them twice.
  StreamDecoder(const StreamDecoder&) = delete;
  // These calls accept members that are still null, so a decoder whose Open stopped halfway can be
  // destroyed like any other. The destructor is not virtual: handles have to be deleted as the
  // derived type they were made as, as Close and CloseAudio do.
  ~StreamDecoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  /// Opens `path` and a decoder of its best stream of `kind`: empty, or why not. `found` is false, with nothing to
  /// say, when the file has no such stream.
  std::string Open(const char* path, AVMediaType kind, bool& found) {
    found = false;
    if (int code = avformat_open_input(&format, path, nullptr, nullptr); code < 0)
      return "cannot open: " + Describe(code);
    if (int code = avformat_find_stream_info(format, nullptr); code < 0) {
      return "cannot read the streams: " + Describe(code);
    }
    const AVCodec* chosen = nullptr;
    stream = av_find_best_stream(format, kind, -1, -1, &chosen, 0);
    // `chosen` is the codec found for the stream. A stream that FFmpeg has no decoder for ends up
    // here too, and is treated as if the file did not have it.
    if (stream < 0 || !chosen) return "";
    found = true;
    codec = avcodec_alloc_context3(chosen);
    // The stream's parameters, such as size and codec setup data, have to be in the context before
    // avcodec_open2.
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) {
      return "cannot set the decoder up";
    }
    // Keeps decoding on the calling thread.
    codec->thread_count = 1;
    if (int code = avcodec_open2(codec, chosen, nullptr); code < 0) return "cannot decode: " + Describe(code);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    // Seconds per timestamp tick: with a time base of 1/90000, stamp 180000 is 2 seconds.
    timeBase = av_q2d(format->streams[stream]->time_base);
    return "";
  }

  /// Goes back to the key frame at or before `seconds`, and decodes anew from there: false when the file refuses.
  bool SeekBefore(double seconds) {
    // The reverse conversion: 2.5 seconds at 1/1000 is stamp 2500. Negative times go to the start.
    const auto stamp = static_cast<int64_t>(std::max(seconds, 0.0) / timeBase);
    if (av_seek_frame(format, stream, stamp, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops frames buffered from the old place. It also takes a drained codec out of its end
    // state, so that it accepts packets again after a seek from the end; `draining` has to be
    // cleared along with it.
    avcodec_flush_buffers(codec);
    draining = false;
    return true;
  }

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;
  // Decoded output before this time is thrown away after a seek; -1 means nothing is to be
  // skipped.
  double skipUntil = -1;
  // Set once the file has run out and the codec has been told so.
  bool draining = false;
};

struct Decoder : StreamDecoder {
  ~Decoder() { sws_freeContext(scaler); }

  SwsContext* scaler = nullptr;
  VideoStreamInfo info{};
};

/// After a decoder has asked for more: sends it the next packet of its stream, or starts the draining at the end of
/// the file. 1 to receive again, 0 at the end, -1 on a failure, which `what` begins to describe.
int Feed(StreamDecoder& decoder, int received, const char* what, char* error, int errorSize) {
  // The codec has handed out everything it held, which is the real end.
  if (received == AVERROR_EOF) return 0;
  if (received != AVERROR(EAGAIN)) return Say(error, errorSize, what + Describe(received)), -1;
  if (decoder.draining) return 0;
  const int read = av_read_frame(decoder.format, decoder.packet);
  if (read == AVERROR_EOF) {
    decoder.draining = true;
    // A null packet tells the codec that no more input comes. It may still hold frames, so the
    // caller is told to receive again and not that the video is over.
    avcodec_send_packet(decoder.codec, nullptr);
    return 1;
  }
  if (read < 0) return Say(error, errorSize, "cannot read: " + Describe(read)), -1;
  // Packets of other streams in the file are read and dropped. The caller then receives again, is
  // asked for more, and comes back here for the next packet.
  const bool ours = decoder.packet->stream_index == decoder.stream;
  const int sent = ours ? avcodec_send_packet(decoder.codec, decoder.packet) : 0;
  // av_read_frame hands over a reference each time, so the packet is released on every path,
  // before the result of sending is looked at.
  av_packet_unref(decoder.packet);
  if (sent < 0 && sent != AVERROR(EAGAIN)) return Say(error, errorSize, what + Describe(sent)), -1;
  return 1;
}

void* Open(const char* path, char* error, int errorSize) {
  // The unique_ptr frees everything on the early returns. Only release() at the end passes
  // ownership to the caller, who gives it back through Close.
  auto decoder = std::make_unique<Decoder>();
  bool found = false;
  if (const std::string why = decoder->Open(path, AVMEDIA_TYPE_VIDEO, found); !why.empty() || !found) {
    return Say(error, errorSize, found ? why : "there is no video stream"), nullptr;
  }
  AVStream* stream = decoder->format->streams[decoder->stream];
  // With both sides at most 8192, an RGBA picture takes at most 268435456 bytes, so sizes and
  // strides computed from these fit an int.
  if (decoder->codec->width <= 0 || decoder->codec->height <= 0 || decoder->codec->width > 8192 ||
      decoder->codec->height > 8192) {
    return Say(error, errorSize, "the picture size is not usable"), nullptr;
  }
  const AVRational rate = av_guess_frame_rate(decoder->format, stream, nullptr);
  VideoStreamInfo& info = decoder->info;
  info.width = decoder->codec->width;
  info.height = decoder->codec->height;
  // The fallback keeps the rate above zero, which Next needs because it divides by it.
  info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30;
  // The stream's own duration counts in its ticks, the container's in units of AV_TIME_BASE; 0
  // stands for unknown.
  info.duration = stream->duration != AV_NOPTS_VALUE ? stream->duration * decoder->timeBase
                  : decoder->format->duration > 0    ? decoder->format->duration / static_cast<double>(AV_TIME_BASE)
                                                     : 0;
  // Without a stored count it is estimated and rounded: 10.01 seconds at 29.97 is 299.9997, which
  // becomes 300 and not 299.
  info.frameCount =
      stream->nb_frames > 0 ? stream->nb_frames : static_cast<int64_t>(info.duration * info.frameRate + 0.5);
  info.canSeek = (decoder->format->pb && (decoder->format->pb->seekable & AVIO_SEEKABLE_NORMAL)) ? 1 : 0;
  return decoder.release();
}

void Info(void* handle, VideoStreamInfo* info) { *info = static_cast<Decoder*>(handle)->info; }

/// Turns the decoded frame into RGBA rows, the bottom one first.
bool Convert(Decoder& decoder, uint8_t* rgba) {
  const int width = decoder.info.width;
  const int height = decoder.info.height;
  AVFrame* frame = decoder.frame;
  // The scaler is reused while its parameters stay the same and rebuilt when the stream changes
  // size or format midway. The output keeps the size reported by Info, so the caller's buffer of
  // width * height * 4 bytes still fits.
  decoder.scaler =
      sws_getCachedContext(decoder.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                           width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!decoder.scaler) return false;
  // Writing starts at the last row and the negative stride walks backwards, which flips the
  // picture. For 4x3 the rows go to bytes 32, 16 and 0.
  uint8_t* planes[4] = {rgba + static_cast<ptrdiff_t>(height - 1) * width * 4, nullptr, nullptr, nullptr};
  int strides[4] = {-width * 4, 0, 0, 0};
  return sws_scale(decoder.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) == height;
}

// Gives 1 with a picture and its time, 0 at the end, or -1 with a text in `error`. It alternates
// between receiving and Feed until one of these is reached.
int Next(void* handle, uint8_t* rgba, double* seconds, char* error, int errorSize) {
  Decoder& decoder = *static_cast<Decoder*>(handle);
  const double halfFrame = 0.5 / decoder.info.frameRate;
  for (;;) {
    const int received = avcodec_receive_frame(decoder.codec, decoder.frame);
    if (received == 0) {
      const int64_t stamp = decoder.frame->best_effort_timestamp;
      const double at = stamp == AV_NOPTS_VALUE ? 0 : stamp * decoder.timeBase;
      // After a seek, decoding restarts at an earlier key frame and the frames on the way are
      // dropped here. At 25 frames a second, a seek to 2.0 drops 1.96, since 1.98 is still before
      // it, and stops at 2.0; a seek to 1.97 keeps 1.96.
      if (at + halfFrame < decoder.skipUntil) {
        av_frame_unref(decoder.frame);
        continue;
      }
      decoder.skipUntil = -1;
      *seconds = at;
      const bool converted = Convert(decoder, rgba);
      // Released only after Convert has read the pixels, and before either return.
      av_frame_unref(decoder.frame);
      if (!converted) return Say(error, errorSize, "cannot convert the picture"), -1;
      return 1;
    }
    if (const int fed = Feed(decoder, received, "cannot decode: ", error, errorSize); fed != 1) return fed;
  }
}

int Seek(void* handle, double seconds) {
  Decoder& decoder = *static_cast<Decoder*>(handle);
  if (!decoder.SeekBefore(seconds)) return -1;
  // Set only when the file accepted the seek, so a refused one does not make Next skip frames.
  decoder.skipUntil = seconds;
  return 0;
}

void Close(void* handle) { delete static_cast<Decoder*>(handle); }

struct AudioDecoder : StreamDecoder {
  ~AudioDecoder() { swr_free(&resampler); }

  SwrContext* resampler = nullptr;
  int rate = 0;
  /// Converted samples not yet handed out, and the time of the first.
  std::vector<int16_t> pending;
  // Counts single samples, two to each stereo frame, so it moves in steps of two.
  size_t pendingAt = 0;
  double pendingSeconds = 0;
};

void* OpenAudio(const char* path, int rate, char* error, int errorSize) {
  // A null result with an empty text means the file has no sound track; a null result with a text
  // is a failure. Clearing the buffer first keeps an old text from confusing the two.
  Say(error, errorSize, "");
  if (rate < 8000 || rate > 384000) return Say(error, errorSize, "the sound rate is not usable"), nullptr;
  auto decoder = std::make_unique<AudioDecoder>();
  decoder->rate = rate;
  bool found = false;
  if (const std::string why = decoder->Open(path, AVMEDIA_TYPE_AUDIO, found); !why.empty()) {
    return Say(error, errorSize, why), nullptr;
  }
  if (!found) return Say(error, errorSize, ""), nullptr;  // no sound track: not a failure
  if (decoder->codec->ch_layout.nb_channels <= 0 || decoder->codec->sample_rate <= 0) {
    return Say(error, errorSize, "the sound has no channels"), nullptr;
  }
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  // Whatever layout, format and rate the track has, it comes out as interleaved 16-bit stereo at
  // the rate asked for.
  if (swr_alloc_set_opts2(&decoder->resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &decoder->codec->ch_layout,
                          decoder->codec->sample_fmt, decoder->codec->sample_rate, 0, nullptr) < 0 ||
      swr_init(decoder->resampler) < 0) {
    return Say(error, errorSize, "cannot convert the sound"), nullptr;
  }
  return decoder.release();
}

/// Decodes and converts the next frame of sound into `pending`: 1, or 0 at the end, or -1 on a failure.
int RefillAudio(AudioDecoder& decoder, char* error, int errorSize) {
  for (;;) {
    const int received = avcodec_receive_frame(decoder.codec, decoder.frame);
    if (received == 0) {
      const int64_t stamp = decoder.frame->best_effort_timestamp;
      const double at = stamp == AV_NOPTS_VALUE ? decoder.pendingSeconds : stamp * decoder.timeBase;
      // An upper bound that includes samples the resampler still holds. `pending` is sized for it,
      // then cut to what was really made.
      const int most = swr_get_out_samples(decoder.resampler, decoder.frame->nb_samples);
      decoder.pending.assign(static_cast<size_t>(std::max(most, 0)) * 2, 0);
      uint8_t* out = reinterpret_cast<uint8_t*>(decoder.pending.data());
      const int made = swr_convert(decoder.resampler, &out, most, const_cast<const uint8_t**>(decoder.frame->data),
                                   decoder.frame->nb_samples);
      av_frame_unref(decoder.frame);
      if (made < 0) return Say(error, errorSize, "cannot convert the sound"), -1;
      decoder.pending.resize(static_cast<size_t>(made) * 2);
      decoder.pendingAt = 0;
      decoder.pendingSeconds = at;
      // After a seek, the samples before the time sought are left out.
      if (decoder.skipUntil >= 0) {
        // Stereo frames before the time sought. With skipUntil 2.0, a block at 1.9921875 and 48000
        // Hz it is 375, so pendingAt becomes 750 and pendingSeconds 2.0. A block of 375 or fewer
        // is passed over, and skipUntil stays set for the next one.
        const double skip = (decoder.skipUntil - at) * decoder.rate;
        if (skip >= made) continue;
        if (skip > 0) {
          decoder.pendingAt = static_cast<size_t>(skip) * 2;
          decoder.pendingSeconds = at + static_cast<double>(static_cast<size_t>(skip)) / decoder.rate;
        }
        decoder.skipUntil = -1;
      }
      // The resampler may keep its input and give nothing yet; decoding then goes on, so 1 always
      // comes with samples to hand out.
      if (decoder.pendingAt < decoder.pending.size()) return 1;
      continue;
    }
    if (const int fed = Feed(decoder, received, "cannot decode the sound: ", error, errorSize); fed != 1) return fed;
  }
}

int NextAudio(void* handle, int16_t* samples, int frames, double* seconds, char* error, int errorSize) {
  AudioDecoder& decoder = *static_cast<AudioDecoder*>(handle);
  if (frames <= 0) return 0;
  // Refilled only when empty, so a returned block stays within one decoded frame and its start
  // time fits all of it. With 1024 frames pending and 600 asked for, the calls give 600 and then
  // 424, the second 0.0125 seconds later at 48000 Hz.
  if (decoder.pendingAt >= decoder.pending.size()) {
    const int got = RefillAudio(decoder, error, errorSize);
    if (got <= 0) return got;
  }
  const size_t count = std::min(static_cast<size_t>(frames), (decoder.pending.size() - decoder.pendingAt) / 2);
  std::copy_n(decoder.pending.data() + decoder.pendingAt, count * 2, samples);
  *seconds = decoder.pendingSeconds;
  decoder.pendingAt += count * 2;
  decoder.pendingSeconds += static_cast<double>(count) / decoder.rate;
  return static_cast<int>(count);
}

int SeekAudio(void* handle, double seconds) {
  AudioDecoder& decoder = *static_cast<AudioDecoder*>(handle);
  if (!decoder.SeekBefore(seconds)) return -1;
  swr_init(decoder.resampler);  // forgets what it held of the old place
  // Emptying `pending` makes the next NextAudio decode from the new place.
  decoder.pending.clear();
  decoder.pendingAt = 0;
  // Clamped to 0 because a negative value would mean that nothing is to be skipped.
  decoder.skipUntil = std::max(seconds, 0.0);
  return 0;
}

void CloseAudio(void* handle) { delete static_cast<AudioDecoder*>(handle); }

// The entries are matched to the table's fields by position, so their order has to follow the
// struct's declaration.
constexpr VideoDecoderApi kApi{
    kVideoDecoderApiVersion, &Open, &Info, &Next, &Seek, &Close, &OpenAudio, &NextAudio, &SeekAudio, &CloseAudio};

}  // namespace

// C linkage and default visibility keep the symbol's plain name and export it, so it can be looked
// up by name. The table is a constant of this library, and the pointer holds only while the
// library stays loaded.
extern "C" __attribute__((visibility("default"))) const VideoDecoderApi* VeskVideoDecoder() {
  // Silences FFmpeg's own log for the whole process; failures are reported through the error
  // buffers instead.
  av_log_set_level(AV_LOG_QUIET);
  return &kApi;
}
