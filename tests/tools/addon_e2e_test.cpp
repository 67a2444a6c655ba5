// The add-on exchange end to end with addonprobe on copies of the game folder: exports,
// archives listed, imports between two copies, hostile and guarded archives, and the
// screens (the export options window, its lists, the progress pages, the record book's
// question, the notice of a refused archive).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Every file and folder below a folder (links listed, not followed), with the bytes.
Files snapshot(const fs::path& dir) {
  Files files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), dir).generic_string();
    // A run's own script and screenshots beside the game folder are not the game's.
    if (rel == "work/script.txt" || (rel.starts_with("work/") && rel.ends_with(".png"))) continue;
    // A link is recorded as "<link>" and not entered, so a link to a folder outside shows up only
    // as a name.
    if (it->is_symlink()) {
      files[rel] = "<link>";
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      files[rel] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } else {
      // Folders are listed too, so an empty folder left behind counts as a difference.
      files[rel] = "<folder>";
    }
  }
  return files;
}

// The names whose bytes differ between two snapshots (a short message, not the files).
std::string differences(const Files& a, const Files& b) {
  // Each name is prefixed "-" when only in a, "~" when the bytes differ and "+" when only in b. An
  // empty result means the two snapshots match.
  std::string out;
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    if (it == b.end()) out += " -" + name;
    else if (it->second != bytes) out += " ~" + name;
  }
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out += " +" + name;
  return out;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs addonprobe on the copy with words as its arguments and the login script ahead of any given
// script.
qt::RunResult probe(const qt::GameCopy& game, std::vector<std::string> words, const std::string& script = "") {
  return game.run({.program = "addonprobe", .script = qt::login_script() + script, .extra_args = std::move(words)});
}

// Like memcpy into a string: b must already be long enough.
template <class T>
void put(std::string& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// An archive as the writer lays it out, from names and bytes.
std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The writer's layout: a 13-byte header with the first link at 9, and 24-byte entry headers with
  // next, size and data offset. Fields from +12 on stay zero, so every entry has rule 0.
  std::string b(13, '\0');
  put<int32_t>(b, 0, 13);
  size_t link = 9;
  for (const auto& [name, data] : entries) {
    const size_t at = b.size();
    put<int32_t>(b, link, int32_t(at));
    link = at;
    b.resize(at + 24, '\0');
    put<int32_t>(b, at + 4, int32_t(data.size()));
    put<int32_t>(b, at + 8, int32_t(at + 24 + name.size() + 1));
    b += name;
    b += '\0';
    b += data;
  }
  return b;
}

// A click and a wait, used to answer the screen a script has just photographed.
const std::string kOk = "click 310 258\nwait 300\n";

// A bait with every key, its picture and two pages that link to each other.
void add_qt_bait(qt::GameCopy& a) {
  // Appends Bait(19) to the copy's own catalogue; its pictures are copies of pictures already in
  // the game.
  std::string baits = read(a.path("inf/baits.ini"));
  baits +=
      "\r\n[Bait(19)]\r\nRef=QTBAIT\r\nName=Quill test bait\r\nGraphic=graphics\\qtbait.pcx\r\nDesc=gsn\\qtbait.gsn\r\n"
      "Type=1\r\nHbait=1\r\nGbait=0\r\nWeight=3\r\nSmell=41\r\nSight=62\r\nMove=73\r\nHksize=16\r\nArt=1\r\n"
      "Minsize=5\r\nSinkspd=77\r\nReelf=81\r\nReels=82\r\nDrop=55\r\nStill=2\r\nFlytype=0\r\nMonth1-3=101\r\n"
      "Month4-6=102\r\nMonth7-9=103\r\nMonth10-12=104\r\nHour0-5=105\r\nHour6-11=106\r\nHour12-17=107\r\n"
      "Hour18-23=108\r\nHook X=-7\r\nHook Y=4\r\n";
  a.write("inf/baits.ini", baits);
  a.write("graphics/qtbait.pcx", read(a.path("graphics/bmaggot.pcx")));
  a.write("graphics/qtsecond.pcx", read(a.path("graphics/bpinkie.pcx")));
  a.write("graphics/qtwall.pcx", read(a.path("graphics/page.pcx")));
  // qtbait.gsn names its pictures with "/" and with "\" and links to qtmore.gsn, which links back,
  // so the export must cope with a cycle.
  a.write("gsn/qtbait.gsn",
          "ADD 0 0\r\nCONTAINER 0 0 640 480\r\nPUTGRAPHIC 10 10 graphics/qtbait.pcx\r\nPUTGRAPHIC 10 90 graphics\\qtsecond.pcx\r\n"
          "BUTTON 10 400 90 420 2 3 4 gsn/qtmore.gsn\r\nEND\r\n");
  a.write("gsn/qtmore.gsn",
          "ADD 0 0\r\nCONTAINER 0 0 640 480\r\nWALLPAPER 0 0 640 480 graphics/qtwall.pcx\r\n"
          "BUTTON 10 400 90 420 2 3 4 gsn/qtbait.gsn\r\nEND\r\n");
}

}  // namespace

