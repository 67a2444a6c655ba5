// The Windows program on its own platform, headless, as a player drives it: its screens
// in every display layout, its settings files, ending at once with F12, a display that
// cannot be set up, no mouse, and the system beeps (a first run, a failed application).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

// Start-up and the login on the members list: the menu is waiting after this.
const std::string kSettle = qt::login_script("vadedur");
// The exit click on the menu, then the confirming click: the normal way to end a run, unlike F12.
constexpr const char* kExitYes = "click 430 390\nwait 500\nclick 275 258\nwait 500\n";

std::optional<qt::Image> shot(const qt::GameCopy& game, const char* name) { return qt::read_png(game.shot(name)); }
// Goldens live at source_dir/tests/<area>/golden/<name>.png.
std::optional<qt::Image> golden(const char* area, const char* name) {
  return qt::read_png(qt::source_dir() / "tests" / area / "golden" / (std::string(name) + ".png"));
}

// Pixels whose 5-bit channels differ.
int differing_5bit(const qt::Image& a, const qt::Image& b) {
  // Images of different sizes return width * height + 1 of the first image, more than any
  // equal-size count can be, so a size mismatch never passes.
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int n = 0;
  // Shifting each channel right by 3 keeps its top five bits, so 0xF8 and 0xFF both give 31 and
  // count as equal, while 0xF0 (30) and 0xF8 (31) differ.
  for (size_t i = 0; i < a.rgb.size(); i += 3)
    n += (a.rgb[i] >> 3) != (b.rgb[i] >> 3) || (a.rgb[i + 1] >> 3) != (b.rgb[i + 1] >> 3) ||
         (a.rgb[i + 2] >> 3) != (b.rgb[i + 2] >> 3);
  return n;
}
int differing(const qt::Image& a, const qt::Image& b) { return qt::differing_pixels(a, b); }
using qt::kTwoPointers;

const char* const kSettingsFiles[] = {"data/general.set", "data/rod.set", "data/match.set", "data/sndsets.dat",
                                      "data/equip.dat"};

std::map<std::string, std::optional<std::vector<uint8_t>>> settings_files(const qt::GameCopy& game) {
  std::map<std::string, std::optional<std::vector<uint8_t>>> files;
  // An absent file is stored as an empty optional, so comparing two maps also catches a file that
  // appears or vanishes.
  for (const char* f : kSettingsFiles) files[f] = game.read(f);
  return files;
}

uint32_t rd32(const std::vector<uint8_t>& b, size_t at) {
  // The four bytes are read little-endian: bytes 10 00 00 00 give 16.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A finished WAV file's 16-bit samples (its header's sizes must agree with the file).
std::vector<int16_t> wav_samples(const qt::GameCopy& game, const char* name) {
  std::ifstream in(game.shot(name), std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> s;
  EXPECT_GE(b.size(), 44u);
  // Files shorter than the 44-byte header fail the check above and give no samples.
  if (b.size() < 44) return s;
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  // The value at offset 4 must be the file size less 8, and the one at offset 40 the size less 44,
  // so a header whose sizes were never filled in fails.
  EXPECT_EQ(rd32(b, 4), b.size() - 8) << "the header was finished";
  EXPECT_EQ(rd32(b, 40), b.size() - 44);
  // Samples are little-endian 16-bit values after the header, and a trailing odd byte is skipped.
  for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(int16_t(b[i] | b[i + 1] << 8));
  return s;
}

TEST(Vadedur, ScreensKeepTheirFiveBitChannelsInEveryLayout) {
  const std::string script = "shot loading.png\n" + kSettle +
                             "shot menu.png\nclick 430 390\nwait 500\nshot exitos.png\nclick 275 258\nwait 500\n";
  // VADEDUR_PLATFORM selects a pixel layout, a row pitch or both, and every combination must match
  // the same goldens once each channel is cut to five bits.
  for (const char* layout : {"layout=555", "pitch=1344", "layout=555,pitch=2048"}) {
    SCOPED_TRACE(layout);
    qt::GameCopy game;
    qt::RunResult r = game.run({.program = "vadedur", .script = script, .env = {{"VADEDUR_PLATFORM", layout}}});
    ASSERT_EQ(r.status, 0) << r.describe();
    for (const char* name : {"loading", "menu", "exitos"}) {
      auto actual = shot(game, (std::string(name) + ".png").c_str());
      auto expected = golden("frontend", (std::string("vadedur_") + name).c_str());
      ASSERT_TRUE(actual && expected) << name;
      EXPECT_EQ(differing_5bit(*actual, *expected), 0) << name;
    }
  }
}

TEST(Vadedur, HelpLinkAndEscapeGiveTheIndexBack) {
  qt::GameCopy game;
  const std::string script = kSettle +
                             "click 430 330\nwait 500\nmove 300 160\nwait 200\nshot help.png\n"
                             "click 300 160\nwait 500\nshot page.png\nkey Escape\nwait 500\nshot back.png\n"
                             "click 485 355\nwait 500\n" + kExitYes;
  qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto help = shot(game, "help.png"), page = shot(game, "page.png"), back = shot(game, "back.png");
  ASSERT_TRUE(help && page && back);
  EXPECT_TRUE(qt::matches_golden(*help, "vadedur", "help_index"));
  // The help page must differ from the index by more than kTwoPointers pixels, so the click is
  // known to have opened something.
  EXPECT_GT(differing(*help, *page), kTwoPointers) << "a page was open";
  EXPECT_LE(differing(*help, *back), kTwoPointers) << "the index again, equal but the pointer";
}

TEST(Vadedur, FirstRunWritesItsOwnSettingsFiles) {
  qt::GameCopy game;
  // All five settings files are removed, so the run starts from none.
  for (const char* f : kSettingsFiles) game.remove(f);
  qt::RunResult r = game.run({.program = "vadedur", .script = kSettle + kExitYes});
  ASSERT_EQ(r.status, 0) << r.describe();
  // The bytes are compared exactly, so any change to the defaults written on a first run shows
  // here.
  EXPECT_EQ(game.read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 1, 5, 0, 0}));
  std::vector<uint8_t> equip = {'D', 'E', 'F', 0, 0, 0, 0, 0, 0, 0, 'D', 'E', 'F', 0, 0, 0, 0, 0, 0, 0,
                                0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xF3, 0x3F, 0xC8, 0x00, 0xC8, 0x00,
                                0x08, 0x02, 0x01, 0x00, 0x32, 0x01, 0x0A, 0x00, 0x32, 0xC0, 0x00, 0xA3,
                                0x00, 0x00, 0x00, 0x01, 0x0A, 0x01, 0x05, 0xC8};
  // The 52 listed bytes are the start of equip.dat, and the rest up to 99 bytes must be zero.
  equip.resize(99, 0);
  EXPECT_EQ(game.read("data/equip.dat"), equip);
}

