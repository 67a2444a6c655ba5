// Bytes as a command line: words split at NUL bytes, parsed as the programs' entry
// parses them, with and without collecting the words that are not options.
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"fishing"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 32; ++i) {
    if (data[i] == 0) {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += char(data[i]);
    }
  }
  if (words.size() < 32) words.push_back(std::move(word));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (bool collect : {false, true}) {
    std::string error;
    std::vector<std::string> rest;
    auto options = host::parse_options(int(words.size()), argv.data(), error, collect ? &rest : nullptr);
    if (!options && error.empty()) __builtin_trap();  // a refusal always says why
    if (rest.size() >= words.size()) __builtin_trap();
  }
  return 0;
}
