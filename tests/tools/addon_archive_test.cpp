// The add-on archive and its import, on the memory folder (and a scratch folder on the
// disk where folders and links matter): the reader's checks, the guards, the merges.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/ini_cache.h"
#include "lib/member_table.h"
#include "tests/support/scratch_folder.h"
#include "tools/addon_export.h"
#include "tools/addon_import.h"
#include "tools/addon_items.h"
#include "tools/addon_plan.h"
#include "tools/jar_archive.h"
#include "world/records.h"

namespace fs = std::filesystem;

namespace {

// One entry for the hand-made archive: its stored name, its bytes and the rule word written into
// its entry header, 0 unless a case sets it.
struct Stored {
  std::string name;
  std::string data;
  int32_t rule = 0;
};

// Copies v's raw bytes in host byte order to offset at. The caller must have sized b so that at +
// sizeof v fits, because memcpy checks nothing.
template <class T>
void put(std::vector<uint8_t>& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// An archive laid out as the writer lays it out.
std::vector<uint8_t> archive(const std::vector<Stored>& entries) {
  // A 13-byte header whose first int32 is its own length, 13. Each entry then gets a 24-byte
  // header (next link at +0, data size at +4, data offset at +8, the word at +12, rule at +20),
  // its NUL-ended name and its data.
  std::vector<uint8_t> b(13, 0);
  put<int32_t>(b, 0, 13);
  // link is where the previous link field lies, starting with the header's at offset 9. Each new
  // entry writes its own offset there, so the last entry's link stays 0 and ends the chain.
  size_t link = 9;
  for (const Stored& s : entries) {
    const size_t at = b.size();
    put<int32_t>(b, link, int32_t(at));
    link = at;
    b.resize(at + 24, 0);
    put<int32_t>(b, at + 4, int32_t(s.data.size()));
    // Data starts after the entry header and the name's NUL. For "gsn/a.gsn" at offset 13 that is
    // 13 + 24 + 9 + 1 = 47.
    put<int32_t>(b, at + 8, int32_t(at + 24 + s.name.size() + 1));
    // Bytes +16 to +19 stay zero here; the export test fills +16 with the date it expects.
    put<uint32_t>(b, at + 12, 0x20);
    put<int32_t>(b, at + 20, s.rule);
    b.insert(b.end(), s.name.begin(), s.name.end());
    b.push_back(0);
    b.insert(b.end(), s.data.begin(), s.data.end());
  }
  return b;
}

// Bytes as a string, so that comparisons take literals and failures print readable text.
std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Turns the host's memory folder on for the object's lifetime and off when it is destroyed, so
// host file calls made while it lives go through it.
struct MemoryFolder {
  MemoryFolder() { host::use_memory_folder(true); }
  ~MemoryFolder() { host::use_memory_folder(false); }
  void write(std::string_view name, std::string_view bytes) const {
    // An ASSERT inside a void helper ends only the helper, not the test; the file name is printed
    // on failure.
    ASSERT_TRUE(host::write_file_atomic(name, bytes.data(), bytes.size())) << name;
  }
  std::string read(std::string_view name) const {
    auto b = host::read_file(name);
    // "<absent>" stands for a missing file, so expectations can compare strings alone.
    return b ? text(*b) : std::string("<absent>");
  }
};

}  // namespace

// As this test reads the return codes, jar_add_file gives 1 when it stores a file, 0 when it skips
// one that is already stored or has a refused name, and -1 when the file is missing. jar_find
// gives 0 when a name is absent, 1 when present and 2 with no archive open. jar_close gives 1,
// then 0 once nothing is open.
TEST(JarArchive, WritesTheLayoutAndFindsNamesAnyCaseAnySeparator) {
  MemoryFolder m;
  m.write("graphics/a.pcx", "AAAA");
  m.write("gsn/p.gsn", "page");
  ASSERT_EQ(jar_create("out.jar"), 1);
  EXPECT_EQ(jar_find("graphics/a.pcx"), 0);
  EXPECT_EQ(jar_add_file("graphics\\a.pcx", 0), 1);
  EXPECT_EQ(jar_add_file("GRAPHICS/A.PCX", 0), 0) << "stored already, in another case and separator";
  EXPECT_EQ(jar_find("graphics//a.pcx"), 1);
  EXPECT_EQ(jar_add_file("gsn/missing.gsn", 0), -1);
  EXPECT_EQ(jar_add_file("../x", 0), 0) << "a name the import refuses is not stored";
  // The rule passed here is written into the entry's rule field, as the parse at the end checks.
  EXPECT_EQ(jar_add_file("gsn/p.gsn", JAR_REPLACE_ONLY), 1);
  ASSERT_EQ(jar_close(), 1);
  EXPECT_EQ(jar_find("gsn/p.gsn"), 2) << "no archive open";
  EXPECT_EQ(jar_close(), 0);
  // Dereferenced unchecked, since the close above returned 1.
  const auto bytes = *host::read_file("out.jar");
  // Both entries as the hand-made layout has them (the dates aside: headless 1/1/2000).
  auto want = archive({{"graphics\\a.pcx", "AAAA"}, {"gsn/p.gsn", "page", JAR_REPLACE_ONLY}});
  ASSERT_EQ(bytes.size(), want.size());
  // The two entry offsets are 13 and 13 + 24 + 15 + 4 = 56, since "graphics\\a.pcx" is 14 bytes
  // plus its NUL and "AAAA" is 4.
  for (size_t at : {size_t(13), size_t(13 + 24 + 15 + 4)}) {
    put<uint16_t>(want, at + 16, jar_dos_date(2000, 1, 1));
    // The expected date goes at +16 and zero at +18; archive() left both at zero.
    put<uint16_t>(want, at + 18, 0);
  }
  std::memcpy(want.data() + 4, bytes.data() + 4, 5);  // the creation date
  EXPECT_EQ(bytes, want);
  JarContents c;
  // c.error carries the reason when a parse fails.
  ASSERT_TRUE(jar_parse(bytes, c)) << c.error;
  ASSERT_EQ(c.count(), 2u);
  // entry(k).name is the normalised name, so the backslash stored for the first entry reads back
  // as "/".
  EXPECT_EQ(c.entry(0).name, "graphics/a.pcx");
  EXPECT_EQ(c.entry(1).entry.rule, JAR_REPLACE_ONLY);
}

TEST(JarArchive, AFileGoneBeforeTheCloseIsLeftOutAndTheChainHolds) {
  MemoryFolder m;
  m.write("gsn/a.gsn", "first");
  m.write("gsn/b.gsn", "second");
  m.write("gsn/c.gsn", "third");
  ASSERT_EQ(jar_create("out.jar"), 1);
  // jar_add_file only notes the name; the bytes are read at jar_close.
  for (const char* f : {"gsn/a.gsn", "gsn/b.gsn", "gsn/c.gsn"}) ASSERT_EQ(jar_add_file(f, 0), 1) << f;
  // The files are read at the close: one removed and one cut short by then.
  ASSERT_TRUE(host::remove_file("gsn/b.gsn"));
  m.write("gsn/c.gsn", "th");
  // The close still succeeds. Of the three files only a's bytes are written: the removed file and
  // the shortened one are dropped, not written with missing or short data.
  ASSERT_EQ(jar_close(), 1);
  const auto bytes = *host::read_file("out.jar");
  JarContents c;
  ASSERT_TRUE(jar_parse(bytes, c)) << c.error;
  ASSERT_EQ(c.count(), 1u);
  EXPECT_EQ(c.entry(0).name, "gsn/a.gsn");
  // With the others dropped, a's link must be 0 rather than the offset of an entry that was never
  // written.
  EXPECT_EQ(c.entry(0).entry.next, 0);
  // 13-byte header, 24-byte entry header, "gsn/a.gsn" with its NUL (10) and "first" (5): 52 bytes.
  EXPECT_EQ(bytes.size(), size_t(13 + 24 + 10 + 5)) << "nothing of the others is left behind";
}

TEST(JarArchive, NamesStayReadableWhenTheContentsMove) {
  // The C++ literals hold "graphics" then two backslashes, and "sounds" then two slashes, so
  // normalising must collapse runs of separators into one "/".
  const auto bytes = archive({{"gsn/page.gsn", "a"}, {"graphics\\\\pic.pcx", "b"}, {"sounds//s.wav", "c"}});
  JarContents parsed;
  ASSERT_TRUE(jar_parse(bytes, parsed)) << parsed.error;
  std::vector<JarContents> moved;
  moved.push_back(std::move(parsed));
  // moved[0] is a move of a move. Names that referred into an earlier object's storage would not
  // read back correctly here.
  moved.resize(8);  // the first moves again as the vector grows
  const JarContents& c = moved[0];
  ASSERT_EQ(c.count(), 3u);
  const std::pair<std::string_view, std::string_view> want[] = {
      {"gsn/page.gsn", "gsn/page.gsn"}, {"graphics\\\\pic.pcx", "graphics/pic.pcx"}, {"sounds//s.wav", "sounds/s.wav"}};
  for (size_t k = 0; k < 3; ++k) {
    // stored keeps the bytes as they sit in the archive; name is the normalised form.
    EXPECT_EQ(c.entry(k).stored, want[k].first);
    EXPECT_EQ(c.entry(k).name, want[k].second);
  }
}

// An archive with no entries is the 13-byte header alone, with the link at offset 9 still 0.
TEST(JarArchive, AnEmptyArchiveIsItsHeaderAndExtractsNothing) {
  MemoryFolder m;
  ASSERT_EQ(jar_create("e.jar"), 1);
  ASSERT_EQ(jar_close(), 1);
  const std::vector<uint8_t> want = {0x0D, 0, 0, 0, 1, 1, 0xD0, 0x07, 6, 0, 0, 0, 0};
  EXPECT_EQ(*host::read_file("e.jar"), want);
  // jar_extract_all returns the number of entries handled, 0 here, and -1 when the archive file is
  // missing.
  EXPECT_EQ(jar_extract_all("e.jar"), 0);
  EXPECT_EQ(jar_extract_all("missing.jar"), -1);
}

TEST(JarArchive, RefusesEveryHostileArchiveWhole) {
  const auto good = archive({{"gsn/a.gsn", "A"}, {"gsn/b.gsn", "B"}});
  // The second entry's offset is 13 + 24 + 10 ("gsn/a.gsn" and its NUL) + 1 ("A") = 48. Its link,
  // size and data-offset fields lie at 48, 52 and 56.
  const uint32_t second = 13 + 24 + 10 + 1;
  // Copies the good archive and applies one change to the copy, so each case differs from a
  // parseable archive in one place.
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"parent part", archive({{"gsn/ok.gsn", "1"}, {"../x", "2"}})},
      {"absolute", archive({{"/abs", "1"}})},
      {"drive", archive({{"C:\\x", "1"}})},
      {"parent inside", archive({{"gsn\\..\\inf\\baits.ini", "1"}})},
      {"dot part", archive({{"gsn/./a", "1"}})},
      {"control byte", archive({{"gsn/a\x01.gsn", "1"}})},
      {"DEL byte", archive({{"gsn/a\x7f.gsn", "1"}})},
      {"wildcard", archive({{"gsn/*.gsn", "1"}})},
      {"pipe", archive({{"gsn/a|b", "1"}})},
      {"trailing separator", archive({{"gsn/", "1"}})},
      {"empty name", archive({{"", "1"}})},
      {"self-loop", with([&](auto& b) { put<int32_t>(b, second, int32_t(second)); })},
      {"backward link", with([&](auto& b) { put<int32_t>(b, second, 13); })},
      {"into the header", with([](auto& b) { put<int32_t>(b, 9, 5); })},
      {"size past the end", with([&](auto& b) { put<int32_t>(b, second + 4, 1000); })},
      {"negative size", with([&](auto& b) { put<int32_t>(b, second + 4, -1); })},
      {"data offset off", with([&](auto& b) { put<int32_t>(b, second + 8, int32_t(second + 30)); })},
      {"header length", with([](auto& b) { put<int32_t>(b, 0, 14); })},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"entry header cut", std::vector<uint8_t>(good.begin(), good.begin() + 13 + 20)},
      {"unterminated name", std::vector<uint8_t>(good.begin(), good.begin() + 13 + 24 + 5)},
      {"name past 256 bytes", archive({{"gsn/" + std::string(300, 'a'), "1"}})},
  };
  // c is reused: the good parse fills it first, so each refusal must also drop the entries it
  // held, not only set an error.
  JarContents c;
  ASSERT_TRUE(jar_parse(good, c)) << c.error;
  for (const auto& k : cases) {
    EXPECT_FALSE(jar_parse(k.bytes, c)) << k.what;
    EXPECT_FALSE(c.error.empty()) << k.what;
    // A refusal keeps no entries, even when earlier entries in the chain were fine.
    EXPECT_TRUE(c.count() == 0) << k.what;
  }
}

