// Writes the jukebox's music: the FM instrument bank music/instr.fmb, six songs
// music/*.fms of our own composing, and their list inf/music.ini (CR LF).
//
//   make_music GAME_DIR
//
// Tunes are written below as bars of notes ("F#5:2" is F sharp in octave 5 for two
// steps, "r" a rest) with a chord a bar; the tool adds the bass and harmony parts from
// the chords in the song's metre, merges the voices into the song's events and checks
// every bar's length. Everything is deterministic: the same sources give the same bytes.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/fm_player.h"

namespace {

// ---------------------------------------------------------------- instruments

struct Op {
  // Aggregate order matters: the first seven values in each kBank entry are always given, and the
  // five after them default to zero, so {1, 48, 6, 4, 2, 6, 1, 0, 0, 1} sets vib to 1 and leaves
  // ksr and wave at 0.
  int mult, tl, ar, dr, sl, rr, eg, ksl = 0, am = 0, vib = 0, ksr = 0, wave = 0;
};
struct Named {
  const char* name;
  Op mod, car;
  int connection;  // 1 frequency modulation, 0 the two operators side by side
  int feedback;
};

// The bank. Melodic instruments keep the carrier at the note (MULT 1) so each sounds
// its fundamental; the five drums follow.
const Named kBank[] = {
    {"flute", {1, 48, 6, 4, 2, 6, 1, 0, 0, 1}, {1, 0, 6, 3, 1, 6, 1, 0, 0, 1}, 1, 2},
    {"whistle", {1, 52, 8, 4, 1, 7, 1, 0, 0, 1}, {1, 2, 8, 3, 1, 7, 1, 0, 0, 1}, 1, 1},
    {"fiddle", {1, 30, 8, 3, 2, 6, 1, 0, 0, 1}, {1, 0, 7, 2, 1, 6, 1, 0, 0, 1}, 1, 5},
    {"oboe", {1, 26, 7, 3, 2, 7, 1}, {1, 2, 7, 2, 1, 7, 1}, 1, 4},
    {"clarinet", {1, 24, 7, 3, 1, 7, 1, 0, 0, 0, 0, 0}, {1, 2, 7, 2, 1, 7, 1}, 1, 6},
    {"piano", {1, 32, 15, 4, 6, 5, 0, 1}, {1, 0, 15, 3, 5, 5, 0, 1}, 1, 3},
    {"harp", {1, 40, 15, 5, 8, 5, 0}, {1, 0, 15, 4, 7, 5, 0}, 1, 2},
    {"guitar", {1, 34, 15, 5, 8, 6, 0}, {1, 0, 15, 4, 6, 6, 0}, 1, 4},
    {"strings", {1, 38, 4, 2, 2, 5, 1, 0, 0, 1}, {1, 4, 4, 2, 1, 5, 1, 0, 0, 1}, 1, 3},
    {"organ", {2, 18, 12, 2, 1, 8, 1}, {1, 2, 12, 2, 1, 8, 1}, 0, 0},
    {"accordion", {1, 28, 10, 3, 2, 7, 1, 0, 0, 1}, {1, 2, 10, 2, 1, 7, 1, 0, 0, 1}, 1, 5},
    {"horn", {1, 30, 6, 3, 2, 6, 1}, {1, 2, 6, 2, 1, 6, 1}, 1, 3},
    {"trumpet", {1, 22, 9, 3, 2, 7, 1}, {1, 2, 9, 2, 1, 7, 1}, 1, 5},
    {"bassoon", {1, 24, 8, 3, 2, 7, 1}, {1, 2, 8, 3, 1, 7, 1}, 1, 5},
    {"bass", {1, 30, 15, 5, 4, 6, 1}, {1, 0, 15, 3, 3, 6, 1}, 1, 4},
    {"pizzbass", {1, 36, 15, 6, 8, 6, 0}, {1, 0, 15, 5, 7, 6, 0}, 1, 3},
    {"tuba", {1, 28, 8, 3, 2, 7, 1}, {1, 0, 8, 3, 2, 7, 1}, 1, 4},
    {"vibes", {4, 40, 15, 4, 7, 4, 0, 0, 1}, {1, 0, 15, 3, 6, 4, 0, 0, 1}, 0, 0},
    {"bells", {3, 34, 15, 4, 8, 4, 0}, {1, 0, 15, 3, 7, 4, 0}, 0, 1},
    {"celeste", {4, 44, 15, 5, 9, 5, 0}, {1, 0, 15, 4, 8, 5, 0}, 0, 0},
    {"recorder", {1, 54, 7, 3, 1, 6, 1, 0, 0, 1}, {1, 0, 7, 2, 1, 6, 1, 0, 0, 1}, 1, 1},
    {"bdrum", {1, 20, 15, 6, 15, 6, 0}, {1, 0, 15, 6, 15, 6, 0}, 1, 4},
    {"snare", {1, 4, 15, 7, 15, 7, 0}, {1, 0, 15, 7, 15, 7, 0}, 1, 0},
    {"tomtom", {1, 6, 15, 6, 15, 6, 0}, {1, 0, 15, 6, 15, 6, 0}, 1, 0},
    {"cymbal", {1, 6, 15, 3, 15, 4, 0}, {1, 0, 15, 3, 15, 4, 0}, 1, 0},
    {"hihat", {1, 8, 15, 8, 15, 8, 0}, {1, 0, 15, 8, 15, 8, 0}, 1, 0},
};

// Copies every Op field, plus connection and feedback, into the player's instrument. Each value is
// narrowed to a byte with no range check. Fields the copy does not set stay zero from the
// value-initialised FmInstrument.
FmInstrument instrument(const Named& n) {
  FmInstrument i{};
  const Op& m = n.mod;
  const Op& c = n.car;
  i.mod_ksl = uint8_t(m.ksl), i.mod_mult = uint8_t(m.mult), i.mod_ar = uint8_t(m.ar), i.mod_sl = uint8_t(m.sl);
  i.mod_eg = uint8_t(m.eg), i.mod_dr = uint8_t(m.dr), i.mod_rr = uint8_t(m.rr), i.mod_tl = uint8_t(m.tl);
  i.mod_am = uint8_t(m.am), i.mod_vib = uint8_t(m.vib), i.mod_ksr = uint8_t(m.ksr);
  i.car_ksl = uint8_t(c.ksl), i.car_mult = uint8_t(c.mult), i.car_ar = uint8_t(c.ar), i.car_sl = uint8_t(c.sl);
  i.car_eg = uint8_t(c.eg), i.car_dr = uint8_t(c.dr), i.car_rr = uint8_t(c.rr), i.car_tl = uint8_t(c.tl);
  i.car_am = uint8_t(c.am), i.car_vib = uint8_t(c.vib), i.car_ksr = uint8_t(c.ksr);
  i.connection = uint8_t(n.connection), i.mod_wave = uint8_t(m.wave), i.car_wave = uint8_t(c.wave);
  i.feedback = uint8_t(n.feedback);
  return i;
}

// Linear, case-sensitive search of kBank. An unknown name throws, and main reports it and returns
// 1 before any further file is written.
const Named& named(const std::string& name) {
  for (const Named& n : kBank)
    if (name == n.name) return n;
  throw std::runtime_error("no instrument " + name);
}

FmBankRecord record(const Named& n) {
  FmBankRecord r{};
  // The name goes into head bytes 3 to 11 and stops early at its terminator; the other head bytes
  // keep their zero. At most nine characters fit, and "accordion" fills all nine.
  for (size_t i = 0; i < 9 && n.name[i]; ++i) r.head[3 + i] = uint8_t(n.name[i]);
  r.instrument = instrument(n);
  return r;
}

// ---------------------------------------------------------------- tunes

int note_number(const std::string& t) {
  // Semitone offsets of the natural notes above C; a sharp or flat then moves the note by one.
  static const std::map<char, int> kStep = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  // Only an uppercase A to G may start a note, so a lowercase name or "r" reaching here throws.
  if (t.empty() || !kStep.count(t[0])) throw std::runtime_error("bad note " + t);
  size_t at = 1;
  int n = kStep.at(t[0]);
  if (at < t.size() && t[at] == '#') ++n, ++at;
  else if (at < t.size() && t[at] == 'b') --n, ++at;
  // MIDI-style numbering with C4 at 60. For example, "F#5" gives 12 × 6 + 6 = 78, and "Bb5" gives
  // 12 × 6 + 10 = 82. A missing octave, as in "F#", makes std::stoi throw, and main catches that
  // as any other std::exception.
  return 12 * (std::stoi(t.substr(at)) + 1) + n;
}

// step counts from the start of the song, not the bar. length is in steps, and voice chooses the
// channel that FM_NOTE plays on.
struct Note {
  int step, voice, note, length;
};

// Chord tones (semitones above the root) by the chord's name: "Em", "D", "B7", "Gm".
std::vector<int> chord_tones(const std::string& c, int& root) {
  // The root takes one or two characters, so "Bb" and "F#m" keep their accidental and the rest is
  // the chord kind.
  std::string r = c.substr(0, c.size() > 1 && (c[1] == '#' || c[1] == 'b') ? 2 : 1);
  // Octave 3 is added only so note_number can parse the root; the % 12 keeps the pitch class, as
  // in "Bb3" → 58 → 10.
  root = note_number(r + "3") % 12;
  const std::string kind = c.substr(r.size());
  if (kind == "m") return {0, 3, 7};
  if (kind == "7") return {0, 4, 7, 10};
  if (kind == "m7") return {0, 3, 7, 10};
  // Every other suffix, including an unknown one, is taken as a major triad.
  return {0, 4, 7};
}

// The bass note of a chord, between E2 and D#3; its harmony tones from G3 up.
int bass_of(int root) { return 40 + (root + 8) % 12; }
// Returns the lowest note at or above floor with the given pitch class, which must be 0 to 11; for
// example, near_above(4, 55) is 64.
int near_above(int pitch_class, int floor) {
  int n = floor;
  while (n % 12 != pitch_class) ++n;
  return n;
}

// Selects the accompaniment pattern in accompany. AIR also adds the level table in song_file.
enum Style { JIG, AIR, REEL, WALTZ, MARCH, NOCTURNE };

// compose requires as many chords as bars.
struct Part {
  const char* bars;    // notes, "|" between bars
  const char* chords;  // one a bar
};

struct Song {
  const char* file;
  const char* title;
  const char* author;
  const char* date;
  Style style;
  // Each bar's notes and rests must add up to exactly this many steps, or compose throws.
  int steps_per_bar;
  // Written as header byte 15 of the song file.
  int ticks_per_step;
  std::vector<Part> parts;   // played in this order before the loop
  const char* melody;
  const char* harmony;
  const char* bass;
  int storage;               // 0 names, 1 bank records, 2 embedded
  // Adds the five drum instruments, their voice assignments, the header flags and the per-part
  // level events. The drum notes themselves come from the MARCH style in accompany.
  bool rhythm = false;
};

// Empty fields are kept, so "a||b" gives three pieces. An empty bar then fails the bar-length
// check instead of being skipped.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  out.push_back(cur);
  return out;
}

