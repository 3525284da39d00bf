// The reading rules, over texts and over files, including damaged ones.
#include <string>
#include <vector>

#include "game/config/ConfigFileIo.h"
#include "tests/config/ConfigFixture.h"

namespace config_test {
namespace {

using Kestrune::Configuration::ConfigManager;

// The table as "[section] key=value" lines, in table order.
std::vector<std::string> Flatten() {
    std::vector<std::string> out;
    for (const auto& [section, keys] : ConfigManager::ConfigDictionary)
        for (const auto& [key, value] : keys) out.push_back("[" + section + "] " + key + "=" + value);
    return out;
}

// The expected table is in Flatten's form. The expected keys follow reading order and keep
// repeats: A, B, A gives three keys but two table entries.
struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> table;
    std::vector<std::string> keys;
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// ConfigTest empties the shared table before each case, which matters because reading adds to the
// table and Flatten shows all of it.
class ReadingRules : public ConfigTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingRules, StoresWhatTheRulesSay) {
    const ReadCase& c = GetParam();
    ConfigManager config;
    config.ReadFromText(c.text);
    EXPECT_EQ(Flatten(), c.table);
    EXPECT_EQ(config.ConfigKeysCache, c.keys);
}

// Four rules in one text: what follows the second quote is ignored, a line without quotes stores
// nothing, spaces around a header's brackets are trimmed, but spaces inside them belong to the
// name, so "[ Game ]" and "[Game]" are two sections.
const std::string kSpaceInBrackets = "[Input]\nForward \"W\" extra \"x\"\nForward W\n  [Game]  \nA \"1\"\n[ Game ]\nB \"2\"\n";

// A replaced value keeps its first position: A=1, B=2, A=3 lists A=3 before B=2. "[T" is neither
// header nor key line, so the key after it still goes to S. The NUL case passes lengths because a
// plain literal would stop at the first NUL; its 15 also counts the literal's terminator, so the
// text ends in a line holding one NUL, which stores nothing. The last argument turns name into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingRules,
    ::testing::Values(
        ReadCase{"SecondQuoteEndsTheValue", kSpaceInBrackets,
                 {"[Input] Forward=W", "[Game] A=1", "[ Game ] B=2"},
                 {"Forward", "A", "B"}},
        ReadCase{"KeysBeforeTheFirstHeaderAreDropped", "Early \"1\"\n[S]\nK \"v\"\n", {"[S] K=v"}, {"K"}},
        ReadCase{"EmptyValueIsDropped", "[S]\nK \"\"\nL \"  \"\nM \"m\"\n", {"[S] M=m"}, {"M"}},
        ReadCase{"EmptyKeyIsDropped", "[S]\n \"v\"\n", {}, {}},
        ReadCase{"LastOccurrenceWinsInPlace", "[S]\nA \"1\"\nB \"2\"\nA \"3\"\n", {"[S] A=3", "[S] B=2"},
                 {"A", "B", "A"}},
        ReadCase{"KeyInTwoSectionsIsTwoEntries", "[S]\nK \"1\"\n[T]\nK \"2\"\n", {"[S] K=1", "[T] K=2"},
                 {"K", "K"}},
        ReadCase{"ReopenedSectionKeepsItsPlace", "[S]\nA \"1\"\n[T]\nB \"2\"\n[S]\nC \"3\"\n",
                 {"[S] A=1", "[S] C=3", "[T] B=2"}, {"A", "B", "C"}},
        ReadCase{"UnclosedQuoteTakesTheRestOfTheLine", "[S]\nK \"open value  \n", {"[S] K=open value"}, {"K"}},
        ReadCase{"PiecesAreTrimmed", "[S]\n\t Key  \" v a l \" \r\n", {"[S] Key=v a l"}, {"Key"}},
        ReadCase{"EmptyHeaderDropsTheKeysBelowIt", "[S]\nA \"1\"\n[]\nB \"2\"\n", {"[S] A=1"}, {"A"}},
        ReadCase{"HeaderNeedsBothBrackets", "[S]\n[T\nA \"1\"\nT]\n", {"[S] A=1"}, {"A"}},
        ReadCase{"CarriageReturnLineEnds", "[S]\rA \"1\"\r\rB \"2\"", {"[S] A=1", "[S] B=2"}, {"A", "B"}},
        ReadCase{"MixedLineEnds", "[S]\r\nA \"1\"\nB \"2\"\r[T]\r\nC \"3\"", {"[S] A=1", "[S] B=2", "[T] C=3"},
                 {"A", "B", "C"}},
        ReadCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[S]\nA \"1\"\n", {"[S] A=1"}, {"A"}},
        ReadCase{"InvalidUtf8BecomesReplacementCharacters", "[S\xFF]\nA \"x\xC3\"\n",
                 {"[S\xEF\xBF\xBD] A=x\xEF\xBF\xBD"}, {"A"}},
        ReadCase{"NulBytesAreOrdinaryCharacters", std::string("[S]\nA \"a\0b\"\n\0\n", 15),
                 {std::string("[S] A=a\0b", 9)}, {"A"}},
        ReadCase{"NoLineEndAtAll", "[S] A \"1\" B \"2\"", {}, {}},
        ReadCase{"EmptyText", "", {}, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST_F(ConfigTest, HugeLineAndManyKeysReadWithoutTrouble) {
    std::string text = "[S]\nBig \"" + std::string(1 << 20, 'x') + "\"\n";
    for (int i = 0; i < 50000; ++i) text += "K" + std::to_string(i) + " \"" + std::to_string(i) + "\"\n";
    ConfigManager config;
    config.ReadFromText(text);
    ASSERT_NE(Table().find("S"), nullptr);
    // 50000 numbered keys plus Big.
    EXPECT_EQ(Table().find("S")->size(), 50001u);
    EXPECT_EQ(Table().find("S")->find("Big")->size(), size_t(1) << 20);
    EXPECT_EQ(*Table().find("S")->find("K49999"), "49999");
}

TEST_F(ConfigTest, ReadingNeverClearsTheTable) {
    WriteConfig("A", "[Input]\nJump \"Space\"\n");
    WriteConfig("B", "[Game]\nVolume \"1\"\n[Input]\nJump \"J\"\n");
    ConfigManager a, b;
    a.Setup(false, "A");
    b.Setup(false, "B");
    // B's Jump replaces the value from A without moving it, so Input stays ahead of Game although
    // B lists Game first. The table is shared, but the key caches below belong to their objects
    // and hold just what that object read.
    EXPECT_EQ(Flatten(), (std::vector<std::string>{"[Input] Jump=J", "[Game] Volume=1"}));
    EXPECT_EQ(a.ConfigKeysCache, std::vector<std::string>{"Jump"});
    EXPECT_EQ(b.ConfigKeysCache, (std::vector<std::string>{"Volume", "Jump"}));
}

TEST_F(ConfigTest, OversizedFileIsNotReadAndSaysSo) {
    // The ten bytes before the filler put the file just over the limit. Those bytes form a valid
    // section and key, so an empty table shows that not even the start of the file was used.
    WriteConfig("Big", "[S]\nA \"1\"\n" + std::string(Kestrune::Configuration::kMaxConfigFileBytes, '#'));
    ConfigManager config;
    config.Setup(false, "Big");
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(config.config, "Big");
}

TEST_F(ConfigTest, FolderInPlaceOfTheFileCountsAsMissing) {
    // Creating a child makes Odd.cfg itself a directory, so the path exists but is no regular
    // file.
    std::filesystem::create_directories(FileOf("Odd") / "inside");
    ConfigManager config;
    config.Setup(true, "Odd");
    EXPECT_TRUE(Table().empty());
    EXPECT_TRUE(log.Contains("<color=red>Config File Not Found:</color> "));
}

}  // namespace
}  // namespace config_test
