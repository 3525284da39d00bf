/*
 * Stores generated data as a 32-byte header followed by the raw payload, and reads it back only
 * while the two still agree. Write fills the header from the payload, puts both into a temporary
 * file and renames that over the final path. Read checks the header, then the file length, then
 * the checksum, and leaves the payload empty unless all of them pass.
 */
#include "platform/core/CacheFile.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Application.h"

namespace eng::CacheFile {
namespace {

constexpr char kMagic[4] = {'H', 'G', 'C', 'F'};
constexpr uint64_t kMaxPayload = 512ull << 20;

// Written to disk exactly as it lies in memory: four 4-byte fields and two 8-byte ones make 32
// bytes with no padding. Changing a field changes the file layout.
struct Header {
    char magic[4];
    uint32_t kind;
    uint32_t version;
    uint32_t reserved;
    uint64_t payloadSize;
    uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// The character test alone would let "." and ".." through, so they are refused by name.
// "nav-01.bin" passes; "a/b" fails at the slash.
bool PlainPart(std::string_view s) {
    if (s.empty() || s.size() > 128 || s == "." || s == "..") return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

struct File {
    FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

uint64_t Checksum(const void* data, size_t size) {
    // Eight bytes a step; any flipped, lost or moved byte changes the sum.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    // For 20 bytes this loop takes two steps and the next one adds the last four bytes singly.
    // memcpy reads the word without needing aligned data.
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    h ^= h >> 29;
    return h * 0xc4ceb9fe1a85ec53ull;
}

std::optional<std::filesystem::path> Path(std::string_view folder, std::string_view file) {
    if (!PlainPart(folder) || !PlainPart(file)) return std::nullopt;
    return Application::DataPath() / "cache" / std::string(folder) / std::string(file);
}

ReadResult Read(const std::filesystem::path& path, uint32_t kind, uint32_t version, std::vector<uint8_t>& payload) {
    payload.clear();
    File in{std::fopen(path.c_str(), "rb")};
    if (!in.f) return ReadResult::Missing;
    Header h{};
    if (std::fread(&h, sizeof h, 1, in.f) != 1) return ReadResult::Damaged;
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.kind != kind || h.version != version ||
        h.payloadSize > kMaxPayload)
        return ReadResult::Damaged;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The length must match exactly: a 100-byte payload needs a 132-byte file. This comes before
    // the resize, so a wrong size in the header allocates nothing.
    if (ec || size != sizeof(Header) + h.payloadSize) return ReadResult::Damaged;
    payload.resize(static_cast<size_t>(h.payloadSize));
    // An empty payload skips fread, which returns 0 for a zero-sized item and would look like a
    // failure.
    if (!payload.empty() && std::fread(payload.data(), payload.size(), 1, in.f) != 1) {
        payload.clear();
        return ReadResult::Damaged;
    }
    if (Checksum(payload.data(), payload.size()) != h.checksum) {
        payload.clear();
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

bool Write(const std::filesystem::path& path, uint32_t kind, uint32_t version, const std::vector<uint8_t>& payload) {
    // The same limit as in Read, so no file is written that Read would refuse for its size.
    if (payload.size() > kMaxPayload) return false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Unique per process and per call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.kind = kind;
    h.version = version;
    h.payloadSize = payload.size();
    h.checksum = Checksum(payload.data(), payload.size());
    bool ok;
    {
        File out{std::fopen(tmp.c_str(), "wb")};
        if (!out.f) return false;
        ok = std::fwrite(&h, sizeof h, 1, out.f) == 1 &&
             (payload.empty() || std::fwrite(payload.data(), payload.size(), 1, out.f) == 1);
        // Flushing here brings out write errors still held back by buffering; the closing
        // destructor drops fclose's result. The file is closed at the end of this block, before
        // the rename.
        ok = std::fflush(out.f) == 0 && ok;
    }
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng::CacheFile
