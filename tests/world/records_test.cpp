// Record files: the 139-byte entry, loading and saving, and the booking rule.
#include "world/records.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/save_reports.h"
#include "tests/world/world_fixture.h"
#include "world/weight_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put(Bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void put_text(Bytes& b, size_t at, const std::string& t) { std::memcpy(&b[at], t.data(), t.size()); }

// An entry as it lies on disk, every field at its offset, with distinct values.
Bytes entry_bytes(const std::string& ref, int32_t weight, uint8_t fill_seed) {
  Bytes b(kRecordEntryBytes, 0);
  put_text(b, 0, ref);
  put(b, 9, uint32_t(weight), 4);
  put_text(b, 13, "HERON");
  put(b, 22, 3, 2);
  put(b, 24, 0xFFFE, 2);  // catch_x -2
  put(b, 26, 455, 2);
  b[28] = 11;
  b[29] = fill_seed;  // reserved bytes are kept as read
  b[30] = 0xA5;
  put_text(b, 31, "Red worm");
  b[61] = 253;  // -3 degrees
  put_text(b, 62, "Overcast");
  put_text(b, 92, "Abel Thorne");
  put(b, 122, 7, 4);
  put(b, 126, 900, 4);
  b[130] = 28, b[131] = 2;
  put(b, 132, 1999, 2);
  b[134] = 0;
  put(b, 135, 0xDEADBEEF, 4);  // a stale link: replaced on load, written as 0
  return b;
}

Bytes file_of(const std::vector<Bytes>& entries, int count = -1) {
  Bytes f(2);
  put(f, 0, uint32_t(count < 0 ? int(entries.size()) : count), 2);
  for (const Bytes& e : entries) f.insert(f.end(), e.begin(), e.end());
  return f;
}

class RecordsTest : public GameDirTest {
 protected:
  void write_bytes(const std::string& name, const Bytes& b) { write(name, std::string(b.begin(), b.end())); }
  Bytes read_bytes(const std::string& name) {
    std::string s = read(name);
    return Bytes(s.begin(), s.end());
  }
};

TEST_F(RecordsTest, EntryFieldsSitAtTheirOffsetsAndRoundTrip) {
  // A species Ref filling its nine bytes has no terminator on disk.
  Bytes a = entry_bytes("TENCHLONG", 300, 1), b = entry_bytes("ROACH", 12, 2);
  write_bytes("records/t.rec", file_of({a, b}));
  RecordBookEntry* list = records_load_file("records/t.rec");
  ASSERT_EQ(records_count(list), 2);
  const RecordBookEntry& e = *list;  // file order kept
  EXPECT_STREQ(e.species_ref, "TENCHLONG");
  EXPECT_EQ(e.record_weight, 300);
  EXPECT_STREQ(e.venue_ref, "HERON");
  EXPECT_EQ(e.peg, 3);
  EXPECT_EQ(e.catch_x, -2);
  EXPECT_EQ(e.catch_y, 455);
  EXPECT_EQ(e.month, 11);
  EXPECT_EQ(e.reserved[0], 1);
  EXPECT_EQ(e.reserved[1], 0xA5);
  EXPECT_STREQ(e.bait_name, "Red worm");
  EXPECT_EQ(int8_t(e.temperature), -3);
  EXPECT_STREQ(e.weather_name, "Overcast");
  EXPECT_STREQ(e.angler_name, "Abel Thorne");
  EXPECT_EQ(e.number_caught, 7);
  EXPECT_EQ(e.weight_caught, 900);
  EXPECT_EQ(e.record_date.day, 28);
  EXPECT_EQ(e.record_date.month, 2);
  EXPECT_EQ(e.record_date.year, 1999);
  EXPECT_STREQ(list->next->species_ref, "ROACH");
  EXPECT_EQ(list->next->next, nullptr);

  EXPECT_EQ(records_save_file("records/u.rec", list), 2);
  Bytes want = file_of({a, b});
  put(want, 2 + 135, 0, 4);
  put(want, 2 + kRecordEntryBytes + 135, 0, 4);
  EXPECT_EQ(read_bytes("records/u.rec"), want);
  records_free_list(list);
}