TEST(AddonExchange, AnEmptyExportIsTheHeaderAlone) {
  qt::GameCopy a;
  const qt::RunResult r = probe(a, {"export", "e.jar"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::string bytes = read(a.shot("e.jar"));
  // The same 13 header bytes the in-memory empty archive has.
  EXPECT_EQ(bytes, std::string("\x0D\x00\x00\x00\x01\x01\xD0\x07\x06\x00\x00\x00\x00", 13));
  const qt::RunResult listed = probe(a, {"list", "e.jar"});
  EXPECT_EQ(listed.status, 0) << listed.describe();
  // The list command reports the entry count as "entries N".
  EXPECT_EQ(qt::first_missing_in_order(qt::lines_of(listed.out), {"entries 0"}), "");
}

TEST(AddonExchange, ABaitTravelsWithItsPicturesAndPagesAndLandsOnce) {
  qt::GameCopy a, b;
  add_qt_bait(a);
  ASSERT_EQ(probe(a, {"export", "r.jar", "baits=19"}).status, 0);
  const fs::path jar = a.shot("r.jar");
  const qt::RunResult listed = probe(a, {"list", jar.string()});
  ASSERT_EQ(listed.status, 0) << listed.describe();
  std::vector<std::string> names;
  const std::string bytes = read(jar);
  // Each "entry" line gives offset, size, rule and stored name. The data sits at offset + 24 +
  // name length + 1, after the entry header and the name's NUL.
  for (const std::string& line : qt::lines_of(listed.out)) {
    if (!line.starts_with("entry ")) continue;
    std::istringstream in(line.substr(6));
    size_t offset = 0, size = 0;
    int rule = -1;
    std::string name;
    in >> offset >> size >> rule >> name;
    EXPECT_EQ(rule, 0) << line;
    names.push_back(name);
    std::string stored = name;
    // Stored names may use "\"; the copy's file is read with "/".
    std::replace(stored.begin(), stored.end(), '\\', '/');
    const std::string data = bytes.substr(offset + 24 + name.size() + 1, size);
    // The bait itself travels as temp/bait19.dat: the 63-byte head of the long form, then its
    // three strings.
    if (name == "temp/bait19.dat") {
      ASSERT_GE(data.size(), 63u);
      // The 9-byte ref field starts with QTBAIT and its NUL.
      EXPECT_EQ(data.substr(0, 7), std::string("QTBAIT\0", 7));
      int16_t hbait = 0, hour = 0;
      // hbait sits at 9 + 3×2 = 15 and Hour18-23 at 63 − 2 = 61; the long form stores hbait as
      // 201.
      std::memcpy(&hbait, data.data() + 15, 2);
      std::memcpy(&hour, data.data() + 61, 2);
      EXPECT_EQ(hbait, 201);
      EXPECT_EQ(hour, 108);
      const char kStrings[] = "Quill test bait\0graphics\\qtbait.pcx\0gsn\\qtbait.gsn";
      // sizeof counts the literal's closing NUL, so the last string's terminator is compared too.
      EXPECT_EQ(data.substr(63), std::string(kStrings, sizeof kStrings));
    } else {
      EXPECT_EQ(data, read(a.path(stored))) << name;
    }
  }
  // Names keep the separator they were written with. qtbait.pcx, named with "\" in the catalogue
  // and "/" in the page, appears once; each page of the cycle appears once; the item comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"graphics\\qtbait.pcx", "graphics\\qtsecond.pcx", "gsn\\qtbait.gsn",
                                             "graphics/qtwall.pcx", "gsn/qtmore.gsn", "temp/bait19.dat"}))
      << listed.out;
  EXPECT_EQ(qt::first_missing_in_order(qt::lines_of(listed.out), {"entries 6"}), "");

  ASSERT_EQ(probe(b, {"list", jar.string()}).status, 0);  // B as a run leaves it
  const std::string old_baits = read(b.path("inf/baits.ini"));
  const qt::RunResult imported = probe(b, {"import", jar.string()});
  ASSERT_EQ(imported.status, 0) << imported.describe() << imported.out;
  // On B the section is appended after B's unchanged catalogue, keeping index 19, in the import's
  // own key spelling.
  EXPECT_EQ(read(b.path("inf/baits.ini")),
            old_baits +
                "\r\n[BAIT(19)]\r\nNAME = Quill test bait\r\nGRAPHIC = graphics\\qtbait.pcx\r\nDESC = gsn\\qtbait.gsn\r\n"
                "REF = QTBAIT\r\nHook X = -7\r\nHook Y = 4\r\nType = 1\r\nHBait = 1\r\nGBait = 0\r\nWeight = 3\r\n"
                "Smell = 41\r\nSight = 62\r\nMove = 73\r\nHkSize= 16\r\nArt= 1\r\nMinsize= 5\r\nSinkspd= 77\r\n"
                "Reelf= 81\r\nReels= 82\r\nDrop= 55\r\nStill= 2\r\nFlytype= 0\r\nMonth1-3= 101\r\nMonth4-6= 102\r\n"
                "Month7-9= 103\r\nMonth10-12= 104\r\nHour0-5= 105\r\nHour6-11= 106\r\nHour12-17= 107\r\n"
                "Hour18-23= 108\r\n");
  for (const char* f : {"graphics/qtbait.pcx", "graphics/qtsecond.pcx", "graphics/qtwall.pcx", "gsn/qtbait.gsn",
                        "gsn/qtmore.gsn"})
    EXPECT_EQ(read(b.path(f)), read(a.path(f))) << f;
  EXPECT_FALSE(fs::exists(b.path("temp"))) << "nothing goes through temp/";
  // Importing the same archive a second time must change nothing, since the bait ref is already
  // present and the files match.
  const Files once = snapshot(b.dir());
  const qt::RunResult again = probe(b, {"import", jar.string()});
  ASSERT_EQ(again.status, 0) << again.describe();
  EXPECT_EQ(differences(snapshot(b.dir()), once), "") << "a second import changes no byte";
}

