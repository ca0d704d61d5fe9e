#pragma once
// Whole-file reads and crash-safe writes.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so that a crash
// or power loss leaves either the old file or the new one, never a half-written one. On failure the old
// file is untouched, the temporary is removed, and `error` (if given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

bool FileExists(const std::string& path);

}  // namespace engine