// Each damaged file gives the whole entries it holds, is named once with what was
// wrong, and is kept as NAME.bad before it is saved over; a whole file is neither.
TEST_F(RecordsTest, DamagedFilesGiveTheWholeEntriesTheyHoldAndAreKeptBeforeASave) {
  Bytes e1 = entry_bytes("ROACH", 10, 0), e2 = entry_bytes("BREAM", 20, 0);
  Bytes short_last = file_of({e1, e2});
  short_last.resize(short_last.size() - 1);
  struct Case {
    const char* what;
    Bytes file;
    int entries;
    const char* said;  // nullptr: a whole file, nothing said
  } cases[] = {
      {"whole", file_of({e1, e2}), 2, nullptr},
      {"empty file", {}, 0, "empty"},
      {"one byte", {5}, 0, "cut short: no count of records"},
      {"count 0 with data", file_of({e1}, 0), 0, "139 bytes after its 0 records"},
      {"count above the data", file_of({e1, e2}, 9), 2, "a count of 9 over 2 whole records"},
      {"count 65535 over 7", file_of({e1, e2, e1, e2, e1, e2, e1}, 65535), 7, "a count of 65535 over 7"},
      {"all 0xFF", Bytes(2 + 3 * kRecordEntryBytes, 0xFF), 3, "a count of 65535 over 3"},
      {"short last entry", short_last, 1, "a count of 2 over 1"},
      {"data past the count", file_of({e1, e2}, 1), 1, "139 bytes after its 1 records"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "records/d" + std::to_string(n++) + ".rec";
    write_bytes(name, c.file);
    RecordBookEntry* list = records_load_file(name.c_str());
    EXPECT_EQ(records_count(list), c.entries) << c.what;
    const std::string said = events();
    if (c.said) {
      EXPECT_NE(said.find(name + ": "), std::string::npos) << c.what << "\n" << said;
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << "\n" << said;
    } else {
      EXPECT_EQ(said.find(name), std::string::npos) << c.what << "\n" << said;
    }
    // The save keeps what could not be read; a second save has nothing more to keep.
    ASSERT_EQ(records_save_file(name.c_str(), list), c.entries) << c.what;
    EXPECT_EQ(std::filesystem::exists(root_ / (name + ".bad")), c.said != nullptr) << c.what;
    if (c.said) {
      EXPECT_EQ(read_bytes(name + ".bad"), c.file) << c.what;
    }
    std::filesystem::remove(root_ / (name + ".bad"));
    ASSERT_EQ(records_save_file(name.c_str(), list), c.entries) << c.what;
    EXPECT_FALSE(std::filesystem::exists(root_ / (name + ".bad"))) << c.what;
    records_free_list(list);
  }
  EXPECT_EQ(records_load_file("records/missing.rec"), nullptr);
  EXPECT_EQ(records_load_file("<None>"), nullptr);
  EXPECT_EQ(events().find("missing.rec"), std::string::npos) << "a missing file is no damage";
}

// What a damaged file holds is shown as read: two entries of one species (the first is
// the one found), negative numbers; and it saves back to the same bytes.
TEST_F(RecordsTest, DuplicateSpeciesAndNegativeNumbersAreKeptAsRead) {
  Bytes first = entry_bytes("ROACH", -5, 3), second = entry_bytes("roach", 70, 4);
  put(first, 122, uint32_t(-2), 4);
  put(first, 126, uint32_t(INT32_MIN), 4);
  put(first, 22, 0x8000, 2);
  put(first, 135, 0, 4);
  put(second, 135, 0, 4);
  write_bytes("records/dup.rec", file_of({first, second}));
  RecordBookEntry* list = records_load_file("records/dup.rec");
  ASSERT_EQ(records_count(list), 2);
  EXPECT_EQ(records_find_species("Roach", list), list);
  EXPECT_EQ(list->record_weight, -5);
  EXPECT_EQ(list->number_caught, -2);
  EXPECT_EQ(list->weight_caught, INT32_MIN);
  EXPECT_EQ(list->peg, -32768);
  EXPECT_EQ(records_save_file("records/dup2.rec", list), 2);
  EXPECT_EQ(read_bytes("records/dup2.rec"), read_bytes("records/dup.rec"));
  // A fish booked into it counts against the first entry, with its totals held.
  EXPECT_EQ(records_book_catch(&list, RecordCatch{"ROACH", 1}), 1);
  EXPECT_EQ(list->number_caught, -1);
  EXPECT_EQ(list->weight_caught, INT32_MIN + 1);
  EXPECT_EQ(list->next->number_caught, 7);
  records_free_list(list);
}

TEST(RecordWeightColumns, PoundsOuncesAndDramsInColumns) {
  const struct {
    int32_t drams;
    const char* text;
  } cases[] = {{0, "0  00  00"},  {15, "0  00  15"},  {16, "0  01  00"},
               {255, "0  15  15"}, {256, "1  00  00"}, {4097, "16  00  01"}};
  for (const auto& c : cases) EXPECT_STREQ(records_weight_columns_text(c.drams), c.text) << c.drams;
}

TEST_F(RecordsTest, BookingKeepsTheHeaviestAndCountsEveryFish) {
  RecordBookEntry* list = records_load_file("records/none.rec");
  const std::string long_bait(40, 'b');
  RecordCatch fish{"Roach", 100, "HERON", 2, 300, 250, 9, -3, long_bait.c_str(), "Sunny", "Ann"};
  EXPECT_EQ(records_book_catch(&list, fish), 1);  // the first fish always makes the record
  fish.weight = 100;
  fish.angler_name = "Bob";
  EXPECT_EQ(records_book_catch(&list, fish), 0);  // an equal weight never does
  ASSERT_EQ(records_count(list), 1);
  EXPECT_STREQ(list->species_ref, "Roach");
  EXPECT_STREQ(list->angler_name, "Ann");
  EXPECT_EQ(list->number_caught, 2);
  EXPECT_EQ(list->weight_caught, 200);
  EXPECT_EQ(std::string(list->bait_name), long_bait.substr(0, 29));  // the field keeps its terminator
  EXPECT_EQ(list->temperature, 253);
  // Today, with no machine calendar: Saturday 1 January 2000.
  EXPECT_EQ(list->record_date.day, 1);
  EXPECT_EQ(list->record_date.month, 1);
  EXPECT_EQ(list->record_date.year, 2000);
  EXPECT_EQ(list->record_date.weekday, 6);

  fish.weight = 101;
  EXPECT_EQ(records_book_catch(&list, fish), 1);
  EXPECT_STREQ(list->angler_name, "Bob");
  EXPECT_EQ(list->record_weight, 101);

  RecordCatch other{"PERCH", 50};
  EXPECT_EQ(records_book_catch(&list, other), 1);
  EXPECT_STREQ(list->species_ref, "PERCH");  // a new species goes in front
  EXPECT_STREQ(list->venue_ref, "Unknown");
  fish.species_ref = "ROACH";  // found whatever the letter case
  fish.weight = INT32_MAX;
  records_book_catch(&list, fish);
  records_book_catch(&list, fish);
  RecordBookEntry* roach = records_find_species("roach", list);
  ASSERT_NE(roach, nullptr);
  EXPECT_EQ(roach->number_caught, 5);
  EXPECT_EQ(roach->weight_caught, INT32_MAX);  // held, never wrapped
  EXPECT_EQ(records_count(list), 2);
  records_free_list(list);
}

TEST_F(RecordsTest, AFullListTakesNoNewSpecies) {
  std::filesystem::create_directories(root_ / "records");
  RecordBookEntry* list = nullptr;
  for (int i = 0; i < kRecordMaxEntries; ++i) list = records_new_entry(list);
  std::snprintf(list->species_ref, sizeof list->species_ref, "ROACH");
  EXPECT_EQ(records_book_catch(&list, RecordCatch{"NEWFISH", 10}), 0);
  EXPECT_EQ(records_count(list), kRecordMaxEntries);
  EXPECT_EQ(records_book_catch(&list, RecordCatch{"ROACH", 10}), 1);
  EXPECT_EQ(records_save_file("records/full.rec", list), kRecordMaxEntries);
  records_free_list(list);
  RecordBookEntry* back = records_load_file("records/full.rec");
  EXPECT_EQ(records_count(back), kRecordMaxEntries);
  records_free_list(back);
}

TEST_F(RecordsTest, AFailedSaveKeepsTheOldFileAndIsReported) {
  save_reports_watch();
  Bytes old = file_of({entry_bytes("ROACH", 10, 0)});
  write_bytes("records/keep.rec", old);
  // The save's temporary name is taken by a folder that cannot be removed.
  write("records/keep.rec.tmp~/x", "x");
  RecordBookEntry* list = nullptr;
  records_book_catch(&list, RecordCatch{"PIKE", 5000});
  clear_events();
  EXPECT_EQ(records_save_file("records/keep.rec", list), -1);
  EXPECT_EQ(read_bytes("records/keep.rec"), old);
  EXPECT_NE(events().find("Could not save records/keep.rec: File exists. Your earlier file is kept."),
            std::string::npos)
      << events();
  EXPECT_EQ(records_save_file("nofolder/x.rec", list), -1);
  EXPECT_NE(events().find("Could not save nofolder/x.rec: its folder is missing"), std::string::npos) << events();
  clear_events();
  EXPECT_EQ(records_save_file("<None>", list), -1);
  EXPECT_EQ(events(), "") << "no file is no failure";
  records_free_list(list);
  host::set_save_listener(nullptr);
}

// A venue's or peg's record file lives in records/ and nowhere else: any other name,
// one that leaves records/ by "..", or one a link leads elsewhere, is "<None>" (said
// once), and the file it names is neither read nor written.
TEST_F(RecordsTest, RecordsKeysOutsideTheRecordsFolderCountAsNone) {
  write("data/general.set", "g");
  write("members/members.dat", "m");
  write("inf/venues.ini",
        "[venue(0)]\r\nname=V\r\nRecords=DATA\\general.set\r\npegdir=pegs.ini\r\n"
        "[venue(1)]\r\nname=W\r\nRecords=records/w.rec\r\n");
  write("pegs.ini", "[peg(1)]\r\nRecords=records/../members/members.dat\r\n[peg(2)]\r\nRecords=records/p2.rec\r\n");
  std::filesystem::create_directories(root_ / "records/sub");
  std::filesystem::create_directory_symlink(root_ / "data", root_ / "records/alias");
  std::filesystem::create_symlink(root_ / "data/general.set", root_ / "records/general.rec");
  struct Case {
    std::string name, want;
  } cases[] = {
      {"ENVIRON.INF", "<None>"},
      {"fish/x.gsf", "<None>"},
      {"cursors/mscur1.ovc", "<None>"},
      {"venues/X/pegs.ini", "<None>"},
      {"gsn/x.gsn", "<None>"},
      {"records/../data/general.set", "<None>"},
      {"data/general.set", "<None>"},
      {"Members\\members.dat", "<None>"},
      {"inf/venues.ini", "<None>"},
      {"datafile.rec", "<None>"},
      {"records", "<None>"},
      {"records/alias/general.set", "<None>"},
      {"records/general.rec", "<None>"},
      {"../x.rec", "<None>"},
      {"/tmp/x.rec", "<None>"},
      {"<None>", "<None>"},
      {"records/ok.rec", "records/ok.rec"},
      {"RECORDS\\Sub\\ok.rec", "RECORDS\\Sub\\ok.rec"},
      {"records/nofolder/ok.rec", "records/nofolder/ok.rec"},
  };
  for (const Case& c : cases) EXPECT_EQ(records_checked_file(c.name), c.want) << c.name;
  EXPECT_EQ(records_venue_file(0), "<None>");
  EXPECT_EQ(records_venue_file(1), "records/w.rec");
  EXPECT_EQ(records_venue_file(5), "<None>");
  EXPECT_EQ(records_peg_file(0, 1), "<None>");
  EXPECT_EQ(records_peg_file(0, 2), "records/p2.rec");
  const std::string said = events();
  EXPECT_NE(said.find("DATA\\general.set: a venue's or peg's record file must lie in records/"), std::string::npos)
      << said;
  // Once a run, however often the key is read.
  EXPECT_EQ(records_venue_file(0), "<None>");
  EXPECT_EQ(events(), said);
  EXPECT_EQ(read("data/general.set"), "g");
}

// The records folder made a link elsewhere by another hand, between two screens: seen
// once the game gives way; put back, seen at the game's next write.
TEST_F(RecordsTest, TheRecordsFolderIsLookedAtAgainAfterAChange) {
  write("data/general.set", "g");
  std::filesystem::create_directories(root_ / "records");
  EXPECT_EQ(records_checked_file("records/x.rec"), "records/x.rec");
  std::filesystem::rename(root_ / "records", root_ / "records.old");
  std::filesystem::create_directory_symlink(root_ / "data", root_ / "records");
  host::outside_moment();
  EXPECT_EQ(records_checked_file("records/x.rec"), "<None>");
  EXPECT_EQ(records_checked_file("records/general.set"), "<None>");
  std::filesystem::remove(root_ / "records");
  std::filesystem::rename(root_ / "records.old", root_ / "records");
  ASSERT_TRUE(host::write_file_atomic("data/other.set", "x", 1));
  EXPECT_EQ(records_checked_file("records/x.rec"), "records/x.rec");
}

}  // namespace