TEST(Vadedur, ANameIsTypedThroughTheWindowsKeys) {
  // Slot 1 of the list, New member, a name with the caret moved by Home and End, Enter.
  qt::GameCopy game;
  // Home puts X before the typed name and End puts ! after it, giving "XAnn Angler!".
  qt::RunResult r = game.run(
      {.program = "vadedur",
       .script = "wait 2000\nclick 220 140\nwait 200\nclick 180 415\nwait 300\ntype Ann Angler\nwait 200\n"
                 "key Home\ntype X\nkey End\ntype !\nwait 200\nkey Enter\nwait 300\nclick 460 415\nwait 500\n" +
                 std::string(kExitYes)});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto table = game.read("members/members.dat");
  ASSERT_TRUE(table);
  // The table is read as 73-byte records; slot 1 is the second record, and its name starts 3 bytes
  // in, read up to its NUL.
  ASSERT_GE(table->size(), 2u * 73);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->data() + 73 + 3)), "XAnn Angler!");
}

TEST(Vadedur, F12OrClosingEndsAtOnceWithoutSaving) {
  struct Case {
    const char* where;
    std::string script;
  } cases[] = {
      {"menu", kSettle + "key F12\n"},
      {"exit question", kSettle + "click 430 390\nwait 500\nkey F12\n"},
      {"help page", kSettle + "click 430 330\nwait 500\nclick 300 160\nwait 500\nkey F12\n"},
      {"window closed on the menu", kSettle + "close\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    qt::GameCopy game;
    game.remove("data/sndsets.dat");  // absent stays absent
    // sndsets.dat is absent and equip.dat is replaced by "short", so the snapshot holds both an
    // empty entry and an odd file, and any write or repair would change it.
    game.write("data/equip.dat", "short");
    const auto before = settings_files(game);
    qt::RunResult r = game.run({.program = "vadedur", .script = c.script, .extra_args = {"--sound-wav", "out.wav"}});
    EXPECT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(settings_files(game), before);
    // More than 2 * 44100 samples shows the sound file was still finished even though the program
    // ended at once.
    EXPECT_GT(wav_samples(game, "out.wav").size(), 2u * 44100);
  }
}

TEST(Vadedur, ADisplayThatCannotBeSetUpEndsWithStatusOne) {
  qt::GameCopy game;
  for (const char* f : kSettingsFiles) game.remove(f);
  qt::RunResult r = game.run({.program = "vadedur",
                              .script = kSettle,
                              .extra_args = {"--sound-wav", "out.wav"},
                              .env = {{"VADEDUR_PLATFORM", "display=fail"}}});
  // Status 1 with "display" on stderr, and neither a settings file nor out.wav was written.
  EXPECT_EQ(r.status, 1) << r.describe();
  EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
  for (const char* f : kSettingsFiles) EXPECT_FALSE(game.exists(f)) << f;
  EXPECT_FALSE(std::filesystem::exists(game.shot("out.wav")));
}

TEST(Vadedur, WithoutAMouseThePointerStaysAndF12StillEnds) {
  // The members list, with the pointer where start-up put it.
  qt::GameCopy game;
  // A first run without the platform setting records where the pointer starts, for the run without
  // a mouse to match.
  ASSERT_EQ(game.run({.program = "vadedur", .script = "wait 2000\nshot list.png\nkey F12\n"}).status, 0);
  qt::RunResult r = game.run({.program = "vadedur",
                              .script = "wait 2000\nshot still.png\nclick 460 415\nwait 500\nshot after.png\nkey F12\n",
                              .env = {{"VADEDUR_PLATFORM", "mouse=none"}}});
  EXPECT_EQ(r.status, 0) << r.describe();
  auto list = shot(game, "list.png"), still = shot(game, "still.png"), after = shot(game, "after.png");
  ASSERT_TRUE(list && still && after);
  EXPECT_EQ(differing(*still, *list), 0) << "the pointer at 320,240";
  EXPECT_EQ(differing(*still, *after), 0) << "neither the move nor the click did anything";
}

TEST(Vadedur, TheFirstRunBeepsForItsMissingEquipment) {
  qt::GameCopy game;
  game.remove("data/equip.dat");
  // Both runs use one copy: the first has no equip.dat, and the second finds it present.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    qt::RunResult r = game.run({.program = "vadedur", .script = kSettle + kExitYes,
                                .extra_args = {"--sound-wav", "out.wav"}});
    ASSERT_EQ(r.status, 0) << r.describe();
    std::vector<int16_t> s = wav_samples(game, "out.wav");
    ASSERT_GT(s.size(), 2u * 44100);
    int first_second = 0;
    // The loudest sample in the first 2 * 44100 must lie between 15000 and 16500, a band around
    // 16384, half the 16-bit full scale.
    for (size_t i = 0; i < 2 * 44100; ++i) first_second = std::max(first_second, std::abs(int(s[i])));
    size_t nonzero = 0;
    for (int16_t v : s) nonzero += v != 0;
    if (run == 0) {
      EXPECT_GT(first_second, 15000) << "the beep, at -6 dB";
      EXPECT_LT(first_second, 16500);
    } else {
      EXPECT_EQ(nonzero, 0u) << "the file is there now: no beep";
    }
  }
}

