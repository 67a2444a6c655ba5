// The record book in-process, on a copy of the game folder: paging and the row a click
// selects, the texts of a record (titles, unknown venues and pegs, temperatures,
// averages), the book and its detail page against goldens, the fish rising anywhere on
// the screen, and the pictures the book and its notice draw.
#include "frontend/record_book.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "session/fish_pictures.h"
#include "tests/graphics/back_buffer_image.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"
#include "world/species.h"
#include "world/venue.h"

namespace qt = quill_test;

namespace {

RecordBookEntry entry(const char* species, const char* venue, int peg) {
  RecordBookEntry e;
  std::snprintf(e.species_ref, sizeof e.species_ref, "%s", species);
  std::snprintf(e.venue_ref, sizeof e.venue_ref, "%s", venue);
  e.peg = int16_t(peg);
  return e;
}

class RecordBook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(), std::filesystem::copy_options::recursive);
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    game_settings = GameSettings{};
    member_table = {};
    member_table[0].in_use = 1;
    member_set_name(member_table[0], "Guest member");
    record_book_first = 0;
    record_book_view = BOOK_ALL_TIME;
    record_book_index = record_book_peg = 0;
  }
  void TearDown() override {
    records_free_list(record_list);
    record_list = nullptr;
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    member_table = {};
    graphics_test::take_down_game_screen();
  }
  // A catalogue of n made-up species, "S000", "S001", ...
  void catalogue_of(int n) {
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    SpeciesRecord** tail = &species_catalogue;
    for (int i = 0; i < n; ++i) {
      *tail = std::make_unique<SpeciesRecord>().release();  // owned by the list
      std::snprintf((*tail)->REF, sizeof (*tail)->REF, "S%03d", i % 1000);
      (*tail)->NAME = "Species " + std::to_string(i);
      tail = &(*tail)->next;
    }
  }
  void game_catalogue() {
    species_free_list(species_catalogue);
    species_catalogue = species_sort_by_name(species_load_all());
  }
  // One click of the book: true when it moved to another page.
  bool click(int x, int y) {
    graphics_test::play_script_text("click " + std::to_string(x) + " " + std::to_string(y) + "\n");
    try {
      return records_book_loop() == 0;
    } catch (const host::ScriptEnded&) {
      return false;
    }
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(RecordBook, PagesMoveBy25WhileThereAreSpeciesToShow) {
  constexpr int kEarlierX = 590, kLaterX = 620, kArrowY = 460;
  for (int n : {1, 25, 26, 50, 51}) {
    SCOPED_TRACE(n);
    catalogue_of(n);
    record_book_first = 0;
    EXPECT_FALSE(records_book_has_earlier());
    int pages = 1;
    while (click(kLaterX, kArrowY)) {
      ++pages;
      EXPECT_EQ(record_book_first, 25 * (pages - 1));
      EXPECT_TRUE(records_book_has_earlier());
    }
    EXPECT_EQ(pages, (n + 24) / 25);
    EXPECT_FALSE(records_book_has_later());
    // The last row of the last page, and the row below it: nothing there.
    const int last_row = n - 1 - record_book_first;
    EXPECT_EQ(records_book_row_at(300, 41 + 16 * last_row), n - 1);
    if (last_row < kBookRows - 1) {
      EXPECT_EQ(records_book_row_at(300, 41 + 16 * (last_row + 1)), -1);
    }
    while (click(kEarlierX, kArrowY)) --pages;
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(record_book_first, 0);
  }
}

TEST_F(RecordBook, RowsAreHitStrictlyInsideTheLedger) {
  catalogue_of(60);
  record_book_first = 25;
  const struct {
    int x, y, species;
  } cases[] = {
      {21, 41, 25},   {619, 41, 25},  {300, 55, 25},  {300, 56, 26},  {300, 438, 49},
      {20, 100, -1},  {620, 100, -1}, {300, 40, -1},  {300, 439, -1}, {300, 460, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(records_book_row_at(c.x, c.y), c.species) << c.x << "," << c.y;
  // A click on the rows off the list is ignored: no detail opens.
  catalogue_of(3);
  record_book_first = 0;
  EXPECT_FALSE(click(300, 41 + 16 * 3));
}

TEST_F(RecordBook, TitlesAndTheTextsOfARecord) {
  const std::string heron = venue_get_key(0, "Name", "?"), peg1 = venue_get_peg_key(1, 0, "Name", "?");
  EXPECT_EQ(records_book_title(BOOK_VENUE, 0, 0), "Record catches for");
  EXPECT_EQ(records_book_title(BOOK_PEG, 0, 1), "Record catches for " + heron + ", " + peg1);
  EXPECT_EQ(records_book_title(BOOK_PEG, 99, 1), "Record catches for 'this venue', 'this peg'");
  EXPECT_EQ(records_book_title(BOOK_MEMBER, 0, 0), "Record catches for Guest member");
  EXPECT_EQ(records_book_title(BOOK_ALL_TIME, 0, 0), "All time record catches");

  const std::string heron_ref = venue_get_key(0, "Ref", "?");
  RecordBookEntry known = entry("ROACH", heron_ref.c_str(), 1), unknown = entry("ROACH", "XYZ", 7),
                  no_peg = entry("ROACH", heron_ref.c_str(), 999);
  EXPECT_EQ(records_venue_text(known), heron);
  EXPECT_EQ(records_peg_text(known), peg1);
  EXPECT_EQ(records_venue_text(unknown), "Unknown venue : XYZ");
  EXPECT_EQ(records_peg_text(unknown), "Peg 7");
  EXPECT_EQ(records_peg_text(no_peg), "Unknown peg");

  const struct {
    uint8_t stored;
    const char* text;
  } temperatures[] = {{253, "-3 celsius"}, {0, "0 celsius"}, {127, "127 celsius"}, {128, "-128 celsius"}};
  for (const auto& t : temperatures) {
    known.temperature = t.stored;
    EXPECT_EQ(records_temperature_text(known), t.text);
  }
  const struct {
    int32_t number, weight, average;
  } averages[] = {{0, 500, 0}, {-4, 500, 0}, {7, 900, 128}, {1, INT32_MAX, INT32_MAX}, {2, INT32_MIN, INT32_MIN / 2}};
  for (const auto& a : averages) {
    known.number_caught = a.number;
    known.weight_caught = a.weight;
    EXPECT_EQ(records_average_weight(known), a.average) << a.number << " " << a.weight;
  }
  EXPECT_EQ(records_book_file(BOOK_VENUE, 0, 0), records_venue_file(0));
  EXPECT_EQ(records_book_file(BOOK_PEG, 0, 1), records_peg_file(0, 1));
  EXPECT_EQ(records_book_file(BOOK_MEMBER, 3, 0), "members/rec3.dat");
  EXPECT_EQ(records_book_file(BOOK_ALL_TIME, 0, 0), "data/records.dat");
  EXPECT_EQ(records_book_file(9, 0, 0), "<None>");
}

// The member's book with a record at a known venue and one whose venue has gone, and
// the detail pages of a record and of a species without one. The book reads its file
// at every drawing and never writes it.
TEST_F(RecordBook, ABookPageAndItsDetailPages) {
  game_catalogue();
  const std::string heron_ref = venue_get_key(0, "Ref", "?");
  RecordBookEntry* list = nullptr;
  RecordCatch roach{"ROACH", 1234, heron_ref.c_str(), 1, 320, 300, 9, -3, "Maggots", "Drizzle", "Guest member"};
  RecordCatch perch{"PERCH", 4097, "XYZ", 7, 100, 200, 5, 12, "Red worm", "Sunny", "Guest member"};
  records_book_catch(&list, roach);
  records_book_catch(&list, perch);
  roach.weight = 100;
  records_book_catch(&list, roach);
  ASSERT_EQ(records_save_file("members/rec0.dat", list), 2);
  records_free_list(list);
  const std::vector<uint8_t> saved = folder_.read("members/rec0.dat");

  record_book_view = BOOK_MEMBER;
  records_draw_book();
  EXPECT_TRUE(qt::matches_golden(graphics_test::back_buffer_image(), "frontend", "record_book_member"));
  ASSERT_EQ(records_count(record_list), 2);
  const int roach_row = species_index_of(species_catalogue, "ROACH");
  records_draw_detail(roach_row);
  EXPECT_TRUE(qt::matches_golden(graphics_test::back_buffer_image(), "frontend", "record_book_detail"));
  records_draw_book();
  records_draw_detail(species_index_of(species_catalogue, "BREAM"));
  EXPECT_TRUE(qt::matches_golden(graphics_test::back_buffer_image(), "frontend", "record_book_detail_none"));
  EXPECT_EQ(folder_.read("members/rec0.dat"), saved);
}

// Frames of either size drawn anywhere a 16-bit position may put them: what is off the
// screen is clipped, and frame 7 gives back the screen as it was.
TEST_F(RecordBook, FishRisingAnywhereLeavesTheScreenAsItWas) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen_put_pixel(x, y, uint16_t((x * 7 + y * 13) & 0x7FFF), DRAW_BACK);
  const std::vector<uint16_t> before(screen_back_buffer(), screen_back_buffer() + 640 * 480);
  for (int set : {1, 3}) {
    scene_load_fish_pictures(set);
    for (auto [x, y] : {std::pair{320, 240}, {5, 5}, {630, 470}, {-32768, 32767}, {32767, -32768}, {-60, 500}}) {
      for (int frame = 0; frame <= 7; ++frame) scene_draw_fish_picture(x, y, set, frame);
      EXPECT_TRUE(std::equal(before.begin(), before.end(), screen_back_buffer())) << set << " at " << x << "," << y;
    }
    scene_free_fish_pictures(set);
  }
  // A frame 7 with no frame 0 before it puts nothing back.
  scene_draw_fish_picture(320, 240, 1, 7);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), screen_back_buffer()));
  // A frame shows something.
  scene_load_fish_pictures(1);
  scene_draw_fish_picture(320, 240, 1, 3);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), screen_back_buffer()));
  scene_draw_fish_picture(320, 240, 1, 7);
  scene_free_fish_pictures(1);
}

