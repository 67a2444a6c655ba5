// Our sound effects, synthesised: mono 16-bit PCM at 11,025 Hz, the same bytes on
// every run (the noise comes from a fixed-seed generator).
//
// usage: make_sounds OUTPUT_FOLDER
// writes cast.wav (whoosh), flick.wav (whip), bitewarn.wav (two beeps), missed.wav
// (falling whoosh), splash02.wav (light plop), splash01.wav (deep plop),
// fysplash.wav (tick), reel.wav (ratchet), finish.wav (the match's end whistle),
// applause.wav (a landed fish), snap.wav (a line snapping), dragmove.wav (the
// drag's click), the bite alarm's bitedet1.wav (high bleep), bitedet2.wav (low bleep)
// and bitedet5.wav (its long tone), catapult.wav (the catapult's twang) and gbait.wav
// (a ball of groundbait landing, played back at 60,000 Hz), polein.wav and poleout.wav
// (a pole section slid on and pulled off); and the venues' ambient sounds: songbird.wav (a robin's phrase),
// finch.wav (a chaffinch's falling trill), ducks.wav (a mallard's quacks), coot.wav (a
// coot's sharp call), lapping.wav (small waves on the bank), stream.wav (water over
// stones), reeds.wav (wind in the reeds) and owl.wav (a tawny owl's hoot).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lib/wave_file.h"

namespace {

constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;

// A small deterministic white-noise source in -1..1.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};

// A two-pole resonant band-pass whose centre may move from sample to sample.
struct BandPass {
  double y1 = 0, y2 = 0;
  double step(double x, double centre_hz, double q) {
    double w = 2 * kPi * centre_hz / kRate;
    double r = 1.0 - w / (2 * q);
    if (r < 0) r = 0;
    double y = (1 - r) * x + 2 * r * std::cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(size_t(seconds * kRate), 0.0); }

// Rises over attack seconds, falls over the rest with the given curve power.
double envelope(double t, double length, double attack, double power) {
  if (t < attack) return t / attack;
  double f = 1.0 - (t - attack) / (length - attack);
  return f <= 0 ? 0 : std::pow(f, power);
}

// Scales so the loudest sample reaches peak (of full scale).
void normalise(Signal& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (double& v : s) v *= peak / m;
}

// Noise swept through a band-pass from one centre to another: a rush of air.
Signal whoosh(double length, double from_hz, double to_hz, double attack, uint32_t seed) {
  Signal s = silence(length);
  Noise n(seed);
  BandPass bp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate, f = t / length;
    double centre = from_hz * std::pow(to_hz / from_hz, f);
    s[i] = bp.step(n.next(), centre, 3.0) * envelope(t, length, attack, 1.5);
  }
  return s;
}

// A drop entering water: a short falling-then-rising sine "bloop" over a burst of
// splashy noise.
Signal plop(double length, double pitch_hz, double noise_share, uint32_t seed) {
  Signal s = silence(length);
  Noise n(seed);
  BandPass bp;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = pitch_hz * (1.0 + 1.5 * t / length);
    phase += 2 * kPi * f / kRate;
    double tone = std::sin(phase) * std::exp(-t * 9.0 / length);
    double spray = bp.step(n.next(), 2500.0, 1.2) * std::exp(-t * 14.0 / length);
    s[i] = (1 - noise_share) * tone + noise_share * spray * 3.0;
    if (t < 0.003) s[i] *= t / 0.003;
  }
  return s;
}

Signal make_cast() { return whoosh(0.55, 600, 2400, 0.25, 11); }

Signal make_flick() {
  // A fast whip: a short sweep of air ending in a crack.
  Signal s = whoosh(0.16, 900, 3500, 0.10, 23);
  Noise n(29);
  size_t crack = size_t(0.12 * kRate);
  for (size_t i = crack; i < s.size(); ++i) {
    double t = double(i - crack) / kRate;
    s[i] += n.next() * 2.5 * std::exp(-t * 150);
  }
  return s;
}