// A short name with bytes after it is judged all at once, a long one or one at the
// archive's end byte by byte: either way exactly as the name rules judge it alone.
TEST(JarArchive, EveryNameIsTakenOrRefusedAsTheNameRulesSay) {
  // Covers empty names, leading and trailing separators, doubled and mixed separators, dot and
  // dot-dot parts, dots at a part's edge, characters that are harmless inside a name, and bytes
  // above 0x7F.
  std::vector<std::string> names = {"", "a", "/a", "a/", "\\a", "a\\", "a//b", "a\\b", "a\\\\b", "a/\\b",
                                    ".", "..", "...", "a/.", "a/..", "./a", "../a", "a/./b", "a/../b", ".a", "a.",
                                    "..a", "a..", "a/.b/c", "a/b../c", "gsn/page.gsn", "a b/c=d;[e]~!#+", "\x80\xff"};
  // Each of the control bytes, quote, wildcards, colon, angle brackets, pipe, DEL, space, both
  // separators and the dot is placed inside, before and after a name, so the rules are probed at
  // all three positions.
  for (const char c : std::string_view("\x01\x1f\"*:<>?|\x7f /\\."))
    for (const std::string& around : {std::string("gsn/a%.gsn"), std::string("%gsn"), std::string("gsn%")}) {
      std::string name = around;
      name.replace(name.find('%'), 1, 1, c);
      names.push_back(name);
    }
  names.push_back(std::string("gsn/a") + '\0' + "b");  // ends early: its data does not follow
  // Each again lengthened to either side of what is looked at at once.
  const size_t count = names.size();
  // Only the original names are walked, so padded copies are not padded again. The x's go in
  // front, keeping the tricky bytes at the tail; for example "a/.." padded to 30 gets 26 x's.
  for (size_t k = 0; k < count; ++k)
    for (const size_t length : {30, 31, 32, 33, 45})
      if (names[k].size() < length) names.push_back(std::string(length - names[k].size(), 'x') + names[k]);
  // Every scan mode must give the same verdict as jar_name_problem, the rule for a single name,
  // for every name and position.
  for (const JarNameScan scan : {JarNameScan::Best, JarNameScan::Sse2, JarNameScan::Bytes}) {
    jar_set_name_scan(scan);
    for (const std::string& name : names)
      for (const bool at_end : {false, true}) {
        // An empty problem string means the name is taken; normalised then holds the name the
        // parse should produce.
        std::string normalised;
        const bool taken = jar_name_problem(name, normalised).empty();
        JarContents c;
        // With at_end the name's NUL is the archive's last byte; otherwise 64 data bytes follow
        // it.
        EXPECT_EQ(jar_parse(archive({{name, at_end ? "" : std::string(64, 'd')}}), c), taken)
            << "\"" << name << "\" " << (at_end ? "at the end" : "before data") << ", scan " << int(scan) << ": "
            << c.error;
        // The count check keeps a wrong parse from reading an entry that is not there.
        if (taken && c.count() == 1) {
          EXPECT_EQ(c.entry(0).stored, name);
          EXPECT_EQ(c.entry(0).name, normalised);
        }
      }
  }
  // The scan mode is global, so it is set back for the tests that follow.
  jar_set_name_scan(JarNameScan::Best);
}

