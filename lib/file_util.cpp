/*
 * Stream helpers measure an open file by seeking to its end and back, and copy a given byte count,
 * or the whole file's length, through a 512-byte buffer, returning 1 or 0. file_run_program first
 * settles the folder the program runs in, then looks for the program as given or inside that
 * folder. It passes the absolute program path, the argument list and the folder to the host
 * runner, and returns the runner's result.
 */
#include "lib/file_util.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "host/files.h"
#include "host/run_program.h"

long file_length(FILE* stream) {
  if (!stream) return -1;
  // The current position is saved before seeking to the end, so it can be restored after the end
  // offset is read.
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
    // Each read asks for at most one block, so n = 1300 reads 512, 512, then 276.
    size_t want = n < long(kBlock) ? size_t(n) : kBlock;
    size_t got = std::fread(block.get(), 1, want, source);
    if (got > 0 && std::fwrite(block.get(), 1, got, destination) != got) return 0;
    // A short read stops the copy with 0, even if the bytes already read were written.
    if (got < want) return 0;
    n -= long(got);
  }
  return 1;
}

int file_copy_stream(FILE* source, FILE* destination) {
  long length = file_length(source);
  if (length < 0) return 0;
  // The count is the whole file's length, not what is left after the current position.
  return file_copy_bytes(source, destination, length);
}

namespace {

// The folder a program runs in: a game folder, or the folder of the path the player
// chose in the file selector (exactly that one, as the selector gave it).
std::optional<std::filesystem::path> run_folder(const char* folder, const char* program) {
  const std::string& chosen = host::chosen_path();
  if (!chosen.empty() && chosen == program) {
    const std::filesystem::path parent = std::filesystem::path(chosen).parent_path();
    if (parent == folder) return parent;
  }
  std::optional<std::filesystem::path> dir = host::resolve_existing(folder);
  if (!dir || !std::filesystem::is_directory(*dir)) return std::nullopt;
  return dir;
}

}  // namespace

int file_run_program(const char* folder, const char* program) {
  if (!folder || !program) return -1;
  std::optional<std::filesystem::path> dir = run_folder(folder, program);
  if (!dir) return -1;
  std::optional<std::filesystem::path> exe = host::resolve_existing(program);
  // Without a match for the program as given, the folder is joined with a '/' unless it already
  // ends in a separator, so "games" and "x.exe" give "games/x.exe".
  if (!exe) {
    std::string inside = std::string(folder);
    if (!inside.empty() && inside.back() != '/' && inside.back() != '\\') inside += '/';
    exe = host::resolve_existing(inside + program);
  }
  if (!exe) return -1;
  return host::run_program(std::filesystem::absolute(*exe), {program, folder, ""}, *dir);
}
