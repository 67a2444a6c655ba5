/*
 * Keeps one process-wide player state behind player(), which the loaders, the stepping code and
 * the chip writers all share. fm_song_load reads a song file, takes its instruments as embedded,
 * as copied bank records, or by name from the loaded bank, and packs them with the event bytes
 * into one buffer. fm_song_start resets the chip and points at the first event. fm_timer_isr turns
 * timer interrupts into fm_player_tick calls, which group ticks into steps, time out notes and run
 * events until a wait or a loop. Every chip change goes through fm_write_reg, and the chip writers
 * cache block bits, levels and rhythm bits so registers can be rebuilt without reading the chip.
 */
#include "lib/fm_player.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/fm_platform.h"

// Called with each register and value, both masked to 8 bits, before the chip sees the write;
// nullptr skips the call.
void (*fm_register_watch)(int reg, int value) = nullptr;

namespace {

constexpr uint16_t kIndexPort = 0x388, kDataPort = 0x389;
// F-numbers of the twelve notes of an octave, from the 19th note up.
constexpr int kFNumbers[12] = {516, 547, 580, 614, 651, 689, 730, 774, 820, 869, 920, 975};
// The modulator's operator offset of melodic voices 0-8 (the carrier's is 3 more).
constexpr int kOperator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
// The one operator of each drum in rhythm mode: bass drum (its carrier), snare,
// tom-tom, cymbal, hi-hat.
constexpr int kDrumOperator[5] = {0x13, 0x14, 0x12, 0x15, 0x11};
// Voices 6-10 become the five drums in rhythm mode, in the order of kDrumOperator.
constexpr int kFirstDrum = 6;

// The whole player state; note 255 marks a voice with no sounding note, so the constructor starts
// every voice silent.
struct Player {
  Player() {
    for (int& n : note) n = 255;
  }
  std::vector<uint8_t> song;  // the song buffer; empty when none is loaded
  bool song_on = false;       // the song pointer: cleared while stopping
  // Offsets into song: event_start is the first event after the instruments, event_end the
  // buffer's end, and event the next one to run.
  size_t event_start = 0, event_end = 0, event = 0;
  // Steps left before run_events runs again.
  int wait = 0;
  // tempo_count counts timer ticks down to the next step and is then reloaded from tempo_reload,
  // so one step lasts tempo_reload ticks.
  int tempo_reload = 1, tempo_count = 1;
  bool playing = false;
  // Set from a header flag; when false, level events are read but ignored.
  bool level_events = false;
  int rhythm = 0;
  // Steps left before each voice's note is keyed off; 0 means no timed note.
  int countdown[kFmVoices] = {};
  int note[kFmVoices] = {};
  // What the chip holds, for key-offs, levels and the jukebox's bars.
  int block_high[kFmVoices] = {};
  int ksl[kFmVoices] = {};
  int level[kFmVoices] = {};
  // Cached rhythm register: bit 5 is rhythm mode and bits 4-0 are the drums keyed on.
  int bd = 0;
  // timer_accumulator carries input cycles left over between interrupts; timer_divisor is the
  // number of cycles per player tick.
  uint32_t timer_accumulator = 0, timer_divisor = kFmJukeboxDivisor;
  std::vector<uint8_t> bank;
  std::string author, date;
};

Player& player() {
  static Player p;
  return p;
}

bool is_drum(const Player& p, int voice) { return p.rhythm && voice >= kFirstDrum && voice < kFmVoices; }

// The operator that sounds a voice's level: the carrier, or a drum's one operator.
int level_operator(const Player& p, int voice) {
  if (is_drum(p, voice)) return kDrumOperator[voice - kFirstDrum];
  // Voices 9 and 10 have no operator outside rhythm mode, so -1 makes callers skip them.
  return voice < 9 ? kOperator[voice] + 3 : -1;
}

// Packs the eleven fields into the four per-operator registers, masking each field to its bit
// width so high bits cannot spill into a neighbouring field.
void write_operator(int op, const uint8_t f[11]) {
  // f: KSL, MULT, AR, SL, EG, DR, RR, TL, AM, VIB, KSR
  fm_write_reg(0x20 + op, (f[8] & 1) << 7 | (f[9] & 1) << 6 | (f[4] & 1) << 5 | (f[10] & 1) << 4 | (f[1] & 15));
  fm_write_reg(0x40 + op, (f[0] & 3) << 6 | (f[7] & 63));
  fm_write_reg(0x60 + op, (f[2] & 15) << 4 | (f[5] & 15));
  fm_write_reg(0x80 + op, (f[3] & 15) << 4 | (f[6] & 15));
}

void keys_off_all() {
  for (int v = 0; v < kFmVoices; ++v) fm_note_off(v);
}

// Stops the player on a song that cannot go on: every note off.
void abandon(Player& p) {
  // fm_all_notes_off also clears playing, so later ticks return at once, and the cleared
  // countdowns leave no note timing out after a rewind.
  fm_all_notes_off();
  p.song_on = false;
  for (int& c : p.countdown) c = 0;
}

const FmInstrument* song_instrument(const Player& p, int i) {
  // song[1] holds the instrument count, so an index past it gives nullptr and the event does
  // nothing.
  if (p.song.size() < 2 || i < 0 || i >= p.song[1]) return nullptr;
  return reinterpret_cast<const FmInstrument*>(p.song.data() + 2 + size_t(i) * sizeof(FmInstrument));
}

// Runs events until a wait or a loop; false when the song had to be abandoned.
void run_events(Player& p) {
  while (true) {
    // Running off the end without a loop event ends the song.
    if (p.event >= p.event_end) {
      abandon(p);
      return;
    }
    const uint8_t* e = p.song.data() + p.event;
    const size_t left = p.event_end - p.event;
    // Bytes per event code: note 5, level, instrument and wait 3, loop 1; an unknown code or an
    // event cut short by the buffer's end abandons the song.
    static constexpr size_t kLength[5] = {5, 3, 3, 3, 1};
    if (e[0] > FM_LOOP || left < kLength[e[0]]) {
      abandon(p);
      return;
    }
    // The offset moves on before the event acts, so a note with a bad voice or note number is
    // skipped, not retried.
    p.event += kLength[e[0]];
    switch (e[0]) {
      case FM_NOTE: {
        const int v = e[1], n = e[2];
        // Only notes 19-107 have a frequency word; e[3] is the duration in steps, and e[4] is not
        // read.
        if (v >= kFmVoices || n < 19 || n > 107) break;
        if (p.note[v] != 255) fm_note_off(v);
        p.note[v] = n;
        fm_note_on(v, fm_note_word(n));
        p.countdown[v] = e[3];
        break;
      }
      case FM_LEVEL:
        if (p.level_events && e[1] < kFmVoices) fm_set_volume(e[1], e[2]);
        break;
      case FM_INSTRUMENT:
        if (e[1] < kFmVoices)
          if (const FmInstrument* in = song_instrument(p, e[2])) fm_set_instrument(e[1], *in);
        break;
      case FM_WAIT:
        // A wait of 0 counts as 1, so events resume at the next step.
        p.wait = std::max<int>(e[1], 1);
        return;
      default:  // loop: the first event again, after 3 steps
        p.event = p.event_start;
        p.wait = 3;
        return;
    }
  }
}

// Compares up to nine name bytes ignoring case; a NUL at the same place in both ends the match
// early, so "Piano" matches "PIANO" whatever follows the NUL.
bool names_match(const uint8_t* a, const uint8_t* b) {
  for (int i = 0; i < 9; ++i) {
    const int x = std::tolower(a[i]), y = std::tolower(b[i]);
    if (x != y) return false;
    if (x == 0) return true;
  }
  return true;
}

// Reads a NUL-padded field, stopping at the first NUL or after n bytes when there is none.
std::string latin1_field(const uint8_t* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len]) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

}  // namespace