Signal make_bitewarn() {
  // Two beeps of 120 ms at 1,400 Hz with 90 ms between them.
  Signal s = silence(0.12 + 0.09 + 0.12);
  auto beep = [&](double start) {
    for (size_t i = 0; i < size_t(0.12 * kRate); ++i) {
      double t = double(i) / kRate;
      double ramp = std::min({1.0, t / 0.005, (0.12 - t) / 0.005});
      s[size_t(start * kRate) + i] = std::sin(2 * kPi * 1400 * t) * ramp;
    }
  };
  beep(0.0);
  beep(0.21);
  return s;
}

Signal make_message() {
  // A two-note chime for a network message: struck bell partials over 0.9 s, the
  // second note a fourth above the first.
  Signal s = silence(0.9);
  auto note = [&](double start, double hz) {
    for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
      const double t = double(i) / kRate - start;
      const double level = std::min(1.0, t / 0.004) * std::exp(-t * 5.0);
      s[i] += 0.5 * level *
              (std::sin(2 * kPi * hz * t) + 0.35 * std::sin(2 * kPi * 2.76 * hz * t) * std::exp(-t * 6.0) +
               0.2 * std::sin(2 * kPi * 5.4 * hz * t) * std::exp(-t * 12.0));
    }
  };
  note(0.0, 880);
  note(0.18, 1174.7);
  return s;
}

Signal make_missed() { return whoosh(0.7, 2200, 300, 0.08, 37); }
Signal make_splash02() { return plop(0.28, 700, 0.35, 41); }
Signal make_splash01() { return plop(0.5, 260, 0.45, 43); }

Signal make_fysplash() {
  // A light tick: a few milliseconds of bright noise.
  Signal s = silence(0.04);
  Noise n(47);
  BandPass bp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = bp.step(n.next(), 3200, 1.5) * std::exp(-t * 180);
  }
  return s;
}

Signal make_reel() {
  // A ratchet: 24 sharp clicks, 32 a second, each a pawl striking the gear.
  constexpr int kClicks = 24;
  constexpr double kPerSecond = 32.0;
  Signal s = silence(kClicks / kPerSecond);
  Noise n(53);
  for (int c = 0; c < kClicks; ++c) {
    BandPass bp;
    size_t start = size_t(c * kRate / kPerSecond);
    for (size_t i = 0; i < size_t(0.012 * kRate) && start + i < s.size(); ++i) {
      double t = double(i) / kRate;
      s[start + i] = bp.step(n.next(), 2800, 4.0) * std::exp(-t * 420) + 0.4 * std::sin(2 * kPi * 1900 * t) * std::exp(-t * 500);
    }
  }
  return s;
}

Signal make_finish() {
  // A pea whistle blown for 1.5 s: a bright tone trilled by the pea, with breath.
  Signal s = silence(1.5);
  Noise n(59);
  BandPass breath;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double trill = std::sin(2 * kPi * 27 * t);
    double hz = 2650 + 140 * trill;
    phase += 2 * kPi * hz / kRate;
    double level = std::min({1.0, t / 0.03, (1.5 - t) / 0.12}) * (0.8 + 0.2 * trill);
    s[i] = level * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.15 * breath.step(n.next(), hz, 3.0));
  }
  return s;
}

// A sharp mechanical strike: a damped resonance over a burst of noise, `length` long.
Signal knock(double length, double pitch_hz, double decay, uint32_t seed) {
  Signal s = silence(length);
  Noise n(seed);
  BandPass bp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = (std::sin(2 * kPi * pitch_hz * t) + 0.8 * bp.step(n.next(), pitch_hz * 2.2, 2.0)) * std::exp(-t * decay);
  }
  return s;
}

