// Finding the game's sound effects in a run's --sound-wav file. The effects are 16-bit
// mono 11025 Hz waves that the mixer plays at 44.1 kHz stereo, each source sample held
// for four frames; so every fourth frame of the mix (left plus right) is the effects'
// samples at 11025 Hz, each scaled by its volume and panning. An effect is found where
// the start of its wave matches the mix (normalised correlation), and is then taken out
// of the mix so that a later effect playing over it is found too.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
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
    size_t lead = 0;  // the template starts at the first sound of the wave
    while (lead < effect.size() && std::abs(effect[lead]) < 64) ++lead;
    if (lead + kTemplate > effect.size()) return std::nullopt;
    double tt = 0;
    for (size_t k = 0; k < kTemplate; ++k) tt += double(effect[lead + k]) * effect[lead + k];
    for (size_t i = from + lead; i + kTemplate <= mix_.size(); ++i) {
      double dot = 0, ee = 0;
      for (size_t k = 0; k < kTemplate; ++k) {
        dot += mix_[i + k] * effect[lead + k];
        ee += mix_[i + k] * mix_[i + k];
      }
      if (ee < 1e4 || dot / std::sqrt(ee * tt) < 0.97) continue;
      const size_t start = i - lead;
      // The effect's gain over its whole length, then it leaves the mix.
      double num = 0, den = 0;
      for (size_t k = 0; k < effect.size() && start + k < mix_.size(); ++k) {
        num += mix_[start + k] * effect[k];
        den += double(effect[k]) * effect[k];
      }
      const double gain = den > 0 ? num / den : 0;
      for (size_t k = 0; k < effect.size() && start + k < mix_.size(); ++k) mix_[start + k] -= gain * effect[k];
      return start;
    }
    return std::nullopt;
  }

  // Whether the mix is silent (below `level`) over [from, to).
  bool quiet(size_t from, size_t to, double level = 200) const {
    for (size_t i = from; i < to && i < mix_.size(); ++i)
      if (std::fabs(mix_[i]) > level) return false;
    return true;
  }

 private:
  static constexpr size_t kTemplate = 128;
  std::vector<double> mix_;
};

}  // namespace wav_effects
