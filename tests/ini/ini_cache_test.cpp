// The INI cache: one read per file however many lookups, and never a stale answer
// after the file changed, through the game or behind its back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "host/files.h"
#include "lib/ini.h"
#include "lib/ini_cache.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, int> g_opens;
void count_open(const fs::path& p, bool) { ++g_opens[p.filename().string()]; }

class IniCache : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    g_opens.clear();
    host::set_file_open_observer(count_open);
  }
  void TearDown() override { host::set_file_open_observer(nullptr); }
  // A file as an installed game holds it: written some time ago.
  void put_old(const std::string& rel, const std::string& text) {
    folder_.write(rel, text);
    fs::last_write_time(folder_ / rel, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  std::string get(const char* section, const char* key, const char* file = "inf/t.ini") {
    return ini_read_string(section, key, "D", file);
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(IniCache, ManyLookupsReadTheFileOnce) {
  std::string text;
  for (int n = 0; n < 200; ++n)
    text += "[Bait(" + std::to_string(n) + ")]\r\nRef = B" + std::to_string(n) + "\r\nName = bait\r\n";
  put_old("inf/baits.ini", text);
  for (int round = 0; round < 3; ++round)
    for (int n = 0; n < 200; ++n) {
      std::string ref = "B";
      ref += std::to_string(n);
      ASSERT_EQ(std::string(ini_read_numbered("bait", "REF", n, "D", "INF\\BAITS.INI")), ref);
      ASSERT_EQ(std::string(ini_read_numbered("Bait", "Name", n, "D", "inf/baits.ini")), "bait");
    }
  // Two spellings of the name: each is read once.
  EXPECT_LE(g_opens["baits.ini"], 2);
}

TEST_F(IniCache, ChangesAreSeen) {
  // Each change keeps the size and lands within the clock tick of the last read, so
  // only the rules of the cache can tell.
  put_old("inf/t.ini", "[S]\r\nk=1\r\n");
  EXPECT_EQ(get("S", "k"), "1");

  ASSERT_TRUE(host::write_file_atomic("inf/t.ini", "[S]\r\nk=2\r\n", 10));
  EXPECT_EQ(get("S", "k"), "2") << "written through the game";

  folder_.write("inf/t.ini", "[S]\r\nk=3\r\n");
  EXPECT_EQ(get("S", "k"), "3") << "written behind the game's back";
  folder_.write("inf/t.ini", "[S]\r\nk=4\r\n");
  EXPECT_EQ(get("S", "k"), "4") << "again at once";

  ASSERT_TRUE(host::remove_file("INF/T.INI"));
  EXPECT_EQ(get("S", "k"), "D") << "removed";
  folder_.write("inf/t.ini", "[S]\r\nk=5\r\n");
  EXPECT_EQ(get("S", "k"), "5") << "made again";

  // Another game folder: nothing of the last one is answered.
  quill_test::ScratchFolder other;
  other.write("inf/t.ini", "[S]\r\nk=6\r\n");
  host::set_game_dir(other.path());
  EXPECT_EQ(get("S", "k"), "6");
}

// A catalogue far larger than the files the game ships (an add-on import grew it past
// what the cache once kept, 8 MiB): read once however many lookups, lookups of other
// files between its own included, and once more after each change.
TEST_F(IniCache, ALargeFileIsReadOncePerChange) {
  std::string big;
  const int kSections = 40'000;
  const std::string comment = "; " + std::string(200, '-') + "\r\n";
  for (int n = 0; n < kSections; ++n) {
    const std::string number = std::to_string(n);
    big.append("[Bait(").append(number).append(")]\r\nRef = B").append(number).append("\r\n");
    big.append(comment).append("Name = bait ").append(number).append("\r\n");
  }
  ASSERT_GT(big.size(), size_t(9) << 20);
  put_old("inf/big.ini", big);
  put_old("inf/t.ini", "[S]\r\nk=small\r\n");
  for (int n = 0; n < kSections; n += 7) {
    ASSERT_EQ(std::string(ini_read_numbered("Bait", "Ref", n, "D", "inf/big.ini")), 'B' + std::to_string(n));
    ASSERT_EQ(get("S", "k"), "small");
  }
  EXPECT_EQ(get("Bait(39999)", "Name", "inf/big.ini"), "bait 39999");
  EXPECT_EQ(get("Bait(40000)", "Ref", "inf/big.ini"), "D");
  EXPECT_EQ(ini_section_exists("bait(123)", "inf/big.ini"), 1);
  EXPECT_EQ(g_opens["big.ini"], 1);
  EXPECT_EQ(g_opens["t.ini"], 1);

  // Changed through the game: read once more, then answered from memory again.
  const std::string changed = big + "[Bait(40000)]\r\nRef = NEW\r\n";
  ASSERT_TRUE(host::write_file_atomic("inf/big.ini", changed.data(), changed.size()));
  for (int round = 0; round < 100; ++round)
    ASSERT_EQ(std::string(ini_read_numbered("Bait", "Ref", 40'000, "D", "inf/big.ini")), "NEW");
  EXPECT_EQ(g_opens["big.ini"], 2);
}

}  // namespace
