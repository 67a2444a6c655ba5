// The member table and the members' statistics files: exact bytes, damaged and odd-sized
// files, names without their terminator, saturating counters, saves that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "tests/support/scratch_folder.h"

namespace {

class MemberData : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder.path());
    std::filesystem::create_directories(folder / "members");
    member_table = {};
    member_info_clear();
    current_member = 0;
  }
  void TearDown() override {
    member_table = {};
    member_info_clear();
    current_member = 0;
  }
  quill_test::ScratchFolder folder;
};

TEST_F(MemberData, RecordBytesFollowTheFileLayout) {
  MemberRecord m;
  m.level = -2;
  m.in_use = 1;
  member_set_name(m, "Ann");
  m.switches[NO_LINE_SNAPS] = 1;
  m.rod_quality = 0x0102;
  m.light_effects = 3;
  m.weather_effects = 4;
  m.spare_settings[11] = 0x0506;
  auto b = member_record_bytes(m);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[3])), "Ann");
  EXPECT_EQ(b[32], 0);
  EXPECT_EQ(b[41], 1);  // the fifth switch at 33 + 8
  EXPECT_EQ(b[43], 0x02);
  EXPECT_EQ(b[44], 0x01);
  EXPECT_EQ(b[45], 3);
  EXPECT_EQ(b[47], 4);
  EXPECT_EQ(b[71], 0x06);
  EXPECT_EQ(b[72], 0x05);
  MemberRecord back;
  member_record_overlay(back, b);
  EXPECT_EQ(member_record_bytes(back), b);
}

TEST_F(MemberData, NamesAreCutAndTerminatedWithinTheirField) {
  MemberRecord m;
  member_set_name(m, std::string(40, 'i'));
  EXPECT_EQ(std::string(m.name), std::string(29, 'i'));
  member_set_name(m, "Bo");
  EXPECT_EQ(m.name[2], 0);
  EXPECT_EQ(m.name[28], 0);  // padded with zeros, not left with the old name's tail

  std::vector<uint8_t> raw(kMemberRecordSize, 'x');  // no terminator anywhere
  member_record_overlay(m, raw);
  EXPECT_EQ(std::string(m.name), std::string(29, 'x'));
}

TEST_F(MemberData, LoadingReadsWholeRecordsOnly) {
  // Each case: the file's size in bytes -> how many slots it replaces.
  struct Case { size_t size; int replaced; } cases[] = {
      {0, 0}, {72, 0}, {73, 1}, {100, 1}, {1752, 24}, {2000, 24}};
  for (const Case& c : cases) {
    member_table = {};
    for (auto& m : member_table) m.level = 9;  // what the file does not replace stays
    std::vector<uint8_t> file(c.size, 0);
    for (size_t i = 0; i < c.size; ++i) file[i] = uint8_t(i % kMemberRecordSize == 0 ? 3 : 0);
    folder.write("members/members.dat", file);
    member_load_all();
    for (int s = 0; s < kMemberSlots; ++s)
      EXPECT_EQ(member_table[s].level, s < c.replaced ? 3 : 9) << "size " << c.size << " slot " << s;
  }
}

