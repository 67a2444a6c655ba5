/*
 * Reads RIFF WAVE files and writes them again in a canonical form. WaveChunkReader walks chunk
 * headers up to an end offset and never reads past the span. wav_check uses it to find the first
 * "fmt " and the first "data" chunk, checks the format fields and clamps the frame count. It then
 * hands the samples to wav_make, which writes a fresh 44-byte header with the data after it.
 * Fields are read with get16 and get32 and written with HeaderWriter, least significant byte
 * first, so the bytes come out the same whatever the host's byte order.
 */
#include "lib/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The caller must have four readable bytes at p (two for get16).
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Writes little-endian words into a fixed header, left to right.
struct HeaderWriter {
  // The next byte to write. Each call moves it on, and the caller must leave room for every byte
  // written: 44 in wav_make.
  uint8_t* p;
  // Copies the four letters only, not the literal's terminating zero.
  void tag(const char (&t)[5]) {
    std::memcpy(p, t, 4);
    p += 4;
  }
  void u32(uint32_t x) {
    for (int i = 0; i < 4; ++i) *p++ = uint8_t(x >> (8 * i));
  }
  void u16(uint16_t x) {
    *p++ = uint8_t(x);
    *p++ = uint8_t(x >> 8);
  }
};

}  // namespace

std::vector<uint8_t> wav_make(uint32_t rate, uint16_t bits, std::span<const uint8_t> data) {
  // Bytes per mono frame: 8 bits give 1, 16 bits give 2.
  const uint16_t align = uint16_t(bits / 8);
  // The header is built whole, then the samples appended once, padded to an even size.
  std::array<uint8_t, 44> header{};
  HeaderWriter w{header.data()};
  w.tag("RIFF");
  // The RIFF size counts everything after its own eight bytes: the 36 further header bytes, the
  // data, and one pad byte when the data is odd. For example, 1001 data bytes give 36 + 1001 + 1 =
  // 1038.
  w.u32(uint32_t(36 + data.size() + (data.size() & 1)));
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(1);  // mono
  w.u32(rate);
  // Byte rate: 22050 Hz at 16 bits gives 44100.
  w.u32(rate * align);
  w.u16(align);
  w.u16(bits);
  w.tag("data");
  // The data chunk's size is the unpadded length; the pad byte is not counted here.
  w.u32(uint32_t(data.size()));
  // The vector starts zero-filled, so the pad byte after odd-length data is already 0.
  std::vector<uint8_t> out(header.size() + data.size() + (data.size() & 1), 0);
  std::copy(header.begin(), header.end(), out.begin());
  std::copy(data.begin(), data.end(), out.begin() + header.size());
  return out;
}

bool WaveChunk::is(const char (&four)[5]) const { return std::memcmp(id, four, 4) == 0; }

WaveChunkReader::WaveChunkReader(std::span<const uint8_t> file, bool stop_at_riff_end) : file_(file) {
  ok_ = file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 && std::memcmp(file.data() + 8, "WAVE", 4) == 0;
  end_ = file.size();
  // The RIFF size counts from byte 8, so the RIFF chunk ends at 8 plus that size. The min only
  // ever lowers the bound, so it never goes past the file.
  if (ok_ && stop_at_riff_end) end_ = std::min<uint64_t>(end_, 8 + uint64_t(get32(file.data() + 4)));
}

bool WaveChunkReader::next(WaveChunk& chunk) {
  // A whole 8-byte header must fit before end_.
  if (!ok_ || at_ + 8 > end_) return false;
  const uint8_t* head = file_.data() + at_;
  const uint64_t body = at_ + 8;
  chunk.id = head;
  chunk.claimed = get32(head + 4);
  // The body is cut to what lies before end_, so a chunk that claims too much never leads to a
  // read past the file.
  const uint64_t present = std::min<uint64_t>(chunk.claimed, end_ - body);
  chunk.body = file_.subspan(size_t(body), size_t(present));
  // at_ moves by the claimed size, not the present one, so after a cut chunk it lies past end_ and
  // the next call returns false. For example, a 5-byte chunk at 12 moves at_ to 12 + 8 + 5 + 1 =
  // 26.
  at_ = body + chunk.claimed + (chunk.claimed & 1);  // chunks are padded to an even length
  return true;
}

WaveFmtFields wav_fmt_fields(std::span<const uint8_t> body) {
  const uint8_t* f = body.data();
  // Takes the fields at offsets 0, 2, 4, 12 and 14 and skips the byte rate at 8. The body must
  // hold at least 16 bytes.
  return WaveFmtFields{get16(f), get16(f + 2), get32(f + 4), get16(f + 12), get16(f + 14)};
}

std::optional<std::vector<uint8_t>> wav_check(std::span<const uint8_t> file, std::string& problem,
                                              WaveFormat* format) {
  WaveChunkReader chunks(file, false);
  if (!chunks.ok()) {
    problem = "not a RIFF WAVE file";
    return std::nullopt;
  }
  bool have_fmt = false;
  WaveFmtFields fmt;
  const uint8_t* data = nullptr;
  size_t data_size = 0;
  WaveChunk chunk;
  while (chunks.next(chunk)) {
    // Only the first fmt chunk and the first data chunk count; later ones are passed over.
    if (chunk.is("fmt ") && !have_fmt) {
      if (chunk.body.size() < 16) {
        problem = "format chunk too short";
        return std::nullopt;
      }
      fmt = wav_fmt_fields(chunk.body);
      have_fmt = true;
    } else if (chunk.is("data") && !data) {
      data = chunk.body.data();
      data_size = chunk.body.size();
    }
    // The walk stops as soon as both chunks have been found.
    if (have_fmt && data) break;
  }
  const uint16_t tag = fmt.tag, channels = fmt.channels, align = fmt.block_align, bits = fmt.bits;
  const uint32_t rate = fmt.rate;
  if (!have_fmt) {
    problem = "no format chunk";
    return std::nullopt;
  }
  if (tag != 1) {
    problem = "not uncompressed PCM";
    return std::nullopt;
  }
  if (channels != 1) {
    problem = "not mono";
    return std::nullopt;
  }
  // For example, 16 bits requires a block align of 2.
  if ((bits != 8 && bits != 16) || align != bits / 8) {
    problem = "not 8 or 16 bits with a matching block align";
    return std::nullopt;
  }
  if (rate < 1 || rate > 96000) {
    problem = "sample rate outside 1 Hz to 96 kHz";
    return std::nullopt;
  }
  if (!data) {
    problem = "no data chunk";
    return std::nullopt;
  }
  // The division drops a trailing partial frame: 1001 bytes at 16 bits give 500 frames.
  uint64_t frames = data_size / align;
  // At 22050 Hz the 60-second limit allows 1323000 frames.
  const uint64_t max_frames = uint64_t(rate) * kWaveMaxSeconds;
  if (frames > max_frames) frames = max_frames;
  if (frames == 0) {
    problem = "no sound data";
    return std::nullopt;
  }
  if (format) *format = WaveFormat{rate, bits, uint32_t(frames)};
  // Only the kept frames are copied: 500 frames of 16 bits pass 1000 bytes.
  return wav_make(rate, bits, std::span<const uint8_t>(data, size_t(frames) * align));
}