// --------------------------------------------------------------- files

int fm_bank_load(const char* path) {
  Player& p = player();
  // The cap is the two-byte count plus 65535 records, the most the count can claim.
  auto data = host::read_file(path ? path : "", 2 + 65535u * sizeof(FmBankRecord));
  if (!data || data->size() < 2) return 0;
  p.bank = std::move(*data);
  return 1;
}

void fm_bank_free() { player().bank.clear(); }

int fm_bank_count() {
  const Player& p = player();
  if (p.bank.size() < 2) return 0;
  // The count is little-endian in bytes 0-1 and is capped by the records actually present: a
  // 122-byte file claiming 5 records gives min(5, 120/40) = 3.
  const size_t told = size_t(p.bank[0] | p.bank[1] << 8);
  return int(std::min(told, (p.bank.size() - 2) / sizeof(FmBankRecord)));
}

namespace {
const FmBankRecord* bank_record(int i) {
  if (i < 0 || i >= fm_bank_count()) return nullptr;
  return reinterpret_cast<const FmBankRecord*>(player().bank.data() + 2 + size_t(i) * sizeof(FmBankRecord));
}
}  // namespace

const uint8_t* fm_song_load(const char* path) {
  Player& p = player();
  // The old song is freed first, so a failed load leaves no song loaded.
  fm_song_free();
  auto data = host::read_file(path ? path : "", 4u << 20);
  if (!data || data->size() < sizeof(FmSongHeader)) return nullptr;
  const std::vector<uint8_t>& f = *data;
  FmSongHeader h;
  std::memcpy(&h, f.data(), sizeof h);
  // The optional parts after the header, in their order.
  size_t at = sizeof h;
  // The optional blocks sit in this fixed order and are skipped by size, and all of them must fit
  // in the file before any is read.
  if (h.flags_b & 0x08) at += 11;
  // Taken before the level table's own 11 bytes are added, so it points at that table when flags_a
  // bit 3 is set.
  const size_t levels_at = at;
  if (h.flags_a & 0x08) at += 11;
  if (h.flags_a & 0x01) at += 4;
  const size_t block_at = at;
  if (h.flags_b & 0x10) at += 110;
  if (at > f.size()) return nullptr;
  const int count = h.instrument_count, storage = h.flags_b & 3;
  if (h.event_length < 0 || h.event_offset < 0) return nullptr;
  const size_t events = size_t(h.event_length), events_at = size_t(h.event_offset);
  // The buffer holds a rhythm byte, the instrument count, the 28-byte instruments, then the
  // events: 3 instruments and 100 event bytes give 2 + 84 + 100 = 186.
  const size_t size = 2 + size_t(count) * sizeof(FmInstrument) + events;
  if (size > kFmSongBuffer || events_at > f.size() || events > f.size() - events_at) return nullptr;
  // Stored size per storage kind: a 9-byte name, a 40-byte bank record, or a 28-byte instrument;
  // kind 3 is refused.
  static constexpr size_t kStored[3] = {9, sizeof(FmBankRecord), sizeof(FmInstrument)};
  if (storage == 3 || h.instrument_offset + size_t(count) * kStored[storage] > f.size()) return nullptr;
  // Names can only be resolved against a loaded bank.
  if (storage == 0 && count > 0 && fm_bank_count() == 0) return nullptr;

  std::vector<uint8_t> song(size);
  song[0] = (h.flags_a & 0x02) ? 1 : 0;
  song[1] = uint8_t(count);
  for (int i = 0; i < count; ++i) {
    uint8_t* to = song.data() + 2 + size_t(i) * sizeof(FmInstrument);
    const uint8_t* from = f.data() + h.instrument_offset + size_t(i) * kStored[storage];
    if (storage == 2) {
      std::memcpy(to, from, sizeof(FmInstrument));
    } else if (storage == 1) {
      // Skips the record's 12-byte head to reach its instrument.
      std::memcpy(to, from + 12, sizeof(FmInstrument));
    } else {
      const FmBankRecord* found = nullptr;
      for (int r = 0; r < fm_bank_count() && !found; ++r)
        if (names_match(bank_record(r)->head + 3, from)) found = bank_record(r);
      // An unknown name takes record kFmFallbackRecord, or record 0 when the bank is shorter than
      // that.
      if (!found) found = bank_record(kFmFallbackRecord) ? bank_record(kFmFallbackRecord) : bank_record(0);
      std::memcpy(to, &found->instrument, sizeof(FmInstrument));
    }
  }
  std::memcpy(song.data() + 2 + size_t(count) * sizeof(FmInstrument), f.data() + events_at, events);
  p.song = std::move(song);
  p.event_start = p.event = 2 + size_t(count) * sizeof(FmInstrument);
  p.event_end = p.song.size();
  p.level_events = (h.flags_a & 0x10) != 0;
  // Held at 1 or more, so a 0 in the header cannot stall the step countdown.
  p.tempo_reload = std::max<int>(h.ticks_per_step, 1);
  if (h.flags_b & 0x10) {
    p.author = latin1_field(f.data() + block_at, 60);
    p.date = latin1_field(f.data() + block_at + 60, 50);
  }
  // Starting levels apply only when the level table is present (bit 3) and bit 5 is set; voice v
  // takes table byte v.
  if ((h.flags_a & 0x28) == 0x28)
    for (int v = 0; v < kFmVoices; ++v) fm_set_volume(v, f[levels_at + size_t(v)]);
  return p.song.data();
}

