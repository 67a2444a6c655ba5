// Reading FM music back out of a run's --sound-wav file and --fm-trace: the left
// channel as floats, the amplitude at a frequency over a stretch (Goertzel), a
// spectrum's magnitudes, and the notes the trace keyed on and off.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fm_signal {

constexpr double kRate = 44100.0;

inline std::vector<float> left_channel(const std::vector<int16_t>& interleaved) {
  std::vector<float> out(interleaved.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = float(interleaved[2 * i]);
  return out;
}

// Magnitude of frequency f over [from, from + n), Hann-windowed.
inline double amplitude_at(const std::vector<float>& s, size_t from, size_t n, double f) {
  const double w = 2 * M_PI * f / kRate;
  std::complex<double> acc = 0;
  for (size_t i = 0; i < n && from + i < s.size(); ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1));
    acc += double(s[from + i]) * hann * std::polar(1.0, -w * double(i));
  }
  return std::abs(acc);
}

// The strongest frequency between lo and hi Hz over the stretch, found on a 1 Hz grid
// and refined to 0.05 Hz.
inline double peak_frequency(const std::vector<float>& s, size_t from, size_t n, double lo, double hi) {
  double best = lo, best_a = -1;
  for (double f = lo; f <= hi; f += 1.0) {
    const double a = amplitude_at(s, from, n, f);
    if (a > best_a) best_a = a, best = f;
  }
  for (double f = best - 1.0; f <= best + 1.0; f += 0.05) {
    const double a = amplitude_at(s, from, n, f);
    if (a > best_a) best_a = a, best = f;
  }
  return best;
}

inline double rms(const std::vector<float>& s, size_t from, size_t n) {
  double sum = 0;
  size_t k = 0;
  for (size_t i = from; i < from + n && i < s.size(); ++i, ++k) sum += double(s[i]) * s[i];
  return k ? std::sqrt(sum / double(k)) : 0.0;
}

// A note the trace keyed on a melodic voice: from its key-on to its key-off (frames).
struct TracedNote {
  int voice;
  double hz;
  uint64_t on, off;
};

// The chip's frequency for a block and F-number.
inline double chip_hz(int block, int fnum) { return double(fnum) * 49716.0 / double(1 << (20 - block)); }

inline std::vector<TracedNote> traced_notes(const std::string& trace_text) {
  std::vector<TracedNote> notes;
  int a0[9] = {}, open[9];
  for (int& o : open) o = -1;
  std::istringstream in(trace_text);
  unsigned long long frame;
  std::string reg_hex, val_hex;
  while (in >> frame >> reg_hex >> val_hex) {
    const int reg = std::stoi(reg_hex, nullptr, 16), v = std::stoi(val_hex, nullptr, 16);
    if (reg >= 0xA0 && reg <= 0xA8) a0[reg - 0xA0] = v;
    if (reg < 0xB0 || reg > 0xB8) continue;
    const int voice = reg - 0xB0;
    if (open[voice] >= 0 && !(notes[size_t(open[voice])].off)) notes[size_t(open[voice])].off = frame;
    open[voice] = -1;
    if (v & 0x20) {
      const int fnum = (v & 3) << 8 | a0[voice], block = (v >> 2) & 7;
      notes.push_back({voice, chip_hz(block, fnum), frame, 0});
      open[voice] = int(notes.size() - 1);
    }
  }
  return notes;
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace fm_signal
