// The species catalogue's list operations and lookups.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/files.h"
#include "lib/rnd.h"
#include "world/species.h"
#include "world/species_rules.h"

// Head of the catalogue's singly linked list of species; null means an empty catalogue.
SpeciesRecord* species_catalogue = nullptr;

namespace {
// Order matters: a keyword's position here is the factor index species_factor_index returns, so
// entries must stay in step with the FACT_ indices.
const char* const kFactorWords[FACT_COUNT] = {"BAITFACT", "FLOWFACT", "BOTFACT",  "TOPFACT",
                                              "CONDFACT", "TEMPFACT", "WTHRFACT", "TIMEFACT",
                                              "DPTHFACT", "STYLFACT", "MNTHFACT"};
// Positions 0-3 here must match the cases of species_style_figures, since the index found for a
// keyword picks the figure array there.
const char* const kStyleWords[4] = {"FLOAT", "LEDGER", "SPIN", "FLY"};

// Case-insensitive prefix match over the prefix's length.
bool prefix_matches(const char* prefix, const char* text) {
  size_t n = std::strlen(prefix);
  // A text shorter than the prefix cannot match, and this check keeps the view below inside the
  // text; e.g. prefix "MAG" with "MAGGOT" compares "MAG" with "MAG" and matches.
  if (std::strlen(text) < n) return false;
  return host::iequals(std::string_view(text, n), prefix);
}
}  // namespace

// Whole-word, case-insensitive linear search; an unknown keyword gives -1.
int species_factor_index(const char* keyword) {
  const std::string_view word = keyword;
  for (int i = 0; i < FACT_COUNT; ++i)
    if (host::iequals(word, kFactorWords[i])) return i;
  return -1;
}

int species_style_index(const char* keyword) {
  const std::string_view word = keyword;
  for (int i = 0; i < 4; ++i)
    if (host::iequals(word, kStyleWords[i])) return i;
  return -1;
}

// Any style outside 0-3 gives null, so callers must check before indexing.
int16_t* species_style_figures(SpeciesRecord* s, int style) {
  switch (style) {
    case 0: return s->FLOAT;
    case 1: return s->LEDGER;
    case 2: return s->SPIN;
    case 3: return s->FLY;
    default: return nullptr;
  }
}

const int16_t* species_style_figures(const SpeciesRecord* s, int style) {
  // The result goes back as const, so nothing is written through the cast here.
  return species_style_figures(const_cast<SpeciesRecord*>(s), style);
}

// Relinks nodes instead of moving data and may change the head, so the caller must keep the
// returned pointer; passes repeat until one makes no swap.
SpeciesRecord* species_sort_by_name(SpeciesRecord* head) {
  // Bubble passes swapping neighbours only when the first is greater: equal names
  // keep their order (the specimen species is kept as an index into this order).
  bool swapped = true;
  while (swapped) {
    swapped = false;
    SpeciesRecord** link = &head;
    while (*link && (*link)->next) {
      SpeciesRecord* a = *link;
      SpeciesRecord* b = a->next;
      if (host::icompare(a->NAME, b->NAME) > 0) {
        a->next = b->next;
        b->next = a;
        *link = b;
        swapped = true;
      }
      // After a swap *link is b, so this steps to b->next, which is a; a is then compared with its
      // new neighbour. E.g. "Roach","Perch","Tench": one swap gives "Perch","Roach", then "Roach"
      // is compared with "Tench".
      link = &(*link)->next;
    }
  }
  return head;
}

// Case-insensitive; the first match in list order wins, and a null ref finds nothing.
SpeciesRecord* species_find_by_ref(SpeciesRecord* head, const char* ref) {
  if (!ref) return nullptr;
  for (SpeciesRecord* s = head; s; s = s->next)
    if (host::iequals(s->REF, ref)) return s;
  return nullptr;
}

// The 0-based position in list order, the same counting species_at_index walks.
int species_index_of(SpeciesRecord* head, const char* ref) {
  if (!ref) return -1;
  int i = 0;
  for (SpeciesRecord* s = head; s; s = s->next, ++i)
    if (host::iequals(s->REF, ref)) return i;
  return -1;
}

SpeciesRecord* species_at_index(SpeciesRecord* head, int n) {
  if (n < 0) return nullptr;
  SpeciesRecord* s = head;
  while (s && n-- > 0) s = s->next;
  return s;
}

int species_count(const SpeciesRecord* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

SpeciesRecord* species_random(SpeciesRecord* head) {
  int n = species_count(head);
  // An empty list gives null without drawing a number.
  if (n == 0) return nullptr;
  int i = rnd_int(0, n - 1);
  return species_at_index(head, i);
}

SpeciesBaitEntry* species_find_bait_entry_mut(SpeciesRecord* species, const char* bait_ref) {
  if (!species || !bait_ref) return nullptr;
  auto& v = species->bait_entries;
  // Searched from the end, so a later entry beats an earlier one whose prefix also fits; entries
  // "MAG" then "MAGGOT" with bait "MAGGOTRED" give "MAGGOT".
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (prefix_matches(it->prefix, bait_ref)) return &*it;
  return nullptr;
}

SpeciesWeatherEntry* species_find_weather_entry_mut(SpeciesRecord* species, const char* text) {
  if (!species || !text) return nullptr;
  auto& v = species->weather_entries;
  // The same last-wins prefix search as for bait, over the weather entries' refs.
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (prefix_matches(it->ref, text)) return &*it;
  return nullptr;
}

const SpeciesBaitEntry* species_find_bait_entry(const SpeciesRecord* species, const char* bait_ref) {
  return species_find_bait_entry_mut(const_cast<SpeciesRecord*>(species), bait_ref);
}

const SpeciesWeatherEntry* species_find_weather_entry(const SpeciesRecord* species, const char* text) {
  return species_find_weather_entry_mut(const_cast<SpeciesRecord*>(species), text);
}

void species_free_list(SpeciesRecord* head) {
  while (head) {
    std::unique_ptr<SpeciesRecord> s(head);
    // next is read before the unique_ptr leaves scope at the end of the body and deletes the node.
    head = s->next;
  }
}

SpeciesRecord* species_copy_list(const SpeciesRecord* head) {
  SpeciesRecord* copy = nullptr;
  // tail always addresses the link the next copy goes into, so records keep their order without a
  // second walk.
  SpeciesRecord** tail = &copy;
  try {
    for (const SpeciesRecord* s = head; s; s = s->next) {
      auto record = std::make_unique<SpeciesRecord>(*s);
      // The copied record still points into the source list; cut so the copy never links into it.
      record->next = nullptr;
      *tail = record.release();  // owned by the copy from here on
      tail = &(*tail)->next;
    }
  } catch (...) {
    species_free_list(copy);  // out of memory half-way: nothing of it is kept
    throw;
  }
  return copy;
}

// Strips directories (either slash) and everything from the first dot: "inf/venues.ini" gives
// "venues", "a.b.c" gives "a". The result lives in one static string, so each call overwrites the
// last; a null path gives "".
const char* path_stem(const char* path) {
  static std::string stem;
  std::string_view p = path ? path : "";
  size_t slash = p.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
  size_t dot = name.find('.');
  stem = std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
  return stem.c_str();
}
