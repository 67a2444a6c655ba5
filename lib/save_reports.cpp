/*
 * Turns the host's save notices into reports: a damaged file kept aside becomes a file problem,
 * each other notice a failed-save line, and the first failure also goes to the box hook, once a
 * run.
 */
#include "lib/save_reports.h"

#include "lib/report.h"

void (*save_failure_box)(const std::string& message) = nullptr;

namespace {
bool g_box_shown = false;
}  // namespace

std::string save_failure_message(const host::SaveNotice& failed) {
  return "Could not save " + failed.name + ": " + failed.reason + ". Your earlier file is kept.";
}

void save_reports_hear(const std::vector<host::SaveNotice>& notices) {
  const host::SaveNotice* first_failure = nullptr;
  for (const host::SaveNotice& n : notices) {
    if (n.kind == host::SaveNotice::Kind::KeptAsBad) {
      report_file_problem(n.name, "damaged: the earlier file is kept as " + n.reason);
      continue;
    }
    report_line(save_failure_message(n));
    if (!first_failure) first_failure = &n;
  }
  // Every line is out before the box waits for the player.
  if (first_failure && !g_box_shown && save_failure_box) {
    // Set before the call, so a notice heard while the box is up shows no second box.
    g_box_shown = true;
    save_failure_box(save_failure_message(*first_failure));
  }
}

void save_reports_watch() { host::set_save_listener(save_reports_hear); }

void save_reports_reset() { g_box_shown = false; }