// Whitespace-separated tokens with no empty ones, so extra spaces around "|" do not matter.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// Voices: 0 melody, 1 and 2 harmony, 3 bass; drums 6-10 in rhythm mode.
void accompany(const Song& s, int bar_step, const std::string& chord, std::vector<Note>& out, int bar_index) {
  int root = 0;
  const std::vector<int> tones = chord_tones(chord, root);
  // The bass falls in 40 to 51. The fifth goes above it when that stays at or below 52, and
  // otherwise an octave lower. For D, the bass is 50 and the fifth is 57 − 12 = 45. For E, the
  // bass is 40 and the fifth is 47.
  const int bass = bass_of(root), fifth = bass + 7 <= 52 ? bass + 7 : bass - 5;
  // h1 is the chord's second tone at or above 55, and h2 is its third tone just above h1. A
  // seventh chord's fourth tone is not used. For D major, h1 is 66 and h2 is 69.
  const int h1 = near_above((root + tones[1]) % 12, 55), h2 = near_above((root + tones[2]) % 12, h1 + 1);
  // Turns an offset within the bar into an absolute step.
  auto add = [&](int step, int voice, int note, int len) { out.push_back({bar_step + step, voice, note, len}); };
  // Each pattern expects its style's bar length (6 steps for JIG, AIR and WALTZ, 8 for REEL, MARCH
  // and NOCTURNE). Nothing checks this here.
  switch (s.style) {
    case JIG:
      // Two groups of three steps: root then fifth in the bass, with the two harmony voices on
      // each group's first step.
      add(0, 3, bass, 3), add(3, 3, fifth, 3);
      add(0, 1, h1, 2), add(0, 2, h2, 2), add(3, 1, h1, 2), add(3, 2, h2, 2);
      break;
    case AIR:
      add(0, 3, bass, 6);
      add(0, 1, h1, 6), add(0, 2, h2, 6);
      break;
    case REEL:
      // The bass alternates root and fifth every two steps, and the harmony falls on steps 2 and
      // 6.
      add(0, 3, bass, 2), add(2, 3, fifth, 2), add(4, 3, bass, 2), add(6, 3, fifth, 2);
      add(2, 1, h1, 2), add(2, 2, h2, 2), add(6, 1, h1, 2), add(6, 2, h2, 2);
      break;
    case WALTZ:
      // The bass sounds on the first beat and the harmony on the second and third.
      add(0, 3, bass, 2);
      add(2, 1, h1, 2), add(2, 2, h2, 2), add(4, 1, h1, 2), add(4, 2, h2, 2);
      break;
    case MARCH:
      add(0, 3, bass, 3), add(4, 3, fifth, 3);
      add(2, 1, h1, 1), add(2, 2, h2, 1), add(6, 1, h1, 1), add(6, 2, h2, 1);
      // Drums: bass drum on 1 and 3, snare on 2 and 4, hi-hat on the off-beats, the
      // cymbal at the head of every fourth bar, a tom-tom fill to close each eighth.
      add(0, 6, 36, 1), add(4, 6, 36, 1), add(2, 7, 60, 1), add(6, 7, 60, 1);
      // The hi-hat on voice 10 plays steps 1, 3, 5 and 7.
      for (int i = 1; i < 8; i += 2) add(i, 10, 60, 1);
      // bar_index runs across the whole song, so the cymbal on voice 9 falls on bars 0, 4, 8 and
      // so on, whatever the part.
      if (bar_index % 4 == 0) add(0, 9, 60, 2);
      // Bars 7, 15, 23 and so on end with tom-tom notes 48 then 45 on voice 8.
      if (bar_index % 8 == 7) add(5, 8, 48, 1), add(7, 8, 45, 1);
      break;
    case NOCTURNE: {
      add(0, 3, bass, 8);
      // The chord broken in eighths over two voices, each note ringing into the next.
      const int arpeggio[8] = {bass + 12, h1, h2, h1 + 12, h2 + 12, h1 + 12, h2, h1};
      // Even steps go to voice 1 and odd steps to voice 2, and a note above 84 drops an octave.
      // For Am (bass 45, h1 60, h2 64), the notes are 57, 60, 64, 72, 76, 72, 64, 60.
      for (int i = 0; i < 8; ++i) add(i, 1 + (i & 1), arpeggio[i] <= 84 ? arpeggio[i] : arpeggio[i] - 12, 2);
      break;
    }
  }
}