void fm_song_free() {
  Player& p = player();
  // Stepping stops, but nothing is keyed off here.
  p.playing = false;
  p.song_on = false;
  p.song.clear();
  p.author.clear();
  p.date.clear();
}

const char* fm_song_author() { return player().author.c_str(); }
const char* fm_song_date() { return player().date.c_str(); }

// --------------------------------------------------------------- the player

void fm_song_start() {
  Player& p = player();
  if (p.song.empty()) return;
  // song[0] is the header's rhythm flag, so the chip mode matches the song before the first event.
  fm_reset(p.song[0]);
  for (int v = 0; v < kFmVoices; ++v) {
    p.countdown[v] = 0;
    p.note[v] = 255;
  }
  p.event = p.event_start;
  // With tempo_count and wait both at 1, the next tick is a step that runs the first events at
  // once.
  p.tempo_count = 1;
  p.wait = 1;
  p.song_on = true;
  p.playing = true;
}

void fm_song_stop() {
  Player& p = player();
  p.song_on = false;
  // The sounding notes run out their durations now.
  for (int guard = 0; p.playing && guard < 256 * 256; ++guard) fm_player_tick();
  p.playing = false;
}

void fm_song_rewind() {
  Player& p = player();
  if (p.song.empty()) return;
  // Unlike fm_song_start, this keeps the chip, the tempo count and the wait, and notes still
  // sounding run out their countdowns.
  p.event = p.event_start;
  p.song_on = true;
  p.playing = true;
}