TEST(AddonImport, OneTargetTwiceAndFilesWhereFoldersAreNeeded) {
  MemoryFolder m;
  // Parses the hand-made archive, plans its files into a fresh import, and returns whether the
  // plan was accepted and how many writes it holds.
  auto plan = [](const std::vector<Stored>& entries, std::string& why) {
    const auto bytes = archive(entries);
    JarContents c;
    EXPECT_TRUE(jar_parse(bytes, c)) << c.error;
    AddonImport imp;
    const bool ok = addon_plan_files(c, imp, why);
    return std::pair{ok, imp.plan.writes().size()};
  };
  std::string why;
  // The shipped bait pages name one picture with "/" and "\": the same bytes, once.
  EXPECT_EQ(plan({{"graphics\\q.pcx", "P"}, {"GRAPHICS/Q.PCX", "P"}}, why), (std::pair{true, size_t(1)}));
  // The same name with different bytes refuses the whole plan, and why gives the reason.
  EXPECT_FALSE(plan({{"graphics/q.pcx", "P"}, {"graphics/Q.pcx", "other"}}, why).first);
  EXPECT_NE(why.find("different bytes"), std::string::npos);
  // gsn/a cannot be both a file and the folder that holds gsn/a/b.gsn, so the plan is refused.
  EXPECT_FALSE(plan({{"gsn/a", "P"}, {"gsn/a/b.gsn", "Q"}}, why).first);
}