std::vector<Note> compose(const Song& s, int& total_steps) {
  std::vector<Note> notes;
  int step = 0, bar_index = 0;
  for (const Part& p : s.parts) {
    const std::vector<std::string> bars = split(p.bars, '|');
    const std::vector<std::string> chords = words(p.chords);
    // A mismatch throws.
    if (bars.size() != chords.size()) throw std::runtime_error(std::string(s.file) + ": bars and chords differ");
    for (size_t b = 0; b < bars.size(); ++b, ++bar_index) {
      int at = 0;
      for (const std::string& w : words(bars[b])) {
        const auto colon = w.find(':');
        // A bare token lasts one step and "E5:3" lasts three. A rest such as "r:2" only advances
        // the position.
        const int len = colon == std::string::npos ? 1 : std::stoi(w.substr(colon + 1));
        const std::string name = w.substr(0, colon);
        if (name != "r") notes.push_back({step + at, 0, note_number(name), len});
        at += len;
      }
      // Checked before the accompaniment is added. For example, a six-step jig bar holding seven
      // steps throws "bar N has 7 steps", where N counts bars across all parts from 1.
      if (at != s.steps_per_bar)
        throw std::runtime_error(std::string(s.file) + ": bar " + std::to_string(bar_index + 1) + " has " +
                                 std::to_string(at) + " steps");
      // The chord's notes are appended after the bar's melody notes, so within one step the melody
      // is emitted first.
      accompany(s, step, chords[b], notes, bar_index);
      step += s.steps_per_bar;
    }
  }
  // This is always the number of bars times steps_per_bar, and events pads the song out to it.
  total_steps = step;
  return notes;
}

