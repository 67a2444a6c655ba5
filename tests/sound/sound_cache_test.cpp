// The effect cache and the sound table, on the no-sound driver.
#include <fstream>
#include <limits>

#include "lib/game_settings.h"
#include "session/sound_effects.h"
#include "tests/sound/sound_fixture.h"

namespace {

// Each test starts from a scratch game folder holding eight 2000-frame square-wave files at 11025
// Hz under sounds/. Effects are switched on in the global settings. The tests expect reel.wav to
// serve both Reel and Drag, which gives nine table entries from eight files.
class SoundCache : public soundtest::SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    game_settings.sound_effects_on = 1;
    for (const char* f : {"cast", "flick", "bitewarn", "missed", "splash02", "splash01", "fysplash", "reel"})
      write_wave(std::string("sounds/") + f + ".wav", 2000);
  }
  void TearDown() override {
    // sfx_list is global, so emptying it here lets the next test's entries() count start from
    // zero.
    sfx_free_all();
    // game_settings is global and one test turns effects off, so it is put back on here to keep
    // later tests from starting silent.
    game_settings.sound_effects_on = 1;
    SoundRun::TearDown();
  }
  void write_table(const std::string& text) {
    // Binary mode writes the text byte for byte, so the \r\n line ends the tests give reach the
    // table reader unchanged.
    std::ofstream out(dir_ / "inf" / "sounds.ini", std::ios::binary);
    out << text;
  }
  int entries() {
    int n = 0;
    // Counts by walking the owned next pointers from the head of sfx_list until one is null.
    for (SoundEffectNode* e = sfx_list.get(); e; e = e->next.get()) ++n;
    return n;
  }
};

TEST_F(SoundCache, TableLoadsNineEntriesUnderTheirAliases) {
  start_sound();
  sfx_load_table();
  EXPECT_EQ(entries(), 9);
  struct Row {
    const char* alias;
    int volume;
  };
  // Aliases are looked up in any case, as "Bitewarn" and "Cast" show, and every entry starts at
  // 11025 Hz and centre panning 128.
  for (Row r : {Row{"cast", 128}, {"strike", 128}, {"Bitewarn", 128}, {"missbite", 128}, {"flsplash", 64},
                {"ldsplash", 80}, {"fysplash", 50}, {"Reel", 128}, {"Drag", 128}}) {
    SoundEffectNode* e = sfx_find(r.alias);
    ASSERT_NE(e, nullptr) << r.alias;
    ASSERT_NE(e->sample, nullptr) << r.alias;
    EXPECT_EQ(e->sample->volume, r.volume) << r.alias;
    EXPECT_EQ(e->sample->frequency, 11025) << r.alias;
    EXPECT_EQ(e->sample->panning, 128) << r.alias;
  }
  // Drag is its own copy of reel.wav, and "cast"/"Cast" are one entry.
  EXPECT_NE(sfx_find("Drag"), sfx_find("Reel"));
  // Drag and Reel hold separate samples, so setting one's volume, panning or frequency leaves the
  // other unchanged.
  EXPECT_NE(sfx_find("Drag")->sample.get(), sfx_find("Reel")->sample.get());
  EXPECT_EQ(sfx_find("cast"), sfx_find("Cast"));
  // The path of a table file is a second copy: the first entry now carries its alias.
  EXPECT_EQ(sfx_find("sounds/CAST.wav"), nullptr);
  // Loading by path adds a tenth entry instead of reusing the table's cast entry. That new entry
  // answers to its bare file name in any case, as cast.WAV shows.
  SoundEffectNode* copy = sfx_load("sounds/CAST.wav");
  EXPECT_NE(copy, sfx_find("cast"));
  EXPECT_EQ(copy, sfx_find("cast.WAV"));
  EXPECT_EQ(entries(), 10);
  // sfx_free_all returns how many entries it freed and leaves the list head null.
  EXPECT_EQ(sfx_free_all(), 10);
  EXPECT_EQ(sfx_list, nullptr);
}

