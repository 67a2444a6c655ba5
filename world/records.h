// Record catches: the all-time (data/records.dat), personal (members/rec<slot>.dat),
// venue and peg record files (the venues' and pegs' "Records" keys).
//
// A record file is a u16 count followed by that many 139-byte entries, one per
// species, little-endian and packed: the heaviest fish of the species booked into the
// file with running totals. In memory the entries form a list owned by its head.
// Loading keeps the file's order, so a list that was not changed saves the same bytes;
// a species booked for the first time goes in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The date a record was set: day, month, year, day of the week (0 Sunday).
struct RecordDate {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
  uint8_t weekday = 0;
};

// One species' record. The texts hold their field's bytes on disk (9 or 30) plus a
// terminator of their own, so a text that fills its field is still a C string.
// In memory the link comes first, beside the key: a search of a long list reads one
// cache line a node.
struct RecordBookEntry {
  RecordBookEntry* next = nullptr;  // a 32-bit word on disk (the last field), written 0
  char species_ref[9 + 1] = {};  // the entry's key (compared without regard to case)
  int32_t record_weight = 0;      // drams
  char venue_ref[9 + 1] = {};     // "Unknown" when the venue has no Ref
  int16_t peg = 0;
  int16_t catch_x = 0;  // where the record fish was landed on the peg picture
  int16_t catch_y = 0;
  uint8_t month = 0;
  uint8_t reserved[2] = {};  // zero in a new entry; kept as read
  char bait_name[30 + 1] = {};
  uint8_t temperature = 0;  // low byte of the signed temperature, degrees Celsius
  char weather_name[30 + 1] = {};
  char angler_name[30 + 1] = {};
  int32_t number_caught = 0;  // fish of the species booked into the file
  int32_t weight_caught = 0;  // their weight, drams
  RecordDate record_date;
};

constexpr size_t kRecordEntryBytes = 139;
// A list never grows past what the file's count can say.
constexpr int kRecordMaxEntries = 65535;

// The session's record lists: loaded at its start, saved and freed at its end. The
// computer anglers book into the all-time and venue lists too.
extern RecordBookEntry* alltime_records;
extern RecordBookEntry* personal_records;
extern RecordBookEntry* venue_records;
extern RecordBookEntry* peg_records;

// A new empty entry at the head; the new head (the old one when memory is short).
RecordBookEntry* records_new_entry(RecordBookEntry* head);
// The first entry of the species (any letter case), or none.
RecordBookEntry* records_find_species(const char* ref, RecordBookEntry* head);
int records_count(const RecordBookEntry* head);
void records_free_list(RecordBookEntry* head);

// Reads a record file into a new list in the file's order; none when it cannot be
// opened. Only whole entries are read: a count above the data reads what is there. A
// file that is there but cannot be read, is empty or cut short before its count, holds
// fewer records than its count or bytes after them is reported once and kept as
// NAME.bad before it is saved over (host::keep_before_save).
RecordBookEntry* records_load_file(const char* path);
// Writes the count and the entries from the head (a temporary file, then a rename):
// the count written, or -1 when the file cannot be written (the old one stays, and the
// host's save listener reports it).
int records_save_file(const char* path, const RecordBookEntry* head);

// One entry's 139 bytes and back (the texts cut at their field's end when read).
void records_entry_to_bytes(const RecordBookEntry& entry, uint8_t out[kRecordEntryBytes]);
void records_entry_from_bytes(const uint8_t in[kRecordEntryBytes], RecordBookEntry& entry);

// What booking needs to know of a landed fish.
struct RecordCatch {
  const char* species_ref = "";
  int32_t weight = 0;  // drams
  const char* venue_ref = "Unknown";
  int peg = 0;
  int x = 0, y = 0;  // where the fish was landed
  int month = 0;
  int temperature = 0;
  const char* bait_name = "";
  const char* weather_name = "";
  const char* angler_name = "";
};

// Books the fish into the list (the booking rule): finds the species' entry or puts a
// new one at the head, adds to its totals (held at 2^31 - 1) and, when the weight is
// strictly above the record, makes the fish the record with today's date. Returns 1
// for a record, 0 otherwise (also when a full list cannot take a new species).
int records_book_catch(RecordBookEntry** list, const RecordCatch& fish);

// The record file named by a venue's or a peg's "Records" key ("<None>" when absent).
// Such files live in records/ only: a name that leads anywhere else (another folder,
// out of records/ by "..", or through a link) would let a venue overwrite the game's
// own files, so it is reported once and counts as "<None>" (not read, not written).
std::string records_venue_file(int venue);
std::string records_peg_file(int venue, int peg);
// The rule itself: the name to use for a "Records" value.
std::string records_checked_file(std::string_view name);
// A member's own record book file: "members/rec<slot>.dat".
std::string record_book_member_file(int slot);
