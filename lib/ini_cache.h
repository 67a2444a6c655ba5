// The INI cache: each INI file is read and parsed once, and lookups are answered from
// the parsed table, with the same results as scanning the file (the reader's rules of
// lines, sections, keys, case and first occurrence are applied while parsing).
//
// An entry is dropped when the game writes, replaces or removes its file through the
// host layer, and read again when the file's size, times or identity changed (add-on
// imports and the peg editor write INI files; a person may edit one while the game
// runs). Changes by another hand are looked for once per moment of the host (an input
// poll or a wait, see host::outside_moment), not at every lookup: a loader's run of
// lookups costs one check, and an edit made between two screens is still seen. A file
// changed so recently that a later change could keep its time is read again at every
// such moment until it is older.
//
// A file of any size is kept: a catalogue an add-on import grew is still read once,
// and every lookup stays a hash and a short walk. The cache holds kIniCacheMaxBytes,
// or twice its largest table when that is more (so the largest file is not dropped
// for small ones read between its lookups), the least recently used files dropped
// first; memory stays in proportion to the files. Only a file there is no memory to
// hold is left to the reader's direct scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr size_t kIniCacheMaxBytes = 32u << 20;

// One INI file, parsed.
class IniTable {
 public:
  // Parses a file's bytes by the reader's rules.
  explicit IniTable(std::string_view bytes);
  // The value of the first key line named key (any case) in every section named
  // section (any case), in file order; nullopt when there is none.
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
  // Whether a section of that name (any case) is in the file.
  bool has_section(std::string_view section) const;
  // Memory the table holds, roughly.
  size_t bytes() const;

 private:
  struct Entry {
    uint32_t key;    // offset in text_ of the key, lower case
    uint32_t value;  // offset in text_ of the value, as written
    uint32_t section;  // while parsing: the number of its section's name, in order of first sight
    uint8_t key_length;
    uint8_t value_length;
  };
  // The key lines of every section of one name (any case), in file order:
  // entries_[first, end).
  struct Section {
    uint32_t number = 0;
    uint32_t first = 0;
    uint32_t end = 0;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string text_;  // keys and values, back to back
  std::vector<Entry> entries_;  // grouped by section name, in file order within each
  std::unordered_map<std::string, Section, Hash, std::equal_to<>> sections_;  // by lower-case name
};

// The table of the file the game names path, valid until the next call here; nullptr
// when the file cannot be read (missing, refused, a folder) or held: too_big is set
// when it is readable but there was no memory to hold it (the caller reads it directly).
const IniTable* ini_cache_table(std::string_view path, bool& too_big);
// The same table, shared: it stays whole for its holder however the cache changes
// meanwhile (a loader's pass over a catalogue that looks up other files too).
std::shared_ptr<const IniTable> ini_cache_share(std::string_view path, bool& too_big);
// Drops every entry.
void ini_cache_clear();