TEST(AddonExchange, HostileArchivesAreRefusedWholeAndChangeNothing) {
  qt::GameCopy b;
  // Listing a missing archive fails with status 1 but leaves B's folder in the state any run
  // leaves. Later snapshots then show only the import's effects.
  ASSERT_EQ(probe(b, {"list", "none.jar"}).status, 1);
  const std::string page = "ADD 0 0\r\nEND\r\n";
  std::vector<std::pair<std::string, std::string>> cases = {
      {"parent", archive({{"gsn/fine.gsn", page}, {"../x", "x"}})},
      {"absolute", archive({{"gsn/fine.gsn", page}, {"/abs", "x"}})},
      {"drive", archive({{"C:\\x", "x"}})},
      {"parent inside", archive({{"gsn\\..\\inf\\baits.ini", "x"}})},
      {"control byte", archive({{"gsn/a\x02.gsn", page}})},
      {"twice, different bytes", archive({{"gsn/fine.gsn", page}, {"GSN\\FINE.GSN", "other"}})},
  };
  std::string loop = archive({{"gsn/fine.gsn", page}});
  // The first entry's link, at offset 13, points at itself.
  put<int32_t>(loop, 13, 13);
  cases.push_back({"self-loop", loop});
  std::string back = archive({{"gsn/fine.gsn", page}, {"gsn/two.gsn", page}});
  // The second entry sits at 13 + 24 + 13 ("gsn/fine.gsn" and its NUL) + the page size; its link
  // is turned back to the first entry.
  put<int32_t>(back, 13 + 24 + 13 + page.size(), 13);
  cases.push_back({"backward link", back});
  std::string past = archive({{"gsn/fine.gsn", page}});
  // The first entry's size field, at 13 + 4, claims 5000 bytes.
  put<int32_t>(past, 13 + 4, 5000);
  cases.push_back({"size past the end", past});
  // The cut falls six bytes into the first name, before its NUL.
  cases.push_back({"unterminated name", archive({{"gsn/fine.gsn", page}}).substr(0, 13 + 24 + 6)});
  bool shot = false;
  for (const auto& [what, bytes] : cases) {
    std::ofstream(b.shot("h.jar"), std::ios::binary) << bytes;
    // The snapshot covers the folder around the game copy, so a write outside the copy shows up
    // too.
    const Files beside = snapshot(b.dir().parent_path());
    // Only the first case photographs the refusal notice; every case answers it with kOk.
    const std::string script = shot ? kOk : "shot impfail.png\n" + kOk;
    const qt::RunResult r = probe(b, {"import", "h.jar"}, script);
    EXPECT_EQ(r.status, 1) << what << ": " << r.describe();
    // A refused archive ends the run with status 1 and an output line containing "refused: ".
    EXPECT_NE(r.out.find("refused: "), std::string::npos) << what << r.out;
    EXPECT_EQ(differences(snapshot(b.dir().parent_path()), beside), "") << what;
    if (!shot) {
      EXPECT_TRUE(qt::matches_golden(b.shot("impfail.png"), "tools", "addon_impfail"));
      shot = true;
    }
  }
}

