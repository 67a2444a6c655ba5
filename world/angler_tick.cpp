// A computer angler's game tick: cast, wait, change tactics, reel in, get a bite, land
// and book the fish, and the status line that tells the player what happened.
#include <algorithm>
#include <cstring>
#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/log.h"
#include "lib/pointer_hidden.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "world/angling_event.h"
#include "world/angler_conditions.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/weight_text.h"

// Runs the computer competitors of a match and reports what they do. anglers_run_pass calls
// angler_tick for every peg but the player's. A tick may count down a busy spell, may cast, may
// give up and replan, or may stop fishing; otherwise it runs the species pick, the bite tests and
// the size check. On a landed fish it books the catch, draws the catch line and sends an event.
// Status text goes onto the back buffer before its rows are presented, and events go out only from
// a server with angler_event_hook set.
AnglerSessionFacts angler_session;

void (*angler_event_hook)(int, const AnglingEvent&) = nullptr;

namespace {

// The status bar's strip at the top of the session screen.
constexpr int kStripX1 = 232, kStripY1 = 3, kStripX2 = 529, kStripY2 = 17;
constexpr int kTextX = 236, kTextClipX = 528;
constexpr uint16_t kTextColour = 0x6000;

// The face of the strip on the back buffer, in the font of its lines.
void strip_face() {
  font_select("tm10");
  gfx_draw_button_face(kStripX1, kStripY1, kStripX2, kStripY2, 0x5294, 0x739C, 0x4210, DRAW_BACK);
}

void strip_show(int last_row) {
  PointerHidden hidden;
  screen_present_rows(kStripY1, last_row);
}

}  // namespace

// Redrawing the whole face first wipes the previous line, so only the newest text is left; rows 3
// to 14 are then presented.
void angler_status_line(const PegAnglerState* c, const char* what, int y) {
  if (!angler_session.status_lines_on || !screen_has_back_buffer()) return;
  strip_face();
  font_draw_text(kTextX, y, kTextColour, 1, DRAW_BACK, (std::string(c->name) + what).c_str());
  strip_show(14);
}

