#include "lib/file_util.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "host/files.h"

extern char** environ;

long file_length(FILE* stream) {
  if (!stream) return -1;
  long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(stream);
  std::fseek(stream, here, SEEK_SET);
  return end;
}

int file_copy_bytes(FILE* source, FILE* destination, long n) {
  if (!source || !destination) return 0;
  constexpr size_t kBlock = 512;
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[kBlock]);
  if (!block) return 0;
  while (n > 0) {
    size_t want = n < long(kBlock) ? size_t(n) : kBlock;
    size_t got = std::fread(block.get(), 1, want, source);
    if (got > 0 && std::fwrite(block.get(), 1, got, destination) != got) return 0;
    if (got < want) return 0;
    n -= long(got);
  }
  return 1;
}

int file_copy_stream(FILE* source, FILE* destination) {
  long length = file_length(source);
  if (length < 0) return 0;
  return file_copy_bytes(source, destination, length);
}

int file_run_program(const char* folder, const char* program) {
  if (!folder || !program) return -1;
  std::optional<std::filesystem::path> dir = host::resolve_existing(folder);
  if (!dir || !std::filesystem::is_directory(*dir)) return -1;
  std::optional<std::filesystem::path> exe = host::resolve_existing(program);
  if (!exe) {
    std::string inside = std::string(folder);
    if (!inside.empty() && inside.back() != '/' && inside.back() != '\\') inside += '/';
    exe = host::resolve_existing(inside + program);
  }
  if (!exe) return -1;
  std::string exe_path = std::filesystem::absolute(*exe).string();
  std::string dir_path = dir->string();

  std::string arg0 = program, arg1 = folder, arg2;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  int status = -1;
  pid_t pid = 0;
  if (posix_spawn_file_actions_addchdir_np(&actions, dir_path.c_str()) == 0 &&
      posix_spawn(&pid, exe_path.c_str(), &actions, nullptr, argv, environ) == 0) {
    int ws = 0;
    pid_t r;
    do r = waitpid(pid, &ws, 0);
    while (r < 0 && errno == EINTR);
    // A program that could not be executed ends with 127 from the spawned child.
    if (r == pid && WIFEXITED(ws)) status = WEXITSTATUS(ws);
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}
