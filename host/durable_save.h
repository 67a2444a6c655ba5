// Inside the host layer: how the path resolver (files.cpp) and the durable saves
// (durable_save.cpp: synced temporaries, save sets, NAME.bad copies, the start-up's
// clean-up and the save listener) call each other. Game code uses host/files.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host::durable {

// durable_save.cpp, for files.cpp:

// Whether a save set is open: writes are held back for it.
bool staging();
// Holds a whole file's bytes for the open set (a second write of the name replaces the first).
void stage(std::string_view name, const void* data, size_t size);
// Writes a whole file on the disk at its resolved path: a synced temporary, the old
// file kept as NAME.bad first when it is marked so, a rename, the folder synced; a
// failure is told to the listener. Returns whether the file was written.
bool write_disk_file(std::string_view name, const std::filesystem::path& path, const void* data, size_t size);
// A write refused before anything was written (the name refused, its folder missing,
// a folder of that name): told to the listener, unless the name means "no file".
void refused(std::string_view name, bool is_folder);
// Takes the keep-as-.bad mark of a file (its resolved path, or its memory key) off,
// and says whether it was there.
bool take_keep_mark(const std::string& key);
// Forgets every keep-as-.bad mark and drops an open set (a new game folder).
void forget();
// Tells the listener a file was kept as bad_name before it was written over.
void tell_kept(std::string_view name, std::string bad_name);

// files.cpp, for durable_save.cpp:

// What the game changed at path (empty: anything), as the resolver notes its own writes.
void note_changed(const std::filesystem::path& path);
// Every file's name in the memory folder.
std::vector<std::string> memory_file_names();
// The key a name has in the memory folder or its resolved path on the disk, as
// take_keep_mark is given it; empty when the name leads to no file.
std::string keep_key(std::string_view name);

}  // namespace host::durable
