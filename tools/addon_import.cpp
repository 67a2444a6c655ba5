/*
 * Imports an add-on archive in four steps: read and check the archive whole, plan where each of
 * its files goes, merge its "temp/" items, then commit every planned write together. An
 * AddonImport carries the shared state through these steps: the pending plan, the sorted items,
 * the report lines and a working copy of the member table. Each merge reads a catalogue or the
 * record book through plan.current, so it sees what earlier merges in the same import have already
 * planned. Live state (the member table, member info, baits and species) changes only after a
 * commit succeeds.
 */
#include "tools/addon_import.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "host/files.h"
#include "lib/ini_cache.h"
#include "lib/member_info.h"
#include "lib/report.h"
#include "tools/addon_items.h"
#include "world/bait.h"
#include "world/records.h"
#include "world/species.h"

// 0 makes import_merge_records show the question page; any value outside 1-4 does the same, and a
// page that gives no valid answer falls back to 1.
int import_records_choice = 0;

namespace {

// Lowers byte by byte with host::ascii_lower, so the keys and folder names compared below ignore
// case only for ASCII letters.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = host::ascii_lower(c);
  return out;
}

// A string shorter than the prefix is false rather than a partial compare.
bool starts_with_i(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && host::iequals(s.substr(0, prefix.size()), prefix);
}

bool ends_with_i(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && host::iequals(s.substr(s.size() - suffix.size()), suffix);
}

