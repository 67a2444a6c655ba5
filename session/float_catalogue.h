// The float catalogue inf/floats.ini: sections Float(0), Float(1), ... read key by
// key when needed. The catalogue ends at the first section without a Name; at most
// 100 floats are counted.
#pragma once

constexpr const char* FLOAT_CATALOGUE_FILE = "inf/floats.ini";
constexpr int kMaxFloats = 100;

// The key's value in section Float(n), default "<None>" (a static buffer, as the INI
// reader's).
const char* float_ini_read(const char* key, int n);
int float_count();
