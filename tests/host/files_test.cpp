#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/files.h"

namespace fs = std::filesystem;

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_resolver_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Inf");
    fs::create_directories(root_ / "data");
    std::ofstream(root_ / "Inf" / "Fishing.INI") << "x";
    host::set_game_dir(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ResolverTest, NamesResolveAsTheGameWritesThem) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"inf/fishing.ini", true},       {"INF\\FISHING.INI", true},  {"./inf//Fishing.ini", true},
      {"inf/../inf/fishing.ini", true}, {"../inf/fishing.ini", false}, {"/etc/passwd", false},
      {"C:\\inf\\fishing.ini", false}, {"<None>", false},           {"[none]", false},
      {"", false},                     {"inf/missing.ini", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::resolve_existing(c.name).has_value(), c.found) << c.name;
  }
  EXPECT_EQ(*host::resolve_existing("INF\\FISHING.INI"), root_ / "Inf" / "Fishing.INI");
}

TEST_F(ResolverTest, NewFilesKeepTheirNameAndNeedTheirFolder) {
  auto p = host::resolve_for_write("DATA\\General.set");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, root_ / "data" / "General.set");
  EXPECT_EQ(*host::resolve_for_write("inf/FISHING.ini"), root_ / "Inf" / "Fishing.INI");
  EXPECT_FALSE(host::resolve_for_write("nofolder/x.set"));
  EXPECT_FALSE(host::resolve_for_write("../x.set"));
  // A drive letter is refused however the path reaches it: a file written as "./D:x"
  // could never be named again to read or remove.
  for (const char* name : {"./D:x.set", "data/../D:x.set", "C:x.set"}) EXPECT_FALSE(host::resolve_for_write(name)) << name;
  EXPECT_EQ(host::open_file("../escape.txt", "w"), nullptr);
}

TEST_F(ResolverTest, AtomicWriteReplacesWholeFile) {
  const char a[] = "first version";
  const char b[] = "second";
  ASSERT_TRUE(host::write_file_atomic("data/x.set", a, sizeof a));
  ASSERT_TRUE(host::write_file_atomic("DATA/X.SET", b, sizeof b));
  auto bytes = host::read_file("data/x.set");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), sizeof b);
  EXPECT_FALSE(host::write_file_atomic("missing/x.set", a, sizeof a));
  EXPECT_EQ(host::list_dir("data"), std::vector<std::string>{"x.set"});
}

// Settings are saved at every exit: bytes already in the file are not written again,
// so the folder stays as it was read (nothing renamed, no change reported); any
// difference, or no file yet, is written as write_file_atomic writes.
TEST_F(ResolverTest, SavingTheSameBytesAgainWritesNothing) {
  auto id = [&](const char* name) {
    struct stat st {};
    ::stat((root_ / "data" / name).c_str(), &st);
    return st.st_ino;
  };
  const char a[] = "settings A";
  const char b[] = "settings B";
  ASSERT_TRUE(host::write_file_if_changed("data/x.set", a, sizeof a)) << "no file yet";
  const auto first = id("x.set");
  uint64_t changes = host::change_count();
  ASSERT_TRUE(host::write_file_if_changed("DATA/X.SET", a, sizeof a));
  EXPECT_EQ(host::change_count(), changes);
  EXPECT_EQ(id("x.set"), first) << "the file was replaced";

  for (const auto& [bytes, size] : {std::pair<const char*, size_t>{b, sizeof b}, {a, sizeof a - 1}, {a, 0}}) {
    ASSERT_TRUE(host::write_file_if_changed("data/x.set", bytes, size));
    EXPECT_GT(host::change_count(), changes);
    changes = host::change_count();
    auto read = host::read_file("data/x.set");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), std::string(bytes, size));
  }
  EXPECT_EQ(host::list_dir("data"), std::vector<std::string>{"x.set"});
  EXPECT_FALSE(host::write_file_if_changed("missing/x.set", a, sizeof a));

  host::use_memory_folder(true);
  ASSERT_TRUE(host::write_file_if_changed("data/x.set", a, sizeof a));
  changes = host::change_count();
  ASSERT_TRUE(host::write_file_if_changed("Data/X.set", a, sizeof a));
  EXPECT_EQ(host::change_count(), changes) << "memory folder";
  ASSERT_TRUE(host::write_file_if_changed("data/x.set", b, sizeof b));
  EXPECT_GT(host::change_count(), changes) << "memory folder";
  host::use_memory_folder(false);
}

