// The add-on archive (".jar"): a 13-byte header and a singly linked chain of entries,
// each a 24-byte entry header, the stored path with a terminating zero byte, and the
// file's bytes. Little-endian and packed.
//
// Writing: one archive at a time is gathered (jar_create, jar_add_file, jar_add_bytes)
// and written by jar_close through a temporary file beside its name and a rename, so an
// archive is whole or absent. The files' bytes are read at the close straight into the
// archive, which is laid out once at its final size. Reading: jar_parse checks a whole
// archive (every offset, size and name) before anything is taken from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#pragma pack(push, 1)
struct JarHeader {
  int32_t header_length = 13;
  uint8_t day = 1;
  uint8_t month = 1;
  uint16_t year = 2000;
  uint8_t weekday = 6;  // 0 Sunday
  int32_t first_entry = 0;  // 0: no entries
};
struct JarEntry {
  int32_t next = 0;         // the next entry's offset, 0 for the last
  int32_t size = 0;         // the data's length
  int32_t data_offset = 0;  // the entry's own offset + 24 + the name's length + 1
  uint32_t attributes = 0x20;
  uint16_t dos_date = 0;
  uint16_t dos_time = 0;
  int32_t rule = 0;         // 0 write always, JAR_REPLACE_ONLY only over an existing file
};
#pragma pack(pop)
static_assert(sizeof(JarHeader) == 13, "the archive header is 13 bytes");
static_assert(sizeof(JarEntry) == 24, "an entry header is 24 bytes");

constexpr int32_t JAR_REPLACE_ONLY = 99999;
constexpr size_t kJarMaxBytes = size_t(64) << 20;  // the largest archive (and stored file) handled
constexpr size_t kJarMaxName = 256;                 // a stored name and its zero byte lie within this
constexpr uint32_t kJarLinkStart = 9;               // the header's first-entry field

// --- Writing -----------------------------------------------------------------------------

// Starts a new archive that jar_close writes to path (dropping one still being built).
// 1, or 0 when no file of that name can be written.
int jar_create(const char* path);
// Appends the file at path (a game name), stored under that name with the rule. 1 added;
// 0 when no archive is open, the name is stored already (any case, "\" as "/"), or the
// name is one an import refuses (logged); -1 when the file cannot be opened or is larger
// than kJarMaxBytes (logged). Its bytes are read by jar_close; a file that cannot be
// read whole by then is left out there (logged).
int jar_add_file(const char* path, int32_t rule);
// Appends bytes made in memory (an item file) under the name: as jar_add_file.
int jar_add_bytes(std::string_view name, std::span<const uint8_t> bytes, int32_t rule);
// 1 when an entry of that name is stored (any case, "\" as "/"), 0 when not, 2 when no
// archive is open.
int jar_find(const char* path);
// Writes the archive to its file and ends it: 1 written; 0 when none is open or it
// could not be written (the old file, if any, stays).
int jar_close();

// --- Reading -----------------------------------------------------------------------------

// An entry as checked, read from its archive's bytes when asked. Its names view the
// JarContents it comes from: they are good while it is (and moves with it).
struct JarStored {
  uint32_t offset = 0;  // of the entry header
  JarEntry entry;
  std::string_view stored;  // the name as stored
  std::string_view name;    // normalised: "/" separators, no doubled ones
};

// A whole archive's bytes and where its checked entries lie. An entry's record is made
// when it is asked for: what the check keeps of each is its offset, four bytes, so a
// large archive's check takes little fresh memory.
struct JarContents {
  JarHeader header;
  std::vector<uint8_t> bytes;       // the archive as read
  std::string error;                // why the archive is refused ("" when it is whole)
  std::vector<uint32_t> offsets;    // each entry's header, in chain order
  std::vector<uint32_t> renamed;    // the entries (by number, rising) whose name normalising changes
  std::vector<std::string> renamed_names;  // and those names, normalised

  size_t count() const { return offsets.size(); }
  // Entry k (below count()), from the bytes.
  JarStored entry(size_t k) const;
  // An entry's stored bytes.
  std::span<const uint8_t> data(const JarStored& s) const {
    return std::span<const uint8_t>(bytes).subspan(size_t(s.entry.data_offset), size_t(s.entry.size));
  }
};

// Takes an archive's bytes and checks them whole: the header's length 13; entry offsets
// at least 13 and each past the previous entry's data; every header, name and data
// inside the file; the data offset where the name ends; sizes not negative; names ended
// within kJarMaxName bytes and acceptable (jar_name_problem). On the first fault the
// error says what (no entries), and false.
bool jar_parse(std::vector<uint8_t> bytes, JarContents& out);

// A stored name as the import takes it: "\" becomes "/", doubled separators are one.
// Returns why it is refused ("" when acceptable): empty, a leading or trailing
// separator, ":", a "." or ".." part, a byte below 0x20 or 0x7F, one of *?"<>|.
std::string jar_name_problem(std::string_view stored, std::string& normalised);

// How the check reads a short name: all its bytes at once, the widest way this machine
// has (the default), sixteen bytes to a compare, or one byte at a time. Every way takes
// and refuses the same names; tests hold them to that.
enum class JarNameScan { Best, Sse2, Bytes };
void jar_set_name_scan(JarNameScan how);

// Reads a zero-terminated name at offset (at most kJarMaxName bytes with its zero);
// false when it does not end there.
bool jar_read_name(std::span<const uint8_t> bytes, size_t offset, std::string& name);

// DOS date and time words.
uint16_t jar_dos_date(int year, int month, int day);
uint16_t jar_dos_time(int hour, int minute, int second);
