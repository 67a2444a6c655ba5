// Reading the species files (fish/*.gsf) into SpeciesRecords.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "lib/report.h"
#include "lib/rnd.h"
#include "world/gsf_tokenizer.h"
#include "world/species.h"
#include "world/species_rules.h"

namespace {

// Whether the last species_load_buffer stopped at END rather than at the end of the text.
bool g_read_to_end_keyword = false;

void copy_word(char* dst, size_t cap, const char* src) {
  size_t n = std::min(std::strlen(src), cap - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// Stores a four-figure table entry with G, -1 and cap.
void store4(int16_t* dst, const int16_t* fig, const int16_t* general) {
  for (int c = 0; c < 4; ++c) dst[c] = species_rule_gmc(fig[c], general[c]);
}

}  // namespace

int species_parse_keyword(SpeciesRecord* s) {
  if (gsf_read_word() == 0) return 99;  // end of file: nothing more to read
  std::string kw = gsf_word;
  const char* k = kw.c_str();
  const std::string_view word = kw;
  auto is = [&](std::string_view name) { return host::iequals(word, name); };

  if (kw[0] == ';') {
    gsf_skip_line();
    return 3;
  }
  if (is("END")) return 99;

  int16_t f[6] = {};
  int idx = 0;
  if (is("REF")) {
    if (gsf_read_word()) copy_word(s->REF, sizeof s->REF, gsf_word);
  } else if (is("NAME")) {
    gsf_read_text();
    s->NAME = gsf_word;
  } else if (is("GRAPHIC")) {
    gsf_read_word();
    s->GRAPHIC = gsf_word;
  } else if (is("SMGRAPHIC")) {
    gsf_read_word();
    s->SMGRAPHIC = gsf_word;
  } else if (is("DESC")) {
    gsf_read_word();
    s->DESC = gsf_word;
  } else if (is("MINSIZE")) {
    if (gsf_read_values(f, 1, k)) s->MINSIZE = f[0];
  } else if (is("MAXSIZE")) {
    if (gsf_read_values(f, 1, k)) s->MAXSIZE = f[0];
  } else if (is("SIZE")) {
    if (gsf_read_values(f, 2, k)) {
      if (f[1] < 1 || f[1] > 10) {
        gsf_log("ERROR IN SIZE");
      } else {
        s->SIZE[f[1] - 1] = species_rule_r(f[0]);
      }
    }
  } else if (is("BITELEN") || is("BITESPEED") || is("BITEPOWER") || is("BITESTRIKE")) {
    int16_t* dst = is("BITELEN") ? s->BITELEN : is("BITESPEED") ? s->BITESPEED
                 : is("BITEPOWER") ? s->BITEPOWER : s->BITESTRIKE;
    if (gsf_read_values(f, 2, k)) std::memcpy(dst, f, 2 * sizeof(int16_t));
  } else if (is("BITETIME")) {
    if (gsf_read_values(f, 1, k)) s->BITETIME = f[0];
  } else if (is("BITEPATTERN")) {
    if (gsf_read_values(f, 6, k)) std::memcpy(s->BITEPATTERN, f, 6 * sizeof(int16_t));
  } else if (is("VISION")) {
    s->VISION = 1;
  } else if (is("MOVEMENT")) {
    s->MOVEMENT = 1;
  } else if (is("SMELL")) {
    s->SMELL = 1;
  } else if (is("FIGHT")) {
    if (gsf_read_values(f, 5, k)) {
      std::memcpy(s->FIGHT, f, 5 * sizeof(int16_t));
      if (s->FIGHT[0] == 0) s->FIGHT[0] = 256;
    }
  } else if (is("GREED") || is("BOTTOM") || is("SURFACE")) {
    int16_t* dst = is("GREED") ? &s->GREED : is("BOTTOM") ? &s->BOTTOM : &s->SURFACE;
    if (gsf_read_values(f, 1, k)) *dst = species_rule_r(f[0]);
  } else if (is("SHOAL")) {
    if (gsf_read_values(f, 1, k)) {
      s->SHOAL = species_rule_r(f[0]);
      s->shoal_counter = s->SHOAL;
    }
  } else if (int fk = species_factor_index(k); fk >= 0) {
    if (gsf_read_values(f, 4, k))
      for (int c = 0; c < 4; ++c) s->factors[fk][c] = f[c] < 0 ? 0 : f[c];
  } else if (is("GENERAL")) {
    if (gsf_read_values(f, 4, k))
      for (int c = 0; c < 4; ++c) s->GENERAL[c] = species_rule_rmc(f[c]);
  } else if (is("BAIT")) {
    if (gsf_read_values(f, 3, k)) {
      SpeciesBaitEntry e;
      for (int c = 0; c < 3; ++c) e.figures[c] = species_rule_gmc(f[c], s->GENERAL[c]);
      if (gsf_read_word() == 0) {
        gsf_log2("BAD VALUE - ", k);
        return 1;
      }
      copy_word(e.prefix, sizeof e.prefix, gsf_word);
      s->bait_entries.push_back(e);
    }
  } else if (is("WEATHER")) {
    if (gsf_read_values(f, 4, k)) {
      SpeciesWeatherEntry e;
      store4(e.figures, f, s->GENERAL);
      if (gsf_read_word() == 0) {
        gsf_log2("BAD VALUE - ", k);
        return 1;
      }
      copy_word(e.ref, sizeof e.ref, gsf_word);
      s->weather_entries.push_back(e);
    }
  } else if (is("MONTH")) {
    if (gsf_read_indexed(f, 4, &idx, 1, 12, k, "ERROR IN MONTH ")) store4(s->MONTH[idx - 1], f, s->GENERAL);
  } else if (is("TIME")) {
    if (gsf_read_indexed(f, 4, &idx, 0, 23, k, "ERROR IN TIME")) store4(s->TIME[idx], f, s->GENERAL);
  } else if (is("TEMP")) {
    if (gsf_read_indexed(f, 4, &idx, 1, 12, k, "ERROR IN TEMP")) store4(s->TEMP[idx - 1], f, s->GENERAL);
  } else if (is("CLOUD")) {
    if (gsf_read_indexed(f, 4, &idx, 0, 9, k, "ERROR IN CLOUD")) store4(s->CLOUD[idx], f, s->GENERAL);
  } else if (is("SUN")) {
    if (gsf_read_indexed(f, 4, &idx, 0, 9, k, "ERROR IN SUN")) store4(s->SUN[idx], f, s->GENERAL);
  } else if (is("RAIN")) {
    if (gsf_read_indexed(f, 4, &idx, 0, 9, k, "ERROR IN RAIN")) store4(s->RAIN[idx], f, s->GENERAL);
  } else if (is("DEPTH")) {
    if (gsf_read_indexed(f, 3, &idx, 1, 10, k, "ERROR IN DEPTH")) {
      int16_t* d = s->DEPTH[idx - 1];
      d[0] = species_rule_gmc(f[0], s->GENERAL[SIZE_COLUMN]);
      d[1] = species_rule_gmc(f[1], s->GENERAL[BITE_COLUMN]);
      d[2] = species_rule_gmc(f[2], s->GENERAL[DEPTH_COLUMN]);
    }
  } else if (int st = species_style_index(k); st >= 0) {
    if (gsf_read_values(f, 2, k)) {
      int16_t* d = species_style_figures(s, st);
      for (int c = 0; c < 2; ++c) d[c] = species_rule_gmc(f[c], s->GENERAL[c]);
    }
  } else if (is("AREA")) {
    if (gsf_read_values(f, 3, k)) {
      gsf_read_word();
      int a = gsf_area_index(gsf_word);
      if (a < 0) {
        gsf_log2("INVALID AREA - ", gsf_word);
        gsf_skip_line();
      } else {
        int16_t* d = s->AREA[a];
        d[0] = species_rule_gm(f[0], s->GENERAL[SIZE_COLUMN]);
        d[1] = species_rule_gm(f[1], s->GENERAL[BITE_COLUMN]);
        d[2] = species_rule_gm(f[2], s->GENERAL[DEPTH_COLUMN]);
        d[0] = species_rule_cap(d[0]);
        d[1] = species_rule_cap(d[1]);
      }
    }
  } else {
    gsf_log2("UNKNOWN COMMAND - ", k);
    gsf_skip_line();
    return 0;
  }
  return 1;
}

SpeciesRecord* species_load_buffer(const char* path, const uint8_t* data, size_t size, SpeciesRecord* head) {
  auto rec = std::make_unique<SpeciesRecord>();
  rec->path = path ? path : "";
  gsf_begin(data, size);
  while (species_parse_keyword(rec.get()) != 99) {
  }
  g_read_to_end_keyword = host::iequals(gsf_word, "END");
  gsf_end();
  // A file without REF is known by its upper-cased stem; without NAME by its REF.
  if (rec->REF[0] == 0) {
    const char* stem = path_stem(rec->path.c_str());
    size_t i = 0;
    for (; stem[i] && i < 8; ++i) rec->REF[i] = char(std::toupper(static_cast<unsigned char>(stem[i])));
    rec->REF[i] = 0;
  }
  if (rec->NAME.empty()) rec->NAME = rec->REF;
  rec->next = head;
  return rec.release();  // owned by the list from here on
}

namespace {

// The last clean reading of each species file, by path. A match loads every species
// file afresh for each computer angler; a file whose bytes are those read last time
// gives the same record, so it is copied rather than parsed again. Only files read
// to END without a complaint are kept: any other is parsed (and logged) every time.
struct ParsedSpecies {
  std::string path;
  std::vector<uint8_t> bytes;
  std::unique_ptr<SpeciesRecord> record;
};
std::vector<ParsedSpecies>& parsed_species() {
  static std::vector<ParsedSpecies> kept;
  return kept;
}
// More files than a game folder holds (a fuzzer's or a test's many folders): start over.
constexpr size_t kMostParsedSpecies = 256;

ParsedSpecies* find_parsed(const char* path) {
  for (ParsedSpecies& p : parsed_species())
    if (p.path == path) return &p;
  return nullptr;
}

// The file's bytes, read into one buffer kept for the purpose.
std::vector<uint8_t>* read_species_bytes(const char* path) {
  static std::vector<uint8_t> bytes;
  if (!host::read_file_into(path, bytes, 1u << 20)) return nullptr;
  return &bytes;
}

}  // namespace

SpeciesRecord* species_load_file(const char* path, SpeciesRecord* head) {
  std::vector<uint8_t>* bytes = read_species_bytes(path);
  if (!bytes) {
    report_file_problem(path, "cannot be read");
    return head;
  }
  ParsedSpecies* kept = find_parsed(path);
  if (kept && kept->record && kept->bytes == *bytes) {
    auto copy = std::make_unique<SpeciesRecord>(*kept->record);
    copy->next = head;
    return copy.release();  // owned by the list from here on
  }
  const unsigned long logged = gsf_log_calls();
  head = species_load_buffer(path, bytes->data(), bytes->size(), head);
  const bool clean = g_read_to_end_keyword && gsf_log_calls() == logged;
  if (clean) {
    if (!kept) {
      if (parsed_species().size() >= kMostParsedSpecies) parsed_species().clear();
      kept = &parsed_species().emplace_back(ParsedSpecies{path, {}, nullptr});
    }
    kept->bytes = *bytes;
    kept->record = std::make_unique<SpeciesRecord>(*head);
    kept->record->next = nullptr;
  } else if (kept) {
    kept->bytes.clear();
    kept->record.reset();
  }
  // A species file ends with END: without it the file was cut short or is not one.
  if (!g_read_to_end_keyword)
    report_file_problem(path, bytes->empty() ? "empty" : "no END: cut short or damaged; read as far as it goes");
  return head;
}

SpeciesRecord* species_load_all() {
  SpeciesRecord* head = nullptr;
  for (const std::string& name : host::list_dir("fish")) {
    if (name.size() < 4 || !host::iequals(std::string_view(name).substr(name.size() - 4), ".gsf")) continue;
    std::string path = "fish/" + name;
    head = species_load_file(path.c_str(), head);
  }
  return head;
}
