// A peg's ambient sounds: which weight counts by the hour and the weather, what the
// table makes of a damaged sound file, the chance a pass gives a sound (scripted draws),
// the Windows program's switch, and a tear-down that frees the table's effects but never
// the sound table's own.
#include <gtest/gtest.h>

#include <string>

#include "lib/edition.h"
#include "lib/timer.h"
#include "session/scene_ambient.h"
#include "session/sound_effects.h"
#include "session/windows_session_hooks.h"
#include "tests/session/session_fixture.h"

namespace {

class Ambient : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    lib::set_edition(lib::Edition::Dos);
    folder_.write("inf/venues.ini", "[venue(0)]\r\nname=Test Water\r\npegdir=venues/T/pegs.ini\r\nPegs=2\r\n");
    folder_.write("venues/T/pegs.ini", "[peg(1)]\r\nSound=venues/T/snd.ini\r\n[peg(2)]\r\nname=No sounds\r\n");
  }
  void TearDown() override {
    scene_stop_ambient();
    windows_session_hooks = WindowsSessionHooks{};
    lib::set_edition(lib::Edition::Dos);
    sfx_free_all();
    SessionFixture::TearDown();
  }
  void sound_file(const std::string& text) { folder_.write("venues/T/snd.ini", text); }
  // The session's clock at the hour.
  static void at_hour(int hour) {
    game_settings.match_start_hour[settings_checked_match_kind()] = int16_t(hour);
    session_start_ticks = clock_read_ticks();
  }
  static void queue(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }
};

TEST_F(Ambient, TheHourAndTheWeatherPickTheWeights) {
  AmbientSound s;
  s.day = 2;
  s.night = 3;
  s.sun = 5;
  s.rain = 7;
  s.snow = 11;
  struct Case {
    int effect, hour, want;
  } cases[] = {
      {0, 7, 11 * 3}, {0, 8, 11 * 2}, {0, 20, 11 * 2}, {0, 21, 11 * 3},  // none: the snow column
      {1, 7, 5 * 3},  {1, 8, 5 * 2},  {1, 20, 5 * 2},  {1, 21, 5 * 3},   // rings: sun
      {2, 7, 7 * 3},  {2, 8, 7 * 2},  {2, 20, 7 * 2},  {2, 21, 7 * 3},   // rain
      {3, 7, 11 * 3}, {3, 8, 11 * 2}, {3, 20, 11 * 2}, {3, 21, 11 * 3},  // snow
  };
  for (const Case& c : cases)
    EXPECT_EQ(ambient_chance_weight(s, c.hour, c.effect), c.want) << "effect " << c.effect << " hour " << c.hour;
  // The product is worked in 32 bits.
  s.snow = 32767;
  s.day = 32767;
  EXPECT_EQ(ambient_chance_weight(s, 12, 0), 32767 * 32767);
}

TEST_F(Ambient, ADamagedSoundFileGivesSafeEntries) {
  sound_file(
      "[Sound(1)]\r\nFile=sounds/owl.wav\r\nDay=12\r\nNight=seven\r\nSun=70000\r\nRain=-3\r\nSnow=4\r\n"
      "Freq=0\r\nVolmin=200\r\nVolmax=-5\r\n"
      "[Sound(2)]\r\nFile=cast\r\nDay=1\r\nFreq=90000\r\n"
      "[Sound(3)]\r\nFile=../../outside.wav\r\nDay=5\r\nSnow=5\r\n");
  sfx_load_table();
  EXPECT_EQ(scene_load_ambient(0, 1), 20);
  ASSERT_EQ(ambient_count, 20);
  const AmbientSound& a = ambient_sounds[0];
  EXPECT_EQ(a.name, "owl.wav");
  EXPECT_EQ(a.day, 12);
  EXPECT_EQ(a.night, 0) << "not a number";
  EXPECT_EQ(a.sun, int16_t(70000)) << "a weight is 16 bits";
  EXPECT_EQ(a.rain, -3);
  EXPECT_EQ(a.volmin, 128) << "volumes held to 0..128";
  EXPECT_EQ(a.volmax, 0);
  EXPECT_EQ(ambient_sounds[1].name, "cast") << "the sound table's own effect";
  EXPECT_EQ(ambient_sounds[2].name, "outside.wav") << "a file outside the folder: a silent entry";
  for (int i = 3; i < 20; ++i) {
    EXPECT_EQ(ambient_sounds[size_t(i)].day, 0);
    EXPECT_EQ(ambient_sounds[size_t(i)].snow, 0);
  }
  // Volmin above Volmax is drawn as rnd_int draws it; a silent entry plays nothing.
  at_hour(12);
  session_state.weather_effect = 0;
  for (int i = 0; i < 200; ++i) EXPECT_EQ(scene_play_ambient(), 0);
  // A peg without a sound file: no table, and its passes draw nothing.
  EXPECT_EQ(scene_load_ambient(0, 2), 0);
  EXPECT_EQ(ambient_count, 0);
  queue(0, 19, 0);
  EXPECT_EQ(scene_play_ambient(), 0);
  EXPECT_EQ(rnd_script_pending(), 1);
  rnd_script_clear();
}

