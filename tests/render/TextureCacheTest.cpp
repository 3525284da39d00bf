// Generated textures: pixels made on first use, kept in the data folder's
// cache, damaged cache files made again, and the workers that make pixels
// ahead of time.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/CacheFile.h"
#include "platform/core/Log.h"
#include "tests/support/OwnDataFolder.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureWorkers.h"

namespace eng::test {
namespace {

// A refused name fails the test through EXPECT, since ASSERT cannot be used in a function that
// returns a value; the caller then goes on with an empty path.
std::filesystem::path CachePath(const std::string& file) {
    auto p = CacheFile::Path("textures", file);
    EXPECT_TRUE(p);
    return p.value_or("");
}

// A file that is missing or cannot be opened gives an empty vector, so a later comparison fails
// instead of the read.
std::vector<uint8_t> FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating matters for the shorter damage cases, which would otherwise keep the tail of the old
// file. The stream closes on return, so the bytes are written out before the caller loads the
// texture.
void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(TextureCache, PixelsWaitForTheirFirstReaderAndTheFileServesTheNextStart) {
    // This has to come before CachePath, because the cache path is built from the data path in
    // force at the time of the call.
    OwnDataFolder folder("lazy");
    // The name is made of the three Generate arguments: kind, seed and size.
    const auto file = CachePath("wood-77-32.rgba");
    std::filesystem::remove(file);

    auto first = TextureGenerator::Generate("wood", 77, 32);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 32);
    EXPECT_FALSE(first->pixelsMade()) << "nobody has read them yet";
    EXPECT_FALSE(std::filesystem::exists(file));
    // This first read makes the pixels and also writes the cache file. The copy stays as the
    // reference for the comparisons below.
    const std::vector<uint8_t> made = first->pixels();
    EXPECT_TRUE(first->pixelsMade());
    ASSERT_TRUE(std::filesystem::exists(file));

    // A sound file is read, not made again: one written with other pixels shows them.
    std::vector<uint8_t> header = FileBytes(file);
    // The header takes the first 32 bytes. Kind and version are read back out of it, at offsets 4
    // and 8, so the test need not repeat their values.
    header.resize(32);
    std::vector<uint8_t> other(made.size());
    // Inverting changes every byte, as no whole number equals 255 minus itself: 200 becomes 55,
    // 127 becomes 128.
    for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<uint8_t>(255 - made[i]);
    std::vector<uint8_t> stored;
    uint32_t kind = 0, version = 0;
    std::memcpy(&kind, &header[4], 4);
    std::memcpy(&version, &header[8], 4);
    ASSERT_EQ(CacheFile::Read(file, kind, version, stored), CacheFile::ReadResult::Ok);
    EXPECT_EQ(stored, made);
    ASSERT_TRUE(CacheFile::Write(file, kind, version, other));
    // The inverted pixels can only come from the file. The first texture is still alive, so this
    // also shows that its pixels in memory are not handed out again.
    EXPECT_EQ(TextureGenerator::Generate("wood", 77, 32)->pixels(), other);

    // Cheap kinds are made on the spot and never stored.
    EXPECT_EQ(TextureGenerator::Generate("white", 1, 8)->GetPixel(3, 3), Color::White());
    EXPECT_FALSE(std::filesystem::exists(CachePath("white-1-8.rgba")));
}

TEST(TextureCache, DamagedFilesAreMadeAgainAndNeverTrusted) {
    OwnDataFolder folder("damaged");
    const auto file = CachePath("rust-5-16.rgba");
    std::filesystem::remove(file);
    const std::vector<uint8_t> truth = TextureGenerator::Generate("rust", 5, 16)->pixels();
    const std::vector<uint8_t> good = FileBytes(file);
    // The file is the 32 header bytes followed by the pixels and nothing else, which the offsets
    // in the damage cases rely on.
    ASSERT_EQ(good.size(), 32 + truth.size());

    struct Case {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
    };
    // Each entry spoils its own copy of the good bytes. The flips use XOR, so the byte changes
    // whatever it held before.
    const Case cases[] = {
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
        {"one pixel byte flipped", [](std::vector<uint8_t>& b) { b[b.size() - 7] ^= 0x40; }},
        {"header from something else", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"older recipe version", [](std::vector<uint8_t>& b) { b[8] ^= 1; }},
        {"bytes added at the end", [](std::vector<uint8_t>& b) { b.insert(b.end(), 16, 0); }},
        {"size in the header lies", [](std::vector<uint8_t>& b) { b[16] ^= 4; }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        WriteBytes(file, bytes);
        // A new capture for each case starts the count at zero. Turning the echo off keeps the
        // expected warning out of the test output, while the capture still receives it.
        LogCapture log;
        Log::SetEcho(false);
        EXPECT_EQ(TextureGenerator::Generate("rust", 5, 16)->pixels(), truth);
        Log::SetEcho(true);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("rust-5-16.rgba"));
        // Comparing whole files means the header must come out the same each time, so nothing that
        // varies between runs can be stored in it.
        EXPECT_EQ(FileBytes(file), good) << "the file is sound again";
    }
}

TEST(TextureCache, CacheNamesStayInsideTheDataFolder) {
    const auto root = Application::DataPath() / "cache";
    const auto ok = CacheFile::Path("nav", "0123abcd.nav");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->parent_path(), root / "nav");
    // Each name is tried as the file and as the folder, since both become path components. The
    // absolute path matters because std::filesystem drops the left side when an absolute path is
    // appended with its slash operator.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "x\ny"}) {
        EXPECT_FALSE(CacheFile::Path("textures", bad)) << bad;
        EXPECT_FALSE(CacheFile::Path(bad, "file")) << bad;
    }
}

TEST(TextureWorkers, EveryJobIsMadeOnceWhoeverGetsToItFirst) {
    // Workers race the main thread for the jobs, and some jobs are still
    // queued when the workers go: each is made exactly once all the same.
    for (int round = 0; round < 4; ++round) {
        // The counter is atomic because worker threads and the main thread may run makers at the
        // same moment. It is declared before the jobs that refer to it, so it outlives them.
        std::atomic<int> makes{0};
        std::vector<std::shared_ptr<TextureJob>> jobs;
        for (int i = 0; i < 24; ++i)
            jobs.push_back(std::make_shared<TextureJob>([i, &makes] {
                ++makes;
                // Filling the pixels with the job's own index makes a result delivered to the
                // wrong job visible.
                return TexturePixels{std::vector<uint8_t>(64, static_cast<uint8_t>(i)), ""};
            }));
        {
            // The workers are destroyed at the end of this block, possibly with jobs still queued.
            TextureWorkers workers(2);
            for (auto& j : jobs) workers.Queue(j);
            // In even rounds the main thread takes jobs 0, 3, 6 up to 21 while the workers run; in
            // odd rounds it takes nothing until they are gone.
            if (round % 2 == 0) {
                for (int i = 0; i < 24; i += 3) EXPECT_EQ(jobs[i]->Take().rgba[0], i);
            }
        }
        for (int i = 0; i < 24; ++i) {
            // Those eight were taken above, so each job has Take called on it once per round.
            if (round % 2 == 0 && i % 3 == 0) continue;
            EXPECT_EQ(jobs[i]->Take().rgba, std::vector<uint8_t>(64, static_cast<uint8_t>(i)));
        }
        EXPECT_EQ(makes.load(), 24);
    }
}

}  // namespace
}  // namespace eng::test