// The files are created first, because some guards depend on whether the target already exists.
TEST(AddonImport, GuardsByWhereAFileLies) {
  MemoryFolder m;
  for (const char* f : {"members/members.dat", "data/records.dat", "inf/baits.ini", "fonts/dos.OVF",
                        "records/heron.rec", "ENVIRON.INF", "gsn/old.gsn", "cursors/mscur1.ovc"})
    m.write(f, "x");
  const struct {
    const char* name;
    AddonGuard guard;
  } cases[] = {
      {"members/members.dat", AddonGuard::Guarded},  {"MEMBERS/new.dat", AddonGuard::Guarded},
      {"data/records.dat", AddonGuard::Guarded},     {"inf/baits.ini", AddonGuard::Guarded},
      {"inf/ledgers.ini", AddonGuard::Guarded},      {"INF\\VENUES.INI", AddonGuard::Guarded},
      {"fonts/dos.ovf", AddonGuard::KeepExisting},   {"records/heron.rec", AddonGuard::KeepExisting},
      {"environ.inf", AddonGuard::KeepExisting},     {"cursors/MSCUR1.OVC", AddonGuard::KeepExisting},
      {"records/new.rec", AddonGuard::Write},        {"fonts/new.ovf", AddonGuard::Write},
      {"gsn/old.gsn", AddonGuard::Write},            {"gsn/new/deep.gsn", AddonGuard::Write},
      {"SAVESET.LST", AddonGuard::Guarded},          {"gsn/a.gsn.tmp~", AddonGuard::Guarded},
      {"inf/baits.ini/x", AddonGuard::Refused},
  };
  for (const auto& c : cases) EXPECT_EQ(int(addon_guard(c.name)), int(c.guard)) << c.name;
}

TEST(AddonImport, ReplaceOnlyEntriesReplaceWhatIsThereAndMakeNothing) {
  MemoryFolder m;
  m.write("fish/roach.gsf", "old");
  m.write("x.jar", text(archive({{"fish/roach.gsf", "new", JAR_REPLACE_ONLY},
                                  {"fish/ghost.gsf", "new", JAR_REPLACE_ONLY},
                                  {"fish/carp.gsf", "rule 7 acts as 0", 7}})));
  // The count is 3 although ghost.gsf is not made: all three entries are counted.
  EXPECT_EQ(jar_extract_all("x.jar"), 3);
  EXPECT_EQ(m.read("fish/roach.gsf"), "new");
  // A replace-only entry whose target is absent creates nothing.
  EXPECT_EQ(m.read("fish/ghost.gsf"), "<absent>");
  // A rule other than replace-only, here 7, behaves as rule 0 and writes the file.
  EXPECT_EQ(m.read("fish/carp.gsf"), "rule 7 acts as 0");
}

TEST(AddonImport, AFailureAtAnyWritePutsBackTheBytesKeptInTheMemoryFolder) {
  // No second names there: the old bytes themselves are kept and written back.
  MemoryFolder m;
  m.write("gsn/old.gsn", "old page");
  m.write("x.jar", text(archive({{"gsn/new.gsn", "new"}, {"gsn/old.gsn", "replaced"}, {"sounds/s.wav", "s"}})));
  // addon_fail_at_write makes the write with that index fail; the loop fails each of the three
  // writes in turn.
  for (int k = 0; k < 3; ++k) {
    addon_fail_at_write = k;
    EXPECT_EQ(jar_extract_all("x.jar"), -1) << k;
    // After each failure the earlier writes are undone: the replaced page gets its old bytes back
    // and new files are gone.
    EXPECT_EQ(m.read("gsn/old.gsn"), "old page") << k;
    EXPECT_EQ(m.read("gsn/new.gsn"), "<absent>") << k;
    EXPECT_EQ(m.read("sounds/s.wav"), "<absent>") << k;
  }
  // -1 turns the global failure hook off. Left set, it would make later imports fail.
  addon_fail_at_write = -1;
  EXPECT_EQ(jar_extract_all("x.jar"), 3);
  EXPECT_EQ(m.read("gsn/old.gsn"), "replaced");
}