TEST_F(ResolverTest, SymbolicLinksMayNotLeadOutOfTheGameFolder) {
  const fs::path outside = root_.string() + "_outside";
  fs::remove_all(outside);
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "not the game's";
  fs::create_directory_symlink(outside, root_ / "data" / "out");
  fs::create_symlink(outside / "secret.txt", root_ / "data" / "secret.txt");
  fs::create_symlink(outside / "new.txt", root_ / "data" / "dangling.txt");
  fs::create_symlink("../Inf/Fishing.INI", root_ / "data" / "inside.ini");
  fs::create_directory_symlink(root_ / "Inf", root_ / "infolink");

  struct Case {
    const char* name;
    bool write;
    bool allowed;
  };
  const Case cases[] = {
      {"data/inside.ini", false, true},     {"INFOLINK/fishing.ini", false, true},
      {"infolink/new.ini", true, true},     {"data/secret.txt", false, false},
      {"data/secret.txt", true, false},     {"data/out/secret.txt", false, false},
      {"data/out", false, false},           {"data/out/new.txt", true, false},
      {"data/dangling.txt", true, false},   {"data/dangling.txt", false, false},
  };
  for (const Case& c : cases) {
    auto p = c.write ? host::resolve_for_write(c.name) : host::resolve_existing(c.name);
    EXPECT_EQ(p.has_value(), c.allowed) << c.name << (c.write ? " (write)" : " (read)");
  }
  // What the game does with them: nothing outside is read, listed, written or removed.
  EXPECT_FALSE(host::read_file("data/secret.txt"));
  EXPECT_TRUE(host::list_dir("data/out").empty());
  EXPECT_FALSE(host::remove_file("data/secret.txt"));
  EXPECT_FALSE(host::write_file_atomic("data/out/x.set", "x", 1));
  EXPECT_EQ(host::open_file("data/dangling.txt", "w"), nullptr);
  EXPECT_TRUE(fs::exists(outside / "secret.txt"));
  EXPECT_FALSE(fs::exists(outside / "new.txt"));
  EXPECT_FALSE(fs::exists(outside / "x.set"));
  EXPECT_EQ(host::list_dir("data", host::ListKind::All), std::vector<std::string>{"inside.ini"});
  fs::remove_all(outside);
}

// A game write keeps the listings of other folders, but where a link leads is looked at
// again: a link to a file the game has since made leads there.
TEST_F(ResolverTest, AWriteElsewhereLeavesListingsButNotWhereLinksLead) {
  fs::create_symlink("../Inf/New.ini", root_ / "data" / "ahead.ini");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the window of recent changes
  EXPECT_FALSE(host::resolve_existing("data/ahead.ini")) << "a link to nothing yet";
  EXPECT_TRUE(host::resolve_existing("INF/FISHING.INI"));
  ASSERT_TRUE(host::write_file_atomic("inf/New.ini", "n", 1));
  EXPECT_TRUE(host::resolve_existing("data/ahead.ini")) << "its file is made";
  auto read = host::read_file("DATA/AHEAD.INI");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "n");
  EXPECT_TRUE(host::resolve_existing("inf/new.ini"));
  EXPECT_TRUE(host::resolve_existing("inf/fishing.ini"));
}

// Folders are listed once and the listing kept, but what changes behind the game's back
// (a file added, removed, or a link made) is seen at the next lookup. The pauses let the
// listings age past the clock tick within which a change could keep a folder's times.
TEST_F(ResolverTest, FolderChangesBehindTheGameAreSeen) {
  const fs::path outside = root_.string() + "_outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.ini") << "not the game's";
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); };
  settle();
  EXPECT_TRUE(host::resolve_existing("INF/FISHING.INI"));
  EXPECT_FALSE(host::resolve_existing("inf/baits.ini"));

  std::ofstream(root_ / "Inf" / "Baits.ini") << "b";
  EXPECT_TRUE(host::resolve_existing("inf/BAITS.INI")) << "added";
  EXPECT_EQ(host::list_dir("inf"), (std::vector<std::string>{"Baits.ini", "Fishing.INI"}));
  settle();
  EXPECT_TRUE(host::resolve_existing("inf/baits.ini"));
  fs::remove(root_ / "Inf" / "Baits.ini");
  EXPECT_FALSE(host::resolve_existing("inf/baits.ini")) << "removed";
  EXPECT_EQ(host::list_dir("inf"), (std::vector<std::string>{"Fishing.INI"}));
  settle();
  EXPECT_FALSE(host::resolve_existing("inf/secret.ini"));
  fs::create_symlink(outside / "secret.ini", root_ / "Inf" / "Secret.ini");
  EXPECT_FALSE(host::resolve_existing("inf/secret.ini")) << "a link out, made since";
  EXPECT_FALSE(host::read_file("inf/SECRET.INI"));
  EXPECT_EQ(host::list_dir("inf"), (std::vector<std::string>{"Fishing.INI"}));
  fs::remove_all(outside);
}

