#pragma once
// Files of costly generated data (textures, navigation meshes) kept in the
// player's data folder under cache/, so that a second start reads instead of
// making them again. Each file carries a header with its kind, the format
// version of whoever wrote it, the payload size and a checksum: a file that
// is short, long, from another version or damaged reads as damaged and is
// made again, never trusted.
//
// Read and Write touch nothing but the path they are given, so worker
// threads may call them; Path resolves the data folder and belongs on the
// main thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::CacheFile {

// <data folder>/cache/<folder>/<file>. Null for a folder or file name that is
// not one plain part of letters, digits, '-', '_' and '.' (no "..", no
// separators), so a cache never writes outside the data folder.
std::optional<std::filesystem::path> Path(std::string_view folder, std::string_view file);

enum class ReadResult { Missing, Damaged, Ok };
// `kind` tells files of different makers apart; `version` moves on whenever
// the maker's output changes, so old files read as damaged.
ReadResult Read(const std::filesystem::path& path, uint32_t kind, uint32_t version, std::vector<uint8_t>& payload);
// Written to a temporary file beside it and renamed into place, so a reader
// (or a crash half-way) never sees half a file. False when it cannot be written.
bool Write(const std::filesystem::path& path, uint32_t kind, uint32_t version, const std::vector<uint8_t>& payload);

uint64_t Checksum(const void* data, size_t size);

}  // namespace eng::CacheFile
