// The file selector in-process on a headless screen over a copy of the game folder,
// driven by scripts: what it lists and in what order, the path it returns, Cancel, the
// scroll bar's maximum, Save typing, and the one chosen path the resolver lets through.
#include "lib/file_selector.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/mouse.h"
#include "tests/graphics/back_buffer_image.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

// These are the same screen points as the end-to-end execute tests, with shorter waits because the
// selector runs in-process here.
const std::string kRow0 = "click 190 167\nwait 100\n";
const std::string kOk = "click 470 147\nwait 100\n";
const std::string kCancel = "click 470 171\nwait 100\n";
std::string numbered_jar(int n);

// The folder list's row r.
std::string folder_row(int r) { return "click 340 " + std::to_string(167 + 12 * r) + "\nwait 100\n"; }

class FileSelectorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works on its own recursive copy of QUILL_GAME_DIR, so listing and picking never
    // touch the source tree.
    fs::copy(QUILL_GAME_DIR, game_.path(), fs::copy_options::recursive);
    host::set_game_dir(game_.path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    // The disk lister is put back in case a FileSelectorList test left its fake in place; TearDown
    // does the same.
    filesel_lister = filesel_list_disk;
  }
  void TearDown() override {
    // The chosen path is cleared so that a pick in one test does not let the resolver through to a
    // file in the next.
    host::set_chosen_path("");
    filesel_lister = filesel_list_disk;
    graphics_test::take_down_game_screen();
  }
  // Runs a selector at `folder` with the mask under the script; the path or "" on Cancel.
  std::string run(const std::string& folder, const std::string& mask, const std::string& script, int save = 0) {
    // The script is queued before the selector starts, so filesel_run consumes its clicks and keys
    // as input.
    graphics_test::play_script_text(script);
    FileSelector* s = filesel_new();
    EXPECT_NE(s, nullptr);
    s->masks = strlist_push(s->masks, mask.c_str());
    s->title = "Pick one";
    s->save = int16_t(save);
    s->current_folder = s->start_folder = folder;
    const char* result = filesel_run(s);
    // After the run both lists are expected to be released and null, so filesel_free is left with
    // the masks and strings only.
    EXPECT_EQ(s->files, nullptr);
    EXPECT_EQ(s->folders, nullptr);
    filesel_free(s);
    // A null result (Cancel) becomes "", so every test compares against one string type.
    return result ? result : "";
  }
  // Both the folder handed to the selector and the expected paths are built from this canonical
  // form, so they agree textually even when the scratch folder sits behind a link.
  std::string tree() const { return fs::canonical(tree_.path()).string(); }

  qt::ScratchFolder game_, tree_;
};

TEST_F(FileSelectorRun, SubFolderPickAndItsPath) {
  // Pick.JAR is picked under the "*.jar" mask despite its upper-case extension, while other.txt is
  // not listed.
  tree_.write("sub/Pick.JAR", "x");
  tree_.write("sub/other.txt", "x");
  // Row 0 of the folders is "..", row 1 "sub".
  EXPECT_EQ(run(tree(), "*.jar", folder_row(1) + kRow0 + kOk), tree() + "/sub/Pick.JAR");
  // The pick also becomes host's chosen path, the one absolute path the resolver will open (see
  // ChosenPath below).
  EXPECT_EQ(host::chosen_path(), tree() + "/sub/Pick.JAR");
}

TEST_F(FileSelectorRun, CancelGivesNothingAndKeepsTheWorkingFolder) {
  tree_.write("a.jar", "x");
  const fs::path before = fs::current_path();
  EXPECT_EQ(run(tree(), "*.jar", kRow0 + kCancel), "");
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(host::chosen_path(), "");
}

TEST_F(FileSelectorRun, AtTheRootNoDoubledSeparator) {
  // "/" holds folders only here; the empty name on OK gives the folder and a "/".
  EXPECT_EQ(run("/", "*.nothing-here", kOk), "/");
  EXPECT_EQ(filesel_join("/", "x"), "/x");
  EXPECT_EQ(filesel_join("/a", "x"), "/a/x");
}

TEST_F(FileSelectorRun, SaveTakesATypedNameWithoutSlashes) {
  // The typed "/" and "\" are dropped and the trailing blanks cut, so "my/add\on.jar  " becomes
  // "myaddon.jar" in the starting folder.
  EXPECT_EQ(run(tree(), "*.jar", "wait 100\ntype my/add\\on.jar  \nkey Enter\nwait 100\n", 1), tree() + "/myaddon.jar");
}

TEST_F(FileSelectorRun, PlacesDropDownGoesHome) {
  tree_.write("h/tool.sh", "#!/bin/sh\n");
  fs::permissions(tree_ / "h/tool.sh", fs::perms::owner_all);
  // HOME is set only for this run and removed afterwards rather than restored.
  setenv("HOME", (tree() + "/h").c_str(), 1);
  // The selector starts in the game copy, and the two clicks move it to HOME, where the programs
  // mask lists tool.sh.
  const std::string got = run(game_.path().string(), FILESEL_PROGRAMS, "click 366 288\nwait 100\nclick 350 316\nwait 100\n" + kRow0 + kOk);
  unsetenv("HOME");
  EXPECT_EQ(got, tree() + "/h/tool.sh");
}

