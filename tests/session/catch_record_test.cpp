// A landed fish booked: what counts for the match, the record text, the member's
// statistics, the record lists and the keepnet node, with the catch page left by a key.
#include <gtest/gtest.h>

#include "lib/member_info.h"
#include "session/catch_record.h"
#include "tests/session/session_fixture.h"
#include "world/catch_list.h"
#include "world/records.h"
#include "world/species.h"

namespace {

// The cases show how the record text is built. It names only the highest record kind set, in the
// order all time, venue, peg. It adds "and personal record" when the personal flag is set. It
// begins with "[Invalid] " whenever the counts-for-match flag is clear. A catch that only counts
// gives an empty string.
TEST(RecordText, KindThenPersonalAndInvalidFirst) {
  constexpr uint8_t C = CATCH_COUNTS_FOR_MATCH, A = CATCH_ALL_TIME_RECORD, V = CATCH_VENUE_RECORD,
                    P = CATCH_PEG_RECORD, M = CATCH_PERSONAL_RECORD;
  struct Case {
    uint8_t flags;
    const char* text;
  } cases[] = {
      {C, ""},
      {C | A | V | P, "All time record"},
      {C | V | P, "Venue record"},
      {C | P, "Peg record"},
      {C | A | M, "All time record and personal record"},
      {C | P | M, "Peg record and personal record"},
      {C | M, "Personal record"},
      {0, "[Invalid] "},
      {V | M, "[Invalid] Venue record and personal record"},
  };
  // The flags are streamed as int because a uint8_t would print as a character on failure.
  for (const Case& c : cases) EXPECT_EQ(session_record_text(c.flags), c.text) << int(c.flags);
}

// Each test gets a member with a known name, a three-species catalogue, and a mouse hook that
// answers the catch page with a key, so recording a catch never blocks.
class CatchRecord : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    member_info_clear();
    member_set_name(member_table[0], "Guest member");
    for (std::string ref : {"ROACH", "PERCH", "TENCH"}) {
      // Each species is loaded from an in-memory text with REF and NAME lines. The returned head
      // replaces the catalogue, so the three species build up one list.
      const std::string text = "REF " + ref + "\r\nNAME " + ref + "\r\n";
      species_catalogue = species_load_buffer(ref.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                              species_catalogue);
    }
    // The specimen test's specimen_species index of 1 depends on this sorted order.
    species_catalogue = species_sort_by_name(species_catalogue);  // PERCH, ROACH, TENCH
    // Leave the catch page with a key as soon as it waits.
    mouse_poll_hook_interval = 1;
    // An interval of 1 fires the hook at every poll. It feeds a space as a text event through the
    // emulated keyboard.
    mouse_poll_hook = [] {
      host::Event e;
      e.kind = host::Event::Kind::Text;
      e.ch = ' ';
      dos::keyboard_feed(e);
    };
  }
  // Each global list is freed and then nulled, so no later test sees a freed record list, catch
  // list or catalogue.
  void TearDown() override {
    mouse_poll_hook = nullptr;
    for (RecordBookEntry** list : {&alltime_records, &personal_records, &venue_records, &peg_records}) {
      records_free_list(*list);
      *list = nullptr;
    }
    catch_free_list(tackle_selection.player_catch_list);
    tackle_selection.player_catch_list = nullptr;
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    SessionFixture::TearDown();
  }
  SpeciesRecord* species(const char* ref) { return species_find_by_ref(species_catalogue, ref); }
};

