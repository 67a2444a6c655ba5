// Running another program for the player: exactly the file named, never through a shell
// and never found on the PATH, with an argument vector built by the caller (no command
// line is ever made of the names).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// Whether the path is a regular file this user may execute.
bool is_runnable_program(const std::filesystem::path& program);

// Starts program with exactly `args` (args[0] first) in the working folder `folder`,
// with only standard input, output and error handed on and every signal at its default
// (none blocked), and waits for its end. Headless the wait blocks: the virtual clock and
// the script stand still. In a window the window is serviced every 20 ms meanwhile, its
// input dropped; closing it throws WindowClosed and the program is left running.
// Returns the exit status, or -1 when it could not start or ended abnormally.
int run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder);

}  // namespace host