// Only each value's low byte is kept.
void put(std::vector<uint8_t>& v, std::initializer_list<int> bytes) {
  for (int b : bytes) v.push_back(uint8_t(b));
}

// Little-endian, low byte first.
void put16(std::vector<uint8_t>& v, int x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

// The song's events: instruments first, then the notes step by step with a wait to
// the next step that has any, and the loop at the end.
std::vector<uint8_t> events(const Song& s, const std::vector<Note>& notes, int total_steps,
                            const std::vector<std::string>& instruments) {
  std::vector<uint8_t> e;
  // Voice -> instrument index: melody 0, harmony 1, bass 2, drums 3..7.
  auto set = [&](int voice, int inst) { put(e, {FM_INSTRUMENT, uint8_t(voice), uint8_t(inst)}); };
  set(0, 0), set(1, 1), set(2, 1), set(3, 2);
  if (s.rhythm)
    for (int d = 0; d < 5; ++d) set(6 + d, 3 + d);
  (void)instruments;
  // The map orders the steps, so the notes are written in time order whatever order compose pushed
  // them in.
  std::map<int, std::vector<Note>> by_step;
  for (const Note& n : notes) by_step[n.step].push_back(n);
  // Assumes every part has the same number of bars. The march has 4 parts of 8 bars, so 256 / 8 /
  // 4 = 8.
  const int bars_per_part = s.parts.empty() ? 1 : total_steps / s.steps_per_bar / int(s.parts.size());
  int step = 0;
  // The wait count is one byte, so long gaps are split, as 600 → 255, 255, 90. A wait of zero
  // steps writes nothing.
  auto wait = [&](int steps) {
    while (steps > 0) {
      const int w = steps > 255 ? 255 : steps;
      put(e, {FM_WAIT, uint8_t(w), 0});
      steps -= w;
    }
  };
  for (auto it = by_step.begin(); it != by_step.end(); ++it) {
    wait(it->first - step);
    step = it->first;
    // Level events in the march: the melody soft in its first parts, full in the rest,
    // the harmony a touch under it.
    if (s.rhythm && step % (bars_per_part * s.steps_per_bar) == 0) {
      const int part = step / (bars_per_part * s.steps_per_bar);
      // Parts 0 and 1 get level 8 and later parts get 0. Voices 1 and 2 sit six above that, at 14
      // and then 6.
      const int level = part < 2 ? 8 : 0;
      put(e, {FM_LEVEL, 0, uint8_t(level)});
      put(e, {FM_LEVEL, 1, uint8_t(level + 6)});
      put(e, {FM_LEVEL, 2, uint8_t(level + 6)});
    }
    // Each note event holds its voice, note number and length in steps, then a zero byte.
    for (const Note& n : it->second) put(e, {FM_NOTE, uint8_t(n.voice), uint8_t(n.note), uint8_t(n.length), 0});
  }
  // Pads from the last note step to the end of the final bar so the loop restarts on the bar
  // boundary.
  wait(total_steps - step);
  e.push_back(FM_LOOP);
  return e;
}

std::vector<uint8_t> song_file(const Song& s) {
  int total = 0;
  const std::vector<Note> notes = compose(s, total);
  // This order fixes the instrument indices used by events: melody 0, harmony 1, bass 2, and drums
  // from 3.
  std::vector<std::string> inst = {s.melody, s.harmony, s.bass};
  if (s.rhythm) inst.insert(inst.end(), {"bdrum", "snare", "tomtom", "cymbal", "hihat"});
  const std::vector<uint8_t> ev = events(s, notes, total, inst);

  // Header layout: 0–2 the tag, 3 flags, 4 storage, 5–6 left zero, 7–10 event length, 11–14 event
  // offset, 15 ticks per step, 16 instrument count, 17–18 instrument offset.
  std::vector<uint8_t> f(19, 0);
  f[0] = 'Q', f[1] = 'F', f[2] = 'M';
  // Flags: rhythm mode and level events for the march; the air carries a level table
  // (every voice full) applied at load; every song its author and date.
  const bool levels = s.style == AIR;
  // The march gets 0x12, the air 0x28, and every other song 0.
  f[3] = uint8_t((s.rhythm ? 0x02 | 0x10 : 0) | (levels ? 0x08 | 0x20 : 0));
  f[4] = uint8_t(s.storage | 0x10);
  // Eleven zero bytes come straight after the header, one for each of voices 0 to 10.
  if (levels)
    for (int v = 0; v < 11; ++v) f.push_back(0);
  // The author takes bytes 0–58 and the date bytes 60–108. Bytes 59 and 109 always stay zero, so
  // each string keeps a terminator.
  std::vector<uint8_t> block(110, 0);
  for (size_t i = 0; s.author[i] && i < 59; ++i) block[i] = uint8_t(s.author[i]);
  for (size_t i = 0; s.date[i] && i < 49; ++i) block[60 + i] = uint8_t(s.date[i]);
  f.insert(f.end(), block.begin(), block.end());
  // This is 129, or 140 with the air's level table.
  const size_t inst_at = f.size();
  for (const std::string& name : inst) {
    const Named& n = named(name);
    if (s.storage == 0) {
      // Nine bytes per name. Once the terminator is reached, end stays set and the remaining bytes
      // are zero without reading past the name.
      for (size_t i = 0, end = 0; i < 9; ++i) {
        end = end || !n.name[i];
        f.push_back(end ? 0 : uint8_t(n.name[i]));
      }
    } else if (s.storage == 1) {
      // The same bytes each record has in instr.fmb.
      const FmBankRecord r = record(n);
      const auto* p = reinterpret_cast<const uint8_t*>(&r);
      for (size_t b = 0; b < sizeof r; ++b) f.push_back(p[b]);
    } else {
      // The instrument's in-memory bytes, without the name head.
      const FmInstrument i = instrument(n);
      const auto* p = reinterpret_cast<const uint8_t*>(&i);
      for (size_t b = 0; b < sizeof i; ++b) f.push_back(p[b]);
    }
  }
  const size_t events_at = f.size();
  f.insert(f.end(), ev.begin(), ev.end());
  // Little-endian, into the zero bytes reserved by the header.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  put32(7, uint32_t(ev.size()));
  put32(11, uint32_t(events_at));
  f[15] = uint8_t(s.ticks_per_step);
  f[16] = uint8_t(inst.size());
  f[17] = uint8_t(inst_at), f[18] = uint8_t(inst_at >> 8);
  // Every instrument is counted at full FmInstrument size whatever the storage mode. A song that
  // does not fit throws and stops the run.
  if (2 + inst.size() * sizeof(FmInstrument) + ev.size() > kFmSongBuffer)
    throw std::runtime_error(std::string(s.file) + " does not fit the song buffer");
  return f;
}

std::vector<Song> songs() {
  std::vector<Song> v;
  // 1. A jig in D, 6/8.
  const Part jig_a{"D5 F#5 A5 A5:2 F#5 | G5 B5 G5 F#5:2 E5 | D5 F#5 A5 D6:2 A5 | B5 G5 E5 E5:3 |"
                   "D5 F#5 A5 A5:2 F#5 | G5 B5 G5 F#5 E5 D5 | E5 F#5 G5 A5 F#5 E5 | D5:3 D5:3",
                   "D G D Em D G A D"};
  const Part jig_b{"A5 B5 C#6 D6:2 A5 | B5 A5 G5 F#5:2 E5 | D5 E5 F#5 G5:2 B5 | A5 F#5 D5 E5:3 |"
                   "A5 B5 C#6 D6:2 A5 | B5 A5 G5 F#5 E5 D5 | E5 G5 F#5 E5 C#5 E5 | D5:3 D5:3",
                   "A G D A A G A D"};
  // A six-step bar at 7 ticks a step. Storage 0 makes the song refer to its instruments by name.
  v.push_back({"music/heronjig.fms", "The Heron's Jig", "Tom Fenwick", "April 1997", JIG, 6, 7,
               {jig_a, jig_a, jig_b, jig_b, jig_a, jig_b}, "fiddle", "accordion", "pizzbass", 0});
  // 2. A slow air in E minor, 3/4.
  const Part air_a{"E5:2 G5:2 A5:2 | B5:4 A5 G5 | A5:2 B5:2 D6:2 | E6:6 |"
                   "D6:2 B5:2 A5:2 | G5:3 A5 B5:2 | A5:2 G5:2 F#5:2 | E5:6",
                   "Em G D Em G Em B Em"};
  const Part air_b{"B5:2 D6:2 E6:2 | F#6:4 E6 D6 | E6:2 D6:2 B5:2 | A5:6 |"
                   "G5:2 A5:2 B5:2 | D6:3 B5 A5:2 | G5:2 F#5:2 D5:2 | E5:6",
                   "Em D Em Am G G Bm Em"};
  // AIR style, so this file carries the level table.
  v.push_back({"music/lament.fms", "Lament for the Mere", "Ruth Ashdown", "June 1997", AIR, 6, 10,
               {air_a, air_a, air_b, air_b}, "flute", "strings", "bass", 0});
  // 3. A reel in G, 4/4.
  const Part reel_a{"G5 B5 D6 B5 G5 B5 D6 B5 | C6 E6 C6 A5 B5 G5 A5 F#5 | G5 B5 D6 G6 F#6 D6 E6 C6 |"
                    "B5 G5 A5 F#5 G5:2 D5:2 | G5 B5 D6 B5 G5 B5 D6 B5 | C6 E6 C6 A5 B5 G5 A5 F#5 |"
                    "G5 A5 B5 G5 A5 F#5 D5 F#5 | G5:6 r:2",
                    "G C G D G C D G"};
  const Part reel_b{"D6 G6 G6 F#6 G6 D6 B5 D6 | E6 A6 A6 G6 A6 E6 C6 E6 | D6 G6 G6 F#6 G6 D6 B5 G5 |"
                    "A5 B5 C6 A5 F#5 A5 D6 C6 | B5 D6 G6 D6 B5 D6 G6 D6 | C6 E6 A6 E6 C6 E6 A6 G6 |"
                    "F#6 D6 E6 C6 B5 G5 A5 F#5 | G5:6 r:2",
                    "G Am G D G C D G"};
  v.push_back({"music/tollreel.fms", "The Tollgate Reel", "Tom Fenwick", "May 1997", REEL, 8, 6,
               {reel_a, reel_a, reel_b, reel_b, reel_a}, "whistle", "guitar", "bass", 0});
  // 4. A waltz in F, 3/4: its instruments as bank records.
  const Part waltz_a{"C5:2 F5:2 A5:2 | C6:4 A5:2 | Bb5:2 G5:2 E5:2 | C5:6 |"
                     "D5:2 G5:2 Bb5:2 | D6:4 C6:2 | Bb5:2 A5:2 G5:2 | A5:6",
                     "F F C7 C Gm Gm C7 F"};
  const Part waltz_b{"C5:2 F5:2 A5:2 | C6:4 A5:2 | D6:2 C6:2 Bb5:2 | A5:4 F5:2 |"
                     "G5:2 A5:2 Bb5:2 | A5:2 G5:2 E5:2 | F5:6 | F5:6",
                     "F F Bb F C7 C7 F F"};
  // Storage 1 embeds whole bank records.
  v.push_back({"music/willows.fms", "Waltz of the Willows", "Ruth Ashdown", "July 1997", WALTZ, 6, 9,
               {waltz_a, waltz_a, waltz_b, waltz_b}, "clarinet", "piano", "tuba", 1});
  // 5. A march in C, 4/4, with drums and level events.
  const Part march_a{"C5:2 E5 G5 C6:2 G5:2 | A5:2 F5:2 C6:4 | B5:2 G5 A5 B5:2 D6:2 | C6:6 G5:2 |"
                     "E5:2 G5 E5 C5:2 E5:2 | F5:2 A5 F5 D5:2 F5:2 | G5:2 B5 G5 D6:2 B5:2 | C6:6 r:2",
                     "C F G C C Dm G C"};
  const Part march_b{"G5:3 G5 A5:2 B5:2 | C6:3 B5 A5:4 | G5:2 F5:2 E5:2 D5:2 | E5:6 r:2 |"
                     "G5:3 G5 A5:2 B5:2 | C6:2 E6:2 D6:2 C6:2 | B5:2 D6:2 G5:2 B5:2 | C6:6 r:2",
                     "G Am G7 C G C G C"};
  // Built as a named variable because rhythm can only be set after the aggregate initialisation.
  Song march{"music/anglers.fms", "The Anglers' March", "Tom Fenwick", "August 1997", MARCH, 8, 8,
             {march_a, march_a, march_b, march_b}, "trumpet", "horn", "tuba", 0};
  march.rhythm = true;
  v.push_back(march);
  // 6. A nocturne in A minor, 4/4: its instruments embedded.
  const Part noct_a{"E5:4 A5:2 B5:2 | C6:6 B5:2 | A5:2 G5:2 F5:2 E5:2 | E5:8 |"
                    "D5:4 F5:2 A5:2 | C6:6 B5:2 | A5:2 G#5:2 B5:2 E5:2 | A5:8",
                    "Am Am F E Dm Am E Am"};
  const Part noct_b{"C6:4 E6:2 D6:2 | C6:4 B5:4 | A5:4 C6:2 B5:2 | A5:4 G5:4 |"
                    "F5:4 A5:2 G5:2 | F5:2 E5:2 D5:2 E5:2 | F5:2 E5:2 D5:2 B4:2 | E5:8",
                    "C G Am Em F Dm Dm E"};
  const Part noct_coda{"A4:2 C5:2 E5:2 A5:2 | G#5:4 B5:4 | A5:8 | A5:8", "Am E Am Am"};
  // Storage 2 embeds bare instruments. The coda has four bars, but only a rhythm song depends on
  // the parts being the same length.
  v.push_back({"music/nocturne.fms", "Nocturne at Wendle Pool", "Ruth Ashdown", "October 1997", NOCTURNE, 8, 11,
               {noct_a, noct_b, noct_coda}, "oboe", "harp", "strings", 2});
  return v;
}

bool write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  // Throws std::filesystem::filesystem_error if the directories cannot be made, and main reports
  // that and returns 1.
  std::filesystem::create_directories(p.parent_path());
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, so the handle is always released. The result is false on
  // a failed open, a short write or a failed close.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_music GAME_DIR\n");
    return 2;
  }
  const std::filesystem::path game = argv[1];
  try {
    // A 16-bit count followed by the raw records in kBank order. The 26 entries give the bytes 26,
    // 0.
    std::vector<uint8_t> bank;
    put16(bank, int(std::size(kBank)));
    for (const Named& n : kBank) {
      const FmBankRecord r = record(n);
      const auto* p = reinterpret_cast<const uint8_t*>(&r);
      bank.insert(bank.end(), p, p + sizeof r);
    }
    // Write failures are collected, not fatal, so later files are still attempted. A thrown error
    // stops the whole run.
    bool ok = write_file(game / "music/instr.fmb", bank);
    const std::vector<Song> list = songs();
    std::string ini = "; The jukebox's songs: FM song files and their titles.\r\n[Header]\r\nSongs=" +
                      std::to_string(list.size()) + "\r\nBank=music/instr.fmb\r\n";
    for (size_t i = 0; i < list.size(); ++i) {
      ok &= write_file(game / list[i].file, song_file(list[i]));
      // Sections are numbered from 1, as the Songs count in the header implies.
      ini += "\r\n[Song(" + std::to_string(i + 1) + ")]\r\nFile=" + list[i].file + "\r\nName=" + list[i].title + "\r\n";
    }
    ok &= write_file(game / "inf/music.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    // Exit codes: 2 for wrong usage, 1 for any failed write or thrown error, and 0 when every file
    // was written.
    if (!ok) {
      std::fprintf(stderr, "make_music: cannot write into %s\n", game.string().c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_music: %s\n", e.what());
    return 1;
  }
  return 0;
}