TEST_F(ResolverTest, AtomicWriteDoesNotFollowALinkAtItsTemporaryName) {
  // A save writes beside its target first; a link left at that name must not carry
  // the save out of the game folder.
  const fs::path outside = root_.string() + "_outside";
  fs::remove_all(outside);
  fs::create_directories(outside);
  std::ofstream(outside / "kept.txt") << "not the game's";
  fs::create_symlink(outside / "stolen.set", root_ / "data" / "x.set.tmp~");
  fs::create_symlink(outside / "kept.txt", root_ / "data" / "y.set.tmp~");
  std::ofstream(root_ / "data" / "z.set.tmp~") << "left by a save that stopped";

  const char saved[] = "settings";
  for (const char* name : {"data/x.set", "data/y.set", "data/z.set"}) {
    ASSERT_TRUE(host::write_file_atomic(name, saved, sizeof saved)) << name;
    auto bytes = host::read_file(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(bytes->size(), sizeof saved) << name;
  }
  EXPECT_FALSE(fs::exists(outside / "stolen.set"));
  std::ifstream kept(outside / "kept.txt");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not the game's");
  EXPECT_EQ(host::list_dir("data"), (std::vector<std::string>{"x.set", "y.set", "z.set"}));
  fs::remove_all(outside);
}

// The memory folder the fuzz targets read from answers as the disk does: names by any
// case and either slash, refused names refused, folders from the files' paths, a read
// stream holding the bytes, writes in place going nowhere, and a new stamp at each write
// (so the INI cache reads the file again).
TEST(MemoryFolder, AnswersAsTheDiskDoes) {
  host::use_memory_folder(true);
  ASSERT_TRUE(host::write_file_atomic("Inf/Fishing.INI", "[Fishing]\r\n", 11));
  ASSERT_TRUE(host::write_file_atomic("inf\\baits.ini", "", 0));
  ASSERT_TRUE(host::write_file_atomic("gsn/a.gsn", "END\n", 4));
  EXPECT_FALSE(host::write_file_atomic("../x", "x", 1));
  EXPECT_FALSE(host::write_file_atomic("inf/baits.ini/x", "x", 1)) << "a file is no folder";
  EXPECT_FALSE(host::write_file_atomic("INF", "x", 1)) << "a folder is no file";

  EXPECT_EQ(*host::resolve_existing("INF/FISHING.ini"), host::memory_folder_root() / "Inf/Fishing.INI");
  EXPECT_FALSE(host::resolve_existing("inf/none.ini"));
  EXPECT_FALSE(host::resolve_existing("/inf/fishing.ini"));
  EXPECT_EQ(host::read_file("inf/FISHING.ini").value().size(), 11u);
  EXPECT_EQ(host::read_file("inf/baits.ini").value().size(), 0u);
  EXPECT_FALSE(host::read_file("inf/fishing.ini", 10)) << "larger than asked for";
  EXPECT_FALSE(host::read_file("inf"));

  EXPECT_EQ(host::list_dir("."), (std::vector<std::string>{}));
  EXPECT_EQ(host::list_dir(".", host::ListKind::Folders), (std::vector<std::string>{"gsn", "Inf"}));
  EXPECT_EQ(host::list_dir("INF"), (std::vector<std::string>{"baits.ini", "Fishing.INI"}));

  FILE* f = host::open_file("gsn/A.GSN", "r");
  ASSERT_NE(f, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 4u);
  std::fclose(f);
  EXPECT_EQ(std::string(text), "END\n");
  FILE* log = host::open_file("EVENTS.LOG", "a");
  ASSERT_NE(log, nullptr);
  std::fputs("a line\n", log);
  std::fclose(log);
  EXPECT_FALSE(host::resolve_existing("EVENTS.LOG")) << "written in place: dropped";
  EXPECT_EQ(host::open_file("gsn/b.gsn", "r+"), nullptr);

  const auto before = host::file_stamp(*host::resolve_existing("gsn/a.gsn"));
  ASSERT_TRUE(host::write_file_atomic("gsn/a.gsn", "END\n", 4));
  EXPECT_NE(host::file_stamp(*host::resolve_existing("gsn/a.gsn")), before) << "same bytes, a new write";
  const fs::path a = *host::resolve_existing("gsn/a.gsn");
  EXPECT_TRUE(host::remove_file("gsn/a.gsn"));
  EXPECT_FALSE(host::resolve_existing("gsn"));
  EXPECT_FALSE(host::file_stamp(a)) << "a removed file has no stamp";

  // No links in memory: a name's real location is where it resolved, asked of no disk.
  std::error_code ec;
  EXPECT_EQ(host::real_location(*host::resolve_for_write("inf/../inf/new.ini"), ec),
            host::memory_folder_root() / "Inf/new.ini");
  EXPECT_FALSE(ec);
  host::use_memory_folder(false);
  EXPECT_FALSE(host::memory_folder_in_use());
}

// A memory file's stamp, asked by any path the folder gave out for it, follows the file
// through writes to it and to other files, and is gone with it: a file written again
// under the name is a new file.
TEST(MemoryFolder, StampsFollowTheirFileUntilItGoes) {
  host::use_memory_folder(true);
  ASSERT_TRUE(host::write_file_atomic("inf/a.ini", "a", 1));
  const fs::path a = *host::resolve_existing("inf/a.ini");
  const fs::path shouted = host::memory_folder_root() / "INF/A.INI";
  const auto first = host::file_stamp(a);
  ASSERT_TRUE(first);
  EXPECT_EQ(host::file_stamp(shouted), first);
  ASSERT_TRUE(host::write_file_atomic("inf/b.ini", "bb", 2));
  EXPECT_EQ(host::file_stamp(a), first) << "another file written";
  ASSERT_TRUE(host::write_file_atomic("inf/a.ini", "aaa", 3));
  const auto second = host::file_stamp(a);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->size, 3u);
  EXPECT_EQ(host::file_stamp(shouted), second);
  EXPECT_TRUE(host::remove_file("INF/A.ini"));
  EXPECT_FALSE(host::file_stamp(a));
  EXPECT_FALSE(host::file_stamp(shouted));
  EXPECT_EQ(host::file_stamp(*host::resolve_existing("inf/b.ini"))->size, 2u);
  ASSERT_TRUE(host::write_file_atomic("inf/A.INI", "aaaa", 4));
  EXPECT_EQ(*host::resolve_existing("inf/a.ini"), host::memory_folder_root() / "inf/A.INI");
  EXPECT_EQ(host::file_stamp(a)->size, 4u) << "the new file, by the old path";
  host::use_memory_folder(false);
}