namespace {

// What lies right of the texts' clip column is kept and put back after them.
class RightEdgeKept {
 public:
  // Saves columns 529 to 639 of the strip's rows from the back buffer, so text running past the
  // clip column is painted over again on destruction; a null block restores nothing.
  RightEdgeKept() : block_(screen_save_rect(kTextClipX + 1, kStripY1, 639, kStripY2, DRAW_BACK)) {}
  ~RightEdgeKept() {
    if (block_) screen_restore_rect(0, 0, block_, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  }
  RightEdgeKept(const RightEdgeKept&) = delete;
  RightEdgeKept& operator=(const RightEdgeKept&) = delete;

 private:
  ScreenBlock* block_;
};

}  // namespace

void angler_catch_line(const PegAnglerState* c, const char* species_name, int32_t weight) {
  if (!angler_session.status_lines_on || !screen_has_back_buffer()) return;
  strip_face();
  {
    // The braces end this guard's life before strip_show, so the restored right edge is what gets
    // presented.
    RightEdgeKept edge;
    const int y = 5;
    int x = font_draw_text(kTextX, y, kTextColour, 1, DRAW_BACK, c->name);
    x = font_draw_text(x + 4, y, kTextColour, 1, DRAW_BACK, "Peg ");
    const std::string peg = std::to_string(c->peg);
    // The peg number is drawn twice, one pixel apart, the first in colour 0 under the second.
    font_draw_text(x + 4, y, 0, 1, DRAW_BACK, peg.c_str());
    x = font_draw_text(x + 5, y, kTextColour, 1, DRAW_BACK, peg.c_str());
    x = font_draw_text(x + 20, y, kTextColour, 1, DRAW_BACK, species_name);
    font_draw_text(x + 4, y, kTextColour, 1, DRAW_BACK, session_format_weight(weight));
  }
  strip_show(15);
}

namespace {

AnglingEvent event_of(const PegAnglerState* c, AnglingEventKind kind) {
  AnglingEvent e;
  e.kind = kind;
  e.peg = c->peg;
  // A cast carries only kind and peg, and the other fields stay zero. The copy takes at most 14
  // bytes, so bait_ref's last byte stays zero.
  if (kind != EVENT_CASTING) {
    e.style = c->method;
    e.depth = c->depth;
    if (c->bait) std::memcpy(e.bait_ref, c->bait->Ref, strnlen(c->bait->Ref, sizeof e.bait_ref - 1));
  }
  return e;
}

void send(const AnglingEvent& e) {
  if (angler_session.net_role == NET_ROLE_SERVER && angler_event_hook) angler_event_hook(kAnglingEventFromServer, e);
}

// The && chain stops at the first failing test. Later tests then draw no random numbers, and
// anglertest_feeding_depth adds to the species' depth sum only when every test before it passed.
bool passes_tests(PegAnglerState* c, SpeciesRecord* s) {
  return anglertest_area(c, s) && anglertest_time(c, s) && anglertest_conditions(c, s) &&
         anglertest_month(c, s) && anglertest_method(c, s) && anglertest_flow(c, s) && anglertest_bait(c, s) &&
         anglertest_water_depth(c, s) && anglertest_weather(c, s) && anglertest_feeding_depth(c, s) &&
         anglertest_catch_rate(c) && anglertest_caution(c, s);
}

}  // namespace

int angler_tick(int peg) {
  if (angler_session.net_role == NET_ROLE_CLIENT) return 0;
  PegAnglerState* c = angler_find_by_peg(game_settings.competitor_lists[settings_checked_match_kind()], peg);
  if (!c || c->human) return 0;

  if (c->busy_ticks > 0) {
    --c->busy_ticks;
    return 0;
  }

  // An idle angler casts only on draws of 90 or more, and only to a spot whose byte 3, its depth,
  // is not zero.
  if (!c->fishing) {
    const int chance = rnd_int(1, 100);
    if (chance >= 90) {
      const int spot = rnd_int(0, kSwimSpots - 1);
      if (c->swim_spots[spot].cell.bytes[3] != 0) {
        angler_status_line(c, " casts out", 5);
        c->spot = int16_t(spot);
        c->busy_ticks = rnd_int(400, 800);
        c->fishing = 1;
        c->ticks_since_cast = 0;
        // Ledger fishes at the spot's water depth and fly at 0; other methods keep their planned
        // depth.
        if (c->method == STYLE_LEDGER) c->depth = c->swim_spots[spot].cell.bytes[3];
        if (c->method == STYLE_FLY) c->depth = 0;
        send(event_of(c, EVENT_CASTING));
      }
    }
    return 0;
  }

  c->ticks_since_cast = std::min(c->ticks_since_cast, INT32_MAX - 1) + 1;
  c->ticks_since_bite = std::min(c->ticks_since_bite, INT32_MAX - 1) + 1;

  const int patience = rnd_int(12000, 31000);
  const int mood = rnd_int(5, 20);
  // The limit is drawn afresh each tick, from 60000 (12000 x 5) to 620000 (31000 x 20) ticks
  // without a bite.
  if (patience * mood < c->ticks_since_bite) {
    angler_plan_tactics(c);
    c->fishing = 0;
    c->ticks_since_bite = 0;
    c->busy_ticks = rnd_int(1200, 2000);
    angler_status_line(c, " changes tactics", 4);
    send(event_of(c, EVENT_CHANGING_TACTICS));
    return 0;
  }

  // Higher levels lower the draw's floor. At level 3 the floor is 16000, so the angler stops
  // fishing after 32000 to 46000 ticks since the cast and may cast again with no busy spell.
  const int reel = rnd_int(22000 - 2000 * angler_level(c), 23000);
  if (2 * reel < c->ticks_since_cast) {
    c->fishing = 0;
    return 0;
  }

  SpeciesRecord* s = angler_pick_species(c->species, angler_level(c));
  if (!s) return 0;
  // Shoal gate: with SHOAL 3 and a counter of 0, the next two ticks only raise the counter and the
  // third goes on. Landing a fish resets the counter.
  if (s->SHOAL > s->shoal_counter) {
    ++s->shoal_counter;
    if (s->SHOAL > s->shoal_counter) return 0;
  }
  if (!passes_tests(c, s)) return 0;

  const int weight = anglertest_fish_size(c, s);
  const BaitRecord* bait = c->bait ? bait_find_by_ref(c->bait->Ref) : nullptr;
  if (!bait) return 0;
  // A miss on bait size leaves the shoal counter at SHOAL, so the species' next pick passes the
  // gate at once.
  if (weight < bait->Minsize) {
    log_append_text(info_mode, "CATCHES.DAT", "Missed on baitsize", 1);
    return 0;
  }

  c->fishing = 0;
  c->busy_ticks = rnd_int(1200, 2250);
  s->shoal_counter = 0;
  c->ticks_since_bite = 0;
  const SwimSpot& spot = angler_current_spot(c);
  // Each spot stands for a 5 x 5 block: a spot x of 12 gives a catch x of 60 to 64.
  const int x = spot.x * 5 + rnd_int(0, 4);
  const int y = spot.y * 5 + rnd_int(0, 4);
  angler_record_catch(c, s, weight, x, y);
  angler_catch_line(c, s->NAME.c_str(), weight);
  AnglingEvent e = event_of(c, EVENT_CAUGHT_FISH);
  std::memcpy(e.species_ref, s->REF, strnlen(s->REF, sizeof s->REF));
  e.weight = weight;
  e.x = int16_t(x);
  e.y = int16_t(y);
  send(e);
  return 1;
}

int anglers_run_pass() {
  const int kind = settings_checked_match_kind();
  int landed = 0;
  for (int peg = 1; peg <= prepared_peg_count; ++peg)
    if (peg != game_settings.match_peg[kind]) landed += angler_tick(peg);
  return landed;
}
