// The system's beeps (MessageBeep), mixed beside the sample slots at -6 dB with 5 ms
// ramps: the simple beep (0xFFFFFFFF and anything unknown) is 800 Hz for 120 ms, the
// exclamation (0x30) two 60 ms blips of 1,100 Hz, 60 ms apart. Silent without a
// sound device.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "lib/platform.h"
#include "lib/sound.h"
#include "win/mixer.h"

namespace {

constexpr double kLevel = 0.5 * 32767;  // -6 dB of full scale
constexpr int kRampFrames = win::kMixRate * 5 / 1000;

int frames_of_ms(int ms) { return win::kMixRate * ms / 1000; }

// A tone of `ms` at `hz` written at `start`, with linear ramps at both ends.
void tone(std::vector<int16_t>& out, int start, int ms, double hz) {
  const int n = frames_of_ms(ms);
  if (out.size() < size_t(start + n)) out.resize(size_t(start + n), 0);
  for (int i = 0; i < n; ++i) {
    double ramp = std::min({1.0, double(i) / kRampFrames, double(n - 1 - i) / kRampFrames});
    double v = kLevel * ramp * std::sin(2 * std::numbers::pi * hz * i / win::kMixRate);
    out[size_t(start + i)] = int16_t(std::lrint(v));
  }
}

}  // namespace

void platform_message_beep(uint32_t type) {
  if (!snd_available()) return;
  std::vector<int16_t> frames;
  if (type == kBeepExclamation) {
    tone(frames, 0, 60, 1100);
    tone(frames, frames_of_ms(120), 60, 1100);
  } else {
    tone(frames, 0, 120, 800);
  }
  win::mixer_play_beep(std::move(frames));
}
