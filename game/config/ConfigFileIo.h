#pragma once
// File access for the settings files: whole-file reads with a size cap, and
// writes that never leave a half-written file behind. A rewrite goes to a
// temporary file in the same folder, is flushed to the disk and then renamed
// over the old file, so a crash at any moment leaves either the old or the
// new content.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Configuration {

// Settings files hold a few dozen lines; anything far larger is not ours.
inline constexpr size_t kMaxConfigFileBytes = 4u << 20;

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string contents;
    std::string error;  // set for TooLarge and Failed
};

FileRead ReadWholeFile(const std::string& path, size_t maxBytes = kMaxConfigFileBytes);

// The temporary file a rewrite of `path` goes through.
std::string TemporaryPathFor(const std::string& path);

// False (with the reason in `error`) when the file could not be replaced; the
// old file is then untouched and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error);

enum class CopyStatus { Copied, SourceMissing, TargetExists, Failed };

// Copies `from` to `to` unless `to` already exists; the copy appears whole or not at all.
CopyStatus CopyFileNoReplace(const std::string& from, const std::string& to, std::string* error);

bool FileExists(const std::string& path);

}  // namespace Kestrune::Configuration
