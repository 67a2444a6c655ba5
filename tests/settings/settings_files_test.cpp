// The settings files: exact bytes of the initial blocks, short and long files,
// list-head words, saving and reading back.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/settings_files.h"
#include "host/files.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Each int is cut to its low 8 bits, so a multi-byte value is written one byte at a time, low byte
// first, as in 0x2C, 0x01 for 300.
std::vector<uint8_t> bytes_of(std::initializer_list<int> list) {
  std::vector<uint8_t> v;
  for (int b : list) v.push_back(uint8_t(b));
  return v;
}

// Copies any byte range (the arrays the settings functions return, or a span over one) into a
// vector, so EXPECT_EQ can compare it with a bytes_of list.
template <class A>
std::vector<uint8_t> vec(const A& a) {
  return std::vector<uint8_t>(a.begin(), a.end());
}

// The 85 bytes that general.set holds for a default GameSettings, with 16-bit fields low byte
// first: venue word 3 sits at offsets 10 and 11, the weather at 44 to 54, the list heads at 67 to
// 82 and the saved member at 83 and 84.
const std::vector<uint8_t> kInitialGeneral = bytes_of({
    0x01, 0x01, 0x01, 0x00,                                      // pictures, jukebox, textures, practice
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // venues
    0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,              // pegs
    0x09, 0x00, 0x04, 0x00, 0x08, 0x00, 0x0B, 0x00,              // months
    0x3C, 0x00, 0x3C, 0x00, 0x3C, 0x00, 0x3C, 0x00,              // durations
    0x0C, 0x00, 0x0D, 0x00, 0x0E, 0x00, 0x0F, 0x00,              // start hours
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // weather
    0x00, 0x00, 0x00, 0x00,                                      // tournament, specimen species
    0x00, 0x00, 0x00, 0x00,                                      // conditions drawn
    0x00, 0x01, 0x00, 0x01,                                      // ranking view, song, sound on
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00,  // saved member
});

// The 36 bytes of rod.set for a default TackleSelection: the style byte is at offset 27 and the
// biggest fish is a 32-bit value at offsets 32 to 35.
const std::vector<uint8_t> kInitialRod = bytes_of({
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x16, 0x48, 0x00, 0x00,  // float .. hook bait
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x00,                                                              // style
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                    // catch list, biggest fish
});

TEST(SettingsBytes, InitialBlocks) {
  EXPECT_EQ(vec(settings_general_bytes(GameSettings{})), kInitialGeneral);
  EXPECT_EQ(vec(settings_rod_bytes(TackleSelection{})), kInitialRod);
  // The match.set block is 35 bytes and is compared whole.
  EXPECT_EQ(vec(kInitialMatchSetBlock),
            bytes_of({0x01, 0x01, 0xCF, 0x07, 0x00, 0x00, 0x4C, 0x41, 0x4B, 0x45, 0x28, 0x31, 0x29, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x3C, 0x00, 0x00, 0x32, 0x32, 0x32, 0x12, 0x00, 0x13, 0x01,
                      0x00, 0x01, 0x00}));
}

