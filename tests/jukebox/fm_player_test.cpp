// The FM player against a recording of its register writes: the chip registers an
// instrument, a note, a level and a drum give; the player's steps, loop, stop and bad
// events; the song and bank loaders.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/files.h"
#include "lib/fm_player.h"
#include "lib/report.h"

namespace {

std::vector<std::pair<int, int>> g_writes;
void record(int reg, int value) { g_writes.emplace_back(reg, value); }

// The last value written to each register since the recording was cleared.
std::map<int, int> last_values() {
  std::map<int, int> m;
  for (auto [r, v] : g_writes) m[r] = v;
  return m;
}

FmInstrument sample_instrument() {
  FmInstrument i{};
  i.mod_ksl = 1, i.mod_mult = 2, i.mod_ar = 12, i.mod_sl = 3, i.mod_eg = 1, i.mod_dr = 4, i.mod_rr = 5;
  i.mod_tl = 20, i.mod_am = 1, i.mod_vib = 0, i.mod_ksr = 1;
  i.car_ksl = 2, i.car_mult = 1, i.car_ar = 15, i.car_sl = 2, i.car_eg = 0, i.car_dr = 3, i.car_rr = 6;
  i.car_tl = 7, i.car_am = 0, i.car_vib = 1, i.car_ksr = 0;
  i.connection = 0, i.mod_wave = 1, i.car_wave = 2, i.feedback = 5;
  return i;
}

// A song file: header, optional parts by the flags, instruments stored as asked, events.
struct SongBytes {
  uint8_t flags_a = 0, flags_b = 2, tempo = 1;
  std::vector<FmInstrument> embedded;          // storage 2
  std::vector<std::string> names;              // storage 0
  std::vector<uint8_t> events;
  std::string author, date;
  std::vector<uint8_t> build() const {
    std::vector<uint8_t> f(19, 0);
    f[3] = flags_a;
    f[4] = flags_b;
    f[15] = tempo;
    if (flags_b & 0x08) f.insert(f.end(), 11, 0xAA);
    if (flags_a & 0x08) f.insert(f.end(), 11, 5);
    if (flags_a & 0x01) f.insert(f.end(), 4, 0xBB);
    if (flags_b & 0x10) {
      std::vector<uint8_t> block(110, 0);
      std::memcpy(block.data(), author.data(), author.size());
      std::memcpy(block.data() + 60, date.data(), date.size());
      f.insert(f.end(), block.begin(), block.end());
    }
    const size_t inst_at = f.size();
    const int storage = flags_b & 3;
    int count = 0;
    if (storage == 0) {
      for (const std::string& n : names) {
        std::string field = n;
        field.resize(9, '\0');
        f.insert(f.end(), field.begin(), field.end());
        ++count;
      }
    } else {
      for (const FmInstrument& in : embedded) {
        if (storage == 1) f.insert(f.end(), 12, 0);
        const auto* p = reinterpret_cast<const uint8_t*>(&in);
        f.insert(f.end(), p, p + sizeof in);
        ++count;
      }
    }
    const size_t ev_at = f.size();
    f.insert(f.end(), events.begin(), events.end());
    const uint32_t len = uint32_t(events.size()), at = uint32_t(ev_at);
    std::memcpy(&f[7], &len, 4);
    std::memcpy(&f[11], &at, 4);
    f[16] = uint8_t(count);
    f[17] = uint8_t(inst_at);
    f[18] = uint8_t(inst_at >> 8);
    return f;
  }
};

// A bank of records named as given, each instrument's carrier level its index.
std::vector<uint8_t> bank_bytes(const std::vector<std::string>& names) {
  std::vector<uint8_t> b = {uint8_t(names.size()), uint8_t(names.size() >> 8)};
  for (size_t i = 0; i < names.size(); ++i) {
    FmBankRecord r{};
    std::memcpy(r.head + 3, names[i].data(), std::min<size_t>(9, names[i].size()));
    r.instrument.car_tl = uint8_t(i & 63);
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    b.insert(b.end(), p, p + sizeof r);
  }
  return b;
}

class FmPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    host::use_memory_folder(true);
    report_quiet(true);
    fm_register_watch = record;
    g_writes.clear();
  }
  void TearDown() override {
    fm_song_free();
    fm_bank_free();
    fm_register_watch = nullptr;
    report_quiet(false);
    host::use_memory_folder(false);
  }
  static void put(const char* name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(host::write_file_atomic(name, bytes.data(), bytes.size()));
  }
  // Loads and starts a song; the recording then holds what follows the chip's reset.
  static void start(const SongBytes& s) {
    put("song.fms", s.build());
    ASSERT_NE(fm_song_load("song.fms"), nullptr);
    fm_song_start();
  }
  static int ticks_until_write(int reg, int limit = 1000) {
    g_writes.clear();
    for (int t = 1; t <= limit; ++t) {
      fm_player_tick();
      for (auto [r, v] : g_writes)
        if (r == reg) return t;
    }
    return -1;
  }
};

