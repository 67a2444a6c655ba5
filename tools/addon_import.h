// Import of add-on archives: the archive is read and checked whole, its files are
// planned by the game folder's guards, its items (the export's "temp/" files) are merged
// into the catalogues, the member table and the record book in memory, and then every
// file is written together or nothing is (tools/addon_plan.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/member_table.h"
#include "tools/addon_plan.h"
#include "tools/jar_archive.h"

// One item of an archive: its name within "temp/" and its bytes.
struct AddonItem {
  std::string file;
  std::vector<uint8_t> bytes;
};

struct AddonImport {
  AddonPlan plan;
  std::vector<AddonItem> items;    // sorted as host::list_dir sorts names
  std::vector<std::string> lines;  // a line for each file and item: written, kept, merged, skipped
  std::array<MemberRecord, kMemberSlots> members{};  // the member table as it will be
  bool members_changed = false;
  bool current_member_files = false;  // the logged-in member's statistics were replaced
  int entries = 0;                    // entries of the archive
};

// Where an archive's file may go in the game folder.
enum class AddonGuard {
  Write,         // written (made or replaced)
  KeepExisting,  // there already in a folder whose files are kept: left as it is
  Guarded,       // the members, the saved data and the catalogues: never written
  Refused,       // the resolver refuses the name (it leads out of the game folder)
};
// The guard for a target, by where it really lies (links followed); real gets that place.
AddonGuard addon_guard(std::string_view name, std::string* real = nullptr);

// Reads and checks the archive at path (at most kJarMaxBytes). False with why.
bool addon_read_archive(const char* path, JarContents& contents, std::string& why);
// Plans the archive's files and collects its items. False with why when the archive is
// refused: two entries of one target with different bytes, a file where a folder is needed.
bool addon_plan_files(const JarContents& contents, AddonImport& imp, std::string& why);

// Reads, checks and extracts every file of an archive (items are not merged): the
// entries of the chain, 0 for an empty archive, -1 when it cannot be read, is refused
// or a write fails (then nothing has changed). A refusal is reported once.
int jar_extract_all(const char* path);

// The merges, each into imp's plan: 1 merged (or a catalogue without a free index),
// 0 skipped (already there, unreadable, or refused by the item checks; a line says why).
void import_merge_all(AddonImport& imp);
int import_merge_bait(AddonImport& imp, const AddonItem& item);
int import_merge_float(AddonImport& imp, const AddonItem& item);
int import_merge_ledger(AddonImport& imp, const AddonItem& item);
int import_merge_venue(AddonImport& imp, const AddonItem& item);
int import_merge_member(AddonImport& imp, const AddonItem& item);
int import_merge_records(AddonImport& imp, const AddonItem& item);

// The record book's choice that import_merge_records takes without asking (1-4), or 0
// to show "gsn/irecord.gsn" and wait for a click.
extern int import_records_choice;
// Shows "gsn/irecord.gsn" and waits for one of its four choices (1-4); 1 when the page
// cannot be drawn.
int import_records_page();

// A whole import of the archive at path: 1 committed, 0 refused or failed (why says
// why; nothing changed). lines (when given) gets a line per file and item. The bait
// catalogue and the species are loaded again after it.
int import_archive(const char* path, std::string& why, std::vector<std::string>* lines = nullptr);

// The "Import" command: asks for an archive, shows the progress page, imports, and
// shows "gsn/impfail.gsn" with the reason when the archive is refused.
void import_run();