// "f<n>.jar".
std::string numbered_jar(int n) {
  std::string name(1, 'f');
  name.append(std::to_string(n));
  name.append(".jar");
  return name;
}

// Listing alone, through a lister of made-up entries.
std::vector<FileselEntry> g_entries;
// The fake ignores the folder, always succeeds, and hands back g_entries in their given order.
bool fake_lister(const std::string&, std::vector<FileselEntry>& out) {
  out = g_entries;
  return true;
}

std::vector<std::string> names(const StringList* l) {
  std::vector<std::string> v;
  for (; l; l = l->next) v.push_back(l->text);
  return v;
}

TEST(FileSelectorList, OrderHiddenNamesMasksAndPrograms) {
  filesel_lister = fake_lister;
  g_entries = {{"b.jar", false, false}, {"a.jar", false, false}, {"A.jar", false, false},
               {".x.jar", false, false}, {"X.JAR", false, false}, {"run", false, true},
               {"dir", true, false},  {".hid", true, false}};
  FileSelector s;
  s.current_folder = "/some";
  s.masks = strlist_push(nullptr, "*.jar");
  filesel_list(&s);
  // ".x.jar" is left out although it matches the mask, and X.JAR sorts after b.jar because the
  // order ignores case.
  EXPECT_EQ(names(s.files), (std::vector<std::string>{"A.jar", "a.jar", "b.jar", "X.JAR"}));
  // ".." leads the folders and the hidden ".hid" is dropped.
  EXPECT_EQ(names(s.folders), (std::vector<std::string>{"..", "dir"}));
  strlist_free(s.masks);
  s.masks = strlist_push(nullptr, FILESEL_PROGRAMS);
  filesel_list(&s);
  // Under the programs mask only the entry whose third field is set is listed, whatever its name.
  EXPECT_EQ(names(s.files), (std::vector<std::string>{"run"}));
  s.current_folder = "/";
  filesel_list(&s);
  // At "/" there is no ".." row.
  EXPECT_EQ(names(s.folders), (std::vector<std::string>{"dir"}));
  strlist_free(s.masks);
  strlist_free(s.files);
  strlist_free(s.folders);
  filesel_lister = filesel_list_disk;
}

TEST(FileSelectorList, MaskMatchingIgnoresCase) {
  EXPECT_TRUE(filesel_mask_matches("*.jar", "X.JAR"));
  EXPECT_TRUE(filesel_mask_matches("*.jar", ".jar"));
  EXPECT_FALSE(filesel_mask_matches("*.jar", "x.jars"));
  EXPECT_TRUE(filesel_mask_matches("a?c*", "ABCdef"));
  EXPECT_FALSE(filesel_mask_matches("a?c", "ac"));
}

TEST(FileSelectorList, TooManyNamesAreCut) {
  filesel_lister = fake_lister;
  g_entries.clear();
  // The lister offers five names more than kFileselMaxNames, and the list keeps exactly
  // kFileselMaxNames of them.
  for (int i = 0; i < kFileselMaxNames + 5; ++i) g_entries.push_back({numbered_jar(i), false, false});
  FileSelector s;
  s.current_folder = "/many";
  s.masks = strlist_push(nullptr, "*.jar");
  filesel_list(&s);
  EXPECT_EQ(strlist_count(s.files), kFileselMaxNames);
  strlist_free(s.masks);
  strlist_free(s.files);
  strlist_free(s.folders);
  filesel_lister = filesel_list_disk;
}

TEST_F(FileSelectorRun, EightFilesNoBarNineFilesABar) {
  // With nine files the bar's down arrow scrolls one row: row 0 is then the second file.
  for (int i = 1; i <= 9; ++i) tree_.write(numbered_jar(i), "x");
  // With eight files there is no bar, so the same click does nothing and row 0 stays f1.jar.
  EXPECT_EQ(run(tree(), "*.jar", "click 272 252\nwait 100\n" + kRow0 + kOk), tree() + "/f2.jar");
  fs::remove(tree_ / "f9.jar");
  EXPECT_EQ(run(tree(), "*.jar", "click 272 252\nwait 100\n" + kRow0 + kOk), tree() + "/f1.jar");
}

// The resolver: absolute names refused, except the one path last chosen, exactly.
TEST(ChosenPath, OnlyTheLastChoiceIsLetThrough) {
  qt::ScratchFolder game, outside;
  // The game folder is a fresh scratch folder, so the outside files are absolute names that lie
  // outside it.
  host::set_game_dir(game.path());
  outside.write("a.txt", "A");
  outside.write("b.txt", "B");
  const std::string a = fs::canonical(outside / "a.txt").string(), b = fs::canonical(outside / "b.txt").string();
  host::set_chosen_path("");
  EXPECT_FALSE(host::read_file(a));
  host::set_chosen_path(a);
  EXPECT_TRUE(host::read_file(a));
  EXPECT_FALSE(host::read_file(b));
  EXPECT_FALSE(host::read_file(a + "/"));  // not the exact text
  host::set_chosen_path(b);
  EXPECT_FALSE(host::read_file(a));
  // remove_file passes through the same chosen-path rule as read_file.
  EXPECT_TRUE(host::remove_file(b));
  EXPECT_FALSE(fs::exists(outside / "b.txt"));
  host::set_chosen_path("");
}

}  // namespace