TEST_F(FmPlayer, InstrumentRegistersOfMelodicVoices) {
  fm_reset(0);
  const FmInstrument in = sample_instrument();
  const struct {
    int voice, mod;
  } cases[] = {{0, 0x00}, {5, 0x0A}, {8, 0x12}};
  for (auto c : cases) {
    SCOPED_TRACE(c.voice);
    g_writes.clear();
    fm_set_instrument(c.voice, in);
    auto m = last_values();
    EXPECT_EQ(m[0x20 + c.mod], 0x80 | 0x20 | 0x10 | 2);  // AM, EG, KSR, MULT 2
    EXPECT_EQ(m[0x40 + c.mod], 1 << 6 | 20);
    EXPECT_EQ(m[0x60 + c.mod], 12 << 4 | 4);
    EXPECT_EQ(m[0x80 + c.mod], 3 << 4 | 5);
    EXPECT_EQ(m[0xE0 + c.mod], 1);
    EXPECT_EQ(m[0x23 + c.mod], 0x40 | 1);  // VIB, MULT 1
    EXPECT_EQ(m[0x43 + c.mod], 2 << 6 | 7);
    EXPECT_EQ(m[0xE3 + c.mod], 2);
    // Connection 0 is the additive form: bit 0 set.
    EXPECT_EQ(m[0xC0 + c.voice], 5 << 1 | 1);
    EXPECT_EQ(g_writes.size(), 11u);
  }
  // Fields beyond their bits are masked.
  FmInstrument wide = in;
  wide.mod_mult = 0xFF, wide.mod_tl = 0xFF, wide.connection = 1, wide.feedback = 0xFF;
  g_writes.clear();
  fm_set_instrument(0, wide);
  auto m = last_values();
  EXPECT_EQ(m[0x20] & 0x0F, 0x0F);
  EXPECT_EQ(m[0x40], 1 << 6 | 63);
  EXPECT_EQ(m[0xC0], 7 << 1);
}

TEST_F(FmPlayer, DrumsInRhythmMode) {
  fm_reset(1);
  auto m = last_values();
  EXPECT_EQ(m[0xBD], 0x20);
  EXPECT_EQ(m[0xA7], 0x34);
  EXPECT_EQ(m[0xB8], 0x0E);
  const FmInstrument in = sample_instrument();
  // Bass drum (its carrier), snare, tom-tom, cymbal, hi-hat: one operator each.
  const int op[5] = {0x13, 0x14, 0x12, 0x15, 0x11};
  for (int v = 6; v <= 10; ++v) {
    SCOPED_TRACE(v);
    g_writes.clear();
    fm_set_instrument(v, in);
    auto w = last_values();
    EXPECT_TRUE(w.count(0x20 + op[v - 6]) && w.count(0x40 + op[v - 6]) && w.count(0xE0 + op[v - 6]));
    EXPECT_EQ(w.count(0xC0 + v), v <= 8 ? 1u : 0u);
    EXPECT_EQ(g_writes.size(), v <= 8 ? 6u : 5u);
    g_writes.clear();
    fm_note_on(v, fm_note_word(48));
    auto on = last_values();
    EXPECT_EQ(on[0xBD], 0x20 | (16 >> (v - 6)));
    EXPECT_EQ(on.count(0xA0 + v), (v == 6 || v == 8) ? 1u : 0u);
    fm_note_off(v);
    EXPECT_EQ(last_values()[0xBD], 0x20);
  }
  // The bass drum's level goes to its carrier.
  g_writes.clear();
  fm_set_volume(6, 10);
  EXPECT_EQ(last_values().count(0x53), 1u);
}