TEST(AddonExchange, GuardedFilesStayAndLinksLeadNowhere) {
  qt::GameCopy b;
  ASSERT_EQ(probe(b, {"list", "none.jar"}).status, 1);
  // inf/ledgers.ini is removed to check that a guarded name is not created where it is absent.
  b.remove("inf/ledgers.ini");
  b.write("records/heron.rec", std::string(2, '\0'));
  b.write("data/records.dat", std::string(2, '\0'));
  // gsn/lnk leads to the game's own data folder and gsn/out to a folder beside the copy. Entries
  // through either must not be written through them.
  fs::create_directory_symlink("../data", b.path("gsn/lnk"));
  const fs::path outside = b.dir().parent_path() / "outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, b.path("gsn/out"));
  const std::string evil = "evil";
  std::ofstream(b.shot("g.jar"), std::ios::binary)
      << archive({{"members/members.dat", std::string(1752, 'x')}, {"data/records.dat", evil},
                  {"inf/baits.ini", evil}, {"inf/ledgers.ini", evil}, {"fonts/dos.OVF", evil},
                  {"records/heron.rec", evil}, {"gsn/lnk/records.dat", evil}, {"gsn/out/x", evil},
                  {"gsn/newpage.gsn", "ADD 0 0\r\nEND\r\n"}});
  // Of the nine entries, only gsn/newpage.gsn may change the folder.
  const Files before = snapshot(b.dir());
  const qt::RunResult r = probe(b, {"import", "g.jar"});
  ASSERT_EQ(r.status, 0) << r.describe() << r.out;
  const Files after = snapshot(b.dir());
  EXPECT_EQ(differences(before, after), " +gsn/newpage.gsn");
  EXPECT_FALSE(fs::exists(b.path("inf/ledgers.ini")));
  EXPECT_TRUE(fs::is_empty(outside));
  // These four are named in "skipped" report lines.
  for (const char* skipped : {"members/members.dat", "gsn/lnk/records.dat", "gsn/out/x", "records/heron.rec"})
    EXPECT_NE(r.out.find(std::string("skipped ") + skipped), std::string::npos) << skipped << "\n" << r.out;
}

