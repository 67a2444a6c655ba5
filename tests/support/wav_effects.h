// Finding the game's sound effects in a run's --sound-wav file. The effects are 16-bit
// mono 11025 Hz waves that the mixer plays at 44.1 kHz stereo, each source sample held
// for four frames; so every fourth frame of the mix (left plus right) is the effects'
// samples at 11025 Hz, each scaled by its volume and panning. An effect is found where
// the start of its wave matches the mix (normalised correlation), and is then taken out
// of the mix so that a later effect playing over it is found too.
//
// What the mixer does besides: it fades a voice's first few samples against clicks
// (crossed with what that voice played last, when it was stopped just before), so the
// match starts after them and they are not judged by quiet(); and a voice stopped early
// (a looped whirr cut off) is taken out only as far as it played. The headless mixer
// starts every sound asked for within one of its buffers (about 0.19 s) at the same
// sample, so two plays of one wave that close together are one louder wave here: runs
// that count them space them further apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace wav_effects {

// The 16-bit samples of a RIFF wave's data (interleaved when stereo).
inline std::vector<int16_t> samples_of(const std::vector<uint8_t>& wav, int* channels = nullptr) {
  std::vector<int16_t> out;
  size_t pos = 12;
  int ch = 1;
  while (pos + 8 <= wav.size()) {
    uint32_t len;
    std::memcpy(&len, &wav[pos + 4], 4);
    if (std::memcmp(&wav[pos], "fmt ", 4) == 0 && pos + 12 <= wav.size()) {
      uint16_t c;
      std::memcpy(&c, &wav[pos + 10], 2);
      ch = c;
    }
    if (std::memcmp(&wav[pos], "data", 4) == 0) {
      const size_t n = std::min<size_t>(len, wav.size() - pos - 8) / 2;
      out.resize(n);
      std::memcpy(out.data(), &wav[pos + 8], n * 2);
      break;
    }
    pos += 8 + len;
  }
  if (channels) *channels = ch;
  return out;
}

class Mix {
 public:
  // The mix of a 44.1 kHz stereo run, at 11025 Hz (left plus right).
  explicit Mix(const std::vector<uint8_t>& wav) {
    const std::vector<int16_t> s = samples_of(wav);
    for (size_t f = 0; f * 2 + 1 < s.size(); f += 4) mix_.push_back(double(s[f * 2]) + double(s[f * 2 + 1]));
  }
  size_t size() const { return mix_.size(); }
  static double seconds(size_t at) { return double(at) / 11025.0; }

  // The first place from `from` on where the effect's wave starts (in 11025 Hz
  // samples), taken out of the mix; none when it does not play there.
  std::optional<size_t> take(const std::vector<int16_t>& effect, size_t from) {
    size_t lead = kFade;  // the template starts at the first sound after the fade
    while (lead < effect.size() && std::abs(effect[lead]) < 64) ++lead;
    if (lead + kShortest > effect.size()) return std::nullopt;
    const size_t n = std::min(kTemplate, effect.size() - lead);
    double tt = 0;
    for (size_t k = 0; k < n; ++k) tt += double(effect[lead + k]) * effect[lead + k];
    // How like the start of the wave the mix is at i (normalised correlation), and the
    // wave's gain there.
    auto likeness = [&](size_t i, double* gain) {
      double dot = 0, ee = 0;
      for (size_t k = 0; k < n; ++k) {
        dot += mix_[i + k] * effect[lead + k];
        ee += mix_[i + k] * mix_[i + k];
      }
      *gain = dot / tt;
      return dot <= 0 || ee < kFloor * double(n) ? 0.0 : dot / std::sqrt(ee * tt);
    };
    for (size_t i = from + lead; i + n <= mix_.size(); ++i) {
      double gain = 0;
      double best = likeness(i, &gain);
      if (best < kMatch) continue;
      // Neighbouring places look alike too (a buzzer a period on): the wave starts
      // where it fits best.
      for (size_t j = i + 1; j < i + kSettle && j + n <= mix_.size(); ++j) {
        double g = 0;
        const double l = likeness(j, &g);
        if (l > best) best = l, gain = g, i = j;
      }
      const size_t start = i - lead;
      // Taken out as far as it plays: past a voice's stop the rest of its wave is not in
      // the mix, and taking it out would put a copy of it, turned over, on top of what
      // plays there. The stop is where taking the wave out has lowered the mix the most.
      const size_t len = std::min(effect.size(), mix_.size() - start);
      double lowered = 0, most = 0;
      size_t end = len;
      for (size_t k = 0; k < len; ++k) {
        const double w = gain * effect[k];
        lowered += w * (2.0 * mix_[start + k] - w);
        if (lowered >= most) most = lowered, end = k + 1;
      }
      // Only where the mix past that point is quieter than the rest of the wave alone
      // would be is it surely stopped; a louder sound over its rest leaves no telling,
      // and then it played on.
      double rest_mix = 0, rest_wave = 0;
      for (size_t k = end; k < len; ++k) {
        rest_mix += mix_[start + k] * mix_[start + k];
        rest_wave += gain * gain * double(effect[k]) * effect[k];
      }
      if (rest_mix >= rest_wave) end = len;
      for (size_t k = 0; k < end; ++k) mix_[start + k] -= gain * effect[k];
      fades_.emplace_back(start, start + kFade);
      return start;
    }
    return std::nullopt;
  }

  // Whether the mix is silent (below `level`) over [from, to), but for the fades at the
  // start of the effects taken out.
  bool quiet(size_t from, size_t to, double level = 200) const {
    for (size_t i = from; i < to && i < mix_.size(); ++i) {
      if (std::fabs(mix_[i]) <= level) continue;
      if (std::none_of(fades_.begin(), fades_.end(), [i](const auto& f) { return i >= f.first && i < f.second; }))
        return false;
    }
    return true;
  }

 private:
  static constexpr size_t kTemplate = 256;  // samples of the wave matched
  static constexpr size_t kShortest = 64;   // a wave shorter than this past its fade is not looked for
  static constexpr size_t kSettle = 256;    // how far on from the first match its best fit is looked for
  static constexpr size_t kFade = 32;       // the mixer's fade at a voice's start, in samples
  static constexpr double kMatch = 0.85;    // the likeness that finds a wave
  static constexpr double kFloor = 4.0;     // below this mean square the mix counts as silent
  std::vector<double> mix_;
  std::vector<std::pair<size_t, size_t>> fades_;
};

}  // namespace wav_effects