// A members file and a statistics file of every size that matters, with valid records
// as far as they go (a member in every slot, counters 1 to 96): whatever whole records
// are there are read, whatever the size, and a save keeps them; the old file is kept as
// NAME.bad only where its size was not the file's own (the game could not read all of
// it, or found it cut short).
TEST_F(MemberData, EverySizeKeepsTheRecordsItHoldsAndADamagedOneIsKeptAsBad) {
  std::vector<uint8_t> members;
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    MemberRecord m;
    m.in_use = 1;
    m.level = int16_t(slot % 8);
    member_set_name(m, "Member " + std::to_string(slot));
    const auto b = member_record_bytes(m);
    members.insert(members.end(), b.begin(), b.end());
  }
  std::vector<uint8_t> stats;
  for (int32_t v = 1; v <= 96; ++v)
    for (int i = 0; i < 4; ++i) stats.push_back(uint8_t(v >> (8 * i)));
  struct File {
    const char* name;
    const std::vector<uint8_t>& valid;
    std::function<void()> load, save;
    std::function<std::vector<uint8_t>()> held;  // what is in memory, as bytes
  } files[] = {
      {"members/members.dat", members, [] { member_table = {}; member_load_all(); }, [] { ASSERT_TRUE(member_save_all()); },
       [] {
         std::vector<uint8_t> b;
         for (const MemberRecord& m : member_table) {
           const auto r = member_record_bytes(m);
           b.insert(b.end(), r.begin(), r.end());
         }
         return b;
       }},
      {"members/inf1.dat", stats, [] { member_info_load(1); }, [] { ASSERT_TRUE(member_info_save(1)); },
       [] {
         const auto b = member_info_bytes(member_info);
         return std::vector<uint8_t>(b.begin(), b.end());
       }},
  };
  for (const File& f : files) {
    const size_t exact = f.valid.size();
    for (size_t size : {size_t(0), exact / 2, exact - 1, exact, exact + 1, (size_t(1) << 20) + 1}) {
      SCOPED_TRACE(testing::Message() << f.name << ", " << size << " bytes");
      // The valid records, then whatever follows them in a longer file.
      std::vector<uint8_t> file(size, 0x5A);
      std::copy_n(f.valid.begin(), std::min(size, exact), file.begin());
      std::filesystem::remove(folder / (std::string(f.name) + ".bad"));
      folder.write(f.name, file);
      f.load();
      // What the load kept: every whole record the file holds (a counter is a record
      // of 4 bytes).
      const size_t record = f.valid.size() == kMembersFileSize ? kMemberRecordSize : 4;
      const size_t kept = std::min(size, exact) / record * record;
      const std::vector<uint8_t> held = f.held();
      EXPECT_TRUE(std::equal(f.valid.begin(), f.valid.begin() + std::ptrdiff_t(kept), held.begin()));
      f.save();
      const std::vector<uint8_t> saved = folder.read(f.name);
      ASSERT_EQ(saved.size(), exact);
      EXPECT_TRUE(std::equal(f.valid.begin(), f.valid.begin() + std::ptrdiff_t(kept), saved.begin()));
      const bool damaged = size != exact;
      EXPECT_EQ(std::filesystem::exists(folder / (std::string(f.name) + ".bad")), damaged);
      if (damaged) {
        EXPECT_TRUE(folder.read(std::string(f.name) + ".bad") == file) << "the copy is the damaged file";
      }
      EXPECT_FALSE(host::marked_to_keep(f.name)) << "kept once";
    }
  }
}

// What no record holds is named with what is wrong, and the file is kept before a save.
TEST_F(MemberData, DamagedValuesAreNamedAndTheFileKept) {
  EXPECT_EQ(member_table_damage(std::vector<uint8_t>(kMembersFileSize, 0)), "");
  EXPECT_EQ(member_table_damage(std::vector<uint8_t>(kMembersFileSize, 0xFF)),
            "damaged: slot 0: in use 255 (and 23 more slots)");
  std::vector<uint8_t> level(kMemberRecordSize, 0);
  level[0] = 8;
  EXPECT_EQ(member_table_damage(level), "damaged: slot 0: realism level 8");
  std::vector<uint8_t> name(kMemberRecordSize, 0);
  std::fill_n(name.begin() + 3, kMemberNameSize, 'x');
  EXPECT_EQ(member_table_damage(name), "damaged: slot 0: a name without its end");
  EXPECT_EQ(member_info_damage(std::vector<uint8_t>(kMemberInfoSize, 0)), "");
  EXPECT_EQ(member_info_damage(std::vector<uint8_t>(kMemberInfoSize, 0xFF)), "damaged: 96 counters below 0");

  folder.write("members/members.dat", std::vector<uint8_t>(kMembersFileSize, 0xFF));
  member_load_all();
  EXPECT_TRUE(host::marked_to_keep("members/members.dat"));
  folder.write("members/inf2.dat", std::vector<uint8_t>(kMemberInfoSize, 0xFF));
  member_info_load(2);
  EXPECT_TRUE(host::marked_to_keep("members/inf2.dat"));
  ASSERT_TRUE(member_info_save(2));
  EXPECT_EQ(folder.read("members/inf2.dat.bad"), std::vector<uint8_t>(kMemberInfoSize, 0xFF));
}