namespace {

// The bytes appended after old. If old is not the file's start, the whole file follows a marker
// instead, so the golden comparison shows that the old bytes were rewritten.
std::string tail_after(const std::string& grown, const std::string& old) {
  return grown.starts_with(old) ? grown.substr(old.size()) : "<old bytes lost>\n" + grown;
}

}  // namespace

TEST(AddonExchange, FloatsLedgersVenuesMembersAndRecordsTravel) {
  qt::GameCopy a, b;
  a.write("inf/floats.ini", read(a.path("inf/floats.ini")) +
                                "\r\n[Float(8)]\r\nName=Quill Test Float\r\nGraphic=graphics\\float00.pcx\r\nDesc=<None>\r\n"
                                "Length=18\r\nWidth=2\r\nTopcol=992\r\nWeight=4\r\nBouyant=45\r\nSens=70\r\nShot=3\r\nBlack=9\r\n");
  a.write("inf/ledgers.ini", read(a.path("inf/ledgers.ini")) +
                                 "\r\n[Ledger(10)]\r\nName=Quill Test Ledger\r\nGraphic=graphics\\ldfree.pcx\r\nDesc=<None>\r\n"
                                 "Option=1\r\nDisplay=3\r\nWeight=6\r\nSplash=44\r\nSens=33\r\nType=2\r\n");
  a.write("inf/venues.ini", read(a.path("inf/venues.ini")) +
                                "\r\n[venue(3)]\r\nname=Quill Test Water\r\nref=QTWATER\r\ndesc=gsn/heron.gsn\r\nPegs=1\r\n"
                                "pegdir=venues/HERON/pegs.ini\r\nFish=venues/HERON/fish.ini\r\ntourn=venues/HERON/tourn.ini\r\n"
                                "Records=records/qtwater.rec\r\nCreator=Quill\r\nDate=1/1/2000\r\n");
  a.write("records/qtwater.rec", std::string(2, '\0'));
  // Member slot 3 with statistics and records of its own.
  ASSERT_EQ(probe(a, {"list", "none.jar"}).status, 1);
  std::string members = read(a.path("members/members.dat"));
  ASSERT_EQ(members.size(), 1752u);
  // Slot 3's record starts at 3 × 73 = 219, and 24 slots of 73 bytes make 1752. The name goes at
  // +3 with its NUL.
  members[3 * 73 + 2] = 1;
  members.replace(3 * 73 + 3, 4, std::string("Ann\0", 4));
  members[3 * 73] = 5;  // level 5
  a.write("members/members.dat", members);
  a.write("members/inf3.dat", std::string(384, '\x01'));
  // A book with one entry: a 2-byte head whose first byte is 1, then a 139-byte entry with species
  // CARP at its start.
  std::string rec(2 + 139, '\0');
  rec[0] = 1;
  rec.replace(2, 4, "CARP");
  rec[2 + 9] = 0x40;  // a record of 64 drams
  a.write("members/rec3.dat", rec);
  // The same book serves as slot 3's records and as the game's record book.
  a.write("data/records.dat", rec);
  const qt::RunResult exported =
      probe(a, {"export", "items.jar", "floats=8", "ledgers=10", "venues=3", "members=3", "records"});
  ASSERT_EQ(exported.status, 0) << exported.describe();

  ASSERT_EQ(probe(b, {"list", "none.jar"}).status, 1);
  const std::string floats = read(b.path("inf/floats.ini")), ledgers = read(b.path("inf/ledgers.ini")),
                    venues = read(b.path("inf/venues.ini"));
  // records=4 picks record choice 4 for this import.
  const qt::RunResult r = probe(b, {"import", a.shot("items.jar").string(), "records=4"});
  ASSERT_EQ(r.status, 0) << r.describe() << r.out;
  // The appended tails and the written, merged and skipped report lines are compared as one golden
  // text.
  std::string report = "floats:" + tail_after(read(b.path("inf/floats.ini")), floats) +
                             "ledgers:" + tail_after(read(b.path("inf/ledgers.ini")), ledgers) +
                             "venues:" + tail_after(read(b.path("inf/venues.ini")), venues) + "import:\n";
  for (const std::string& line : qt::lines_of(r.out))
    if (line.starts_with("written") || line.starts_with("merged") || line.starts_with("skipped")) report += line + "\n";
  EXPECT_TRUE(qt::matches_text_golden(report, "tools", "addon_items.txt"));
  const std::string b_members = read(b.path("members/members.dat"));
  // Slot 1 is B's first free slot, so the name lies at 73 + 3.
  EXPECT_EQ(b_members.substr(73 + 3, 4), std::string("Ann\0", 4)) << "slot 3 lands in B's first free slot";
  EXPECT_EQ(b_members[73], 5);
  // Slot 3's side files land under slot 1.
  EXPECT_EQ(read(b.path("members/inf1.dat")), std::string(384, '\x01'));
  EXPECT_EQ(read(b.path("members/rec1.dat")), rec);
  std::string booked = rec;
  booked[2 + 122] = 1;  // choice 4: a species new here counts one fish of its record weight
  // The weight caught, at +126, becomes the record weight.
  booked[2 + 126] = 0x40;
  EXPECT_EQ(read(b.path("data/records.dat")), booked);
  // The venue's record book, named by its Records key, travels with it.
  EXPECT_TRUE(fs::exists(b.path("records/qtwater.rec")));
}