TEST(Vadedur, AFailedApplicationSoundsTheExclamationFirst) {
  // Slot 1, New member, Enter without a name: the two blips, then the notice. The
  // equipment file is there, so start-up does not beep.
  qt::GameCopy game;
  game.write("data/equip.dat", "DEF");
  qt::RunResult r = game.run({.program = "vadedur",
                              .script = "wait 2000\nclick 220 140\nwait 200\nclick 180 415\nwait 300\nkey Enter\n"
                                        "wait 1000\nkey F12\n",
                              .extra_args = {"--sound-wav", "out.wav"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<int16_t> s = wav_samples(game, "out.wav");
  // Frames (both channels) that sound, and the loudest of them.
  std::vector<size_t> sounding;
  int peak = 0;
  // Samples alternate between the two channels, so sample f belongs to frame f / 2, and a frame
  // sounds if either channel is nonzero.
  for (size_t f = 0; f + 1 < s.size(); f += 2) {
    if (s[f] != 0 || s[f + 1] != 0) sounding.push_back(f / 2);
    peak = std::max({peak, std::abs(int(s[f])), std::abs(int(s[f + 1]))});
  }
  ASSERT_FALSE(sounding.empty()) << "no beep";
  const size_t first = sounding.front(), last = sounding.back();
  // 180 ms at 44.1 frames per ms is 7938 frames from the first sounding frame to the last, within
  // 44 frames.
  EXPECT_NEAR(double(last - first), 180 * 44.1, 44) << "two 60 ms blips 60 ms apart";
  EXPECT_EQ(std::count_if(sounding.begin(), sounding.end(),
                          [&](size_t f) { return f > first + 62 * 441 / 10 && f < first + 118 * 441 / 10; }),
            0)
      << "silent between the blips";
  EXPECT_GT(peak, 15000) << "at -6 dB";
  EXPECT_LT(peak, 16500);
}

}  // namespace