// A view into the vector's own storage with no copy; it follows the vector only while that vector
// is neither grown nor freed.
std::string_view as_text(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// The guard is decided on the resolved name, so a link into "members/" is guarded like the folder
// itself. The top folder is the text before the first slash, and a name with no slash gets an
// empty one. For example, "Members/mem3.inf" is Guarded, an existing "inf/other.ini" is
// KeepExisting, and an existing "fish/x.ini" is Write and gets replaced.
AddonGuard addon_guard(std::string_view name, std::string* real_out) {
  const auto real = host::real_game_name(name);
  if (!real) return AddonGuard::Refused;
  if (real_out) *real_out = *real;
  const std::string where = lower(*real);
  const size_t slash = where.find('/');
  const std::string first = slash == std::string::npos ? std::string() : where.substr(0, slash);
  if (first == "members" || first == "data") return AddonGuard::Guarded;
  for (const char* catalogue : {"inf/baits.ini", "inf/floats.ini", "inf/ledgers.ini", "inf/venues.ini"})
    if (where == catalogue) return AddonGuard::Guarded;
  // What a stopped save leaves for the next start to finish.
  if (where == lower(host::kSaveSetList) || where.ends_with(".tmp~")) return AddonGuard::Guarded;
  // A file is kept only when it exists and sits at the top level or in one of these five folders.
  // Existing files in any other folder are overwritten.
  if (host::resolve_existing(*real) &&
      (first.empty() || first == "inf" || first == "fonts" || first == "cursors" || first == "records"))
    return AddonGuard::KeepExisting;
  return AddonGuard::Write;
}

// The whole file is read into memory, capped at kJarMaxBytes, and then moved into jar_parse. The
// failure text depends only on whether the path exists, so an oversized file and an unreadable one
// get the same message.
bool addon_read_archive(const char* path, JarContents& contents, std::string& why) {
  std::vector<uint8_t> bytes;
  if (!path || !host::read_file_into(path, bytes, kJarMaxBytes)) {
    why = path && host::resolve_existing(path) ? "the archive cannot be read or is larger than 64 MiB"
                                               : "the archive cannot be opened";
    return false;
  }
  if (!jar_parse(std::move(bytes), contents)) {
    why = contents.error;
    return false;
  }
  return true;
}

// Entries are keyed by their lowercased name, so "A/b" and "a/B" count as one target. The first
// entry of a target is kept in archive order. Each later entry with equal bytes is dropped, and
// one with different bytes refuses the whole archive before anything is planned.
bool addon_plan_files(const JarContents& contents, AddonImport& imp, std::string& why) {
  // This counts raw entries, duplicates included, and is the value jar_extract_all returns.
  imp.entries = int(contents.count());
  // One target each: the same bytes twice are taken once, different bytes refuse all.
  std::map<std::string, JarStored> targets;
  std::set<std::string> folders;
  std::vector<JarStored> order;
  for (size_t k = 0; k < contents.count(); ++k) {
    const JarStored s = contents.entry(k);
    std::string key = lower(s.name);
    auto [it, fresh] = targets.emplace(key, s);
    if (!fresh) {
      const auto a = contents.data(it->second), b = contents.data(s);
      if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) {
        why = std::string(s.stored) + " is stored twice with different bytes";
        return false;
      }
      continue;
    }
    // Records every folder prefix of the key: "a/b/c.ini" adds "a" and "a/b".
    for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
      folders.insert(key.substr(0, slash));
    order.push_back(s);
  }
  // Rejects an archive that holds both a file "x" and an entry "x/y", since one of them could
  // never be written.
  for (const auto& [key, s] : targets)
    if (folders.count(key)) {
      why = std::string(s.stored) + " is a file where another entry needs a folder";
      return false;
    }
  for (const JarStored& s : order) {
    const auto span = contents.data(s);
    const std::string name(s.name);
    const size_t slash = name.find('/');
    // Only entries directly inside "temp/" become items. Deeper ones are reported and left out,
    // and no temp/ entry is ever written to the game folder.
    if (slash != std::string::npos && host::iequals(std::string_view(name).substr(0, slash), "temp")) {
      const std::string file = name.substr(slash + 1);
      if (file.find('/') == std::string::npos)
        imp.items.push_back({file, std::vector<uint8_t>(span.begin(), span.end())});
      else
        imp.lines.push_back("skipped " + name + " (not extracted from temp/)");
      continue;
    }
    std::string real;
    const AddonGuard guard = addon_guard(name, &real);
    if (guard == AddonGuard::Refused) {
      imp.lines.push_back("skipped " + name + " (refused by the game folder)");
    } else if (guard == AddonGuard::Guarded) {
      imp.lines.push_back("skipped " + name + " (guarded: " + real + ")");
    } else if (guard == AddonGuard::KeepExisting) {
      imp.lines.push_back("skipped " + name + " (kept: " + real + " is there)");
    } else if (s.entry.rule == JAR_REPLACE_ONLY && !host::resolve_existing(name)) {
      imp.lines.push_back("skipped " + name + " (replaces only a file that is there)");
    } else {
      // The archive's bytes stay as they are until the commit is over.
      imp.plan.write_view(name, span);
      imp.lines.push_back("written " + name);
    }
  }
  // Sorted case-insensitively, with ties broken by byte order: "A.dat" and "a.dat" compare equal
  // at first, then "A.dat" comes first because 'A' < 'a'.
  std::stable_sort(imp.items.begin(), imp.items.end(), [](const AddonItem& a, const AddonItem& b) {
    const int c = host::icompare(a.file, b.file);
    return c != 0 ? c < 0 : a.file < b.file;
  });
  return true;
}

// Plans and commits the plain files only; the collected items are never merged here. On any
// failure one problem is reported and -1 is returned.
int jar_extract_all(const char* path) {
  JarContents contents;
  AddonImport imp;
  std::string why;
  if (!addon_read_archive(path, contents, why) || !addon_plan_files(contents, imp, why) ||
      !imp.plan.commit(why)) {
    report_file_problem(path ? path : "", "not extracted: " + why);
    return -1;
  }
  return imp.entries;
}

// --- Catalogue items ---------------------------------------------------------------------