// The perch doesn't count in a roach specimen match. So the landed totals hold both fish (2 and
// 500), while the match figures, kind statistics and biggest fish hold only the roach's 200.
TEST_F(CatchRecord, ASpecimenMatchCountsOnlyItsSpeciesButEveryFishIsRecorded) {
  game_settings.match_kind = MATCH_SPECIMEN;
  game_settings.specimen_species = 1;  // ROACH
  tackle_selection.fishing_style = STYLE_LEDGER;
  member_table[0].level = 3;
  // The fractional position is stored truncated: perch->x and perch->y read back as 100 and 200.
  session_record_catch(100.7f, 200.2f, species("PERCH"), 300);
  session_record_catch(50.0f, 60.0f, species("ROACH"), 200);

  const SessionState& s = session_state;
  EXPECT_EQ(s.session_landed_count, 2);
  EXPECT_EQ(s.session_landed_weight, 500);
  EXPECT_EQ(s.session_fish_count, 1);
  EXPECT_EQ(s.session_catch_weight, 200);
  EXPECT_EQ(tackle_selection.session_biggest_fish, 200);
  // The statistics are indexed by match kind, and within that by style block. Here only the ledger
  // block gains the fish.
  const MemberKindStats& k = member_info.kinds[MATCH_SPECIMEN];
  EXPECT_EQ(k.fish_caught, 1);
  EXPECT_EQ(k.total_weight, 200);
  EXPECT_EQ(k.styles[MEMBER_BLOCK_LEDGER].fish_caught, 1);
  EXPECT_EQ(k.styles[MEMBER_BLOCK_LEDGER].total_weight, 200);
  EXPECT_EQ(k.styles[MEMBER_BLOCK_FLOAT].fish_caught, 0);
  EXPECT_EQ(member_info.level_fish[3], 2) << "the level counts every fish";
  EXPECT_EQ(member_info.level_weight[3], 500);

  // Newest first; the invalid perch still set every record of its species.
  const CatchNode* roach = tackle_selection.player_catch_list;
  ASSERT_NE(roach, nullptr);
  ASSERT_NE(roach->next, nullptr);
  const CatchNode* perch = roach->next;
  EXPECT_STREQ(roach->ref, "ROACH");
  EXPECT_EQ(roach->flags, CATCH_COUNTS_FOR_MATCH | CATCH_ALL_TIME_RECORD | CATCH_VENUE_RECORD |
                              CATCH_PEG_RECORD | CATCH_PERSONAL_RECORD);
  EXPECT_STREQ(perch->ref, "PERCH");
  // The perch has every record flag but no counts-for-match flag. So its record text would read
  // "[Invalid] All time record and personal record".
  EXPECT_EQ(perch->flags, CATCH_ALL_TIME_RECORD | CATCH_VENUE_RECORD | CATCH_PEG_RECORD | CATCH_PERSONAL_RECORD);
  EXPECT_EQ(perch->x, 100);
  EXPECT_EQ(perch->y, 200);
  EXPECT_EQ(perch->weight, 300);

  // All four record lists gain the same perch entry, with the member's name and the catch's
  // truncated x.
  for (RecordBookEntry* list : {alltime_records, personal_records, venue_records, peg_records}) {
    const RecordBookEntry* e = records_find_species("PERCH", list);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->record_weight, 300);
    EXPECT_EQ(e->number_caught, 1);
    EXPECT_STREQ(e->angler_name, "Guest member");
    EXPECT_STREQ(e->bait_name, "Unknown bait") << "no bait catalogue in the scratch folder";
    EXPECT_EQ(e->catch_x, 100);
  }
}

// A second 500-dram tench only ties the records, so only the counting flag is set. After the
// all-time entry is raised to 900, a 600-dram tench beats the other three lists but not that one.
TEST_F(CatchRecord, OnlyAStrictlyHeavierFishIsARecord) {
  session_record_catch(10, 10, species("TENCH"), 500);
  session_record_catch(10, 10, species("TENCH"), 500);
  EXPECT_EQ(tackle_selection.player_catch_list->flags, CATCH_COUNTS_FOR_MATCH) << "an equal weight sets nothing";
  // A heavier fish in a list that already holds a heavier one beats only the others.
  RecordBookEntry* e = records_find_species("TENCH", alltime_records);
  e->record_weight = 900;
  session_record_catch(10, 10, species("TENCH"), 600);
  EXPECT_EQ(tackle_selection.player_catch_list->flags,
            CATCH_COUNTS_FOR_MATCH | CATCH_VENUE_RECORD | CATCH_PEG_RECORD | CATCH_PERSONAL_RECORD);
  EXPECT_EQ(records_find_species("TENCH", personal_records)->number_caught, 3);
  // The personal list totals every tench, record or not: 3 fish and 500 + 500 + 600 = 1600 drams.
  EXPECT_EQ(records_find_species("TENCH", personal_records)->weight_caught, 1600);
  EXPECT_EQ(session_state.session_fish_count, 3) << "practice counts every fish";
}

}  // namespace