// The same guarantee on disk, where undoing must also remove folders made for new files.
TEST(AddonImport, AFailureAtAnyWriteLeavesTheFolderAsItWas) {
  quill_test::ScratchFolder folder;
  // Host file calls resolve under the scratch folder until the game dir is set back at the end.
  host::set_game_dir(folder.path());
  folder.write("gsn/old.gsn", "old page");
  std::vector<Stored> entries;
  for (int k = 0; k < 20; ++k)
    entries.push_back({(k % 2 ? "gsn/old.gsn" : "venues/new" + std::to_string(k) + "/pic.pcx"), std::to_string(k)});
  entries[1].name = "gsn/old.gsn";
  // Afterwards entry 1 is the only one naming gsn/old.gsn, with data "1". Odd entries from 3 on
  // are sound files, and each even entry needs a new folder venues/newK.
  for (int k = 3; k < 20; k += 2) entries[size_t(k)].name = "sounds/s" + std::to_string(k) + ".wav";
  folder.write("x.jar", text(archive(entries)));
  // Maps every path under the folder to its bytes, folders as "<folder>", so a folder left behind
  // by a failed import shows up as a difference.
  auto listing = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder.path()))
      all[fs::relative(e.path(), folder.path()).string()] = e.is_regular_file() ? text(folder.read(fs::relative(e.path(), folder.path()).string())) : "<folder>";
    return all;
  };
  const auto before = listing();
  // The failure is placed at each of the 20 writes in turn, the last included, when all the others
  // have already been written.
  for (int k = 0; k < 20; ++k) {
    addon_fail_at_write = k;
    EXPECT_EQ(jar_extract_all("x.jar"), -1) << k;
    EXPECT_EQ(listing(), before) << "failure at write " << k;
  }
  addon_fail_at_write = -1;
  EXPECT_EQ(jar_extract_all("x.jar"), 20);
  // gsn/old.gsn holds entry 1's data, and the last even entry lands in its new folder.
  EXPECT_EQ(text(folder.read("gsn/old.gsn")), "1");
  EXPECT_EQ(text(folder.read("venues/new18/pic.pcx")), "18");
  host::set_game_dir(".");
}

// --- Merges ------------------------------------------------------------------------------

namespace {

// Builds a bait item as the merge reads it: a 9-byte ref, fixed 16-bit fields, a 32-bit minsize,
// form-dependent extra 16-bit fields, then three strings. form is the head's byte length: 9 + 3×2
// + 2 + 7×2 + 4 = 35, plus 5×2 gives 45 and plus 14×2 gives 63.
std::vector<uint8_t> bait_item(const std::string& ref, int form, const std::string& name = "Qt bait") {
  ItemWriter w;
  w.fixed(ref, 9);
  for (long v : {-5L, 3L, 1L}) w.i16(v);                                     // Hook X, Hook Y, Type
  // The stored hbait also depends on the form: 201 for 63, 101 for 45, 1 otherwise.
  w.i16(form == 63 ? 201 : form == 45 ? 101 : 1);                            // hbait
  for (long v : {1L, 7L, 40L, 60L, 70L, 20L, 0L}) w.i16(v);                  // gbait .. art
  w.i32(4);                                                                  // minsize
  // Extra fields count up from 90, so each key in the merged section can be told apart.
  if (form == 63) for (long v = 0; v < 14; ++v) w.i16(90 + v);                // sinkspd .. hour18-23
  if (form == 45) for (long v = 0; v < 5; ++v) w.i16(90 + v);                 // sinkspd .. still
  w.string(name);
  w.string("graphics\\qtbait.pcx");
  w.string("gsn\\qtbait.gsn");
  return w.bytes();
}

// Builds a CRLF catalogue: a comment line, then sections base(0) to base(sections-1), each with
// key=Rn. For example catalogue_of(2) gives Bait(0) and Bait(1).
std::string catalogue_of(int sections, const char* base = "Bait", const char* key = "Ref") {
  std::string s = "; catalogue\r\n";
  for (int n = 0; n < sections; ++n) s += "\r\n[" + std::string(base) + "(" + std::to_string(n) + ")]\r\n" + key + "=R" + std::to_string(n) + "\r\n";
  return s;
}

// The bytes a file would have after the planned writes, without writing anything.
std::string planned(const AddonImport& imp, std::string_view name) {
  auto b = imp.plan.current(name);
  return b ? text(*b) : std::string("<absent>");
}

}  // namespace

