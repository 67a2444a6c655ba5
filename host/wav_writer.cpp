/*
 * Writes 16-bit stereo PCM to a WAV file. open writes a 44-byte header whose sizes are zero, and
 * write appends frames as little-endian bytes through a fixed buffer. close rewrites the header
 * with the data size counted in frames_. ok_ records the first failed write, and close reports it.
 */
#include "host/wav_writer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace host {

namespace {

void put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

constexpr size_t kHeaderBytes = 44;
constexpr uint32_t kFrameBytes = 4;

std::array<uint8_t, kHeaderBytes> header(uint32_t rate, uint32_t data_bytes) {
  std::array<uint8_t, kHeaderBytes> h{};
  auto id = [&](size_t at, const char* s) {
    for (int i = 0; i < 4; ++i) h[at + size_t(i)] = uint8_t(s[i]);
  };
  id(0, "RIFF");
  // The RIFF size counts every byte after its own 8: the 36 remaining header bytes plus the data.
  put32(&h[4], 36 + data_bytes);
  id(8, "WAVE");
  id(12, "fmt ");
  put32(&h[16], 16);
  put16(&h[20], 1);  // PCM
  put16(&h[22], 2);  // stereo
  put32(&h[24], rate);
  // The byte rate is frames per second times 4 bytes, e.g. 44100 × 4 = 176400.
  put32(&h[28], rate * kFrameBytes);
  put16(&h[32], kFrameBytes);
  put16(&h[34], 16);
  id(36, "data");
  put32(&h[40], data_bytes);
  return h;
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::open(const std::filesystem::path& file, uint32_t rate) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return nullptr;
  auto h = header(rate, 0);
  if (std::fwrite(h.data(), 1, h.size(), f) != h.size()) {
    std::fclose(f);
    return nullptr;
  }
  return std::unique_ptr<WavWriter>(new WavWriter(f, rate));
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const int16_t* frames, size_t count) {
  if (!file_ || count == 0) return;
  // Little-endian samples, whatever the machine.
  uint8_t bytes[4096];
  while (count > 0) {
    // The 4096-byte buffer takes at most 1024 frames per fwrite.
    const size_t n = std::min(count, sizeof bytes / kFrameBytes);
    for (size_t i = 0; i < 2 * n; ++i) put16(bytes + 2 * i, uint16_t(frames[i]));
    // Once ok_ is false, later chunks are still written, but the flag stays false.
    ok_ = ok_ && std::fwrite(bytes, kFrameBytes, n, file_) == n;
    frames += 2 * n;
    count -= n;
    frames_ += n;
  }
}

bool WavWriter::close() {
  if (!file_) return ok_;
  // A RIFF size field holds at most 4 GB less the header.
  const uint64_t limit = std::numeric_limits<uint32_t>::max() - 36;
  // Past the limit the size is clamped, so the header stays valid while the samples run on beyond
  // it.
  const uint32_t data_bytes = uint32_t(std::min<uint64_t>(frames_ * kFrameBytes, limit));
  auto h = header(rate_, data_bytes);
  ok_ = ok_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size();
  // fclose runs even after an earlier failure, and its own failure also makes the result false.
  ok_ = std::fclose(file_) == 0 && ok_;
  file_ = nullptr;
  return ok_;
}

}  // namespace host