TEST_F(Ambient, APassSoundsWhenItsThresholdDoesNotPassTheWeightsDraw) {
  sound_file("[Sound(1)]\r\nFile=sounds/owl.wav\r\nDay=10\r\nNight=1\r\nSnow=100\r\nRain=50\r\nVolmin=20\r\nVolmax=40\r\n");
  ASSERT_EQ(scene_load_ambient(0, 1), 20);
  session_state.weather_effect = 3;
  struct Case {
    int hour, t, threshold;  // t of 0..15000 against rnd_int(0, e / 10)
    bool sounds;
  } cases[] = {
      {12, 50, 100, true},  // e = 1000: up to 100
      {12, 100, 100, true},
      {12, 101, 100, false},
      {22, 5, 10, true},     // night: e = 100
      {22, 11, 10, false},
  };
  for (const Case& c : cases) {
    at_hour(c.hour);
    queue(0, 19, 0);
    queue(0, 15000, c.t);
    queue(0, c.hour < 8 || c.hour > 20 ? 10 : 100, c.threshold);
    // A sound draws its volume and position next.
    queue(20, 40, 30);
    queue(0, 128, 64);
    EXPECT_EQ(scene_play_ambient(), 0) << "without sound no voice plays";
    EXPECT_EQ(rnd_script_pending(), c.sounds ? 0 : 2) << "hour " << c.hour << " t " << c.t;
    rnd_script_clear();
  }
}

TEST_F(Ambient, TheWindowsSwitchSilencesWithoutADraw) {
  sound_file("[Sound(1)]\r\nFile=sounds/owl.wav\r\nDay=10\r\nSnow=100\r\nVolmin=64\r\nVolmax=64\r\n");
  lib::set_edition(lib::Edition::Windows);
  bool on = false;
  static bool* switch_state = &on;
  windows_session_hooks.ambient_sounds_on = [] { return *switch_state; };
  ASSERT_EQ(scene_load_ambient(0, 1), 20);
  EXPECT_EQ(ambient_sounds[0].windows_volume, 50) << "64 x 100 / 128";
  at_hour(12);
  session_state.weather_effect = 0;
  queue(0, 19, 0);
  EXPECT_EQ(scene_play_ambient(), 0);
  EXPECT_EQ(rnd_script_pending(), 1) << "switched off: no chance drawn";
  rnd_script_clear();
  // On: the Windows threshold, t of 0..20000 against rnd_int(0, e / 5).
  on = true;
  queue(0, 19, 0);
  queue(0, 20000, 200);
  queue(0, 200, 200);
  EXPECT_EQ(scene_play_ambient(), 0);
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(Ambient, TheTearDownFreesTheTablesEffectsButNotTheSoundTables) {
  sound_file("[Sound(1)]\r\nFile=sounds/owl.wav\r\nDay=10\r\n[Sound(2)]\r\nFile=cast\r\nDay=10\r\n"
             "[Sound(3)]\r\nFile=sounds/owl.wav\r\nDay=10\r\n");
  sfx_load_table();
  ASSERT_EQ(scene_load_ambient(0, 1), 20);
  ASSERT_NE(sfx_find("owl.wav"), nullptr);
  ASSERT_NE(sfx_find("cast"), nullptr);
  scene_stop_ambient();
  EXPECT_EQ(ambient_count, 0);
  EXPECT_EQ(sfx_find("owl.wav"), nullptr);
  EXPECT_NE(sfx_find("cast"), nullptr) << "the sound table's alias stays";
  // An empty table plays nothing and draws nothing.
  queue(0, 19, 0);
  EXPECT_EQ(scene_play_ambient(), 0);
  EXPECT_EQ(rnd_script_pending(), 1);
  rnd_script_clear();
}

}  // namespace
