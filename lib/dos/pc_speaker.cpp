// The PC speaker on our sound output. The DOS program sounds a tone by programming
// the timer chip's speaker channel with a divisor of its input clock and switching the
// speaker on, then off again when the tone's time is up. Here the tone is a square
// wave at the pitch that divisor gives (900 Hz asks for 1193181 / 1325 = 900.5 Hz),
// made as a sample at the mixing rate and played once on the sound layer's speaker
// voice, beside the effects. speaker_tone only starts it; the mixer plays it out, so
// the game is never held up.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "lib/dos/speaker_voice.h"
#include "lib/dos/timer_chip.h"
#include "lib/edition.h"
#include "lib/sound.h"
#include "lib/speaker.h"
#include "lib/wave_file.h"

namespace {

// The wave at full scale: at the voice's full level the mixer gives about a quarter of
// full scale, loud and plain over the effects, as the speaker was.
constexpr int16_t kLevel = 32767;
constexpr uint64_t kRate = kSoundMixRate;
constexpr int kHighestHz = 20000;

// The tone sounding (kept until the next replaces it, or the sound layer stops).
std::unique_ptr<SoundSample> g_tone;

// ms of the square wave of the chip's divisor, 16-bit mono at the mixing rate: each
// frame moves the wave on by the chip's input clock over the mixing rate; the first
// half of each cycle is high, the second low.
std::vector<uint8_t> square_wave(uint64_t divisor, int ms) {
  const uint64_t frames = uint64_t(ms) * kRate / 1000;
  const uint64_t period = divisor * kRate;  // one cycle, in input-clock counts times the rate
  std::vector<uint8_t> data(size_t(frames) * 2);
  uint64_t phase = 0;
  for (uint64_t i = 0; i < frames; ++i) {
    const int16_t v = phase < period / 2 ? kLevel : int16_t(-kLevel);
    std::memcpy(&data[size_t(i) * 2], &v, 2);
    phase = (phase + dos::kPitClockHz) % period;
  }
  return data;
}

}  // namespace

void speaker_tone(int hz, int ms) {
  if (lib::windows_edition()) return;  // the Windows program sounds nothing
  if (hz <= 0 || hz > kHighestHz || ms <= 0 || !snd_available()) return;
  // The divisor the chip is programmed with; the speaker channel counts 16 bits.
  const uint64_t divisor = std::clamp<uint64_t>(dos::kPitClockHz / uint64_t(hz), 1, 65535);
  const int longest = int(kWaveMaxSeconds) * 1000;
  auto tone = snd_load_wav_data(wav_make(uint32_t(kRate), 16, square_wave(divisor, std::min(ms, longest))),
                                "PC speaker");
  if (!tone) return;
  tone->volume = 128;
  tone->panning = 128;
  tone->frequency = int(kRate);
  if (snd_play_speaker(tone.get())) g_tone = std::move(tone);
}
