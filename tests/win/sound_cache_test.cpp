// The sound-effect cache in the Windows program: its table of seven effects, names that
// differ only in case, the switch, the volume handed to the layer, and pitched loops.
#include <gtest/gtest.h>

#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/sound_effects.h"
#include "tests/win/wave_fixture.h"
#include "tests/win/win_fixture.h"
#include "win/sound_slots.h"

namespace {

using namespace win_test;

// Each run starts from nine short mono 16-bit wave files in sounds/ with the effects switch on;
// the teardown frees the cache and turns the switch back on, because game_settings is shared and
// one test below turns it off.
class Cache : public WinPlatform {
 protected:
  void SetUp() override {
    WinPlatform::SetUp();
    const char* files[] = {"cast", "flick", "bitewarn", "missed", "splash02", "splash01", "fysplash", "reel", "drag"};
    // The rate is raised by 1000 before each write, so cast gets 9000 Hz, flick 10000 and so on up
    // to reel at 16000 and drag at 17000; the tests below read these base frequencies back.
    uint32_t rate = 8000;
    for (const char* f : files) folder_.write(std::string("sounds/") + f + ".wav", wav(1, rate += 1000, 16, samples16({1, 2})));
    game_settings.sound_effects_on = 1;
  }
  void TearDown() override {
    sfx_free_all();
    game_settings.sound_effects_on = 1;
    WinPlatform::TearDown();
  }
  // Counts the cached effects by following sfx_list's next links.
  static int entries() {
    int n = 0;
    for (SoundEffectNode* e = sfx_list.get(); e; e = e->next.get()) ++n;
    return n;
  }
};

TEST_F(Cache, TheTableLoadsItsFirstSevenRowsThroughTheSetters) {
  // The section and key names are written in mixed case on purpose. Volume maps to attenuation as
  // (volume - 100) x 30, so Cast=40 gives (40 - 100) x 30 = -1800.
  folder_.write("inf/sounds.ini", "[volumes]\r\nCast=40\r\nstrike=300\r\n[Panning]\r\nCast=0\r\n[frequencies]\r\nCast=22050\r\n");
  sfx_load_table();
  // Nine files exist but only seven entries load, so reel.wav is left to the chosen reel.
  EXPECT_EQ(entries(), 7);
  EXPECT_EQ(sfx_find("Reel"), nullptr) << "the reel's sounds come with the chosen reel";
  const SoundEffectNode* cast = sfx_find("cast");
  ASSERT_NE(cast, nullptr);
  ASSERT_GE(cast->slot, 0);
  EXPECT_EQ(cast->base_frequency, 9000u);
  const win::SoundSlot* s = win::sound_slot(cast->slot);
  EXPECT_EQ(s->attenuation, -1800) << "40 percent";
  EXPECT_EQ(s->panning, 10000) << "0, hard over to the right";
  EXPECT_EQ(s->frequency, 22050u);
  // strike and flsplash are names from the table, not file names; sfx_find looks them up by name.
  EXPECT_EQ(win::sound_slot(sfx_find("strike")->slot)->attenuation, 0) << "held to 100";
  EXPECT_EQ(win::sound_slot(sfx_find("flsplash")->slot)->panning, 0) << "128, the middle";
}

TEST_F(Cache, PlaysByAliasInAnyCaseAtTheVolumeGiven) {
  sfx_load_table();
  const int slot = sfx_find("cast")->slot;
  EXPECT_EQ(sfx_play("Cast", 50), slot);
  EXPECT_EQ(sfx_play("cast", 0), slot);
  EXPECT_EQ(entries(), 7) << "one entry for both";
  // The default 64 gives (64 - 100) x 30 = -1080.
  EXPECT_EQ(win::sound_slot(slot)->attenuation, -1080) << "0 plays at the default 64";
  EXPECT_EQ(win::sound_slot(slot)->panning, 0) << "plays sound in the middle";
  EXPECT_EQ(sfx_play("cast", 500), slot);
  EXPECT_EQ(win::sound_slot(slot)->attenuation, 0) << "held to 100";
  // A path to a file that is not there gives -1. With the switch off, both kinds of play give -1
  // and a volume change gives 0.
  EXPECT_EQ(sfx_play("sounds/nothing.wav", 100), -1);
  game_settings.sound_effects_on = 0;
  EXPECT_EQ(sfx_play("cast", 100), -1);
  EXPECT_EQ(winadd_play_sample_looped("cast", 100, 0), -1);
  EXPECT_EQ(sfx_set_volume("cast", 10), 0);
}

TEST_F(Cache, ALoopedSampleIsPitchedFromItsBaseFrequency) {
  // Not in the table, so the looped call loads reel.wav itself; its base rate is 16000 and the
  // pitch is added to it.
  const int slot = winadd_play_sample_looped("sounds/reel.wav", 100, 1500);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(snd_voice_active(slot), SND_STATUS_PLAYING | SND_STATUS_LOOPING);
  EXPECT_EQ(win::sound_slot(slot)->frequency, 16000u + 1500u);
  EXPECT_EQ(winadd_play_sample_looped("reel.wav", 100, -1500), slot) << "cached under its file's name";
  EXPECT_EQ(win::sound_slot(slot)->frequency, 16000u - 1500u);
  EXPECT_EQ(winadd_play_sample_looped("reel.wav", 100, 0), slot);
  EXPECT_EQ(win::sound_slot(slot)->frequency, 16000u - 1500u) << "pitch 0 leaves the rate";
  EXPECT_EQ(sfx_free("reel.wav"), 1);
  EXPECT_EQ(snd_voice_active(slot), -1) << "freed, and stopped with it";
}

}  // namespace
