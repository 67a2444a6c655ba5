// The FM music heard: a fixture song of sine notes played by jukeboxprobe into a WAV
// file (pitch, timing, silences, the first sound after the first key-on, repeatable
// bytes); the jukebox dialog with our first song; its buttons; and what it leaves
// when closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/settings_files.h"
#include "lib/fm_player.h"
#include "tests/jukebox/fm_signal.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
namespace fs = fm_signal;

namespace {

// One sine instrument (the carrier alone, at once on and off), notes 57, 64, 69, 76,
// then 57 and 64 together: each 8 steps on, one every 10 steps, 4 ticks a step.
std::vector<uint8_t> fixture_song() {
  // Builds the song file in memory: a 19-byte header, then the instrument's raw bytes (sizeof
  // FmInstrument of them, in the struct's compiled layout), then the event bytes.
  FmInstrument sine{};
  sine.mod_tl = 63, sine.mod_mult = 1, sine.mod_ar = 15, sine.mod_rr = 15;
  sine.car_mult = 1, sine.car_ar = 15, sine.car_eg = 1, sine.car_rr = 15, sine.car_tl = 0;
  sine.connection = 1;
  std::vector<uint8_t> f(19, 0);
  f[4] = 2;   // embedded instruments
  f[15] = 4;  // ticks a step
  f[16] = 1;
  f[17] = 19;
  const auto* p = reinterpret_cast<const uint8_t*>(&sine);
  for (size_t i = 0; i < sizeof sine; ++i) f.push_back(p[i]);
  std::vector<uint8_t> ev = {2, 0, 0, 2, 1, 0};
  auto put = [&ev](std::initializer_list<int> bytes) {
    for (int b : bytes) ev.push_back(uint8_t(b));
  };
  for (int note : {57, 64, 69, 76}) put({0, 0, note, 8, 0, 3, 10, 0});
  put({0, 0, 57, 8, 0, 0, 1, 64, 8, 0, 3, 255, 0, 4});
  // len is the count of event bytes and at is their offset in the file, taken before they are
  // appended; memcpy stores each as 4 bytes in host byte order at bytes 7 and 11.
  const uint32_t len = uint32_t(ev.size()), at = uint32_t(f.size());
  std::memcpy(&f[7], &len, 4);
  std::memcpy(&f[11], &at, 4);
  for (uint8_t b : ev) f.push_back(b);
  return f;
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

qt::RunResult run_probe(const qt::GameCopy& game, const std::string& script, std::vector<std::string> args) {
  return game.run({.program = "jukeboxprobe", .script = qt::login_script("fishing") + script, .extra_args = args});
}

std::vector<float> wav_left(const qt::GameCopy& game, const char* name) {
  auto bytes = read_bytes(game.shot(name));
  return fs::left_channel(wav_effects::samples_of(bytes));
}

// Writes data/general.set from a GameSettings with only the song and music flag set, so the run
// starts on that song.
void write_settings(qt::GameCopy& game, int song, int music_on) {
  GameSettings g;
  g.jukebox_song = int16_t(song);
  g.jukebox_music_on = uint8_t(music_on);
  auto bytes = settings_general_bytes(g);
  game.write("data/general.set", std::string(bytes.begin(), bytes.end()));
}

// The song is read as a little-endian 16-bit value at bytes 64 and 65; -1 when the file is missing
// or holds 66 bytes or fewer.
int saved_song(const qt::GameCopy& game) {
  auto b = game.read("data/general.set");
  return b && b->size() > 66 ? (*b)[64] | (*b)[65] << 8 : -1;
}

const std::string kClose = "click 470 230\nwait 300\n";

}  // namespace

TEST(FmMusic, AFixtureSongSoundsItsNotesOnTime) {
  qt::GameCopy game;
  const auto song = fixture_song();
  game.write("music/fixture.fms", std::string(song.begin(), song.end()));
  std::vector<uint8_t> first_wav;
  // Both runs use the same game copy and must write byte-identical WAV files; the second run's
  // file is the one analysed below.
  for (int run = 0; run < 2; ++run) {
    qt::RunResult r = run_probe(game, "", {"--sound-wav", "fm.wav", "--fm-trace", (game.work_dir() / "fm.txt").string(),
                                           "--song", "music/fixture.fms", "--ms", "5500"});
    ASSERT_EQ(r.status, 0) << r.describe();
    auto bytes = read_bytes(game.shot("fm.wav"));
    if (run == 0) first_wav = bytes;
    else EXPECT_TRUE(bytes == first_wav) << "a rerun gives the same bytes";
  }
  const std::vector<float> s = wav_left(game, "fm.wav");
  const auto notes = fs::traced_notes(fs::read_text((game.work_dir() / "fm.txt").string()));
  ASSERT_GE(notes.size(), 6u);
  // The first sound follows the first key-on within 10 ms.
  size_t first = 0;
  while (first < s.size() && std::abs(s[first]) <= 200) ++first;
  // Trace frames and WAV samples count the same 44100 Hz frames, so 441 is the 10 ms allowed;
  // samples of magnitude 200 or less count as silence.
  EXPECT_GE(first, notes[0].on);
  EXPECT_LE(first, notes[0].on + 441);
  // Pitches of the four single notes, measured in the middle of each.
  const double want[4] = {220.0, 329.6, 440.0, 659.3};
  for (int i = 0; i < 4; ++i) {
    // Each window starts 8000 frames (about 181 ms) after key-on and spans 16384 frames (about 372
    // ms); note 0 must peak at 220 Hz ± 2.2 Hz.
    const size_t mid = size_t(notes[size_t(i)].on) + 8000;
    const double hz = fs::peak_frequency(s, mid, 16384, 100, 1000);
    EXPECT_NEAR(hz, want[i], want[i] * 0.01) << "note " << i;
  }
  // Onsets heard every 40 ticks of the player's timer, within 8 ms; the 40 ms before
  // each next note at least 20 dB under the note.
  const double period = 40.0 * 29641.0 / 1193181.0 * fs::kRate;
  // A tick lasts 29641/1193181 s, about 24.84 ms, so period is about 0.994 s or 43,821 frames.
  std::vector<size_t> onsets;
  // After each onset the scan jumps 90% of a period and then past any still-loud samples, so the
  // next loud sample starts the next note; the five onsets are the four single notes and the
  // chord.
  for (size_t i = first; i < s.size() && onsets.size() < 5; ++i) {
    if (std::abs(s[i]) <= 200) continue;
    onsets.push_back(i);
    i += size_t(period * 0.9);
    while (i < s.size() && std::abs(s[i]) > 200) ++i;
  }
  ASSERT_EQ(onsets.size(), 5u);
  for (size_t k = 1; k < onsets.size(); ++k) {
    EXPECT_NEAR(double(onsets[k] - onsets[k - 1]), period, 0.008 * fs::kRate) << "onset " << k;
    // note is the RMS over half a second starting 100 ms after the previous onset; gap is the RMS
    // of the 40 ms just before this one.
    const double note = fs::rms(s, onsets[k - 1] + 4410, 22050);
    const double gap = fs::rms(s, onsets[k] - 1764, 1764);
    // -20 dB means the gap's RMS is at most a tenth of the note's; the 1e-9 floor keeps log10
    // finite on exact silence.
    EXPECT_LE(20 * std::log10(std::max(gap, 1e-9) / note), -20.0) << "before onset " << k;
  }
}

TEST(FmMusic, TheJukeboxPlaysOurFirstSongInTune) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 1500\nshot jukebox.png\nwait 13500\n" + kClose,
                              {"--sound-wav", "song.wav", "--fm-trace", (game.work_dir() / "song.txt").string()});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("jukebox.png"), "jukebox", "jukebox"));
  // jukeboxprobe prints this a second after Close: no timer hook left and no chip writes in that
  // second.
  EXPECT_NE(r.out.find("jukebox closed: fm hook none, chip writes after 0"), std::string::npos) << r.out;
  const std::vector<float> s = wav_left(game, "song.wav");
  const auto notes = fs::traced_notes(fs::read_text((game.work_dir() / "song.txt").string()));
  int judged = 0, in_tune = 0;
  for (const fs::TracedNote& n : notes) {
    if (judged == 150) break;  // enough to judge by, and quick under the sanitizers
    // Skips notes never keyed off (off stays 0), shorter than 0.06 s (2646 frames), or starting
    // within 4096 frames of the WAV's end.
    if (n.off == 0 || n.off - n.on < uint64_t(0.06 * fs::kRate) || n.on + 4096 > s.size()) continue;
    // The first 256 frames after key-on are left out; a judged note lasts at least 2646 frames, so
    // the subtraction stays positive.
    const size_t from = size_t(n.on) + 256, len = std::min<size_t>(size_t(n.off - n.on) - 256, 4096);
    // The note's own band against the spectrum's median from 50 to 5000 Hz.
    double band = 0;
    // band is the strongest of seven probes 0.5% apart, within ±1.5% of the traced pitch: for 440
    // Hz, 433.4 to 446.6 Hz.
    for (int k = -3; k <= 3; ++k) band = std::max(band, fs::amplitude_at(s, from, len, n.hz * (1 + 0.005 * k)));
    std::vector<double> spectrum;
    // A 2% geometric grid: 233 points from 50 Hz to about 5044 Hz's predecessor, 4945 Hz.
    for (double f = 50; f <= 5000; f *= 1.02) spectrum.push_back(fs::amplitude_at(s, from, len, f));
    std::nth_element(spectrum.begin(), spectrum.begin() + long(spectrum.size() / 2), spectrum.end());
    ++judged;
    if (band >= 10 * spectrum[spectrum.size() / 2]) ++in_tune;
  }
  ASSERT_GT(judged, 40);
  // Compared in integers: 128 of 150 passes (12800 ≥ 12750), 127 does not.
  EXPECT_GE(in_tune * 100, judged * 85) << in_tune << " of " << judged;
  EXPECT_EQ(saved_song(game), 1);
}

