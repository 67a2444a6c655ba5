// The wave checker that stands between game files and MikMod's loader.
#include <gtest/gtest.h>

#include <cstring>

#include "lib/wave_file.h"

namespace {

// Builds mono sample data of `frames` samples at `bits` per sample, filled with the nonzero byte
// 0x11; for example tone(500, 16) gives 1000 bytes and tone(1000, 8) gives 1000 bytes.
std::vector<uint8_t> tone(uint32_t frames, uint16_t bits = 16) { return std::vector<uint8_t>(frames * (bits / 8), 0x11); }

// Patches a header field in place through memcpy, so the value lands in the host's byte order; the
// offsets used below are those of wav_make's 44-byte header.
void set16(std::vector<uint8_t>& w, size_t at, uint16_t v) { std::memcpy(&w[at], &v, 2); }
void set32(std::vector<uint8_t>& w, size_t at, uint32_t v) { std::memcpy(&w[at], &v, 4); }

TEST(WaveCheck, CleanFilesPassUnchanged) {
  for (uint16_t bits : {8, 16}) {
    auto w = wav_make(11025, bits, tone(500, bits));
    std::string problem;
    WaveFormat f;
    // The format out-parameter is optional: later calls pass only the bytes and the problem
    // string.
    auto out = wav_check(w, problem, &f);
    ASSERT_TRUE(out) << problem;
    EXPECT_EQ(*out, w);
    EXPECT_EQ(f.frames, 500u);
    EXPECT_EQ(f.bits, bits);
  }
}

// The LIST chunk declares 3 bytes, an odd size, so one pad byte (the trailing 0) follows it before
// the next chunk. It goes in at offset 36, where wav_make's data chunk begins, and the RIFF size
// is then fixed so that the extra chunk is the only change. The result must equal a file built
// without it.
TEST(WaveCheck, ExtraChunksAreDroppedAndOddChunksPadded) {
  auto w = wav_make(22050, 16, tone(10));
  // Insert an odd-sized LIST chunk between the format and the data.
  std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  w.insert(w.begin() + 36, list.begin(), list.end());
  set32(w, 4, uint32_t(w.size() - 8));
  std::string problem;
  auto out = wav_check(w, problem);
  ASSERT_TRUE(out) << problem;
  EXPECT_EQ(*out, wav_make(22050, 16, tone(10)));
}

TEST(WaveCheck, DataIsClampedToWhatIsPresentAndToSixtySeconds) {
  auto w = wav_make(8000, 16, tone(100));
  // Claims far more data than the 200 bytes present; the frame count falls back to the 100 frames
  // actually there.
  set32(w, 40, 0xFFFFFFF0u);  // a data length far past the end
  std::string problem;
  WaveFormat f;
  ASSERT_TRUE(wav_check(w, problem, &f));
  EXPECT_EQ(f.frames, 100u);

  // 1000 frames at 10 Hz is 100 seconds; the cap of 60 seconds times 10 Hz leaves 600 frames.
  w = wav_make(10, 8, tone(1000, 8));  // 100 s at 10 Hz
  ASSERT_TRUE(wav_check(w, problem, &f));
  EXPECT_EQ(f.frames, 600u);

  w = wav_make(8000, 16, tone(100));
  // 199 data bytes hold 99 whole 16-bit frames; the odd byte is not counted.
  w.pop_back();  // half a frame at the end
  ASSERT_TRUE(wav_check(w, problem, &f));
  EXPECT_EQ(f.frames, 99u);
}

// Each case patches one field (1, 2 or 4 bytes wide) of an otherwise valid 11025 Hz 16-bit file of
// 50 frames, so that field alone decides the refusal. Channels of 2 are refused, so only mono
// passes, and a block align of 1 does not match 16 bits.
TEST(WaveCheck, EverythingElseIsRefused) {
  struct Case {
    const char* what;
    size_t at;
    int width;
    uint32_t value;
  };
  const Case cases[] = {
      {"not RIFF", 0, 1, 'X'},          {"not WAVE", 8, 1, 'X'},
      {"compressed", 20, 2, 2},          {"no channels", 22, 2, 0},
      {"stereo", 22, 2, 2},              {"24 bits", 34, 2, 24},
      {"align mismatch", 32, 2, 1},      {"rate 0", 24, 4, 0},
      {"rate 96001", 24, 4, 96001},      {"no data", 36, 1, 'x'},
      {"fmt too short", 16, 4, 8},       {"empty data", 40, 4, 0},
  };
  for (const Case& c : cases) {
    auto w = wav_make(11025, 16, tone(50));
    if (c.width == 1) w[c.at] = uint8_t(c.value);
    if (c.width == 2) set16(w, c.at, uint16_t(c.value));
    if (c.width == 4) set32(w, c.at, c.value);
    std::string problem;
    EXPECT_FALSE(wav_check(w, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
  std::string problem;
  auto w = wav_make(11025, 16, tone(50));
  // Every cut up to and including the bare 44-byte header is refused; 46 bytes, one 16-bit frame,
  // is the shortest file that passes.
  for (size_t n : {0, 4, 11, 12, 20, 36, 43, 44}) {
    std::vector<uint8_t> cut(w.begin(), w.begin() + long(n));
    EXPECT_FALSE(wav_check(cut, problem)) << n;
  }
  EXPECT_TRUE(wav_check(std::vector<uint8_t>(w.begin(), w.begin() + 46), problem));
}

// Rates 1 and 96000 are the edges that pass, against 0 and 96001 refused above.
TEST(WaveCheck, BoundaryRatesPass) {
  std::string problem;
  EXPECT_TRUE(wav_check(wav_make(1, 8, tone(1, 8)), problem));
  EXPECT_TRUE(wav_check(wav_make(96000, 16, tone(1)), problem));
}

}  // namespace