TEST_F(FmPlayer, LevelsAndNoteWords) {
  fm_reset(0);
  fm_set_instrument(2, sample_instrument());  // carrier KSL 2
  const struct {
    int level, written;
  } levels[] = {{63, 63}, {64, 1}, {126, 0}, {0, 0}};
  for (auto l : levels) {
    g_writes.clear();
    fm_set_volume(2, l.level);
    EXPECT_EQ(last_values()[0x45], 2 << 6 | l.written) << l.level;
  }
  const struct {
    int note, word;
  } notes[] = {{18, 0}, {19, 516}, {57, 3 << 10 | 580}, {69, 4 << 10 | 580}, {107, 7 << 10 | 651}, {108, 0}};
  for (auto n : notes) EXPECT_EQ(fm_note_word(n.note), n.word) << n.note;
  g_writes.clear();
  fm_note_on(3, fm_note_word(69));
  auto m = last_values();
  EXPECT_EQ(m[0xA3], 580 & 0xFF);
  EXPECT_EQ(m[0xB3], 0x20 | 4 << 2 | 580 >> 8);
  fm_note_off(3);
  EXPECT_EQ(last_values()[0xB3], 4 << 2 | 580 >> 8);
}

TEST_F(FmPlayer, TempoStepsEveryFourthTick) {
  SongBytes s;
  s.tempo = 4;
  s.embedded = {sample_instrument()};
  s.events = {2, 0, 0, 0, 0, 60, 2, 0, 3, 10, 0, 4};
  start(s);
  // The first step comes at the first tick; the note of 2 steps keys off 8 ticks later.
  EXPECT_EQ(ticks_until_write(0xA0), 1);
  EXPECT_EQ(ticks_until_write(0xB0), 8);
}

TEST_F(FmPlayer, LoopRestartsAfterThreeStepsKeepingInstruments) {
  SongBytes s;
  s.embedded = {sample_instrument()};
  // Instrument, then a note and a wait of 2, then a loop.
  s.events = {2, 0, 0, 0, 0, 60, 1, 0, 3, 2, 0, 4};
  start(s);
  fm_player_tick();  // instrument and note
  g_writes.clear();
  int first_again = -1;
  for (int t = 1; t <= 10 && first_again < 0; ++t) {
    fm_player_tick();
    for (auto [r, v] : g_writes)
      if (r == 0xB0 && (v & 0x20)) first_again = t;
  }
  // Wait 2, then the loop's 3 steps, then the instrument event runs again with the note.
  EXPECT_EQ(first_again, 5);
  EXPECT_TRUE(fm_song_playing());
}