// The bale arm snapping shut: a clack with a second, softer strike as it settles.
Signal make_balearm1() {
  Signal s = knock(0.12, 900, 60, 61);
  Signal settle = knock(0.05, 1300, 120, 67);
  const size_t at = size_t(0.045 * kRate);
  for (size_t i = 0; i < settle.size() && at + i < s.size(); ++i) s[at + i] += 0.4 * settle[i];
  return s;
}
// The bale arm flipped open: one light click.
Signal make_balearm2() { return knock(0.04, 2400, 160, 71); }
// One notch of the reel's drag knob.
Signal make_dragmove() { return knock(0.025, 3200, 260, 73); }
// A pole section slid home over the next: a hollow carbon rasp rising to a knock.
Signal make_polein() {
  Signal s = whoosh(0.22, 1800, 900, 0.5, 89);
  Signal seat = knock(0.05, 700, 90, 97);
  const size_t at = size_t(0.17 * kRate);
  for (size_t i = 0; i < seat.size() && at + i < s.size(); ++i) s[at + i] += 0.9 * seat[i];
  return s;
}
// A section pulled off: the knock first, then the rasp falling away.
Signal make_poleout() {
  Signal s = whoosh(0.22, 900, 1800, 0.5, 101);
  Signal pop = knock(0.05, 900, 90, 103);
  for (size_t i = 0; i < pop.size() && i < s.size(); ++i) s[i] += 0.9 * pop[i];
  return s;
}
// The fly line drawn back through the air before a recast.
Signal make_castrev() { return whoosh(0.45, 2000, 500, 0.3, 79); }

// The reel's drag giving line as the tackle flies: a whirr of whole cycles, so it
// loops without a seam.
Signal make_drag() {
  Signal s = silence(0.2);
  Noise n(83);
  BandPass bp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double teeth = std::sin(2 * kPi * 180 * t);  // 36 whole cycles in 0.2 s
    s[i] = 0.6 * teeth * teeth * std::sin(2 * kPi * 1450 * t) + 0.3 * bp.step(n.next(), 2200, 2.0);
  }
  return s;
}

// The referee's buzzer for an illegal cast: a harsh square wave for 0.6 s.
Signal make_illegal1() {
  Signal s = silence(0.6);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double square = std::sin(2 * kPi * 110 * t) >= 0 ? 1.0 : -1.0;
    double edge = std::sin(2 * kPi * 220 * t) >= 0 ? 0.4 : -0.4;
    s[i] = (square + edge) * std::min({1.0, t / 0.01, (0.6 - t) / 0.02});
  }
  return s;
}

Signal make_applause() {
  // About two seconds of clapping: many hands, each clap a short band of noise, the
  // crowd swelling and dying away.
  constexpr double kLength = 2.0;
  Signal s = silence(kLength);
  Noise n(59), when(61);
  for (int c = 0; c < 260; ++c) {
    const double start = (when.next() * 0.5 + 0.5) * (kLength - 0.05);
    const double loud = envelope(start, kLength, 0.25, 1.5) * (0.6 + 0.4 * (when.next() * 0.5 + 0.5));
    BandPass bp;
    const double centre = 1500 + 900 * when.next();
    for (size_t i = 0; i < size_t(0.02 * kRate); ++i) {
      const size_t k = size_t(start * kRate) + i;
      if (k >= s.size()) break;
      const double t = double(i) / kRate;
      s[k] += bp.step(n.next(), centre, 1.2) * std::exp(-t * 260) * loud;
    }
  }
  return s;
}

Signal make_snap() {
  // A line parting: a sharp crack and a short high twang dying away.
  Signal s = silence(0.25);
  Noise n(67);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    s[i] = n.next() * std::exp(-t * 90) + 0.5 * std::sin(2 * kPi * 2600 * t) * std::exp(-t * 30);
  }
  return s;
}