TEST(AddonMerge, BaitFormsAppendTheirSectionAtTheFirstFreeIndex) {
  MemoryFolder m;
  const std::string old = catalogue_of(2);
  m.write("inf/baits.ini", old);
  AddonImport imp;
  EXPECT_EQ(import_merge_bait(imp, {"bait2.dat", bait_item("QTBAIT", 63)}), 1);
  const std::string grown = planned(imp, "inf/baits.ini");
  // The merge appends: the old catalogue's bytes, comment and line ends included, must stay as
  // they were.
  ASSERT_TRUE(grown.starts_with(old));
  // Bait(0) and Bait(1) are taken, so the new section is BAIT(2). The stored hbait of 201 comes
  // out as HBait = 1, and the 14 extra fields map from Sinkspd to Hour18-23 as 90 to 103.
  EXPECT_EQ(grown.substr(old.size()),
            "\r\n[BAIT(2)]\r\nNAME = Qt bait\r\nGRAPHIC = graphics\\qtbait.pcx\r\nDESC = gsn\\qtbait.gsn\r\nREF = QTBAIT\r\n"
            "Hook X = -5\r\nHook Y = 3\r\nType = 1\r\nHBait = 1\r\nGBait = 1\r\nWeight = 7\r\nSmell = 40\r\nSight = 60\r\n"
            "Move = 70\r\nHkSize= 20\r\nArt= 0\r\nMinsize= 4\r\nSinkspd= 90\r\nReelf= 91\r\nReels= 92\r\nDrop= 93\r\n"
            "Still= 94\r\nFlytype= 95\r\nMonth1-3= 96\r\nMonth4-6= 97\r\nMonth7-9= 98\r\nMonth10-12= 99\r\n"
            "Hour0-5= 100\r\nHour6-11= 101\r\nHour12-17= 102\r\nHour18-23= 103\r\n");
  // Merges on one import build on each other: the second sees the planned catalogue, so its bait
  // gets index 3 and the next one 4.
  EXPECT_EQ(import_merge_bait(imp, {"bait3.dat", bait_item("MIDDLE", 45)}), 1);
  EXPECT_EQ(import_merge_bait(imp, {"bait4.dat", bait_item("SHORT", 35)}), 1);
  const IniTable t(planned(imp, "inf/baits.ini"));
  EXPECT_EQ(t.find("Bait(3)", "Still"), "94");
  // The 45-byte form has five extra fields; keys it lacks get fallback values, Flytype 0 and the
  // hour and month fields 100.
  EXPECT_EQ(t.find("Bait(3)", "Flytype"), "0");
  EXPECT_EQ(t.find("Bait(3)", "Hour18-23"), "100");
  EXPECT_EQ(t.find("Bait(4)", "Sinkspd"), "7") << "the short form sinks at its weight";
  EXPECT_EQ(t.find("Bait(4)", "HBait"), "1");
  EXPECT_EQ(t.find("Bait(4)", "Month7-9"), "100");
  EXPECT_EQ(m.read("inf/baits.ini"), old) << "nothing is written before the commit";
}

TEST(AddonMerge, DuplicatesFreeIndexesAndAFullCatalogue) {
  MemoryFolder m;
  // " maggot" is MAGGOT: keys compare trimmed, in any case.
  m.write("inf/baits.ini", "[Bait(0)]\r\nRef= maggot \r\n");
  AddonImport imp;
  // A bait whose ref is already in the catalogue returns 0 and plans no change.
  EXPECT_EQ(import_merge_bait(imp, {"bait9.dat", bait_item("MAGGOT", 63)}), 0);
  EXPECT_EQ(planned(imp, "inf/baits.ini"), "[Bait(0)]\r\nRef= maggot \r\n");
  // Free 3 and 7: 3. A section without its Ref is not free (it would make a chimera).
  std::string holes;
  for (int n : {0, 1, 2, 4, 5, 6, 8}) holes += "[Bait(" + std::to_string(n) + ")]\r\nRef=R" + std::to_string(n) + "\r\n";
  holes += "[Bait(3)]\r\nName=No ref\r\n";
  m.write("inf/baits.ini", holes);
  // A fresh import, so the first merge's plan does not carry over.
  AddonImport second;
  EXPECT_EQ(import_merge_bait(second, {"bait1.dat", bait_item("NEW", 63)}), 1);
  // Bait(3) has a section without a Ref, so 7 is the first free index.
  EXPECT_NE(planned(second, "inf/baits.ini").find("[BAIT(7)]"), std::string::npos);
  // 0..98 taken: nothing appended, and the merge still counts as done.
  m.write("inf/baits.ini", catalogue_of(99));
  AddonImport full;
  // The merge returns 1 yet plans no write.
  EXPECT_EQ(import_merge_bait(full, {"bait1.dat", bait_item("NEW", 63)}), 1);
  EXPECT_TRUE(full.plan.writes().empty());
}

TEST(AddonMerge, ItemsThatWouldBreakTheCatalogueAreSkipped) {
  MemoryFolder m;
  m.write("inf/baits.ini", catalogue_of(1));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"CR LF in a name", bait_item("CRLF", 63, "Evil\r\n[Bait(0)]")},
      {"name over 200 bytes", bait_item("LONG", 63, std::string(201, 'n'))},
      {"placeholder ref", bait_item("<None>", 63)},
      {"empty ref", bait_item("", 63)},
      {"short head", std::vector<uint8_t>(20, 'A')},
      {"ref without its end", [] {
         // The 9-byte ref field filled with 'R' holds no NUL.
         auto b = bait_item("X", 63);
         std::fill(b.begin(), b.begin() + 9, 'R');
         return b;
       }()},
      {"string without its end", [] {
         auto b = bait_item("X", 63);
         // Dropping the last byte removes the final string's NUL.
         b.pop_back();
         return b;
       }()},
  };
  for (const auto& c : cases) {
    AddonImport imp;
    // Each bad item is skipped on its own: it returns 0, plans no write and leaves a last report
    // line starting "skipped".
    EXPECT_EQ(import_merge_bait(imp, {"bait1.dat", c.bytes}), 0) << c.what;
    EXPECT_TRUE(imp.plan.writes().empty()) << c.what;
    ASSERT_FALSE(imp.lines.empty()) << c.what;
    EXPECT_TRUE(imp.lines.back().starts_with("skipped")) << c.what;
  }
}