namespace {

// The same merge code serves the four catalogues. section builds the "Bait(n)" names looked up in
// the table, written builds the "[BAIT(n)]" header that gets appended, and key names the field
// compared for duplicates.
struct CatalogueKind {
  const char* what;     // "bait"
  const char* file;     // "inf/baits.ini"
  const char* section;  // "Bait"
  const char* written;  // "BAIT"
  const char* key;      // the identifying key: "Ref"
};
constexpr CatalogueKind kBaits{"bait", "inf/baits.ini", "Bait", "BAIT", "Ref"};
constexpr CatalogueKind kFloats{"float", "inf/floats.ini", "Float", "FLOAT", "Name"};
constexpr CatalogueKind kLedgers{"ledger", "inf/ledgers.ini", "Ledger", "LEDGER", "Name"};
constexpr CatalogueKind kVenues{"venue", "inf/venues.ini", "Venue", "VENUE", "Ref"};
constexpr int kCatalogueIndexes = 99;  // sections 0..98

// Returns 0 so that a merge can end with "return skip(...)".
int skip(AddonImport& imp, const AddonItem& item, const std::string& why) {
  imp.lines.push_back("skipped temp/" + item.file + " (" + why + ")");
  return 0;
}

// Appends the item's section (its lines in text, each ending "\r\n") at the first free
// index, unless the catalogue has the item already.
int append_item(AddonImport& imp, const AddonItem& item, const CatalogueKind& k, std::string_view id,
                const std::string& text) {
  // An identifier that is empty after trimming, or is a placeholder name, can never be matched
  // later, so the item is refused.
  if (item_trimmed(id).empty() || host::is_placeholder_name(item_trimmed(id)))
    return skip(imp, item, std::string("no ") + k.key);
  bool unreadable = false;
  // A catalogue that is missing counts as empty. One that exists but cannot be read stops the
  // merge.
  std::vector<uint8_t> bytes = imp.plan.current(k.file, &unreadable).value_or(std::vector<uint8_t>{});
  if (unreadable) return skip(imp, item, std::string(k.file) + " cannot be read");
  const IniTable table(as_text(bytes));
  int free_index = -1;
  // All 99 indexes are scanned even after a free one is found, so a duplicate placed after a gap
  // is still caught. For example, with sections 0, 1 and 3 present, index 2 is the free one, but
  // section 3 is still compared.
  for (int n = 0; n < kCatalogueIndexes; ++n) {
    const std::string section = std::string(k.section) + "(" + std::to_string(n) + ")";
    if (!table.has_section(section)) {
      if (free_index < 0) free_index = n;
      continue;
    }
    const auto have = table.find(section, k.key);
    if (have && host::iequals(item_trimmed(*have), item_trimmed(id)))
      return skip(imp, item, std::string(k.what) + " " + std::string(item_trimmed(id)) + " is there already");
  }
  // A full catalogue still returns 1, as the header promises.
  if (free_index < 0) {
    imp.lines.push_back("skipped temp/" + item.file + " (" + k.file + " has no free index)");
    return 1;
  }
  const std::string section = std::string(k.section) + "(" + std::to_string(free_index) + ")";
  // The leading "\r\n" puts the header on a line of its own even when the old file does not end
  // with a line break.
  const std::string added = "\r\n[" + std::string(k.written) + "(" + std::to_string(free_index) + ")]\r\n" + text;
  const size_t old_size = bytes.size();
  bytes.insert(bytes.end(), added.begin(), added.end());
  // The new catalogue must read back: its new key as written (a lone LF at the old end,
  // say, would let the reader take the section line as part of the last value).
  const IniTable grown(as_text(bytes));
  const auto back = grown.find(section, k.key);
  if (!back || !host::iequals(item_trimmed(*back), item_trimmed(id))) {
    // Nothing reaches the plan in this case, so the catalogue's pending content stays as it was.
    bytes.resize(old_size);
    return skip(imp, item, std::string(k.file) + " would not read the new section back");
  }
  // The grown bytes become the pending content, so a second item of the same catalogue sees this
  // section and takes the next free index.
  imp.plan.write(k.file, std::move(bytes));
  imp.lines.push_back("merged temp/" + item.file + " as [" + k.written + "(" + std::to_string(free_index) + ")] of " +
                      k.file);
  return 1;
}

// Each key carries its own spacing before the value, exactly as the catalogue writes it, and every
// line ends in "\r\n".
std::string line(std::string_view key, std::string_view value) { return std::string(key) + std::string(value) + "\r\n"; }
std::string line(std::string_view key, long value) { return line(key, std::to_string(value)); }

}  // namespace

