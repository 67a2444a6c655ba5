// Saves that survive: failures told with the old file kept, damaged files kept as
// NAME.bad, sets written all or nothing, and the start-up finishing a set a stopped
// game left (or removing what it left otherwise), on the disk and in the memory folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/files.h"

namespace fs = std::filesystem;

namespace {

std::vector<host::SaveNotice> g_heard;
void hear(const std::vector<host::SaveNotice>& notices) { g_heard.insert(g_heard.end(), notices.begin(), notices.end()); }

class DurableSave : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_durable_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* f : {"data", "members", "records/sub", "inf"}) fs::create_directories(root_ / f);
    host::set_game_dir(root_);
    g_heard.clear();
    host::set_save_listener(hear);
  }
  void TearDown() override {
    host::set_save_listener(nullptr);
    host::save_set_abandon();
    fs::remove_all(root_);
  }
  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  std::string get(const std::string& rel) {
    std::ifstream in(root_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool there(const std::string& rel) { return fs::exists(fs::symlink_status(root_ / rel)); }
  static bool save(const std::string& name, const std::string& text) {
    return host::write_file_atomic(name, text.data(), text.size());
  }
  // Every temporary or set list in the folder.
  std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root_))
      if (e.path().native().ends_with(".tmp~") || e.path().filename() == host::kSaveSetList)
        found.push_back(fs::relative(e.path(), root_).string());
    return found;
  }
  fs::path root_;
};

using Kind = host::SaveNotice::Kind;

TEST_F(DurableSave, AFailedSaveKeepsTheOldFileAndIsTold) {
  put("data/a.set", "old");
  fs::create_directories(root_ / "data/a.set.tmp~/x");  // the temporary's name is taken
  EXPECT_FALSE(save("data/a.set", "new"));
  EXPECT_EQ(get("data/a.set"), "old");
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].kind, Kind::Failed);
  EXPECT_EQ(g_heard[0].name, "data/a.set");
  EXPECT_FALSE(g_heard[0].reason.empty());
  fs::remove_all(root_ / "data/a.set.tmp~");

  struct Case {
    const char* name;
    const char* reason;  // nullptr: nothing told
  } cases[] = {
      {"nofolder/x.set", "its folder is missing or lies outside the game folder"},
      {"../x.set", "the name leads outside the game folder"},
      {"records/sub", "a folder has that name"},
      {"<None>", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    g_heard.clear();
    EXPECT_FALSE(save(c.name, "x")) << c.name;
    EXPECT_FALSE(host::write_file_if_changed(c.name, "x", 1)) << c.name;
    ASSERT_EQ(g_heard.size(), c.reason ? 2u : 0u) << c.name;
    if (c.reason) {
      EXPECT_EQ(g_heard[0].reason, c.reason) << c.name;
    }
  }
  g_heard.clear();
  EXPECT_TRUE(save("data/a.set", "new"));
  EXPECT_EQ(get("data/a.set"), "new");
  EXPECT_TRUE(g_heard.empty());
  EXPECT_TRUE(leftovers().empty());
}

// A file marked to keep is kept as NAME.bad (the newest copy only) before the first
// save over it, in a save and in a set; a missing file leaves nothing to keep.
TEST_F(DurableSave, AMarkedFileIsKeptAsBadBeforeItsFirstSave) {
  put("members/m.dat", "damaged 1");
  put("members/m.dat.bad", "an older copy");
  host::keep_before_save("MEMBERS/M.DAT");
  EXPECT_TRUE(host::marked_to_keep("members/m.dat"));
  EXPECT_TRUE(save("members/m.dat", "saved"));
  EXPECT_EQ(get("members/m.dat.bad"), "damaged 1");
  EXPECT_EQ(get("members/m.dat"), "saved");
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].kind, Kind::KeptAsBad);
  EXPECT_EQ(g_heard[0].reason, "members/m.dat.bad");
  EXPECT_TRUE(save("members/m.dat", "saved again"));
  EXPECT_EQ(get("members/m.dat.bad"), "damaged 1");

  put("records/r.rec", "damaged 2");
  host::keep_before_save("records/r.rec");
  host::keep_before_save("records/missing.rec");
  EXPECT_FALSE(host::marked_to_keep("records/missing.rec"));
  host::save_set_begin();
  EXPECT_TRUE(save("records/r.rec", "r"));
  EXPECT_TRUE(save("data/d.dat", "d"));
  EXPECT_EQ(get("records/r.rec"), "damaged 2") << "held back until the commit";
  EXPECT_TRUE(host::save_set_commit());
  EXPECT_EQ(get("records/r.rec.bad"), "damaged 2");
  EXPECT_EQ(get("records/r.rec"), "r");
  EXPECT_TRUE(leftovers().empty());
}

