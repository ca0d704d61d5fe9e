#pragma once
// Whole-file reads and crash-safe writes.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a regular file; nothing for a missing or unreadable file and for anything that
// is not a regular file (a folder, a device, a pipe).
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so that a crash
// or power loss leaves either the old file or the new one, never a half-written one. The temporary is
// created afresh (a stale one left by a crash is removed first) and never through a symbolic link. On
// failure the old file is untouched, the temporary is removed, and `error` (if given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

bool FileExists(const std::string& path);

// Moves `path` aside to `path + suffix`, or, when a copy of that name is already kept, to the first free
// `path + suffix + ".2"`, ".3", ...: a kept copy is never overwritten. Returns the name it now has, or
// nothing (and `error` says why) when it could not be moved.
std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix,
                                     std::string* error = nullptr);

// Whether `path` names a regular file that can be opened for reading (not a folder, a device or a pipe).
bool IsReadableRegularFile(const std::string& path);

}  // namespace engine