TEST(AddonExchange, TheExportOptionsWindowAndTheImportScreens) {
  qt::GameCopy a;
  // Baits, the first two boxes, Close, Export; the progress page held for its picture.
  const std::string choose = "click 200 217\nwait 300\nclick 167 143\nwait 200\nclick 167 161\nwait 200\n";
  const std::string close = "click 465 195\nwait 300\n", export_button = "click 460 300\nwait 300\n";
  // "hold" keeps the progress page up until the script clicks on, so it can be photographed.
  qt::RunResult r = probe(a, {"options", "o.jar", "hold"},
                          "shot window.png\n" + choose + "shot list.png\n" + close + "shot summary.png\n" +
                              export_button + "shot archprog.png\nclick 320 400\nwait 300\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(a.shot("window.png"), "tools", "addon_options"));
  EXPECT_TRUE(qt::matches_golden(a.shot("list.png"), "tools", "addon_options_list"));
  EXPECT_TRUE(qt::matches_golden(a.shot("summary.png"), "tools", "addon_options_summary"));
  EXPECT_TRUE(qt::matches_golden(a.shot("archprog.png"), "tools", "addon_archprog"));
  const std::string first = read(a.shot("o.jar"));
  const qt::RunResult listed = probe(a, {"list", "o.jar"});
  // The first two boxes in the bait list give temp/bait0.dat and temp/bait1.dat.
  for (const char* item : {"temp/bait0.dat", "temp/bait1.dat"})
    EXPECT_NE(listed.out.find(item), std::string::npos) << item << listed.out;
  EXPECT_EQ(qt::first_missing_in_order(qt::lines_of(listed.out), {"entries 6"}), "");

  // Again, and NO to the question: the old archive stays.
  r = probe(a, {"options", "o.jar"}, choose + close + "click 167 143\nwait 200\n" + export_button +
                                         "shot ovrwrite.png\nclick 355 258\nwait 300\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(a.shot("ovrwrite.png"), "tools", "addon_ovrwrite"));
  EXPECT_EQ(read(a.shot("o.jar")), first);

  // An import with the record book: its progress page, then the question.
  a.write("data/records.dat", std::string(2, '\0'));
  // An export holding the record book alone.
  ASSERT_EQ(probe(a, {"export", "rec.jar", "records"}).status, 0);
  r = probe(a, {"import", "rec.jar", "hold"},
            "shot impprog.png\nclick 320 400\nwait 300\nshot irecord.png\nclick 300 224\nwait 300\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(a.shot("impprog.png"), "tools", "addon_impprog"));
  EXPECT_TRUE(qt::matches_golden(a.shot("irecord.png"), "tools", "addon_irecord"));
  // The answer to the record book's question is reported as choice 2.
  EXPECT_NE(r.out.find("(choice 2)"), std::string::npos) << r.out;
}
