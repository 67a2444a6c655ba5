// worldprobe's depth view: "depth V P" with the usual headless options.
#pragma once

#include <string>
#include <vector>

int depth_probe(const std::vector<std::string>& args);