TEST_F(SoundCache, TableValuesAreTakenAsReadExceptUnplayableRates) {
  start_sound();
  // Section names in another case ("[Panning]"), a file that does not exist, out-of-range numbers,
  // text and a negative rate are all fed in at once.
  write_table(
      "[files]\r\nCast=sounds/cast.wav\r\nstrike=sounds/none.wav\r\n"
      "[volumes]\r\nCast=200\r\nstrike=5\r\n"
      "[frequencies]\r\nCast=70000\r\nBitewarn=abc\r\nmissbite=-5\r\nReel=22050\r\n"
      "[Panning]\r\nCast=300\r\nReel=0\r\n");
  sfx_load_table();
  // The table's volume 200 and panning 300 are kept as read, unlike the setters, which clamp them.
  EXPECT_EQ(sfx_find("cast")->sample->volume, 200);
  EXPECT_EQ(sfx_find("cast")->sample->panning, 300);
  // 70000 Hz is refused, as are "abc" and -5 below, so these stay at 11025, while 22050 is taken.
  EXPECT_EQ(sfx_find("cast")->sample->frequency, 11025);
  EXPECT_EQ(sfx_find("Bitewarn")->sample->frequency, 11025);
  EXPECT_EQ(sfx_find("missbite")->sample->frequency, 11025);
  EXPECT_EQ(sfx_find("Reel")->sample->frequency, 22050);
  EXPECT_EQ(sfx_find("Reel")->sample->panning, 0);
  // A missing file still takes its alias, silently.
  SoundEffectNode* strike = sfx_find("strike");
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->sample, nullptr);
  // An entry without a sample cannot play, yet its setter still reports 1.
  EXPECT_EQ(sfx_play("strike"), -1);
  EXPECT_EQ(sfx_set_volume("strike", 10), 1);
}

TEST_F(SoundCache, AFileNamedLikeAnotherEffectLeavesThatEffectItsEntry) {
  start_sound();
  // Reel and Drag point at files named like other effects, one of them in a subfolder. Each alias
  // must still end up with its own entry, and Bitewarn's own sample must stay loaded.
  write_table("[files]\r\nReel=sounds/Bitewarn\r\nDrag=sounds/x/CAST\r\n");
  sfx_load_table();
  for (const char* alias : {"cast", "strike", "Bitewarn", "missbite", "flsplash", "ldsplash", "fysplash", "Reel", "Drag"})
    EXPECT_NE(sfx_find(alias), nullptr) << alias;
  EXPECT_NE(sfx_find("Reel"), sfx_find("Bitewarn"));
  EXPECT_NE(sfx_find("Drag"), sfx_find("cast"));
  EXPECT_NE(sfx_find("Bitewarn")->sample, nullptr);
}

TEST_F(SoundCache, SettersClampAndPlaysUseTheValues) {
  start_sound();
  sfx_load_table();
  EXPECT_EQ(sfx_set_volume("cast", 200), 1);
  // Setters clamp volume to 128 and panning to 255. Frequency is not clamped: 100000 is accepted
  // here, though the table refused 70000.
  EXPECT_EQ(sfx_find("cast")->sample->volume, 128);
  EXPECT_EQ(sfx_set_panning("cast", 300), 1);
  EXPECT_EQ(sfx_find("cast")->sample->panning, 255);
  EXPECT_EQ(sfx_set_frequency("cast", 100000), 1);
  EXPECT_EQ(sfx_find("cast")->sample->frequency, 100000);
  EXPECT_EQ(sfx_set_params("Reel", 20, 40, 8000), 1);
  EXPECT_EQ(sfx_find("Reel")->sample->volume, 20);
  EXPECT_EQ(sfx_find("Reel")->sample->panning, 40);
  EXPECT_EQ(sfx_find("Reel")->sample->frequency, 8000);
  // Playing under another case of the alias stores the voice on the entry. A second play finds
  // voice 0 busy and gets voice 1.
  SoundVoice v = sfx_play("Cast");
  EXPECT_EQ(v, 0);
  EXPECT_EQ(sfx_find("cast")->voice, 0);
  EXPECT_EQ(sfx_play("cast"), 1);
}