TEST(SettingsBytes, FieldsAreLittleEndianAtTheirOffsets) {
  GameSettings g;
  g.todays_weather = {7, -3, 80, 50, 10, -12, 300};
  g.match_venue[3] = 0x1234;
  g.saved_member = 23;
  auto b = settings_general_bytes(g);
  EXPECT_EQ(b[10], 0x34);
  EXPECT_EQ(b[11], 0x12);
  // The weather packs byte, word, byte, byte, byte, word, word: -3 becomes 0xFD 0xFF, -12 becomes
  // 0xF4 0xFF, and 300 becomes 0x2C 0x01, 11 bytes in all.
  EXPECT_EQ(vec(std::span(b).subspan(44, 11)), bytes_of({7, 0, 0xFD, 0xFF, 80, 50, 10, 0xF4, 0xFF, 0x2C, 0x01}));
  EXPECT_EQ(b[83], 23);

  TackleSelection t;
  t.session_biggest_fish = -2;
  auto r = settings_rod_bytes(t);
  // -2 as a 32-bit two's complement value, low byte first.
  EXPECT_EQ(vec(std::span(r).subspan(32, 4)), bytes_of({0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(SettingsBytes, OverlayReadsLeadingBytesOnly) {
  // An 8-byte rod.set changes the float, ledger, extra ledger, indicator, line and hook.
  TackleSelection t;
  t.float_depth = 30;
  settings_overlay_rod(t, bytes_of({5, 0, 6, 0, 2, 3, 8, 12}));
  EXPECT_EQ(t.selected_float, 5);
  EXPECT_EQ(t.selected_ledger, 6);
  EXPECT_EQ(t.selected_extra_ledger, 2);
  EXPECT_EQ(t.indicator_kind, 3);
  EXPECT_EQ(t.line_strength, 8);
  EXPECT_EQ(t.hook_size, 12);
  // float_depth starts at byte 8, so an 8-byte file leaves it and everything after it untouched.
  EXPECT_EQ(t.float_depth, 30);
  EXPECT_EQ(t.groundbait_mix[7], -1);

  // A byte that covers half a field replaces only that half.
  settings_overlay_rod(t, bytes_of({5, 0, 6, 0, 2, 3, 8, 12, 0x01}));
  // float_depth was 30 (0x001E); only its low byte becomes 0x01 and the high byte stays 0, giving
  // 0x0001.
  EXPECT_EQ(t.float_depth, 0x0001);

  // A long file: the rest is ignored.
  GameSettings g;
  std::vector<uint8_t> big = kInitialGeneral;
  big[3] = 2;
  big.resize(4000, 0xAB);
  // Only the first 85 bytes are read, so the 0xAB tail changes nothing; byte 3 lands in
  // match_kind.
  settings_overlay_general(g, big);
  EXPECT_EQ(g.match_kind, 2);
  EXPECT_EQ(vec(settings_general_bytes(g)), [&] {
    auto e = kInitialGeneral;
    e[3] = 2;
    return e;
  }());
}

class SettingsFiles : public ::testing::Test {
 protected:
  // Every test starts from the initial globals and a fresh data folder, so no state leaks from one
  // test into the next.
  void SetUp() override {
    fs::create_directories(folder_ / "data");
    host::set_game_dir(folder_.path());
    game_settings = GameSettings{};
    tackle_selection = TackleSelection{};
    match_set_block = kInitialMatchSetBlock;
  }
  void put(const char* rel, const std::vector<uint8_t>& b) { folder_.write(rel, b); }
  std::vector<uint8_t> get(const char* rel) { return folder_.read(rel); }
  quill_test::ScratchFolder folder_;
};

TEST_F(SettingsFiles, MissingFilesKeepInitialValuesAndSaveWritesThem) {
  // Loading a missing file must not reset a value that was drawn earlier.
  game_settings.todays_weather.type = 4;  // drawn before loading
  settings_load_files();
  EXPECT_EQ(game_settings.todays_weather.type, 4);
  EXPECT_EQ(game_settings.match_month[3], 11);
  settings_save_files();
  auto general = kInitialGeneral;
  // The weather type is the first byte of the weather block, at offset 44.
  general[44] = 4;
  EXPECT_EQ(get("data/general.set"), general);
  EXPECT_EQ(get("data/rod.set"), kInitialRod);
  EXPECT_EQ(get("data/match.set"), vec(kInitialMatchSetBlock));
  // The save leaves no general.set.tmp~ file behind.
  EXPECT_FALSE(fs::exists(folder_ / "data/general.set.tmp~"));
}

TEST_F(SettingsFiles, ListHeadsAreClearedOnLoadAndFilesComeBackUnchanged) {
  std::vector<uint8_t> general = kInitialGeneral;
  // These bytes hold the competitor list heads; a load must never turn them into pointers.
  for (int i = 67; i < 83; ++i) general[size_t(i)] = 0x5A;  // list heads from some other run
  general[0] = 0;
  general[83] = 99;  // out of range: kept, checked where used
  std::vector<uint8_t> match(35);
  for (size_t i = 0; i < match.size(); ++i) match[i] = uint8_t(200 + i);
  std::vector<uint8_t> rod = kInitialRod;
  rod[27] = 3;  // fly
  put("data/general.set", general);
  put("data/match.set", match);
  put("data/rod.set", rod);
  int sentinel = 0;
  // A non-null pointer set before the load shows that the load clears the heads rather than
  // leaving them as they were.
  game_settings.competitor_lists[1] = reinterpret_cast<PegAnglerState*>(&sentinel);
  settings_load_files();
  for (auto* head : game_settings.competitor_lists) EXPECT_EQ(head, nullptr);
  EXPECT_EQ(game_settings.menu_pictures, 0);
  EXPECT_EQ(game_settings.saved_member, 99);
  // The raw 99 is kept and saved back unchanged; only the checked accessor turns it into 0.
  EXPECT_EQ(settings_checked_saved_member(), 0);
  EXPECT_EQ(tackle_selection.fishing_style, 3);
  settings_save_files();
  // The save writes zeros where the list heads were and writes every other byte back exactly.
  for (int i = 67; i < 83; ++i) general[size_t(i)] = 0;
  EXPECT_EQ(get("data/general.set"), general);
  EXPECT_EQ(get("data/match.set"), match);
  EXPECT_EQ(get("data/rod.set"), rod);
}

TEST_F(SettingsFiles, ShortAndEmptyFilesAndAMissingFolder) {
  // An empty general file leaves every default; a 2-byte match file replaces only the first two
  // bytes, so byte 2 keeps its initial 0xCF.
  put("data/general.set", {});
  put("data/match.set", bytes_of({0xEE, 0xEE}));
  settings_load_files();
  EXPECT_EQ(vec(settings_general_bytes(game_settings)), kInitialGeneral);
  EXPECT_EQ(match_set_block[0], 0xEE);
  EXPECT_EQ(match_set_block[2], 0xCF);

  fs::remove_all(folder_ / "data");
  // The save does not recreate a missing folder.
  settings_save_files();  // skipped without a fuss
  EXPECT_FALSE(fs::exists(folder_ / "data"));
}

// A plain TEST with no fixture, so it sets the globals itself and resets them at the end.
TEST(SettingsChecks, OutOfRangeValuesFallBackToInitialValues) {
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  game_settings.match_kind = 4;
  game_settings.specimen_species = 14;
  game_settings.ranking_view = 200;
  tackle_selection.fishing_style = 9;
  tackle_selection.indicator_kind = 0;
  // Each checked value falls back to its initial value when out of range: indicator_kind falls
  // back to 1, its initial byte in kInitialRod, and every other field here falls back to 0.
  EXPECT_EQ(settings_checked_match_kind(), 0);
  EXPECT_EQ(settings_checked_specimen_species(14), 0);
  EXPECT_EQ(settings_checked_ranking_view(3), 0);
  EXPECT_EQ(settings_checked_fishing_style(), 0);
  EXPECT_EQ(settings_checked_indicator_kind(), 1);
  game_settings.match_kind = 3;
  game_settings.specimen_species = 13;
  tackle_selection.indicator_kind = 4;
  EXPECT_EQ(settings_checked_match_kind(), 3);
  // With the argument 14, a value of 13 passes and 14 falls back.
  EXPECT_EQ(settings_checked_specimen_species(14), 13);
  EXPECT_EQ(settings_checked_indicator_kind(), 4);
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
}

}  // namespace