// The bite alarm: an electronic bleep of a slightly buzzy tone, and its long tone when
// the line runs.
Signal alarm_tone(double length, double hz) {
  Signal s = silence(length);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double ramp = std::min({1.0, t / 0.004, (length - t) / 0.004});
    const double tone = std::sin(2 * kPi * hz * t) + 0.25 * std::sin(2 * kPi * 3 * hz * t);
    s[i] = tone * ramp;
  }
  return s;
}
Signal make_bitedet1() { return alarm_tone(0.09, 2600); }
Signal make_bitedet2() { return alarm_tone(0.09, 1700); }
Signal make_bitedet5() { return alarm_tone(1.0, 2200); }

// The catapult let go: the rubber's slap and its twang dying away, falling in pitch.
Signal make_catapult() {
  Signal s = silence(0.35);
  Noise n(89);
  BandPass bp;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    phase += 2 * kPi * (210.0 - 90.0 * t / 0.35) / kRate;
    const double twang = (std::sin(phase) + 0.4 * std::sin(2.02 * phase)) * std::exp(-t * 11.0);
    const double slap = bp.step(n.next(), 1200.0, 1.5) * std::exp(-t * 70.0) * 3.0;
    s[i] = twang + slap;
  }
  return s;
}

// A ball of groundbait entering the water, written slow and low: the game plays it at
// 60,000 Hz, over five times this rate, where it is a short, deep plop.
Signal make_gbait() { return plop(1.1, 95, 0.12, 97); }

// --- The venues' ambient sounds ------------------------------------------------------

// A whistled note gliding from one pitch to another, with a touch of its octave.
void whistle(Signal& s, double start, double length, double from_hz, double to_hz, double level) {
  double phase = 0;
  const size_t at = size_t(start * kRate), n = size_t(length * kRate);
  for (size_t i = 0; i < n && at + i < s.size(); ++i) {
    const double t = double(i) / double(n);
    const double hz = from_hz + (to_hz - from_hz) * t;
    phase += 2 * kPi * hz / kRate;
    const double env = std::sin(kPi * t) * std::sin(kPi * t);
    s[at + i] += level * env * (std::sin(phase) + 0.12 * std::sin(2 * phase));
  }
}

Signal make_songbird() {
  // A robin's phrase: thin, quick notes rising and falling, a short trill in the middle.
  Signal s = silence(2.4);
  struct Note { double at, len, from, to; };
  const Note notes[] = {{0.05, 0.09, 3100, 4200}, {0.18, 0.07, 4300, 3300}, {0.30, 0.12, 2600, 3900},
                        {0.47, 0.05, 4600, 4400}, {0.54, 0.05, 4600, 4400}, {0.61, 0.05, 4600, 4400},
                        {0.68, 0.05, 4600, 4400}, {0.80, 0.16, 3600, 2500}, {1.02, 0.08, 3000, 4700},
                        {1.16, 0.10, 4100, 3400}, {1.40, 0.07, 2800, 3600}, {1.50, 0.07, 3600, 2800},
                        {1.62, 0.14, 3900, 4500}, {1.85, 0.20, 4400, 3000}};
  for (const Note& n : notes) whistle(s, n.at, n.len, n.from, n.to, 0.8);
  return s;
}

Signal make_finch() {
  // A chaffinch: a run of notes quickening and falling, then the flourish at its end.
  Signal s = silence(2.0);
  double at = 0.05, gap = 0.11, hz = 4700;
  for (int i = 0; i < 12; ++i) {
    whistle(s, at, 0.05, hz, hz - 500, 0.7);
    at += gap;
    gap *= 0.9;
    hz -= 150;
  }
  whistle(s, at + 0.05, 0.10, 2600, 4300, 0.9);
  whistle(s, at + 0.17, 0.16, 4500, 2300, 0.9);
  return s;
}

