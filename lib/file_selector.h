// The file selector: a modal dialog ("gsn/filesel.gsn" drawn at 130,100) for choosing a
// file to open or a name to save under. It shows the files of the current folder that
// match the chosen mask, the sub-folders (with ".." to go up, except at "/"), the
// current folder, a drop-down of places, a name field (Save) and OK and Cancel.
//
//   FileSelector* s = filesel_new();            // null when out of memory
//   s->masks = strlist_push(s->masks, "*.jar");  // or FILESEL_PROGRAMS
//   s->title = "Select an add-on archive";
//   s->save = 0;                                 // 0 Open, 1 Save
//   const char* path = filesel_run(s);           // null on Cancel
//   filesel_free(s);
//
// Places take the place of drives: "Game folder" (where it starts), "Home" ($HOME, when
// it is a folder) and "Computer" ("/"). The result is an absolute path: the folder, a
// "/" (none after "/") and the name as stored on the disk; a name is never re-spelt.
// The resolver (host/files.h) refuses absolute names, except the one path filesel_run
// returned last, exactly as returned (host::chosen_path): a caller may open, write,
// remove or run that one file. Every run retires the previous choice first. The
// working folder of the process is never changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/strlist.h"

// The mask that lists the regular files the player may execute.
constexpr const char* FILESEL_PROGRAMS = "Programs";

struct FileSelector {
  StringList* masks = nullptr;    // "*.jar" style (letter case ignored), or FILESEL_PROGRAMS
  StringList* drives = nullptr;   // the places' names
  StringList* folders = nullptr;  // sub-folders of the current folder (".." first unless at "/")
  StringList* files = nullptr;    // files of the current folder matching the mask
  std::string current_folder;     // absolute, no trailing "/" except "/" itself
  std::string start_folder;       // the game folder
  int16_t mask_index = 0;         // which mask is used (the caller's choice)
  int32_t current_drive = 0;      // the place shown on the drive button
  int32_t start_drive = 0;
  std::string title;              // drawn at the top of the dialog
  int16_t save = 0;               // 0 Open (a file must be clicked), 1 Save (a name may be typed)
  int32_t folder_row = -1, file_row = -1, drive_row = -1;  // rows under the pointer, -1 none
};

// A new selector at the game folder with empty lists; null when out of memory.
FileSelector* filesel_new();
// Frees a selector and whatever lists it still holds.
void filesel_free(FileSelector* selector);
// Shows the dialog until OK, Enter (Save) or Cancel. Returns the chosen path (a static
// buffer, valid until the next run), or null on Cancel. Frees the four lists.
const char* filesel_run(FileSelector* selector);

// --- The parts, for the tests and the fuzz target -------------------------------------

// One entry of a folder as the selector sees it.
struct FileselEntry {
  std::string name;
  bool folder = false;
  bool executable = false;  // a regular file this user may execute
};
// Reads the entries of an absolute folder (without "." and ".."); false when it cannot
// be read. The disk by default; a test or fuzz target may put its own in.
using FileselLister = bool (*)(const std::string& folder, std::vector<FileselEntry>& out);
extern FileselLister filesel_lister;
bool filesel_list_disk(const std::string& folder, std::vector<FileselEntry>& out);

// At most this many names per list (the scroll bar counts in 16 bits).
constexpr int kFileselMaxNames = 32775;
// Whether a name matches a "*.jar" style mask, letter case ignored ("*" and "?").
bool filesel_mask_matches(const std::string& mask, const std::string& name);
// Fills the folder and file lists for the current folder and mask.
void filesel_list(FileSelector* selector);
// A path within a folder: folder + "/" + name, without "//" at "/".
std::string filesel_join(const std::string& folder, const std::string& name);
// Draws the whole dialog into the back buffer (the page already drawn).
void filesel_draw(FileSelector* selector);