TEST(FmMusic, JukeboxButtonsWrapAndAFileThatDoesNotLoadTurnsMusicOff) {
  {
    SCOPED_TRACE("Next on the last song");
    qt::GameCopy game;
    write_settings(game, 6, 1);
    // Clicking 270,230 on the last song, 6, wraps to song 1.
    ASSERT_EQ(run_probe(game, "wait 500\nclick 270 230\nwait 300\n" + kClose, {}).status, 0);
    EXPECT_EQ(saved_song(game), 1);
  }
  {
    SCOPED_TRACE("Last on song 1");
    qt::GameCopy game;
    write_settings(game, 1, 1);
    // Clicking 170,230 on song 1 wraps to song 6.
    ASSERT_EQ(run_probe(game, "wait 500\nclick 170 230\nwait 300\n" + kClose, {}).status, 0);
    EXPECT_EQ(saved_song(game), 6);
  }
  {
    SCOPED_TRACE("a song that does not load, then Next and Close");
    qt::GameCopy game;
    write_settings(game, 1, 1);
    // Song 2's file is absent, so the click at 270,230 lands on a song that fails to load.
    game.set_ini("Song(2)", "File", "music/missing.fms", "inf/music.ini");
    qt::RunResult r = run_probe(game, "wait 500\nclick 270 230\nwait 300\nmove 600 400\nwait 100\nshot off.png\n" + kClose,
                                {"--fm-trace", (game.work_dir() / "t.txt").string()});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(saved_song(game), 2);
    auto set = game.read("data/general.set");
    ASSERT_TRUE(set);
    // The load failure turns music off, stored in byte 1.
    EXPECT_EQ((*set)[1], 0) << "music off";
    EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("off.png")), 100, 100, 551, 256), "jukebox",
                                   "jukebox_music_off"));
    EXPECT_NE(r.out.find("fm hook none, chip writes after 0"), std::string::npos) << r.out;
  }
}