// A nasal call: a buzzy tone at `hz` through a formant, its pitch falling a little.
void nasal_call(Signal& s, double start, double length, double hz, double formant, double level, uint32_t seed) {
  Noise n(seed);
  BandPass f1, f2;
  double phase = 0;
  const size_t at = size_t(start * kRate), count = size_t(length * kRate);
  for (size_t i = 0; i < count && at + i < s.size(); ++i) {
    const double t = double(i) / double(count);
    phase += 2 * kPi * hz * (1.0 - 0.15 * t) / kRate;
    const double saw = 2.0 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5));
    const double buzz = saw + 0.15 * n.next();
    const double env = std::min(1.0, t * 12.0) * std::pow(1.0 - t, 0.7);
    s[at + i] += level * env * (f1.step(buzz, formant, 4.0) + 0.6 * f2.step(buzz, formant * 2.1, 5.0));
  }
}

Signal make_ducks() {
  // A mallard's quacks, the first loudest, the last trailing off.
  Signal s = silence(2.0);
  const double at[] = {0.05, 0.38, 0.66, 1.05, 1.35};
  const double level[] = {1.0, 0.85, 0.7, 0.8, 0.5};
  for (int i = 0; i < 5; ++i) nasal_call(s, at[i], 0.20, 330 - 12 * i, 1000, level[i], 91 + uint32_t(i));
  return s;
}

Signal make_coot() {
  // A coot's call: two sharp, metallic "kowk"s.
  Signal s = silence(1.2);
  nasal_call(s, 0.05, 0.12, 610, 1500, 1.0, 97);
  whistle(s, 0.05, 0.10, 1400, 1200, 0.3);
  nasal_call(s, 0.62, 0.13, 590, 1450, 0.9, 98);
  whistle(s, 0.62, 0.11, 1350, 1150, 0.25);
  return s;
}

Signal make_lapping() {
  // Small waves slapping the bank: low noise in slow pulses, with drips between them.
  Signal s = silence(3.0);
  Noise n(101), drip(103);
  BandPass low, mid;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double wave = std::pow(0.5 + 0.5 * std::sin(2 * kPi * t / 0.75 - 1.2), 3.0);
    s[i] = wave * (low.step(n.next(), 320, 1.5) * 2.0 + 0.4 * mid.step(n.next(), 900, 2.0));
  }
  for (int k = 0; k < 7; ++k) {
    const double at = 0.2 + (drip.next() * 0.5 + 0.5) * 2.6, hz = 900 + 500 * (drip.next() * 0.5 + 0.5);
    whistle(s, at, 0.03, hz, hz * 1.6, 0.25);
  }
  return s;
}

Signal make_stream() {
  // Water running over stones: bright bubbling noise, the gurgles coming and going.
  Signal s = silence(3.5);
  Noise n(107), bub(109);
  BandPass hiss, gurgle;
  double centre = 1200;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    if (i % 220 == 0) centre = 700 + 900 * (bub.next() * 0.5 + 0.5);
    const double swell = 0.7 + 0.3 * std::sin(2 * kPi * t / 1.3) * std::sin(2 * kPi * t / 0.47);
    s[i] = swell * (0.5 * hiss.step(n.next(), 2600, 1.2) + gurgle.step(n.next(), centre, 9.0) * 1.8);
  }
  return s;
}

Signal make_reeds() {
  // Wind through reeds: a breathy rush swelling in gusts, with the stems' dry rustle.
  Signal s = silence(3.5);
  Noise n(113), rustle(127);
  BandPass air, dry;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double gust = 0.35 + 0.65 * std::pow(std::sin(kPi * t / 3.5), 2.0) * (0.8 + 0.2 * std::sin(2 * kPi * t * 1.7));
    const double crackle = rustle.next() > 0.995 ? 1.0 : 0.0;
    s[i] = gust * (air.step(n.next(), 1800 + 600 * std::sin(t * 1.3), 1.0) + 1.5 * dry.step(crackle, 3800, 6.0));
  }
  return s;
}

