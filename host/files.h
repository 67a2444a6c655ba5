// The path resolver: one way from a game file name to a real file.
//
// The game's data files name things in DOS style ("INF\\FISHING.INI", "fish/Roach.GSF").
// Every file the game opens, reads, writes, lists or deletes goes through here:
//  - backslashes become slashes;
//  - each component is matched without regard to letter case, from the game folder;
//  - "<None>", "[None]" (any case) and empty names mean "no file";
//  - absolute names, and names that leave the game folder, are refused
//    (a read finds nothing, a write fails), and so is a name whose real location,
//    symbolic links followed, lies outside the game folder;
//  - folders are resolved and checked once and remembered until the game next
//    writes, replaces or removes something through here;
//  - a new file keeps the name as given, slashes normalised.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Sets the game folder (the entry does this once, before anything is opened).
void set_game_dir(const std::filesystem::path& dir);
const std::filesystem::path& game_dir();

// True for the names that mean "no file".
bool is_placeholder_name(std::string_view name);

// Normalises slashes and splits into components; nullopt when refused
// (placeholder, empty, absolute, or leaving the game folder).
std::optional<std::vector<std::string>> split_game_path(std::string_view name);

// The existing file or folder the name refers to, or nullopt.
std::optional<std::filesystem::path> resolve_existing(std::string_view name);
// Where a file of that name is to be written: existing folders matched by case,
// an existing file matched by case too, a new last component kept as given.
// nullopt when refused or when its folder does not exist.
std::optional<std::filesystem::path> resolve_for_write(std::string_view name);

// Where a resolved path really lies, every symbolic link on the way followed (as
// std::filesystem::weakly_canonical; ec set on failure). In the memory folder, which
// holds no links, the path itself, lexically normal, with no call on the disk.
std::filesystem::path real_location(const std::filesystem::path& resolved, std::error_code& ec);

// Whether path lies in folder or is the folder itself, by their names alone: what
// path.lexically_relative(folder) tells when it is not empty and does not begin with
// "..", worked out without making that path.
bool lies_within(const std::filesystem::path& path, const std::filesystem::path& folder);

// fopen through the resolver. Modes with 'r' (and not '+') read an existing regular
// file; 'w' and 'a' may create one, "r+" updates one. Files written in place (logs:
// appended with 'a') are never reached through a link: a symbolic link at the name is
// refused, and so is a file with more than one hard link (reported once on standard
// error), since its other name may lie outside the game folder. Whole files are better
// written with write_file_atomic. nullptr when refused or not possible.
FILE* open_file(std::string_view name, const char* mode);

// Reads a whole file (nullopt when missing, refused, a folder, or larger than max_bytes).
std::optional<std::vector<uint8_t>> read_file(std::string_view name, size_t max_bytes = 64u << 20);
// The same into a caller's buffer, reusing its memory; false (out emptied) when not read.
bool read_file_into(std::string_view name, std::vector<uint8_t>& out, size_t max_bytes = 64u << 20);

// A regular file opened to read a piece at a time, through the resolver as read_file
// (the memory folder too): a large picture is decoded as it is read, through a small
// buffer, instead of being held whole in memory first.
class FileReader {
 public:
  explicit FileReader(std::string_view name);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool is_open() const { return fd_ >= 0 || memory_; }
  // The file's size when it was opened.
  uint64_t size() const { return size_; }
  // Reads up to n bytes at offset into out: the count read, 0 at the end, -1 on an error.
  long read_at(uint64_t offset, void* out, size_t n);

 private:
  int fd_ = -1;
  bool memory_ = false;
  std::vector<uint8_t> bytes_;  // a memory folder file's bytes as they were at the open
  uint64_t size_ = 0;
};

// Writes a whole file safely: a temporary file beside it, synced to the disk, then a
// rename over the old one and the folder synced, so that neither a stopped game nor a
// power cut leaves a half-written or empty file: the file is old or new. A failure
// leaves the old file as it was, and is told to the save listener (below). While a
// save set is open (save_set_begin) the bytes are kept for the set instead, and true
// means the name could be written.
bool write_file_atomic(std::string_view name, const void* data, size_t size);
// The same, unless the file already holds exactly these bytes (a regular file with no
// other name): then nothing is written and nothing counts as changed, so what was read
// from the folder stays good. For files saved whether or not anything changed in them
// (settings at every exit).
bool write_file_if_changed(std::string_view name, const void* data, size_t size);

bool remove_file(std::string_view name);

// The one absolute path the player chose last in the file selector, exactly as it was
// returned: the resolver opens, writes, removes and runs that path as it stands, while
// every other absolute name stays refused. Data files therefore never reach outside the
// game folder. An empty text retires the choice (the selector does so at every run).
void set_chosen_path(std::string_view path);
const std::string& chosen_path();

// What the saves tell: a file that could not be saved (the old one stays), or an old
// file kept beside as NAME.bad before it was first written over (keep_before_save).
struct SaveNotice {
  enum class Kind { Failed, KeptAsBad };
  Kind kind = Kind::Failed;
  std::string name;    // the game's name of the file, as the save gave it
  std::string reason;  // Failed: why ("No space left on device"); KeptAsBad: the copy's name
};
// Hears every save's notices, a save's (or a set's) together, once the save is over.
// nullptr: nobody (the default).
using SaveListener = void (*)(const std::vector<SaveNotice>& notices);
void set_save_listener(SaveListener listener);