// Files of a set are held back until the commit, then all written; when one cannot
// be, none is, each is told, and nothing is left behind.
TEST_F(DurableSave, ASetIsWrittenWholeOrNotAtAll) {
  put("data/records.dat", "old all-time");
  put("members/inf0.dat", "old stats");
  host::save_set_begin();
  EXPECT_TRUE(host::save_set_open());
  EXPECT_TRUE(save("data/records.dat", "first"));
  EXPECT_TRUE(save("members/inf0.dat", "new stats"));
  EXPECT_TRUE(save("records/sub/peg.rec", "new peg"));
  EXPECT_TRUE(save("DATA/RECORDS.DAT", "new all-time"));  // the last bytes of a name count
  EXPECT_FALSE(save("nofolder/x.rec", "x")) << "told at once, out of the set";
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(get("data/records.dat"), "old all-time");
  EXPECT_FALSE(there("records/sub/peg.rec"));
  EXPECT_TRUE(host::save_set_commit());
  EXPECT_FALSE(host::save_set_open());
  EXPECT_EQ(get("data/records.dat"), "new all-time");
  EXPECT_EQ(get("members/inf0.dat"), "new stats");
  EXPECT_EQ(get("records/sub/peg.rec"), "new peg");
  EXPECT_TRUE(leftovers().empty());

  g_heard.clear();
  host::save_set_begin();
  save("data/records.dat", "newer");
  save("members/inf0.dat", "newer stats");
  fs::create_directories(root_ / "members/inf0.dat.tmp~/x");
  EXPECT_FALSE(host::save_set_commit());
  EXPECT_EQ(get("data/records.dat"), "new all-time");
  EXPECT_EQ(get("members/inf0.dat"), "new stats");
  ASSERT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[0].name, "data/records.dat");
  EXPECT_EQ(g_heard[0].reason, "not saved, as members/inf0.dat could not be");
  EXPECT_EQ(g_heard[1].name, "members/inf0.dat");
  fs::remove_all(root_ / "members/inf0.dat.tmp~");
  EXPECT_TRUE(leftovers().empty());

  // Abandoned: nothing written.
  host::save_set_begin();
  save("data/records.dat", "never");
  host::save_set_abandon();
  EXPECT_EQ(get("data/records.dat"), "new all-time");
  EXPECT_TRUE(save("data/records.dat", "direct"));
  EXPECT_EQ(get("data/records.dat"), "direct");
}

// What a game stopped during a set's renames leaves: the list and the temporaries not
// yet renamed. The next start renames them (only in data/, members/ and records/) and
// removes every other temporary anywhere in the folder, links not followed.
TEST_F(DurableSave, TheStartFinishesAListedSetAndRemovesOtherLeftovers) {
  put("data/records.dat", "new all-time");  // renamed before the stop
  put("members/rec0.dat", "old personal");
  put("members/rec0.dat.tmp~", "new personal");
  put("records/sub/peg.rec.tmp~", "new peg");
  put("inf/fishing.ini", "kept");
  put("inf/fishing.ini.tmp~", "listed, but not a folder of a set");
  put("venues/HERON/deep/x.tmp~", "a stopped save's leftover");
  put("Data/General.set.tmp~", "another");
  fs::create_directories(root_ / "../quill_durable_outside");
  put("../quill_durable_outside/y.tmp~", "outside");
  fs::create_directory_symlink(root_ / "../quill_durable_outside", root_ / "linked");
  put(host::kSaveSetList,
      "QUILLMERE SAVE SET 1\ndata/records.dat\nmembers/rec0.dat\nrecords/sub/peg.rec\ninf/fishing.ini\n"
      "../outside.dat\nmembers/x.tmp~\n");
  EXPECT_EQ(host::finish_interrupted_saves(), 2);
  EXPECT_EQ(get("data/records.dat"), "new all-time");
  EXPECT_EQ(get("members/rec0.dat"), "new personal");
  EXPECT_EQ(get("records/sub/peg.rec"), "new peg");
  EXPECT_EQ(get("inf/fishing.ini"), "kept");
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
  EXPECT_TRUE(fs::exists(root_ / "../quill_durable_outside/y.tmp~")) << "a link is not followed";
  fs::remove_all(root_ / "../quill_durable_outside");
  EXPECT_EQ(host::finish_interrupted_saves(), 0) << "nothing left";

  // A list that is not one finishes nothing; its temporaries go.
  put("members/rec0.dat.tmp~", "half");
  put(host::kSaveSetList, "something else\nmembers/rec0.dat\n");
  EXPECT_EQ(host::finish_interrupted_saves(), 0);
  EXPECT_EQ(get("members/rec0.dat"), "new personal");
  EXPECT_TRUE(leftovers().empty());
}

// The memory folder (the fuzz targets') finishes and cleans up as the disk does.
TEST(DurableSaveInMemory, TheStartFinishesAListedSet) {
  host::use_memory_folder(true);
  auto put = [](const std::string& name, const std::string& text) {
    ASSERT_TRUE(host::write_file_atomic(name, text.data(), text.size()));
  };
  put("members/rec0.dat", "old");
  put("members/rec0.dat.tmp~", "new");
  put("inf/x.tmp~", "leftover");
  put(host::kSaveSetList, "QUILLMERE SAVE SET 1\nmembers/rec0.dat\n");
  EXPECT_EQ(host::finish_interrupted_saves(), 1);
  EXPECT_EQ(host::read_file("members/rec0.dat"), std::vector<uint8_t>({'n', 'e', 'w'}));
  EXPECT_FALSE(host::read_file("inf/x.tmp~"));
  EXPECT_FALSE(host::read_file(host::kSaveSetList));
  host::keep_before_save("members/rec0.dat");
  put("members/rec0.dat", "newer");
  EXPECT_EQ(host::read_file("members/rec0.dat.bad"), std::vector<uint8_t>({'n', 'e', 'w'}));
  host::use_memory_folder(false);
}

}  // namespace