int fm_song_playing() { return player().playing ? 1 : 0; }

void fm_all_notes_off() {
  keys_off_all();
  Player& p = player();
  for (int& n : p.note) n = 255;
  p.playing = false;
}

void fm_set_tempo(int ticks_per_step) { player().tempo_reload = std::max(ticks_per_step, 1); }

void fm_player_tick() {
  Player& p = player();
  if (!p.playing) return;
  // Most ticks only count down; a step happens when tempo_count reaches 0.
  if (--p.tempo_count >= 1) return;
  p.tempo_count = p.tempo_reload;
  bool sounding = false;
  for (int v = 0; v < kFmVoices; ++v) {
    if (p.countdown[v] <= 0) continue;
    sounding = true;
    if (--p.countdown[v] == 0) {
      fm_note_off(v);
      p.note[v] = 255;
    }
  }
  // Once the song is stopped, playing ends on the first step that finds no countdown running, one
  // step after the last key-off.
  if (!p.song_on) {
    if (!sounding) p.playing = false;
    return;
  }
  if (--p.wait <= 0) run_events(p);
}

void fm_timer_start(int rate) {
  Player& p = player();
  // The jukebox's -4 stands for divisor 29641; a plain rate is the chip's clock over it.
  p.timer_divisor = rate > 0 ? std::max<uint32_t>(1193181u / uint32_t(rate), 1) : kFmJukeboxDivisor;
  p.timer_accumulator = 0;
  fm_timer_hook(fm_timer_isr);
}

void fm_timer_stop() { fm_timer_unhook(); }

void fm_timer_isr() {
  Player& p = player();
  // A player tick for every divisor's worth of the game's timer; the game's own tick
  // runs at every interrupt.
  p.timer_accumulator += fm_timer_divisor();
  // A game timer divisor of 65536 against 29641 runs two ticks and keeps 6254 for the next
  // interrupt.
  while (p.timer_accumulator >= p.timer_divisor) {
    p.timer_accumulator -= p.timer_divisor;
    fm_player_tick();
  }
  fm_timer_chain();
}

// --------------------------------------------------------------- the chip

void fm_write_reg(int reg, int value) {
  if (fm_register_watch) fm_register_watch(reg & 0xFF, value & 0xFF);
  fm_port_out(kIndexPort, uint8_t(reg));
  // The index-port reads only make the code wait between writes, 6 after the index and 35 after
  // the data, and their values are discarded.
  for (int i = 0; i < 6; ++i) fm_port_in(kIndexPort);
  fm_port_out(kDataPort, uint8_t(value));
  for (int i = 0; i < 35; ++i) fm_port_in(kIndexPort);
}

void fm_reset(int rhythm) {
  Player& p = player();
  // Once the registers are zeroed, the chip no longer holds the cached block, KSL and level of any
  // voice, so those caches are cleared too.
  for (int r = 1; r <= 245; ++r) fm_write_reg(r, 0);
  fm_write_reg(1, 0x20);
  for (int v = 0; v < kFmVoices; ++v) {
    p.block_high[v] = 0;
    p.ksl[v] = 0;
    p.level[v] = 0;
  }
  fm_set_rhythm(rhythm);
}

void fm_set_rhythm(int on) {
  Player& p = player();
  p.rhythm = on ? 1 : 0;
  // Bit 5 turns rhythm mode on, with every drum keyed off.
  p.bd = on ? 0x20 : 0;
  fm_write_reg(0xBD, p.bd);
  if (!on) return;
  fm_write_reg(0xA7, 0x34);
  fm_write_reg(0xB7, 0x07);
  fm_write_reg(0xA8, 0xB4);
  fm_write_reg(0xB8, 0x0E);
}

