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
    if (it->is_symlink()) {
      files[rel] = "<link>";
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      files[rel] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } else {
      files[rel] = "<folder>";
    }
  }
  return files;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

qt::RunResult probe(const qt::GameCopy& game, std::vector<std::string> words, const std::string& script = "") {
  return game.run({.program = "addonprobe", .script = qt::login_script() + script, .extra_args = std::move(words)});
}

template <class T>
void put(std::string& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// An archive as the writer lays it out, from names and bytes.
std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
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

const std::string kOk = "click 310 258\nwait 300\n";

// A bait with every key, its picture and two pages that link to each other.
void add_qt_bait(const qt::GameCopy& a) {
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
  EXPECT_EQ(bytes, std::string("\x0D\x00\x00\x00\x01\x01\xD0\x07\x06\x00\x00\x00\x00", 13));
  const qt::RunResult listed = probe(a, {"list", "e.jar"});
  EXPECT_EQ(listed.status, 0) << listed.describe();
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
    std::replace(stored.begin(), stored.end(), '\\', '/');
    const std::string data = bytes.substr(offset + 24 + name.size() + 1, size);
    if (name == "temp/bait19.dat") {
      ASSERT_GE(data.size(), 63u);
      EXPECT_EQ(data.substr(0, 7), std::string("QTBAIT\0", 7));
      int16_t hbait = 0, hour = 0;
      std::memcpy(&hbait, data.data() + 15, 2);
      std::memcpy(&hour, data.data() + 61, 2);
      EXPECT_EQ(hbait, 201);
      EXPECT_EQ(hour, 108);
      EXPECT_EQ(data.substr(63), std::string("Quill test bait\0graphics\\qtbait.pcx\0gsn\\qtbait.gsn\0", 52));
    } else {
      EXPECT_EQ(data, read(a.path(stored))) << name;
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"graphics\\qtbait.pcx", "graphics\\qtsecond.pcx", "gsn\\qtbait.gsn",
                                             "graphics/qtwall.pcx", "gsn/qtmore.gsn", "temp/bait19.dat"}))
      << listed.out;
  EXPECT_EQ(qt::first_missing_in_order(qt::lines_of(listed.out), {"entries 6"}), "");

  ASSERT_EQ(probe(b, {"list", jar.string()}).status, 0);  // B as a run leaves it
  const std::string old_baits = read(b.path("inf/baits.ini"));
  const qt::RunResult imported = probe(b, {"import", jar.string()});
  ASSERT_EQ(imported.status, 0) << imported.describe() << imported.out;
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
  const Files once = snapshot(b.dir());
  const qt::RunResult again = probe(b, {"import", jar.string()});
  ASSERT_EQ(again.status, 0) << again.describe();
  EXPECT_EQ(snapshot(b.dir()), once) << "a second import changes no byte";
}

TEST(AddonExchange, HostileArchivesAreRefusedWholeAndChangeNothing) {
  qt::GameCopy b;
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
  put<int32_t>(loop, 13, 13);
  cases.push_back({"self-loop", loop});
  std::string back = archive({{"gsn/fine.gsn", page}, {"gsn/two.gsn", page}});
  put<int32_t>(back, 13 + 24 + 13 + page.size(), 13);
  cases.push_back({"backward link", back});
  std::string past = archive({{"gsn/fine.gsn", page}});
  put<int32_t>(past, 13 + 4, 5000);
  cases.push_back({"size past the end", past});
  cases.push_back({"unterminated name", archive({{"gsn/fine.gsn", page}}).substr(0, 13 + 24 + 6)});
  const Files before = snapshot(b.dir().parent_path());
  bool shot = false;
  for (const auto& [what, bytes] : cases) {
    std::ofstream(b.shot("h.jar"), std::ios::binary) << bytes;
    const Files beside = snapshot(b.dir().parent_path());
    const std::string script = shot ? kOk : "shot impfail.png\n" + kOk;
    const qt::RunResult r = probe(b, {"import", "h.jar"}, script);
    EXPECT_EQ(r.status, 1) << what << ": " << r.describe();
    EXPECT_NE(r.out.find("refused: "), std::string::npos) << what << r.out;
    EXPECT_EQ(snapshot(b.dir().parent_path()), beside) << what;
    if (!shot) {
      EXPECT_TRUE(qt::matches_golden(b.shot("impfail.png"), "tools", "addon_impfail"));
      shot = true;
    }
  }
}

TEST(AddonExchange, GuardedFilesStayAndLinksLeadNowhere) {
  qt::GameCopy b;
  ASSERT_EQ(probe(b, {"list", "none.jar"}).status, 1);
  b.write("records/heron.rec", std::string(2, '\0'));
  b.write("data/records.dat", std::string(2, '\0'));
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
  const Files before = snapshot(b.dir());
  const qt::RunResult r = probe(b, {"import", "g.jar"});
  ASSERT_EQ(r.status, 0) << r.describe() << r.out;
  Files after = snapshot(b.dir());
  EXPECT_EQ(after["gsn/newpage.gsn"], "ADD 0 0\r\nEND\r\n");
  after.erase("gsn/newpage.gsn");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(b.path("inf/ledgers.ini")));
  EXPECT_TRUE(fs::is_empty(outside));
  for (const char* skipped : {"members/members.dat", "gsn/lnk/records.dat", "gsn/out/x", "records/heron.rec"})
    EXPECT_NE(r.out.find(std::string("skipped ") + skipped), std::string::npos) << skipped << "\n" << r.out;
}