Signal make_owl() {
  // A tawny owl: a long "hooo", a pause, a short "hu" and the long quavering call.
  Signal s = silence(2.6);
  auto hoot = [&](double start, double length, double hz, double quaver) {
    double phase = 0;
    const size_t at = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count && at + i < s.size(); ++i) {
      const double t = double(i) / double(count), sec = double(i) / kRate;
      phase += 2 * kPi * (hz * (1.0 + 0.04 * (1.0 - t)) + quaver * std::sin(2 * kPi * 11 * sec)) / kRate;
      const double env = std::min(1.0, t * 8.0) * std::min(1.0, (1.0 - t) * 5.0);
      s[at + i] += env * (std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase));
    }
  };
  hoot(0.05, 0.55, 430, 0);
  hoot(1.05, 0.14, 470, 0);
  hoot(1.30, 1.15, 450, 12);
  return s;
}

// Short fades at both ends, so no effect starts or stops with a click.
void soften_ends(Signal& s) {
  const size_t in = size_t(0.002 * kRate), out = size_t(0.005 * kRate);
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= double(i) / double(in);
  for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= double(i) / double(out);
}

std::vector<uint8_t> pcm16(const Signal& s) {
  std::vector<uint8_t> out;
  out.reserve(s.size() * 2);
  for (double v : s) {
    long x = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    out.push_back(uint8_t(x & 0xFF));
    out.push_back(uint8_t((x >> 8) & 0xFF));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  struct Sound {
    const char* file;
    std::function<Signal()> make;
    double peak;
  };
  const Sound sounds[] = {
      {"cast.wav", make_cast, 0.7},         {"flick.wav", make_flick, 0.8},
      {"bitewarn.wav", make_bitewarn, 0.6}, {"message.wav", make_message, 0.6}, {"missed.wav", make_missed, 0.7},
      {"splash02.wav", make_splash02, 0.7}, {"splash01.wav", make_splash01, 0.85},
      {"fysplash.wav", make_fysplash, 0.6}, {"reel.wav", make_reel, 0.6},
      {"finish.wav", make_finish, 0.6},     {"balearm1.wav", make_balearm1, 0.7},
      {"balearm2.wav", make_balearm2, 0.6}, {"dragmove.wav", make_dragmove, 0.5},
      {"castrev.wav", make_castrev, 0.6},   {"drag.wav", make_drag, 0.5},
      {"illegal1.wav", make_illegal1, 0.6}, {"applause.wav", make_applause, 0.6},
      {"snap.wav", make_snap, 0.8},         {"bitedet1.wav", make_bitedet1, 0.5},
      {"bitedet2.wav", make_bitedet2, 0.5}, {"bitedet5.wav", make_bitedet5, 0.5},
      {"catapult.wav", make_catapult, 0.7}, {"gbait.wav", make_gbait, 0.8},
      {"polein.wav", make_polein, 0.6},     {"poleout.wav", make_poleout, 0.6},
  };
  // The venues' ambient sounds, played now and then at a peg.
  const Sound ambient[] = {
      {"songbird.wav", make_songbird, 0.6}, {"finch.wav", make_finch, 0.6},     {"ducks.wav", make_ducks, 0.65},
      {"coot.wav", make_coot, 0.6},         {"lapping.wav", make_lapping, 0.55}, {"stream.wav", make_stream, 0.5},
      {"reeds.wav", make_reeds, 0.45},      {"owl.wav", make_owl, 0.6},
  };
  std::vector<const Sound*> all;
  for (const Sound& snd : sounds) all.push_back(&snd);
  for (const Sound& snd : ambient) all.push_back(&snd);
  for (const Sound* one : all) {
    const Sound& snd = *one;
    Signal s = snd.make();
    soften_ends(s);
    normalise(s, snd.peak);
    std::vector<uint8_t> file = wav_make(uint32_t(kRate), 16, pcm16(s));
    std::ofstream out(dir / snd.file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    out.close();  // a short file sits in the stream's buffer until here
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / snd.file).c_str());
      return 1;
    }
  }
  return 0;
}
