// A small match for the computer anglers' tests: venue 0 with three pegs (1 and 2 on
// a water map 100 inches deep all over, 3 without a map), a few baits, one weather
// type, and species built in memory whose factor weights are 0, so every check whose
// threshold is above 0 passes.
#pragma once

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "tests/world/world_fixture.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/catch_list.h"
#include "world/records.h"
#include "world/species.h"

class AnglerMatchTest : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    write("inf/venues.ini",
          "[venue(0)]\r\nname=Test Water\r\nref=TST\r\nPegs=3\r\npegdir=pegs.ini\r\nRecords=records/venue.rec\r\n"
          "tourn=tourn.ini\r\n");
    write("pegs.ini",
          "[peg(1)]\r\ndata=water.map\r\nRecords=records/peg1.rec\r\n"
          "[peg(2)]\r\ndata=water.map\r\nRecords=records/peg2.rec\r\n"
          "[peg(3)]\r\nRecords=records/peg3.rec\r\n");
    std::string map(PEGMAP_BYTES, '\0');
    for (size_t i = 3; i < map.size(); i += 4) map[i] = 100;
    write("water.map", map);
    write("inf/weather.ini", "[Weather(0)]\r\nRef=FAIR\r\nname=Fair and mild\r\n");
    write("inf/baits.ini",
          "[Bait(0)]\r\nRef=MAGGOT\r\nName=Maggots\r\nType=1\r\nHbait=1\r\nSmell=40\r\n"
          "[Bait(1)]\r\nRef=PINKIE\r\nName=Pinkies\r\nType=1\r\n"
          "[Bait(2)]\r\nRef=CRUMB\r\nName=Crumb\r\nType=1\r\nHbait=0\r\n"
          "[Bait(3)]\r\nRef=NOTYPE\r\nName=No type\r\n"
          "[Bait(4)]\r\nRef=SPINNER\r\nName=Spinner\r\nType=2\r\n"
          "[Bait(5)]\r\nRef=DRYFLY\r\nName=Dry fly\r\nType=3\r\n"
          "[Bait(6)]\r\nRef=BIGBAIT\r\nName=Big bait\r\nType=1\r\nMinsize=30000\r\n");
    write_anglers({{"Ann Ash", 2}, {"Ben Birch", 5}, {"Cat Cedar", 0}});
    std::filesystem::create_directories(root_ / "records");
    std::filesystem::create_directories(root_ / "fish");
    bait_unload();
    bait_load_all();
    bitetest_forget_weather_ref();
    angler_forget_bait_table();
    bitetest_tone_count = 0;
    saved_settings_ = game_settings;
    game_settings.match_kind = MATCH_SINGLE;
    game_settings.match_venue[MATCH_SINGLE] = 0;
    game_settings.match_peg[MATCH_SINGLE] = 1;
    game_settings.todays_weather = WeatherState{};
    game_settings.todays_weather.temperature = 12;
    angler_session = AnglerSessionFacts{};
    tournament_rules = TournamentRules{};
    prepared_peg_count = 3;
    info_mode = 0;
    rnd_script_clear();
    rnd_seed(1);
  }
  void TearDown() override {
    for (PegAnglerState*& head : game_settings.competitor_lists) {
      head = angler_build_field(head, 1, 99);  // frees whatever the competitors hold
      head = nullptr;
    }
    for (RecordBookEntry** list : {&alltime_records, &venue_records}) {
      records_free_list(*list);
      *list = nullptr;
    }
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    game_settings = saved_settings_;
    angler_session = AnglerSessionFacts{};
    info_mode = 0;
    rnd_script_clear();
    bait_unload();
    angler_forget_bait_table();
    GameDirTest::TearDown();
  }

  void write_anglers(const std::vector<std::pair<std::string, int>>& anglers) {
    std::string t = "[Header]\r\nAnglers=" + std::to_string(anglers.size()) + "\r\n";
    for (size_t i = 0; i < anglers.size(); ++i)
      t += "[Angler(" + std::to_string(i + 1) + ")]\r\nName=" + anglers[i].first +
           "\r\nLevel=" + std::to_string(anglers[i].second) + "\r\n";
    write("inf/anglers.ini", t);
  }

  // A species every check with a threshold above 0 lets through.
  static SpeciesRecord* make_species(const char* ref, int population, SpeciesRecord* next = nullptr) {
    auto* s = new SpeciesRecord();
    std::strncpy(s->REF, ref, sizeof s->REF - 1);
    s->NAME = std::string(ref) + " fish";
    s->MINSIZE = 10;
    s->MAXSIZE = 100;
    for (int16_t& v : s->SIZE) v = 1000;
    s->GENERAL[SIZE_COLUMN] = 50;
    s->GENERAL[BITE_COLUMN] = int16_t(population);
    s->GENERAL[DEPTH_COLUMN] = 100;
    s->SMELL = 1;
    s->GREED = 30000;
    s->BOTTOM = 100;
    // Size and bite figures 50; feeding depths 100 % (the last column of each table).
    auto fill = [](auto& table) {
      for (auto& row : table) {
        row[SIZE_COLUMN] = 50;
        row[BITE_COLUMN] = 50;
        row[std::size(row) - 1] = 100;
      }
    };
    fill(s->MONTH), fill(s->TEMP), fill(s->CLOUD), fill(s->SUN), fill(s->RAIN), fill(s->TIME), fill(s->DEPTH);
    fill(s->AREA);
    for (int16_t* style : {s->FLOAT, s->LEDGER, s->SPIN, s->FLY}) style[SIZE_COLUMN] = style[BITE_COLUMN] = 50;
    SpeciesWeatherEntry w;
    std::strcpy(w.ref, "FAIR");
    w.figures[SIZE_COLUMN] = w.figures[BITE_COLUMN] = w.figures[CAUTION_COLUMN] = 50;
    w.figures[DEPTH_COLUMN] = 100;
    s->weather_entries.push_back(w);
    add_bait(s, "MAGGOT", 50);
    s->next = next;
    return s;
  }
  static void add_bait(SpeciesRecord* s, const char* ref, int bite) {
    SpeciesBaitEntry e;
    std::strncpy(e.prefix, ref, sizeof e.prefix - 1);
    e.figures[SIZE_COLUMN] = 50;
    e.figures[BITE_COLUMN] = int16_t(bite);
    s->bait_entries.push_back(e);
  }

  // A competitor on peg 2 of the single match's list, every spot water 100 deep,
  // fishing with maggots.
  PegAnglerState* seat(SpeciesRecord* species, int level = 0, int peg = 2) {
    PegAnglerState*& head = game_settings.competitor_lists[MATCH_SINGLE];
    head = angler_new(head);
    PegAnglerState* c = head;
    std::strcpy(c->name, "Test angler");
    c->angler_index = 1;
    c->venue = 0;
    c->peg = int16_t(peg);
    c->level = uint8_t(level);
    c->species = species;
    for (int i = 0; i < kSwimSpots; ++i) {
      c->swim_spots[i].cell.bytes[3] = 100;
      c->swim_spots[i].x = int16_t(10 + i);
      c->swim_spots[i].y = int16_t(20 + i);
    }
    c->bait = bait_find_by_ref("MAGGOT");
    c->method = STYLE_FLOAT;
    c->depth = 50;
    return c;
  }

  // The raw values n draws on from seed s (what an unscripted run would draw next).
  static int raw_after(uint32_t s, int n) {
    rnd_seed(s);
    for (int i = 0; i < n; ++i) rnd_raw();
    return rnd_raw();
  }
  // Queues the raw value that makes rnd_int(a, b) give v.
  static void script(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }

  GameSettings saved_settings_;
};