// A window closed while the record's fish rises: the notice still lets its pictures
// go (the peg's and the rising fish's), as it does when a click ends it.
TEST_F(RecordBook, ANoticeEndedByTheWindowLetsItsPicturesGo) {
  game_catalogue();
  const std::string heron_ref = venue_get_key(0, "Ref", "?"), picture = venue_get_peg_key(1, 0, "pic", "<none>");
  ASSERT_NE(picture, "<none>");
  RecordBookEntry* list = nullptr;
  records_book_catch(&list, {"ROACH", 1234, heron_ref.c_str(), 1, 320, 300, 9, -3, "Maggots", "Drizzle", "Guest"});
  ASSERT_EQ(records_save_file("data/records.dat", list), 1);
  records_free_list(list);
  records_draw_book();
  img_free_all();
  graphics_test::play_script_text("wait 300\nclose\n");
  EXPECT_THROW(records_show_catch_notice(species_index_of(species_catalogue, "ROACH")), host::WindowClosed);
  EXPECT_EQ(img_find(picture.c_str()), nullptr) << picture;
  for (int f = 1; f <= 7; ++f) {
    const std::string name = "graphics/fish" + std::to_string(f) + ".pcx";
    EXPECT_EQ(img_find(name.c_str()), nullptr) << name;
  }
}

// The record notice's pictures fit the blocks their drawing saves and presents.
TEST_F(RecordBook, ThePicturesFitWhereTheyAreDrawn) {
  const int widths[7] = {85, 95, 115, 135, 155, 165, 170};
  for (int f = 0; f < 7; ++f) {
    const std::string name = "graphics/fish" + std::to_string(f + 1) + ".pcx";
    const ImageRecord* p = img_load(name.c_str());
    ASSERT_NE(p, nullptr) << name;
    EXPECT_LE(p->width, widths[f]) << name;
    EXPECT_LE(p->height, f == 3 ? 86 : 85) << name;
  }
  const ImageRecord* marker = img_load("graphics/caught.pcx");
  ASSERT_NE(marker, nullptr);
  EXPECT_LE(marker->width, 40);
  EXPECT_EQ(marker->height, 124);
  EXPECT_NE(marker->pixels[size_t(123) * marker->width + 18], marker->transparent) << "the foot is at 18,123";
  const ImageRecord* book = img_load("graphics/book.pcx");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->width, 640);
  EXPECT_EQ(book->height, 480);
  EXPECT_NE(img_load("graphics/mercury1.gph"), nullptr);
}

}  // namespace