// The head is 9 + 11×2 + 4 = 35 bytes. HBait (v[3]) also marks the form. With 200 or 201, thirteen
// more values and the Hour18-23 value follow. With 100 or 101, five follow (Sinkspd to Still). Any
// other value means only the 35-byte head is present. For example, HBait 201 is written as 1 and
// 14 more values are read. In the shorter forms, Flytype is 0 and every month and hour value is
// 100.
int import_merge_bait(AddonImport& imp, const AddonItem& item) {
  ItemReader r(item.bytes);
  const std::string ref = r.fixed(9);
  long v[11];
  for (long& x : v) x = r.i16();  // Hook X .. Art
  const long minsize = r.i32();
  if (!r.ok()) return skip(imp, item, "bait head " + r.error());
  long hbait = v[3];
  long tail[13] = {v[5], 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 100};  // 35-byte form: Sinkspd = Weight
  long tail_last = 100;
  if (hbait == 200 || hbait == 201) {
    hbait -= 200;
    for (long& x : tail) x = r.i16();
    tail_last = r.i16();
  } else if (hbait == 100 || hbait == 101) {
    hbait -= 100;
    for (int k = 0; k < 5; ++k) tail[k] = r.i16();
  }
  const std::string name = r.string(), graphic = r.string(), desc = r.string();
  if (!r.ok()) return skip(imp, item, "bait " + r.error());
  std::string text = line("NAME = ", name) + line("GRAPHIC = ", graphic) + line("DESC = ", desc) + line("REF = ", ref) +
                     line("Hook X = ", v[0]) + line("Hook Y = ", v[1]) + line("Type = ", v[2]) + line("HBait = ", hbait) +
                     line("GBait = ", v[4]) + line("Weight = ", v[5]) + line("Smell = ", v[6]) + line("Sight = ", v[7]) +
                     line("Move = ", v[8]) + line("HkSize= ", v[9]) + line("Art= ", v[10]) + line("Minsize= ", minsize);
  static const char* const kTail[] = {"Sinkspd= ",  "Reelf= ",    "Reels= ",   "Drop= ",     "Still= ",
                                      "Flytype= ",  "Month1-3= ", "Month4-6= ", "Month7-9= ", "Month10-12= ",
                                      "Hour0-5= ",  "Hour6-11= ", "Hour12-17= "};
  for (int k = 0; k < 13; ++k) text += line(kTail[k], tail[k]);
  text += line("Hour18-23= ", tail_last);
  return append_item(imp, item, kBaits, ref, text);
}

// Nine values, then three strings; the float is identified by its name.
int import_merge_float(AddonImport& imp, const AddonItem& item) {
  ItemReader r(item.bytes);
  long v[9];
  for (long& x : v) x = r.i16();
  const std::string name = r.string(), graphic = r.string(), desc = r.string();
  if (!r.ok()) return skip(imp, item, "float " + r.error());
  static const char* const kKeys[] = {"Weight = ", "Length = ", "Width = ", "Bouyant = ", "Sens = ",
                                      "Shot = ",   "Topcol = ", "Black = ", "Lumin = "};
  std::string text = line("NAME = ", name) + line("GRAPHIC = ", graphic) + line("DESC = ", desc);
  for (int k = 0; k < 9; ++k) text += line(kKeys[k], v[k]);
  return append_item(imp, item, kFloats, name, text);
}

// The values are read in the order Option, Display, but written with Display first.
int import_merge_ledger(AddonImport& imp, const AddonItem& item) {
  ItemReader r(item.bytes);
  long v[6];  // Option, Display, Weight, Splash, Sens, Type
  for (long& x : v) x = r.i16();
  const std::string name = r.string(), graphic = r.string(), desc = r.string();
  if (!r.ok()) return skip(imp, item, "ledger " + r.error());
  const std::string text = line("NAME = ", name) + line("GRAPHIC = ", graphic) + line("DESC = ", desc) +
                           line("Display = ", v[1]) + line("Option = ", v[0]) + line("Weight = ", v[2]) +
                           line("Splash = ", v[3]) + line("Sens = ", v[4]) + line("Type = ", v[5]);
  return append_item(imp, item, kLedgers, name, text);
}