// A file read and found damaged, too large or unreadable: before the game next writes
// over it, the file as it is now is kept beside as NAME.bad (one copy, the newest), so
// that what the game could not read is never lost to a save. Nothing for a missing
// file. A save that cannot keep the old file does not write over it.
void keep_before_save(std::string_view name);
// Whether the file is marked so (tests).
bool marked_to_keep(std::string_view name);

// Saves written as one set: between save_set_begin and save_set_commit every
// write_file_atomic is held back; the commit writes each file to its temporary, syncs
// them, writes the list of the set (SAVESET.LST in the game folder, the moment the set
// counts as saved), renames every temporary over its file and removes the list. A
// game stopped at any point leaves the set all old or, once the list is down, finishes
// it at its next start (finish_interrupted_saves). When any file cannot be written,
// none of the set is renamed: each is told as failed. A name that cannot be written at
// all (a folder missing) fails on its own at once and stays out of the set.
void save_set_begin();
bool save_set_commit();
// Drops what the open set holds, writing nothing (a run ended without saving).
void save_set_abandon();
bool save_set_open();
// The list of a set being saved, in the game folder.
constexpr const char* kSaveSetList = "SAVESET.LST";

// At start-up, before anything is read: a set whose list is down is finished (the
// temporaries of the files it names, in data/, members/ or records/, renamed over
// them), then every other temporary a stopped save left (NAME.tmp~, anywhere in the
// game folder) is removed. Returns the count of files finished.
int finish_interrupted_saves();
// Entries of a game folder (names only, as stored on disk), sorted case-insensitively.
// Kind filter: files, folders or both.
enum class ListKind { Files, Folders, All };
std::vector<std::string> list_dir(std::string_view folder, ListKind kind = ListKind::Files);

// What tells whether a file changed since it was read: its identity, size and times.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;  // last change of the contents
  int64_t changed_ns = 0;   // last change of the contents or the entry (rename, link)
  bool operator==(const FileStamp&) const = default;
};
// The stamp of a regular file resolve_existing gave; nullopt when it is not one (now).
std::optional<FileStamp> file_stamp(const std::filesystem::path& resolved);

// Every time the game writes, replaces or removes a file through here, or the game
// folder changes, the count goes up and the listeners hear the file's path (empty:
// anything may have changed). Whoever keeps what it read from a file (the INI cache)
// drops it then.
uint64_t change_count();
// The changes among those that may make a name lead elsewhere (or nowhere): on the
// disk every one; in the memory folder a file made or removed, not one written over
// (nor a write in place, which goes nowhere there). While it stays, what a name
// resolved to stands, and only the files' stamps need a look.
uint64_t layout_change_count();
using FileChangeListener = void (*)(const std::filesystem::path& path);
void add_file_change_listener(FileChangeListener listener);

// Files changed by another hand (a person editing one, another program) can only be
// seen to matter once the game gives way to the world: at an input poll or a wait.
// The hosts call outside_moment() there; whoever keeps what it read from a file (the
// INI cache) checks the file again once per moment instead of at every use, which
// still sees every change made between two screens.
void outside_moment();
uint64_t outside_moment_count();

// Tests watch which files the game opens: called with the path of every file opened
// (read_file, open_file, the temporary file of write_file_atomic). nullptr stops it.
using FileOpenObserver = void (*)(const std::filesystem::path& path, bool write);
void set_file_open_observer(FileOpenObserver observer);

// A game folder held in memory: a stand-in of the disk for fuzz targets, which feed
// thousands of inputs a second. While it is in use every call here works on it instead
// of the game folder: names resolve by the same rules (letter case, refused names),
// write_file_atomic stores a file, remove_file drops one, folders are the names the
// files' paths hold, and resolved names lie under memory_folder_root(). A stream opened
// to read holds the file's bytes as they were at the open (replace the file only after
// closing it); a stream opened to write in place takes its bytes and drops them. Turning
// it on or off empties it.
void use_memory_folder(bool on);
bool memory_folder_in_use();
const std::filesystem::path& memory_folder_root();

// ASCII lower case of one byte, others unchanged: by table, with no comparison, since
// every byte of every name looked up or compared goes through it.
extern const std::array<unsigned char, 256> kAsciiLower;
inline char ascii_lower(char c) { return char(kAsciiLower[static_cast<unsigned char>(c)]); }
// The same for eight bytes at once, as they lie in a word.
constexpr uint64_t ascii_lower8(uint64_t w) {
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7f, kHigh = 0x8080808080808080;
  const uint64_t low7 = w & kLow7;                           // each byte below 128: no carry between bytes
  const uint64_t from_a = low7 + 0x3f3f3f3f3f3f3f3f;         // top bit set where the byte is 'A' or above
  const uint64_t past_z = low7 + 0x2525252525252525;         // top bit set where it is above 'Z'
  const uint64_t upper = from_a & ~past_z & ~w & kHigh;      // and it is ASCII
  return w | (upper >> 2);                                   // 0x20 added
}

// ASCII case-insensitive comparisons used by every name lookup of the game.
bool iequals(std::string_view a, std::string_view b);
int icompare(std::string_view a, std::string_view b);

}  // namespace host