// The memory folder holds no ledger catalogue, so the merged one starts at Ledger(0).
TEST(AddonMerge, LedgerOptionAndDisplayKeepTheirOwnValues) {
  MemoryFolder m;
  ItemWriter w;
  // Six 16-bit fields, then three strings.
  for (long v : {3L, 5L, 2L, 40L, 60L, 1L}) w.i16(v);  // Option, Display, Weight, Splash, Sens, Type
  w.string("Bomb");
  w.string("graphics\\ldbomb1.pcx");
  w.string("<None>");
  AddonImport imp;
  EXPECT_EQ(import_merge_ledger(imp, {"led0.dat", w.bytes()}), 1);
  const IniTable t(planned(imp, "inf/ledgers.ini"));
  // Option and Display keep the values the item gives, 3 and 5.
  EXPECT_EQ(t.find("Ledger(0)", "Option"), "3");
  EXPECT_EQ(t.find("Ledger(0)", "Display"), "5");
  // The planned file opens with CRLF, then [LEDGER(0)], CRLF and the first key's N: 2 + 11 + 2 + 1
  // = 16 bytes.
  EXPECT_EQ(planned(imp, "inf/ledgers.ini").substr(0, 16), "\r\n[LEDGER(0)]\r\nN");
}

namespace {

// Builds a member item: a 16-bit slot, a 30-byte name, a 16-bit level and five 16-bit fields, of
// which only the third is 1.
std::vector<uint8_t> member_item(int slot, const std::string& name, int level) {
  ItemWriter w;
  w.i16(slot);
  w.fixed(name, 30);
  w.i16(level);
  for (int k = 0; k < 5; ++k) w.i16(k == 2);
  return w.bytes();
}

}  // namespace

TEST(AddonMerge, MembersTakeTheirNamesakeOrTheFirstFreeSlot) {
  MemoryFolder m;
  AddonImport imp;
  imp.members[0].in_use = 1;
  member_set_name(imp.members[0], "Guest member");
  imp.members[0].rod_quality = 3;
  for (int s : {2, 5}) {
    imp.members[size_t(s)].in_use = 1;
    member_set_name(imp.members[size_t(s)], "Ann");
  }
  // The member's side files travel as separate items named after the archive's slot, mem3. The
  // merge lands them under the slot it chooses.
  imp.items.push_back({"mem3.inf", std::vector<uint8_t>(384, 0)});
  imp.items.push_back({"mem3.rec", records_file_bytes(nullptr)});
  EXPECT_EQ(import_merge_member(imp, {"mem3.dat", member_item(3, "ann", 4)}), 1);
  // Names match in any case ("ann" and "Ann"), and of two namesakes the higher slot is taken.
  EXPECT_EQ(imp.members[5].level, 4) << "the later namesake is chosen";
  EXPECT_EQ(imp.members[2].level, 0);
  EXPECT_EQ(planned(imp, "members/inf5.dat").size(), 384u);
  // records_file_bytes(nullptr) is an empty book of 2 zero bytes, landed as rec5.dat.
  EXPECT_EQ(planned(imp, "members/rec5.dat"), std::string(2, '\0'));
  // Bob has no namesake, so slot 1, the first not in use, is taken.
  EXPECT_EQ(import_merge_member(imp, {"mem7.dat", member_item(7, "Bob", 9)}), 1);
  EXPECT_EQ(std::string(imp.members[1].name), "Bob");
  EXPECT_EQ(imp.members[1].level, 7) << "levels are held to 0..7";
  EXPECT_EQ(imp.members[1].rod_quality, 3) << "a new member starts as the guest";
  // members.dat is planned at its full fixed size.
  EXPECT_EQ(planned(imp, "members/members.dat").size(), kMembersFileSize);
  // These three cases (slot 30, an empty name, and every slot in use) each make the merge return
  // 0.
  EXPECT_EQ(import_merge_member(imp, {"mem30.dat", member_item(30, "Cy", 1)}), 0);
  EXPECT_EQ(import_merge_member(imp, {"mem4.dat", member_item(4, "", 1)}), 0);
  for (auto& r : imp.members) r.in_use = 1;
  EXPECT_EQ(import_merge_member(imp, {"mem4.dat", member_item(4, "Dee", 1)}), 0) << "no slot: dropped";
}

namespace {

// Builds a record book's bytes from rows of species, record weight, number caught and weight
// caught, all with one angler. Rows are passed to records_new_entry from last to first, and the
// list is freed once serialised.
std::vector<uint8_t> records_item(std::vector<std::tuple<const char*, int32_t, int32_t, int32_t>> rows,
                                  const char* angler) {
  RecordBookEntry* head = nullptr;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    head = records_new_entry(head);
    std::strcpy(head->species_ref, std::get<0>(*it));
    head->record_weight = std::get<1>(*it);
    head->number_caught = std::get<2>(*it);
    head->weight_caught = std::get<3>(*it);
    std::strcpy(head->angler_name, angler);
  }
  auto bytes = records_file_bytes(head);
  records_free_list(head);
  return bytes;
}

}  // namespace