TEST_F(FmPlayer, StopLetsNotesRunOutAndBadSongsStop) {
  SongBytes s;
  s.embedded = {sample_instrument()};
  s.events = {2, 0, 0, 0, 0, 60, 50, 0, 3, 200, 0, 4};
  start(s);
  fm_player_tick();
  g_writes.clear();
  fm_song_stop();
  EXPECT_FALSE(fm_song_playing());
  EXPECT_EQ(last_values()[0xB0] & 0x20, 0) << "the note was keyed off";

  struct Case {
    const char* what;
    std::vector<uint8_t> events;
  } cases[] = {
      {"code 5", {0, 0, 60, 9, 0, 5, 3, 1, 0}},
      {"past the end", {0, 0, 60, 9, 0, 3}},
      {"no loop at the end", {0, 0, 60, 9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.events = c.events;
    start(s);
    g_writes.clear();
    fm_player_tick();
    EXPECT_FALSE(fm_song_playing());
    EXPECT_EQ(last_values()[0xB0] & 0x20, 0);
  }
}

TEST_F(FmPlayer, IgnoredEventsAndWaitZero) {
  SongBytes s;
  s.embedded = {sample_instrument()};
  // Voice 11, notes 18 and 108, instrument 1 of 1: ignored. Then a wait of 0 (one step).
  s.events = {0, 11, 60, 1, 0, 0, 0, 18, 1, 0, 0, 0, 108, 1, 0, 2, 0, 1, 3, 0, 0, 0, 1, 60, 1, 0, 3, 9, 0, 4};
  start(s);
  g_writes.clear();
  fm_player_tick();
  for (auto [r, v] : g_writes) EXPECT_FALSE((r >= 0x20 && r < 0xC0) || r == 0xC0) << std::hex << r;
  EXPECT_EQ(ticks_until_write(0xB1), 1) << "the wait of 0 waits one step";
}

TEST_F(FmPlayer, LoaderStoragesBlocksNamesAndSize) {
  put("bank.fmb", bank_bytes({"Flute", "oboe", "HARP"}));
  ASSERT_EQ(fm_bank_load("bank.fmb"), 1);
  EXPECT_EQ(fm_bank_count(), 3);
  SongBytes s;
  s.flags_b = 0 | 0x08 | 0x10;
  s.flags_a = 0x01 | 0x08 | 0x02;
  s.names = {"harp", "FLUTE", "missing"};
  s.author = "Tom Fenwick";
  s.date = "April 1997";
  s.events = {4};
  put("named.fms", s.build());
  const uint8_t* song = fm_song_load("named.fms");
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song[0], 1) << "rhythm flag";
  EXPECT_EQ(song[1], 3);
  const auto* in = reinterpret_cast<const FmInstrument*>(song + 2);
  EXPECT_EQ(in[0].car_tl, 2);  // HARP
  EXPECT_EQ(in[1].car_tl, 0);  // Flute
  EXPECT_EQ(in[2].car_tl, 0);  // no such name, no record 615: record 0
  EXPECT_STREQ(fm_song_author(), "Tom Fenwick");
  EXPECT_STREQ(fm_song_date(), "April 1997");
  EXPECT_EQ(song[2 + 3 * 28], 4);

  // A bank of 616 records: a missing name takes record 615.
  std::vector<std::string> many(616, "x");
  put("big.fmb", bank_bytes(many));
  ASSERT_EQ(fm_bank_load("big.fmb"), 1);
  ASSERT_NE((song = fm_song_load("named.fms")), nullptr);
  EXPECT_EQ(reinterpret_cast<const FmInstrument*>(song + 2)[2].car_tl, 615 & 63);

  // Bank records and embedded instruments; no author block reads empty.
  for (uint8_t storage : {1, 2}) {
    SongBytes e;
    e.flags_b = storage;
    e.embedded = {sample_instrument()};
    e.events = {4};
    put("e.fms", e.build());
    ASSERT_NE((song = fm_song_load("e.fms")), nullptr) << int(storage);
    EXPECT_EQ(std::memcmp(song + 2, &e.embedded[0], 28), 0);
    EXPECT_STREQ(fm_song_author(), "");
  }
  // Names without a bank do not load.
  fm_bank_free();
  EXPECT_EQ(fm_song_load("named.fms"), nullptr);

  // The buffer holds 45,000 bytes: 2 + 28 + events.
  SongBytes fit;
  fit.embedded = {sample_instrument()};
  fit.events.assign(45000 - 30, 4);
  put("fit.fms", fit.build());
  EXPECT_NE(fm_song_load("fit.fms"), nullptr);
  fit.events.push_back(4);
  put("over.fms", fit.build());
  EXPECT_EQ(fm_song_load("over.fms"), nullptr);
  // Cut short: events, instruments or the header past the file's end.
  std::vector<uint8_t> bytes = fit.build();
  for (size_t keep : {size_t(10), size_t(19), size_t(40), bytes.size() - 1}) {
    put("short.fms", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(keep)));
    EXPECT_EQ(fm_song_load("short.fms"), nullptr) << keep;
  }
  EXPECT_EQ(fm_song_load("none.fms"), nullptr);
}

}  // namespace