// A 14-character ref, the peg count, then eight strings; the venue is identified by its ref.
int import_merge_venue(AddonImport& imp, const AddonItem& item) {
  ItemReader r(item.bytes);
  const std::string ref = r.fixed(14);
  const long pegs = r.i16();
  std::string s[8];  // Name, Desc, Pegdir, Fish, Records, Tourn, Creator, Date
  for (std::string& x : s) x = r.string();
  if (!r.ok()) return skip(imp, item, "venue " + r.error());
  const std::string text = line("Name = ", s[0]) + line("Ref = ", ref) + line("Desc = ", s[1]) + line("Pegs = ", pegs) +
                           line("Pegdir = ", s[2]) + line("Fish = ", s[3]) + line("Records = ", s[4]) +
                           line("Tourn = ", s[5]) + line("Creator = ", s[6]) + line("Date = ", s[7]);
  return append_item(imp, item, kVenues, ref, text);
}

// --- Members -----------------------------------------------------------------------------

namespace {

// A case-insensitive linear search; the first match in the sorted items wins.
const AddonItem* find_item(const AddonImport& imp, std::string_view file) {
  for (const AddonItem& i : imp.items)
    if (host::iequals(i.file, file)) return &i;
  return nullptr;
}

// The whole file is rebuilt from every slot in slot order, so one write carries all merged
// members.
std::vector<uint8_t> members_bytes(const std::array<MemberRecord, kMemberSlots>& table) {
  std::vector<uint8_t> out;
  out.reserve(kMembersFileSize);
  for (const MemberRecord& m : table) {
    const auto b = member_record_bytes(m);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace

int import_merge_member(AddonImport& imp, const AddonItem& item) {
  ItemReader r(item.bytes);
  const int exported = r.i16();
  const std::string name = r.fixed(kMemberNameSize);
  const int level = r.i16();
  int16_t switches[kRealismSwitches];
  for (int16_t& s : switches) s = r.i16();
  if (!r.ok()) return skip(imp, item, "member " + r.error());
  if (exported < 0 || exported >= kMemberSlots) return skip(imp, item, "member slot " + std::to_string(exported));
  if (item_trimmed(name).empty()) return skip(imp, item, "member without a name");
  // A slot that is in use with the same name wins (the last such slot, if several match);
  // otherwise the first unused slot is taken. With slot 0 "Ann", slot 1 free and slot 2 "Bob",
  // "bob" goes to 2 and "Cy" goes to 1.
  int chosen = -1;
  for (int s = 0; s < kMemberSlots; ++s) {
    const MemberRecord& m = imp.members[size_t(s)];
    if (m.in_use && host::iequals(item_trimmed(m.name), item_trimmed(name)))
      chosen = s;
    else if (!m.in_use && chosen < 0)
      chosen = s;
  }
  if (chosen < 0) return skip(imp, item, "member " + name + ": no slot free");
  MemberRecord& m = imp.members[size_t(chosen)];
  // Only a fresh slot is enrolled, using slot 0's record as its template. An existing member keeps
  // its other fields.
  if (!m.in_use) member_enrol_record(m, imp.members[0], name);
  member_set_name(m, name);
  // For example, a level of 9 becomes 7 and -2 becomes 0.
  m.level = int16_t(std::clamp(level, 0, 7));
  std::copy(std::begin(switches), std::end(switches), std::begin(m.switches));
  imp.members_changed = true;
  // Rewritten after each member, so the last write holds every member merged so far.
  imp.plan.write(kMembersFile, members_bytes(imp.members));
  imp.lines.push_back("merged temp/" + item.file + " as member " + std::to_string(chosen) + " " + name);
  // The member's own files travel under the exported slot and land in the chosen one.
  const std::string base = "mem" + std::to_string(exported);
  if (const AddonItem* inf = find_item(imp, base + ".inf")) {
    // The statistics must have exactly kMemberInfoSize bytes and pass member_info_damage before
    // they replace anything.
    const std::string damage =
        inf->bytes.size() == kMemberInfoSize ? member_info_damage(inf->bytes) : std::string("not 384 bytes");
    if (damage.empty()) {
      imp.plan.write(member_info_file(chosen), inf->bytes);
      imp.lines.push_back("merged temp/" + inf->file + " as " + member_info_file(chosen));
      // The logged-in member's statistics are loaded again by import_archive, but only after the
      // commit.
      if (chosen == current_member) imp.current_member_files = true;
    } else {
      skip(imp, *inf, damage);
    }
  }
  if (const AddonItem* rec = find_item(imp, base + ".rec")) {
    RecordBookEntry* list = nullptr;
    if (records_from_bytes(rec->bytes, list)) {
      imp.plan.write(record_book_member_file(chosen), records_file_bytes(list));
      imp.lines.push_back("merged temp/" + rec->file + " as " + record_book_member_file(chosen));
    } else {
      skip(imp, *rec, "not a record file");
    }
    // Freed whether the parse succeeded or not.
    records_free_list(list);
  }
  return 1;
}

// --- The record book ---------------------------------------------------------------------

namespace {

// For example, INT32_MAX + 1 becomes INT32_MAX instead of wrapping around.
int32_t saturated(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Takes the record fields (not the species, count or total) of an imported entry.
void take_record(RecordBookEntry& to, const RecordBookEntry& from) {
  // The link, the count, the total and the species are saved first, because the whole-struct
  // assignment overwrites them.
  RecordBookEntry* next = to.next;
  const int32_t count = to.number_caught, total = to.weight_caught;
  char species[sizeof to.species_ref];
  std::copy(std::begin(to.species_ref), std::end(to.species_ref), species);
  to = from;
  to.next = next;
  to.number_caught = count;
  to.weight_caught = total;
  std::copy(std::begin(species), std::end(species), to.species_ref);
}

// Frees the list on every return path, the early skips included.
struct ListOwner {
  RecordBookEntry* head = nullptr;
  ~ListOwner() { records_free_list(head); }
};

}  // namespace

int import_merge_records(AddonImport& imp, const AddonItem& item) {
  ListOwner imported;
  if (!records_from_bytes(item.bytes, imported.head)) return skip(imp, item, "not a record file");
  int choice = import_records_choice;
  if (choice < 1 || choice > 4) choice = import_records_page();
  if (choice < 1 || choice > 4) choice = 1;
  const char* kBook = "data/records.dat";
  // Replacing writes the imported list as it was serialized again; the current book is not read at
  // all.
  if (choice == 1) {
    // The list as loaded, never the raw bytes.
    imp.plan.write(kBook, records_file_bytes(imported.head));
    imp.lines.push_back("merged temp/" + item.file + " as " + kBook + " (replaced)");
    return 1;
  }
  ListOwner book;
  bool unreadable = false;
  // A book that is not there yet counts as empty; one that exists but will not parse stops the
  // merge.
  if (auto bytes = imp.plan.current(kBook, &unreadable)) {
    if (!records_from_bytes(*bytes, book.head)) return skip(imp, item, std::string(kBook) + " cannot be read");
  } else if (unreadable) {
    return skip(imp, item, std::string(kBook) + " cannot be read");
  }
  for (const RecordBookEntry* in = imported.head; in; in = in->next) {
    RecordBookEntry* e = records_find_species(in->species_ref, book.head);
    if (!e) {
      // A species that is new is added only while the book has fewer than kRecordMaxEntries
      // entries.
      if (records_count(book.head) >= kRecordMaxEntries) continue;
      RecordBookEntry* head = records_new_entry(book.head);
      // A call that returns the unchanged head has added nothing, so the species is passed over.
      if (head == book.head) continue;
      RecordBookEntry* rest = head->next;
      book.head = e = head;
      *e = *in;
      e->next = rest;
      if (choice == 4) {
        e->number_caught = 1;
        e->weight_caught = e->record_weight;
      }
      continue;
    }
    // The record fields are taken only when the imported record is heavier; the species and counts
    // stay as described at take_record.
    if (in->record_weight > e->record_weight) take_record(*e, *in);
    // Choice 2 adds the counts (saturated), 3 takes the imported counts, and 4 only gives a record
    // with no catches one catch weighing the record.
    if (choice == 2) {
      e->number_caught = saturated(int64_t(e->number_caught) + in->number_caught);
      e->weight_caught = saturated(int64_t(e->weight_caught) + in->weight_caught);
    } else if (choice == 3) {
      e->number_caught = in->number_caught;
      e->weight_caught = in->weight_caught;
    } else if (e->number_caught == 0 && e->record_weight > 0) {
      e->number_caught = 1;
      e->weight_caught = e->record_weight;
    }
  }
  imp.plan.write(kBook, records_file_bytes(book.head));
  imp.lines.push_back("merged temp/" + item.file + " into " + kBook + " (choice " + std::to_string(choice) + ")");
  return 1;
}

// Items are dispatched by prefix and ".dat" in the sorted order. The "mem*.inf" and "mem*.rec"
// files are passed over without a line, since the member merge picks them up itself.
void import_merge_all(AddonImport& imp) {
  for (const AddonItem& item : imp.items) {
    const bool dat = ends_with_i(item.file, ".dat");
    if (dat && starts_with_i(item.file, "BAI")) import_merge_bait(imp, item);
    else if (dat && starts_with_i(item.file, "FLT")) import_merge_float(imp, item);
    else if (dat && starts_with_i(item.file, "LED")) import_merge_ledger(imp, item);
    else if (dat && starts_with_i(item.file, "MEM")) import_merge_member(imp, item);
    else if (dat && starts_with_i(item.file, "REC")) import_merge_records(imp, item);
    else if (dat && starts_with_i(item.file, "VEN")) import_merge_venue(imp, item);
    else if (!(starts_with_i(item.file, "mem") && (ends_with_i(item.file, ".inf") || ends_with_i(item.file, ".rec"))))
      imp.lines.push_back("skipped temp/" + item.file + " (not an item)");
  }
}

// Works on a copy of member_table, so a refused or failed import leaves the live table untouched.
// The lines are handed back in both cases.
int import_archive(const char* path, std::string& why, std::vector<std::string>* lines) {
  JarContents contents;
  AddonImport imp;
  imp.members = member_table;
  const bool planned = addon_read_archive(path, contents, why) && addon_plan_files(contents, imp, why);
  if (planned) import_merge_all(imp);
  if (!planned || !imp.plan.commit(why)) {
    report_file_problem(path ? path : "", "not imported: " + why);
    if (lines) *lines = std::move(imp.lines);
    return 0;
  }
  if (imp.members_changed) member_table = imp.members;
  if (imp.current_member_files) member_info_load(current_member);
  bool baits = false, fish = false;
  // The planned writes decide what needs loading again: the bait catalogue file, and any file
  // under "fish/".
  for (const AddonWrite& w : imp.plan.writes()) {
    baits = baits || host::iequals(w.name, BAIT_CATALOGUE_FILE);
    fish = fish || starts_with_i(w.name, "fish/");
  }
  if (baits) {
    bait_unload();
    bait_load_all();
  }
  // The species are rebuilt only when a catalogue is already loaded; otherwise there is nothing to
  // refresh.
  if (fish && species_catalogue) {
    species_free_list(species_catalogue);
    species_catalogue = species_sort_by_name(species_load_all());
  }
  // Only the skipped lines go to the report; lines still receives every line.
  for (const std::string& l : imp.lines)
    if (l.starts_with("skipped")) report_line("import: " + l);
  if (lines) *lines = std::move(imp.lines);
  return 1;
}