// In the memory folder names lead elsewhere only when files come or go: writing over a
// file, or a write in place (which goes nowhere), counts as a change but not as one of
// the layout.
TEST(MemoryFolder, TheLayoutChangesWhenFilesComeOrGo) {
  host::use_memory_folder(true);
  struct Step {
    const char* what;
    bool (*run)();
    bool layout;
  } steps[] = {
      {"a new file", [] { return host::write_file_atomic("inf/a.ini", "a", 1); }, true},
      {"written over", [] { return host::write_file_atomic("INF/A.INI", "b", 1); }, false},
      {"written over where it differs", [] { return host::write_file_if_changed("inf/a.ini", "c", 1); }, false},
      {"a write in place", [] {
         FILE* f = host::open_file("inf/a.ini", "a");
         return f && std::fclose(f) == 0;
       }, false},
      {"removed", [] { return host::remove_file("inf/a.ini"); }, true},
  };
  for (const Step& step : steps) {
    const uint64_t changes = host::change_count(), layout = host::layout_change_count();
    ASSERT_TRUE(step.run()) << step.what;
    EXPECT_GT(host::change_count(), changes) << step.what;
    EXPECT_EQ(host::layout_change_count() != layout, step.layout) << step.what;
  }
  host::use_memory_folder(false);
}

