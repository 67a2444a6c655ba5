// Execute: a program the player picks in the file selector runs while the game waits in
// text mode; the display comes back as start-up set it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "host/run_program.h"
#include "lib/file_selector.h"
#include "lib/file_util.h"
#include "lib/platform.h"
#include "lib/report.h"
#include "lib/startup_options.h"
#include "tools/advanced_options.h"
#include "tools/execute_steps.h"

namespace {

void no_end() {
  // Without a front end's table there is nothing to save: the program simply ends.
  std::exit(1);
}

ExecuteSteps g_steps{[] {}, [] {}, [](int) { return 1; }, [] {}, no_end};

std::string printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return text;
}

}  // namespace

void execute_restore_display() {
  ExecuteSteps& s = execute_steps();
  if (s.set_graphics_mode(startup_options.vbe_banked)) return;
  if (startup_options.vbe_banked == 0) {
    startup_options.vbe_banked = 1;
    if (s.set_graphics_mode(1)) return;
  }
  console_print("Cannot set video mode 110h - normally 640x480\n");
  console_print("Exiting program\n\n");
  s.end_after_video_failure();
}

ExecuteSteps& execute_steps() { return g_steps; }

void advopt_execute() {
  FileSelector* selector = filesel_new();
  if (!selector) return;
  selector->masks = strlist_push(selector->masks, FILESEL_PROGRAMS);
  selector->title = "Select an executable file";
  selector->save = 0;
  const char* picked = filesel_run(selector);
  filesel_free(selector);
  if (!picked) return;
  const std::string program = picked;
  if (!host::is_runnable_program(program)) {
    report_file_problem(program, "is not a program that can be run");
    return;
  }
  const std::filesystem::path path(program);
  const std::string folder = path.parent_path().string();

  ExecuteSteps& s = execute_steps();
  s.stop_sound();
  s.text_mode();
  console_print(("Running " + printable(path.filename().string()) + "\n").c_str());
  console_print("The game carries on when it ends.\n");
  if (file_run_program(folder.c_str(), program.c_str()) < 0)
    report_file_problem(program, "could not be run to its end");
  execute_restore_display();
  s.restart_mouse();
}
