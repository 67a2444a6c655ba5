/*
 * Looks up numbered Ledger sections of the ledger catalogue INI file and counts the entries
 * present.
 */
#include "session/ledger_catalogue.h"

#include "host/files.h"
#include "lib/ini.h"

const char* ledger_ini_read(const char* key, int n) {
  return ini_read_numbered("Ledger", key, n, "<None>", LEDGER_CATALOGUE_FILE);
}

int ledger_count() {
  int n = 0;
  while (n < kMaxLedgers && !host::iequals(ledger_ini_read("Name", n), "<None>")) ++n;
  return n;
}