TEST_F(MemberData, MissingFileLeavesTheTableAndSavesRoundTrip) {
  member_table[5].level = 4;
  member_load_all();
  EXPECT_EQ(member_table[5].level, 4);

  member_table[0].in_use = 1;
  member_set_name(member_table[0], "Guest member");
  member_table[23].in_use = 7;
  member_table[23].spare_settings[0] = -1;
  ASSERT_TRUE(member_save_all());
  auto file = folder.read("members/members.dat");
  ASSERT_EQ(file.size(), kMembersFileSize);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[3])), "Guest member");

  auto saved = member_table;
  member_table = {};
  member_load_all();
  for (int s = 0; s < kMemberSlots; ++s) EXPECT_EQ(member_record_bytes(member_table[s]), member_record_bytes(saved[s]));
  ASSERT_TRUE(member_save_all());
  EXPECT_EQ(folder.read("members/members.dat"), file);  // byte-exact round trip
}

TEST_F(MemberData, AFailedSaveKeepsTheOldFile) {
  folder.write("members/members.dat", std::vector<uint8_t>(kMembersFileSize, 0));
  std::filesystem::remove_all(folder / "members");
  EXPECT_FALSE(member_save_all());  // no folder: nothing written, no folder made
  EXPECT_FALSE(std::filesystem::exists(folder / "members"));
  EXPECT_FALSE(member_info_save(0));
}

TEST_F(MemberData, CurrentMemberOutOfRangeReadsTheGuest) {
  member_table[0].level = 1;
  member_table[0].switches[AUDIBLE_BITE_WARNING] = 1;
  member_table[3].level = 12;
  for (int16_t slot : {int16_t(-1), int16_t(24), int16_t(0)}) {
    current_member = slot;
    EXPECT_EQ(member_current().level, 1) << slot;
    EXPECT_TRUE(member_switch_on(AUDIBLE_BITE_WARNING));
    EXPECT_FALSE(member_switch_on(5));
    EXPECT_FALSE(member_switch_on(-1));
  }
  current_member = 3;
  EXPECT_EQ(member_checked_level(member_current()), 7);
}

TEST_F(MemberData, StatisticsFileLayoutAndLoading) {
  // Style blocks run float, ledger, fly, spinning.
  const int offsets[4] = {32, 44, 68, 56};  // by FishingStyle: float, ledger, spinning, fly
  for (int style = 0; style < 4; ++style) {
    member_info_clear();
    member_info.kinds[1].styles[member_style_block(style)].fish_caught = 1;
    auto b = member_info_bytes(member_info);
    EXPECT_EQ(b[80 + offsets[style] + 4], 1) << "style " << style;
  }
  member_info_clear();
  member_info.kinds[0].sessions = 0x01020304;
  member_info.kinds[3].minutes = 7;
  member_info.level_fish[0] = 5;
  member_info.level_weight[7] = -1;
  auto b = member_info_bytes(member_info);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  EXPECT_EQ(b[240 + 28], 7);
  EXPECT_EQ(b[320], 5);
  EXPECT_EQ(b[383], 0xFF);

  ASSERT_TRUE(member_info_save(2));
  EXPECT_EQ(folder.read("members/inf2.dat"), std::vector<uint8_t>(b.begin(), b.end()));
  member_info_load(2);
  EXPECT_EQ(member_info_bytes(member_info), b);
  member_info_load(3);  // no file: all counters 0
  EXPECT_EQ(member_info_bytes(member_info), member_info_bytes(MemberInfo{}));
  folder.write("members/inf4.dat", std::vector<uint8_t>(10, 0xFF));  // short: the rest stays 0
  member_info_load(4);
  EXPECT_EQ(member_info.kinds[0].sessions, -1);
  EXPECT_EQ(member_info.kinds[0].total_weight, 0x0000FFFF);
  EXPECT_EQ(member_info.kinds[0].wins, 0);
  member_info_load(-1);
  EXPECT_EQ(member_info_bytes(member_info), member_info_bytes(MemberInfo{}));
}

TEST_F(MemberData, CountersSaturate) {
  int32_t c = 2147483000;
  member_info_add(c, 1000);
  EXPECT_EQ(c, 2147483647);
  member_info_add(c, 1);
  EXPECT_EQ(c, 2147483647);
  c = 5;
  member_info_add(c, 3);
  EXPECT_EQ(c, 8);
}

}  // namespace
