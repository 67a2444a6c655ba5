// The record book's texts: titles, a record's venue, peg, temperature and average.
#include <cstring>
#include <string>

#include "frontend/record_book.h"
#include "lib/member_table.h"
#include "world/venue.h"

// BOOK_VENUE gives the bare prefix; BOOK_PEG names the venue and peg with quoted fallbacks;
// BOOK_MEMBER appends a name only for an index inside the member table, so an out-of-range index
// leaves "Record catches for " alone.
std::string records_book_title(int view, int index, int peg) {
  switch (view) {
    case BOOK_VENUE: return "Record catches for";
    case BOOK_PEG:
      return "Record catches for " + venue_get_key(index, "Name", "'this venue'") + ", " +
             venue_get_peg_key(peg, index, "Name", "'this peg'");
    case BOOK_MEMBER: {
      std::string title = "Record catches for ";
      if (index >= 0 && index < kMemberSlots) {
        const char* name = member_table[size_t(index)].name;
        // The name field may fill its array without a terminator, so strnlen stops at the field's
        // size.
        title.append(name, strnlen(name, sizeof member_table[0].name));
      }
      return title;
    }
    default: return "All time record catches";
  }
}

std::string records_venue_text(const RecordBookEntry& e) {
  const int venue = venue_find_by_ref(e.venue_ref);
  if (venue < 0) return std::string("Unknown venue : ") + e.venue_ref;
  return venue_get_key(venue, "Name", "");
}

std::string records_peg_text(const RecordBookEntry& e) {
  const int venue = venue_find_by_ref(e.venue_ref);
  if (venue < 0) return "Peg " + std::to_string(e.peg);
  return venue_get_peg_key(e.peg, venue, "Name", "Unknown peg");
}

std::string records_temperature_text(const RecordBookEntry& e) {
  // The stored value is read as a signed byte, so a stored 251 shows as "-5 celsius".
  return std::to_string(int(int8_t(e.temperature))) + " celsius";
}

int32_t records_average_weight(const RecordBookEntry& e) {
  // A count of zero or less gives 0 instead of dividing; otherwise the division truncates, so 1000
  // over 3 gives 333.
  if (e.number_caught <= 0) return 0;
  return int32_t(int64_t(e.weight_caught) / int64_t(e.number_caught));
}