TEST_F(SoundCache, PanningFromScreenColumn) {
  // Only the host is installed: the mapping from screen column to panning needs no sound library.
  start_host();
  struct Case {
    float x;
    int pan;
  };
  // The expected values fit 256 - x·256/640 with the fraction dropped. For example, x=319 gives
  // 128.4, which becomes 128, and x=321 gives 127.6, which becomes 127.
  for (Case c : {Case{0, 256}, {160, 192}, {319, 128}, {320, 128}, {321, 127}, {480, 64}, {640, 0}})
    EXPECT_EQ(sfx_pan_from_x(c.x), c.pan) << c.x;
  // Far off either edge stays past that edge's value; converting such sums to int
  // unchecked is undefined.
  EXPECT_GE(sfx_pan_from_x(-1e30f), 256);
  EXPECT_LE(sfx_pan_from_x(1e30f), 0);
  EXPECT_GE(sfx_pan_from_x(-std::numeric_limits<float>::infinity()), 256);
  EXPECT_LE(sfx_pan_from_x(std::numeric_limits<float>::infinity()), 0);
  // NaN maps to the centre, 128.
  EXPECT_EQ(sfx_pan_from_x(std::numeric_limits<float>::quiet_NaN()), 128);
}

TEST_F(SoundCache, MissingFileIsTriedOnce) {
  start_sound();
  // The failed load still leaves an entry, so the file written afterwards is not looked at until
  // sfx_free removes that entry by its base name.
  EXPECT_EQ(sfx_play("sounds/gone.wav"), -1);
  write_wave("sounds/gone.wav", 1000);  // appears later: not tried again
  EXPECT_EQ(sfx_play("sounds/gone.wav"), -1);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(sfx_free("gone.wav"), 1);
  EXPECT_EQ(sfx_play("sounds/gone.wav"), 0);  // freed, so loaded afresh
}

TEST_F(SoundCache, SoundOffSilencesPlaysAndSettersButNotTheTable) {
  start_sound();
  // Effects are turned off after the library is up. The table still loads, but plays return -1,
  // setters return 0 and change nothing, and a play by path loads no file.
  game_settings.sound_effects_on = 0;
  sfx_load_table();
  EXPECT_EQ(entries(), 9);
  EXPECT_EQ(sfx_play("cast"), -1);
  EXPECT_EQ(sfx_set_volume("cast", 1), 0);
  EXPECT_EQ(sfx_set_params("cast", 1, 1, 1), 0);
  EXPECT_EQ(sfx_find("cast")->sample->volume, 128);
  EXPECT_EQ(sfx_play("sounds/flick.wav"), -1);
  EXPECT_EQ(entries(), 9);  // nothing loaded
}

TEST_F(SoundCache, FreeStopsVoiceZeroBeforeFreeing) {
  start_sound();
  // The file lasts two seconds, so both voices are still sounding when it is freed.
  write_wave("sounds/long.wav", 11025 * 2);
  ASSERT_EQ(sfx_play("sounds/long.wav"), 0);
  ASSERT_EQ(sfx_play("sounds/long.wav"), 1);
  run_for_ms(100);
  EXPECT_EQ(snd_voice_active(0), 1);
  // Freeing by name in another case stops every voice playing the sample. A second free finds no
  // entry and returns 0.
  EXPECT_EQ(sfx_free("LONG.WAV"), 1);
  EXPECT_EQ(snd_voice_active(0), 0);
  EXPECT_EQ(snd_voice_active(1), 0);  // every voice playing it
  EXPECT_EQ(sfx_free("long.wav"), 0);
  // Mixing continues after the free, so the mixer must no longer reach the freed sample.
  run_for_ms(100);
}

TEST_F(SoundCache, WithoutSoundEveryPlayIsSilent) {
  // With no library at all, the table still loads nine entries and set_volume still answers 1,
  // whereas with effects switched off it answers 0.
  start_host();
  sfx_load_table();
  EXPECT_EQ(entries(), 9);
  EXPECT_EQ(sfx_play("cast"), -1);
  EXPECT_EQ(sfx_set_volume("cast", 5), 1);
  EXPECT_EQ(sfx_free_all(), 9);
}

}  // namespace
