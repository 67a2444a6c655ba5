// The Windows program's own settings files: data/sndsets.dat and data/equip.dat, as
// written at a first run and read back from files of any length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "host/files.h"
#include "lib/mouse.h"
#include "session/windows_session_hooks.h"
#include "tests/support/scratch_folder.h"
#include "winadd/equipment.h"
#include "winadd/session_hooks.h"
#include "winadd/sound_settings.h"

namespace {

std::vector<uint8_t> v(std::initializer_list<int> list) {
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(uint8_t(b));
  return out;
}

class WindowsSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    folder_.write("data/.keep", "");
    sound_settings = SoundSettings{};
    equipment_reset();
  }
  void TearDown() override {
    sound_settings = SoundSettings{};
    equipment_reset();
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(WindowsSettings, SoundSettingsFromFilesOfAnyLength) {
  sndset_save();
  EXPECT_EQ(folder_.read("data/sndsets.dat"), v({1, 1, 1, 1, 1, 5, 0, 0}));
  struct Case {
    const char* what;
    std::vector<uint8_t> file, block;
  } cases[] = {
      {"3 bytes overlay the first 3", v({0, 7, 0}), v({0, 7, 0, 1, 1, 5, 0, 0})},
      {"8 bytes, speed 200", v({1, 0, 1, 0, 1, 9, 200, 3}), v({1, 0, 1, 0, 1, 9, 200, 3})},
      {"20 bytes give their first 8", v({2, 2, 2, 2, 2, 2, 2, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}),
       v({2, 2, 2, 2, 2, 2, 2, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound_settings = SoundSettings{};
    folder_.write("data/sndsets.dat", c.file);
    sndset_load();
    sndset_save();
    EXPECT_EQ(folder_.read("data/sndsets.dat"), c.block);
  }
  EXPECT_EQ(sndset_mouse_divisor(200), 1.0f) << "above 10 counts as 9";
  EXPECT_EQ(sndset_mouse_divisor(0), 10.0f);
  EXPECT_EQ(sndset_mouse_divisor(9), 1.0f);
  EXPECT_EQ(sndset_mouse_divisor(10), 2.0f);
}

// The session reaches the switches and the mouse speed through the hook table the
// Windows entry fills; left empty (fishing), the session's sounds play and the divisor
// is not touched.
TEST_F(WindowsSettings, TheSessionHooksApplyTheSoundAndControlSettings) {
  windows_session_hooks = WindowsSessionHooks{};
  sound_settings.fishing_sounds_on = 0;
  mouse_speed_divisor = 4.0f;
  EXPECT_TRUE(winadd_fishing_sounds_on()) << "empty table";
  winadd_set_session_mouse_divisor();
  winadd_reset_mouse_divisor();
  EXPECT_EQ(mouse_speed_divisor, 4.0f) << "empty table";

  winadd_install_session_hooks();
  struct Case {
    uint8_t switch_byte, speed;
    bool sounds;
    float divisor;
  } cases[] = {{0, 0, false, 10.0f}, {1, 9, true, 1.0f}, {2, 7, true, 3.0f}, {1, 10, true, 2.0f}, {1, 200, true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.speed));
    sound_settings.fishing_sounds_on = c.switch_byte;
    sound_settings.mouse_speed = c.speed;
    EXPECT_EQ(winadd_fishing_sounds_on(), c.sounds);
    winadd_set_session_mouse_divisor();
    EXPECT_EQ(mouse_speed_divisor, c.divisor);
    winadd_reset_mouse_divisor();
    EXPECT_EQ(mouse_speed_divisor, 1.0f);
  }
  windows_session_hooks = WindowsSessionHooks{};
}

TEST_F(WindowsSettings, EquipmentAtAFirstRunAndFromFilesOfAnyLength) {
  std::vector<uint8_t> first = v({'D', 'E', 'F', 0, 0, 0, 0, 0, 0, 0, 'D', 'E', 'F', 0, 0, 0, 0, 0, 0, 0,
                                  0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xF3, 0x3F, 0xC8, 0x00, 0xC8, 0x00,
                                  0x08, 0x02, 0x01, 0x00, 0x32, 0x01, 0x0A, 0x00, 0x32, 0xC0, 0x00, 0xA3,
                                  0x00, 0x00, 0x00, 0x01, 0x0A, 0x01, 0x05, 0xC8});
  first.resize(kEquipmentFileSize, 0);
  rod_save_equipment();
  EXPECT_EQ(folder_.read("data/equip.dat"), first);

  // 50 bytes: the references and the rod's first 30 bytes; the rest stays.
  std::vector<uint8_t> short_file(first.begin(), first.begin() + 50);
  short_file[28] = 0x2C;  // LENGTH 300
  short_file[29] = 0x01;
  folder_.write("data/equip.dat", short_file);
  current_rod.whip = 77;
  rod_load_equipment();
  EXPECT_EQ(current_rod.length, 300);
  EXPECT_EQ(current_rod.whip, 77);

  // 99 bytes with a NaN ELA (its payload kept) and a REF of 10 letters (no terminator),
  // then more bytes than the file has room for: the first 99 come back exactly.
  std::vector<uint8_t> full = first;
  const uint64_t nan_bits = 0x7FF4000000000123ull;
  for (int i = 0; i < 8; ++i) full[20 + size_t(i)] = uint8_t(nan_bits >> (8 * i));
  for (int i = 0; i < 10; ++i) full[size_t(i)] = uint8_t('A' + i);
  full[20 + 48] = 0xFF;  // BEND's raw bits
  std::vector<uint8_t> long_file = full;
  long_file.insert(long_file.end(), 30, 0xEE);
  folder_.write("data/equip.dat", long_file);
  rod_load_equipment();
  EXPECT_TRUE(std::isnan(current_rod.ela));
  EXPECT_EQ(std::bit_cast<uint64_t>(current_rod.ela), nan_bits);
  EXPECT_EQ(std::string(saved_rod_ref, kRefSize), "ABCDEFGHIJ");
  rod_save_equipment();
  EXPECT_EQ(folder_.read("data/equip.dat"), full);
}

TEST_F(WindowsSettings, SavesGoOnlyToTheDataFolder) {
  std::filesystem::remove_all(folder_ / "data");
  sndset_save();
  rod_save_equipment();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sndsets.dat"));
}

}  // namespace
