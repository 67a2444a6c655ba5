// The ledger catalogue inf/ledgers.ini: sections Ledger(0), Ledger(1), ... holding the
// ledgers and the bite indicators alike, read key by key when needed. The catalogue
// ends at the first section without a Name; at most 100 entries are counted.
#pragma once

constexpr const char* LEDGER_CATALOGUE_FILE = "inf/ledgers.ini";
constexpr int kMaxLedgers = 100;

// The key's value in section Ledger(n), default "<None>" (a static buffer, as the INI
// reader's).
const char* ledger_ini_read(const char* key, int n);
int ledger_count();