// lies_within answers as lexically_relative's path does.
TEST(Paths, LiesWithinAsTheRelativePathTells) {
  const std::pair<const char*, const char*> cases[] = {
      {"/g/inf", "/g/inf"},        {"/g/inf/x.ini", "/g/inf"}, {"/g/inf/a/b", "/g/inf"},
      {"/g/inf2/x", "/g/inf"},     {"/g/in", "/g/inf"},        {"/g", "/g/inf"},
      {"/g/inf/x", "/g/inf/"},     {"/g/inf/", "/g/inf"},      {"/g/./inf/x", "/g/inf"},
      {"/g/inf/../x", "/g/inf"},   {"/g/x", "/g/inf/.."},      {"/g/x", "/g/inf/../.."},
      {"/g/inf/x", "/g/./inf"},    {"inf/x", "inf"},           {"inf/x", "/g/inf"},
      {"/g/inf/x", "inf"},         {"", ""},                   {"x", ""},
      {"", "inf"},                 {"../x", "."},              {"/", "/"},
      {"/g/inf/x", "/"},           {"/g/inf/..", "/g/inf"},    {"/g//inf/x", "/g/inf"},
  };
  for (const auto& [path, folder] : cases) {
    const fs::path rel = fs::path(path).lexically_relative(folder);
    EXPECT_EQ(host::lies_within(path, folder), !rel.empty() && *rel.begin() != "..") << path << " in " << folder;
  }
}

// Streams over memory files read and seek as streams over the disk's files do, however
// many are open at once and whichever closed before.
TEST(MemoryFolder, StreamsReadAndSeekAsFiles) {
  host::use_memory_folder(true);
  ASSERT_TRUE(host::write_file_atomic("digits.txt", "0123456789", 10));
  ASSERT_TRUE(host::write_file_atomic("empty.txt", "", 0));
  for (int round = 0; round < 2; ++round) {
    std::vector<FILE*> open;
    for (int i = 0; i < 12; ++i) {
      FILE* f = host::open_file("DIGITS.TXT", "rb");
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(std::fgetc(f), '0');
      EXPECT_EQ(std::fseek(f, i % 10, SEEK_SET), 0);
      EXPECT_EQ(std::fgetc(f), '0' + i % 10) << i;
      open.push_back(f);
    }
    FILE* f = open[3];
    EXPECT_EQ(std::ftell(f), 4);
    EXPECT_EQ(std::fseek(f, 2, SEEK_CUR), 0);
    EXPECT_EQ(std::fgetc(f), '6');
    EXPECT_EQ(std::fseek(f, -3, SEEK_END), 0);
    char tail[8] = {};
    EXPECT_EQ(std::fread(tail, 1, sizeof tail, f), 3u);
    EXPECT_STREQ(tail, "789");
    EXPECT_EQ(std::fseek(f, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(f), 10);
    EXPECT_NE(std::fseek(f, 11, SEEK_SET), 0) << "past the end";
    EXPECT_NE(std::fseek(f, -1, SEEK_SET), 0) << "before the start";
    for (FILE* each : open) std::fclose(each);
    FILE* e = host::open_file("empty.txt", "rb");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::fgetc(e), EOF);
    std::fclose(e);
  }
  host::use_memory_folder(false);
}

// Letters lower-cased eight at a time as one at a time, whatever their neighbours.
TEST(AsciiLower, EightBytesAtOnceAsOneAtATime) {
  const unsigned char around[] = {0, '@', 'A', 'Z', '[', 'a', 'z', 0x7f, 0x80, 0xc1, 0xda, 0xff};
  for (unsigned char other : around)
    for (int b = 0; b < 256; ++b)
      for (int at = 0; at < 8; ++at) {
        unsigned char bytes[8];
        std::memset(bytes, other, sizeof bytes);
        bytes[at] = static_cast<unsigned char>(b);
        uint64_t w;
        std::memcpy(&w, bytes, sizeof w);
        w = host::ascii_lower8(w);
        unsigned char got[8];
        std::memcpy(got, &w, sizeof got);
        for (int i = 0; i < 8; ++i)
          ASSERT_EQ(got[i], static_cast<unsigned char>(host::ascii_lower(char(bytes[i])))) << b << " at " << at;
      }
  EXPECT_EQ(host::ascii_lower('Q'), 'q');
  EXPECT_EQ(host::ascii_lower('\xd1'), '\xd1');
}
