// addonprobe: the add-on exchange of "fishing" (the DOS edition), headless under a script
// or in a window, on its own until the advanced options menu leads there.
//
//   addonprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] MODE ...
//
// It runs the program's start-up to the main menu, loads the members file, logs slot 0
// in, then:
//   list JAR     a line "entry OFFSET SIZE RULE NAME" per entry and "entries N"; or
//                "refused: REASON" and status 1
//   export JAR [members=S,..] [venues=N,..] [floats=N,..] [ledgers=N,..] [baits=N,..]
//              [fish=REF,..] [records] [fishai]
//                writes those (section numbers; slots; species by Ref) into the archive;
//                status 1 when nothing was written
//   import JAR [records=1-4]
//                the Import command, the file selector answered by JAR and the record
//                book's question by the choice (else it waits for a click); a line per
//                file and item; status 0, or "refused: REASON" and 1
//   options JAR  the Export options window under the script, the selector answered by JAR
// A last word "hold" keeps each progress page up until a click (for a screenshot).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "programs/entry.h"
#include "tools/addon_export.h"
#include "tools/addon_import.h"
#include "tools/addon_seams.h"
#include "tools/jar_archive.h"
#include "world/bait.h"
#include "world/species.h"

namespace {

std::vector<std::string> g_mode;
std::string g_jar;
int g_status = 0;

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

const char* answer(const char*, const char*, bool) {
  host::set_chosen_path(g_jar);
  return g_jar.c_str();
}

// Holds a progress page until the left button is clicked.
void hold_progress() {
  mouse_wait_release();
  while (!mouse_left_down) {
    mouse_poll();
    platform_idle();
  }
  mouse_wait_release();
}

int list_mode() {
  JarContents contents;
  std::string why;
  if (!addon_read_archive(g_jar.c_str(), contents, why)) {
    std::printf("refused: %s\n", why.c_str());
    return 1;
  }
  for (size_t k = 0; k < contents.count(); ++k) {
    const JarStored s = contents.entry(k);
    std::printf("entry %u %d %d %.*s\n", s.offset, int(s.entry.size), int(s.entry.rule), int(s.stored.size()), s.stored.data());
  }
  std::printf("entries %zu\n", contents.count());
  return 0;
}

bool select(const std::string& word) {
  const ExportLayout l = export_layout();
  auto set = [](int at) {
    if (at >= 0 && size_t(at) < export_selections.size()) export_selections[size_t(at)] = 1;
  };
  if (word == "records") return set(l.records_at()), true;
  if (word == "fishai") return set(l.fish_ai_at()), true;
  const size_t eq = word.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = word.substr(0, eq);
  for (const std::string& v : split(word.substr(eq + 1))) {
    if (key == "fish") {
      const int k = species_index_of(species_catalogue, v.c_str());
      if (k < 0) return false;
      set(l.species_at() + k);
      continue;
    }
    const int n = std::atoi(v.c_str());
    if (key == "members" && n >= 0 && n < kMemberSlots) set(n);
    else if (key == "venues" && n < l.venues) set(l.venue_at() + n);
    else if (key == "floats" && n < l.floats) set(l.float_at() + n);
    else if (key == "ledgers" && n < l.ledgers) set(l.ledger_at() + n);
    else if (key == "baits") {
      int at = -1;
      for (int k = 0; k < l.baits; ++k)
        if (export_bait_section(k) == n) at = k;
      if (at < 0) return false;
      set(l.bait_at() + at);
    } else {
      return false;
    }
  }
  return true;
}

void probe_screen() {
  member_load_all();
  current_member = 0;
  member_info_load(current_member);
  export_selections_reset();
  if (g_mode.back() == "hold") {
    addon_progress_shown = hold_progress;
    g_mode.pop_back();
  }
  // The archive as if the file selector had chosen it: it may lie outside the game folder.
  host::set_chosen_path(g_jar);
  const std::string& mode = g_mode[0];
  if (mode == "list") {
    g_status = list_mode();
  } else if (mode == "export") {
    for (size_t k = 2; k < g_mode.size(); ++k)
      if (!select(g_mode[k])) {
        std::fprintf(stderr, "addonprobe: cannot select %s\n", g_mode[k].c_str());
        g_status = 2;
        return;
      }
    host::set_chosen_path(g_jar);
    g_status = export_write_archive(g_jar.c_str()) == 1 ? 0 : 1;
  } else if (mode == "import") {
    for (size_t k = 2; k < g_mode.size(); ++k)
      if (g_mode[k].starts_with("records=")) import_records_choice = std::atoi(g_mode[k].c_str() + 8);
    addon_choose_file_answer = answer;
    import_run();
    for (const std::string& line : import_last_lines) std::printf("%s\n", line.c_str());
    if (import_last_status != 1) std::printf("refused: %s\n", import_last_reason.c_str());
    g_status = import_last_status == 1 ? 0 : 1;
  } else if (mode == "options") {
    addon_choose_file_answer = answer;
    export_draw_options();
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t at = 0;
  while (at < args.size() && args[at] != "list" && args[at] != "export" && args[at] != "import" && args[at] != "options")
    ++at;
  if (at + 1 >= args.size()) {
    std::fprintf(stderr, "addonprobe: [options] list|export|import|options JAR ...\n");
    return 2;
  }
  g_mode.assign(args.begin() + long(at), args.end());
  g_jar = std::filesystem::absolute(g_mode[1]).lexically_normal().string();
  args.resize(at);
  std::vector<std::string> command = {argv[0]};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> program_argv;
  for (std::string& a : command) program_argv.push_back(a.data());
  app_menu_replacement = probe_screen;
  const int status = run_program(int(program_argv.size()), program_argv.data(), lib::Edition::Dos);
  return status != 0 ? status : g_status;
}