TEST(AddonMerge, RecordsNeverLoseARecordAndTotalsFollowTheChoice) {
  MemoryFolder m;
  // PERCH's counts sit just below the int32 maximum, so adding theirs overflows.
  const auto mine = records_item({{"ROACH", 100, 5, 300}, {"PERCH", 50, 2147483000, 2147483000}, {"TENCH", 10, 0, 0}}, "");
  m.write("data/records.dat", text(mine));
  const auto theirs = records_item({{"ROACH", 100, 1, 100}, {"PERCH", 60, 1000, 1000}, {"TENCH", 5, 0, 0}, {"CARP", 900, 3, 2000}}, "imported");
  // Runs one records merge with the given choice on a fresh import and returns the planned book
  // keyed by species.
  auto merged = [&](int choice) {
    // import_records_choice is global and picks how the books combine; it is set back to 0 further
    // down.
    import_records_choice = choice;
    AddonImport imp;
    EXPECT_EQ(import_merge_records(imp, {"records.dat", theirs}), 1);
    RecordBookEntry* list = nullptr;
    EXPECT_TRUE(records_from_bytes(*imp.plan.current("data/records.dat"), list));
    std::map<std::string, RecordBookEntry> by;
    for (RecordBookEntry* e = list; e; e = e->next) by[e->species_ref] = *e;
    records_free_list(list);
    return by;
  };
  // Choice 2 adds counts (ROACH 5 + 1 = 6) and gives the record to the heavier fish, keeping ours
  // on a tie. So PERCH, 60 against 50, takes the imported angler, and 2147483000 + 1000 is held at
  // 2147483647.
  auto add = merged(2);
  EXPECT_STREQ(add["ROACH"].angler_name, "") << "an equal weight keeps the record";
  EXPECT_EQ(add["ROACH"].number_caught, 6);
  EXPECT_STREQ(add["PERCH"].angler_name, "imported");
  EXPECT_EQ(add["PERCH"].number_caught, 2147483647) << "sums are held at 2^31 - 1";
  EXPECT_EQ(add["CARP"].number_caught, 3);
  // Choice 3 takes their counts for species both books hold.
  auto take = merged(3);
  EXPECT_EQ(take["ROACH"].number_caught, 1);
  // Choice 4 keeps our counts. A species only they have gets one fish of its record weight (CARP:
  // 1 and 900), and TENCH's count of 0 becomes 1.
  auto keep = merged(4);
  EXPECT_EQ(keep["ROACH"].number_caught, 5);
  EXPECT_EQ(keep["CARP"].number_caught, 1);
  EXPECT_EQ(keep["CARP"].weight_caught, 900);
  EXPECT_EQ(keep["TENCH"].number_caught, 1) << "a record with no count gets one";
  // Choice 1 gives their book: four species with their counts.
  auto replace = merged(1);
  EXPECT_EQ(replace.size(), 4u);
  EXPECT_EQ(replace["ROACH"].number_caught, 1);
  import_records_choice = 0;
  AddonImport bad;
  // Five bytes that are not a record book return 0 and plan nothing.
  EXPECT_EQ(import_merge_records(bad, {"records.dat", std::vector<uint8_t>(5, 1)}), 0);
  EXPECT_TRUE(bad.plan.writes().empty());
}

// A name gets ".JAR" unless it already ends in .jar in any case. Another extension is replaced,
// and a dot in a folder name is not taken as one.
TEST(AddonExport, ArchiveNamesGetTheirExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"a", "a.JAR"}, {"a.txt", "a.JAR"}, {"a.Jar", "a.Jar"}, {"/home/x.y/a", "/home/x.y/a.JAR"}, {"b.jar", "b.jar"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(export_archive_name(in), out) << in;
}

TEST(AddonExport, PagesAreCollectedOnceThroughCyclesAndMissingLinks) {
  MemoryFolder m;
  // Page a shows one picture and links to b and to itself. Page b has a wallpaper, a link back to
  // a in capitals with backslashes, a link to a missing page and a [Close] action.
  m.write("gsn/a.gsn", "PUTGRAPHIC 1 2 graphics/p.pcx\r\nBUTTON 1 2 3 4 2 3 4 gsn/b.gsn\r\nBUTTON 1 2 3 4 2 3 4 gsn/a.gsn\r\nEND\r\n");
  m.write("gsn/b.gsn", "WALLPAPER 0 0 640 480 graphics\\w.pcx\r\nBUTTON 1 2 3 4 2 3 4 GSN\\A.GSN\r\nBUTTON 1 2 3 4 2 3 4 gsn/gone.gsn\r\n"
                       "BUTTON 1 2 3 4 2 3 4 [Close]\r\nEND\r\n");
  m.write("graphics/p.pcx", "p");
  m.write("graphics/w.pcx", "w");
  ASSERT_EQ(jar_create("p.jar"), 1);
  export_add_pages("gsn/a.gsn");
  ASSERT_EQ(jar_close(), 1);
  JarContents c;
  ASSERT_TRUE(jar_parse(*host::read_file("p.jar"), c)) << c.error;
  std::vector<std::string> names;
  for (size_t k = 0; k < c.count(); ++k) names.emplace_back(c.entry(k).name);
  // Each page's pictures come before the page, and linked pages follow it. Page a, reached three
  // times, and its picture are stored once; the missing page and [Close] add nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"graphics/p.pcx", "gsn/a.gsn", "graphics/w.pcx", "gsn/b.gsn"}));
}
