/*
 * Manages the linked list of peg anglers, draws their swim spots from the peg map file, and
 * decides which pegs hold computer anglers. It also seats a network player on one of those pegs.
 * Nodes are heap-allocated and linked by next. The caller owns the head and frees it with
 * angler_free_list. The peg checks read the checked match kind's player peg and competitor list
 * from game_settings.
 */
#include "world/angler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/files.h"
#include "lib/rnd.h"
#include "world/bait.h"
#include "world/pegmap.h"
#include "world/venue.h"

// The new node goes in front of head and its pointer is the new head. Ownership passes to the
// caller.
PegAnglerState* angler_new(PegAnglerState* head) {
  auto node = std::make_unique<PegAnglerState>();
  node->next = head;
  node->bait = nullptr;
  return node.release();
}

void angler_free_list(PegAnglerState* head) {
  while (head) {
    // Each node is deleted at the end of its pass, after its next has been read.
    std::unique_ptr<PegAnglerState> node(head);
    head = head->next;
  }
}

PegAnglerState* angler_find_by_peg(PegAnglerState* head, int peg) {
  for (PegAnglerState* a = head; a; a = a->next)
    if (a->peg == peg) return a;
  return nullptr;
}

void angler_clear_catches(PegAnglerState* a) {
  catch_free_list(a->catches);
  a->catches = nullptr;
  a->match_fish = 0;
  a->match_weight = 0;
  a->best_fish = 0;
  a->fish_count = 0;
  a->total_weight = 0;
}

namespace {

// The peg map file's cells as far as the map goes, read at once: a dry map draws 30
// times for each of 40 spots, and a seek and read per draw cost a buffer refill each.
// Past a short file's end the cells read as 0, so the spot is dry.
struct MapCells {
  PegMapCell cells[PEGMAP_COLUMNS * PEGMAP_ROWS];
};
const MapCells& read_map_cells(FILE* f) {
  static MapCells m;  // 48 KB, used again by every angler
  const size_t got = std::fread(m.cells, 1, sizeof m.cells, f);
  // Bytes past what fread returned are zeroed, so the whole buffer is always defined.
  std::memset(reinterpret_cast<uint8_t*>(m.cells) + got, 0, sizeof m.cells - got);
  return m;
}

}  // namespace

// Each spot keeps the first drawn cell whose byte 3 is non-zero; if no draw finds one, the last
// draw stays. Returns 1 when the map was read. Returns 0 when it could not be opened, after
// resetting every spot.
int angler_draw_swim_spots(PegAnglerState* angler) {
  if (!angler) return 0;
  std::string path = venue_get_peg_key(angler->peg, angler->venue, "data", "<None>");
  FILE* f = host::open_file(path, "rb");
  if (!f) {
    for (SwimSpot& s : angler->swim_spots) s = SwimSpot{};
    return 0;
  }
  const MapCells& map = read_map_cells(f);
  std::fclose(f);
  for (SwimSpot& s : angler->swim_spots) {
    for (int draw = 0; draw < kSwimSpotDraws; ++draw) {
      int x = rnd_int(0, 127);
      int y = rnd_int(0, 90);
      s.x = int16_t(x);
      s.y = int16_t(y);
      // Cells are stored column by column, so cell (x, y) is at x * PEGMAP_ROWS + y.
      s.cell = map.cells[x * PEGMAP_ROWS + y];
      if (s.cell.bytes[3] != 0) break;
    }
  }
  return 1;
}

int angler_peg_computer(int peg) {
  int kind = settings_checked_match_kind();
  if (peg == game_settings.match_peg[kind]) return 0;
  PegAnglerState* head = game_settings.competitor_lists[kind];
  if (PegAnglerState* a = angler_find_by_peg(head, peg)) return a->human ? 0 : 1;
  // A peg with no listed angler counts as a computer's while the list has anyone on it, and as no
  // one's when the list is empty.
  return head ? 1 : 0;
}

int angler_peg_taken(PegAnglerState* head, int peg) {
  if (!head || peg == game_settings.match_peg[settings_checked_match_kind()]) return 0;
  return angler_find_by_peg(head, peg) ? 1 : 0;
}

namespace {

constexpr int kMaxLevel = 7;
constexpr int kMaxStyle = STYLE_FLY;

}  // namespace

int angler_seat_network_player(const SeatRequest& request) {
  const int kind = settings_checked_match_kind();
  const int pegs = venue_peg_count(game_settings.match_venue[kind]);
  // This allows up to ten draws per peg, e.g. 200 for a 20-peg venue. A peg is taken only when it
  // holds a listed computer angler, and 0 means none was found.
  for (int draw = 0; draw < 10 * pegs; ++draw) {
    const int peg = rnd_int(1, pegs);
    if (angler_peg_computer(peg) != 1) continue;
    PegAnglerState* a = angler_find_by_peg(game_settings.competitor_lists[kind], peg);
    if (!a) continue;
    a->human = 1;
    std::memset(a->name, 0, sizeof a->name);
    // Zeroing first and copying at most size - 1 bytes keeps the name terminated.
    std::memcpy(a->name, request.name, strnlen(request.name, sizeof a->name - 1));
    std::memcpy(a->node, request.node, sizeof a->node);
    a->level = std::min<uint8_t>(request.level, kMaxLevel);
    a->method = std::min<uint8_t>(request.method, kMaxStyle);
    a->depth = request.depth;
    a->angler_index = 0;
    a->busy_ticks = 0;
    // The request's bait reference may fill its field with no terminator, so its length is bounded
    // by the field's size.
    const std::string bait(request.bait_ref, strnlen(request.bait_ref, sizeof request.bait_ref));
    a->bait = bait_find_by_ref(bait.c_str());
    angler_clear_catches(a);
    return peg;
  }
  return 0;
}