int fm_note_word(int note) {
  if (note < 19 || note > 107) return 0;
  // Note 43: (43 - 19) / 12 = block 2, shifted to 2048, plus kFNumbers[0] = 516, gives 2564.
  return ((note - 19) / 12) << 10 | kFNumbers[(note - 19) % 12];
}

void fm_note_on(int voice, int word) {
  Player& p = player();
  if (voice < 0 || voice >= kFmVoices) return;
  if (is_drum(p, voice)) {
    // Only voices 6 and 8 write a frequency here; the other drums just set their key bit.
    if (voice == 6 || voice == 8) {
      fm_write_reg(0xA0 + voice, word & 0xFF);
      fm_write_reg(0xB0 + voice, (word >> 8) & 0x1F);
    }
    // Voice 6 sets bit 4 (16), down to voice 10 at bit 0 (1).
    p.bd |= 16 >> (voice - kFirstDrum);
    fm_write_reg(0xBD, p.bd);
    return;
  }
  if (voice > 8) return;
  // The block and high F-number bits are cached so fm_note_off can rewrite register B0 with key-on
  // (0x20) cleared and the pitch kept.
  p.block_high[voice] = (word >> 8) & 0x1F;
  fm_write_reg(0xA0 + voice, word & 0xFF);
  fm_write_reg(0xB0 + voice, p.block_high[voice] | 0x20);
}

void fm_note_off(int voice) {
  Player& p = player();
  if (voice < 0 || voice >= kFmVoices) return;
  if (is_drum(p, voice)) {
    p.bd &= ~(16 >> (voice - kFirstDrum));
    fm_write_reg(0xBD, p.bd);
    return;
  }
  if (voice > 8) return;
  fm_write_reg(0xB0 + voice, p.block_high[voice]);
}

void fm_set_volume(int voice, int level) {
  Player& p = player();
  if (voice < 0 || voice >= kFmVoices) return;
  const int op = level_operator(p, voice);
  if (op < 0) return;
  // Levels above 63 wrap by 63, so 70 becomes 7, and the mask keeps only the low six bits of
  // anything else.
  if (level > 63) level %= 63;
  p.level[voice] = level & 63;
  // The cached KSL goes back into the top bits, so a level change leaves key scaling as it was.
  fm_write_reg(0x40 + op, (p.ksl[voice] & 3) << 6 | p.level[voice]);
}

void fm_set_instrument(int voice, const FmInstrument& in) {
  Player& p = player();
  if (voice < 0 || voice >= kFmVoices) return;
  const uint8_t mod[11] = {in.mod_ksl, in.mod_mult, in.mod_ar, in.mod_sl, in.mod_eg, in.mod_dr,
                           in.mod_rr,  in.mod_tl,   in.mod_am, in.mod_vib, in.mod_ksr};
  const uint8_t car[11] = {in.car_ksl, in.car_mult, in.car_ar, in.car_sl, in.car_eg, in.car_dr,
                           in.car_rr,  in.car_tl,   in.car_am, in.car_vib, in.car_ksr};
  if (is_drum(p, voice)) {
    // A drum has one operator: the bass drum's is its carrier, the others' the
    // record's modulator.
    const int op = kDrumOperator[voice - kFirstDrum];
    const uint8_t* f = voice == kFirstDrum ? car : mod;
    write_operator(op, f);
    fm_write_reg(0xE0 + op, (voice == kFirstDrum ? in.car_wave : in.mod_wave) & 3);
    // Cached for later level writes and for fm_voice_level.
    p.ksl[voice] = f[0] & 3;
    p.level[voice] = f[7] & 63;
  } else {
    if (voice > 8) return;
    const int op = kOperator[voice];
    write_operator(op, mod);
    fm_write_reg(0xE0 + op, in.mod_wave & 3);
    write_operator(op + 3, car);
    fm_write_reg(0xE0 + op + 3, in.car_wave & 3);
    p.ksl[voice] = in.car_ksl & 3;
    p.level[voice] = in.car_tl & 63;
  }
  // The connection goes in inverted: 0 in the record is the additive form.
  if (voice <= 8) fm_write_reg(0xC0 + voice, (in.feedback & 7) << 1 | (in.connection == 0 ? 1 : 0));
}

int fm_voice_level(int voice) {
  const Player& p = player();
  // Gives -1 once playing stops, even if a note still sounds on the chip.
  if (voice < 0 || voice >= kFmVoices || !p.playing || p.note[voice] == 255) return -1;
  return p.level[voice];
}
