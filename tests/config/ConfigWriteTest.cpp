// Setup, the two writers, queries, removals and the file operations.
#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace config_test {
namespace {

using Kestrune::Configuration::ConfigManager;

// Setup creates no file; the first write does. With no earlier file there is no leading blank line
// either, unlike the rewrites tested further down.
TEST_F(ConfigTest, FirstSerializeCreatesExactlyTwoLines) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    EXPECT_FALSE(std::filesystem::exists(FileOf("GameConfig")));
    config.Serialize("Input", "Jump", "Space");
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nJump \"Space\"\n");
}

// The flag passed to Setup turns its console lines on. A missing file adds a second line, which is
// logged as Info because a first start without a file is a normal case.
TEST_F(ConfigTest, SetupPathsAndDebugLines) {
    ConfigManager config;
    config.Setup(true, "GameConfig");
    const std::string file = root().string() + "/Data/GameConfig.cfg";
    EXPECT_EQ(ConfigManager::filepath, root().string() + "/Data/");
    EXPECT_EQ(ConfigManager::filename, file);
    EXPECT_EQ(config.config, "GameConfig");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<color=green>Config File Setup:</color> " + file);
    EXPECT_EQ(log.Lines()[1].text, "<color=red>Config File Not Found:</color> " + file);
    EXPECT_EQ(log.Lines()[1].level, eng::LogLevel::Info);

    log.Clear();
    // This write creates the file, so the second Setup has nothing missing to report.
    config.Serialize("S", "K", "v");
    config.Setup(true, "GameConfig");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=green>Config File Setup:</color> " + file);

    log.Clear();
    ConfigManager quiet;
    quiet.Setup(false, "Other");
    EXPECT_TRUE(log.Lines().empty());
}

// SetupFolder redirects the shared filename but leaves the object's own config name alone. The
// Serialize below therefore lands in Profiles/Data/Second.cfg while config still says Main, and
// ExistFile, which looks in the default Data folder, does not find Second.
TEST_F(ConfigTest, SetupFolderUsesItsOwnFolderAndKeepsTheName) {
    ConfigManager config;
    config.Setup(false, "Main");
    config.SetupFolder(false, "Profiles", "Second");
    EXPECT_EQ(config.config, "Main");
    EXPECT_EQ(ConfigManager::filename, root().string() + "/Profiles/Data/Second.cfg");
    config.Serialize("S", "K", "v");
    EXPECT_TRUE(config.ExistFileInFolder("Second", "Profiles"));
    EXPECT_FALSE(config.ExistFile("Second"));
    EXPECT_EQ(config.GetFileAndPathFolder("Second", "Profiles"), ConfigManager::filename);
}

TEST_F(ConfigTest, TwoObjectsShareOneTableAndTheLastFile) {
    WriteConfig("A", "[Input]\nForward \"W\"\n");
    WriteConfig("B", "[Game]\nVolume \"1\"\n");
    ConfigManager a, b;
    a.Setup(false, "A");
    b.Setup(false, "B");
    // The call is made on a, but the target path is static and was last set by b, so B.cfg is
    // rewritten. It receives the whole shared table, including Forward, which came from A.cfg;
    // A.cfg itself stays as it was.
    a.Serialize("Game", "Sensitivity", "2");
    EXPECT_EQ(ReadConfig("A"), "[Input]\nForward \"W\"\n");
    EXPECT_EQ(ReadConfig("B"), "\n[Input]\nForward \"W\"\n\n[Game]\nVolume \"1\"\nSensitivity \"2\"\n");
    EXPECT_EQ(a.Deserialize("Game", "Volume"), "1");
}

// The choice depends on the file on disk and not on the table, so repeated writes alternate
// between the two forms. Tests that compare exact text must count the rewrites before it.
TEST_F(ConfigTest, BlankLineWriterAddsALeadingLineOnlyAfterANonEmptyFirstLine) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.Serialize("Input", "Forward", "W");
    config.Serialize("Game", "Volume", "1");
    // The file existed and began with a header: the rewrite starts with an empty line.
    const std::string twoSections = "[Input]\nForward \"W\"\n\n[Game]\nVolume \"1\"\n";
    EXPECT_EQ(ReadConfig("GameConfig"), "\n" + twoSections);
    // Now its first line is empty, so the next rewrite has none.
    config.Serialize("Game", "Volume", "1");
    // Volume was already 1, so this also shows that storing an unchanged value still rewrites the
    // file.
    EXPECT_EQ(ReadConfig("GameConfig"), twoSections);
}

// Removals go through a different writer from Serialize: it puts no blank line between sections or
// at the top, and drops the blank lines the file had before.
TEST_F(ConfigTest, PlainWriterAfterRemovalsHasNoBlankLines) {
    WriteConfig("GameConfig", "[Input]\nForward \"W\"\nJump \"Space\"\n\n[Game]\nVolume \"1\"\n\n[Graphic]\nVSync \"1\"\n");
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.RemoveSectionKey("Input", "Jump");
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nForward \"W\"\n[Game]\nVolume \"1\"\n[Graphic]\nVSync \"1\"\n");
    config.RemoveSectionKey("Game", "Volume");  // the last key takes its header with it
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nForward \"W\"\n[Graphic]\nVSync \"1\"\n");
    EXPECT_FALSE(Table().contains("Game"));
    config.RemoveSection("Graphic");
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nForward \"W\"\n");

    // Nothing to remove: the file is not touched.
    std::filesystem::remove(FileOf("GameConfig"));
    // The file was deleted just before, so a rewrite by either call would bring it back and be
    // noticed.
    config.RemoveSectionKey("Input", "Missing");
    config.RemoveSection("Missing");
    EXPECT_FALSE(std::filesystem::exists(FileOf("GameConfig")));
}

// A value has to fit on one line, so a break is replaced character by character: "\r\n" is two
// characters and comes back as two spaces.
TEST_F(ConfigTest, LineBreaksInAValueComeBackAsSpaces) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.Serialize("S", "LF", "one\ntwo");
    config.Serialize("S", "CRLF", "one\r\ntwo");
    config.Serialize("S", "CR", "one\rtwo");
    // Emptying the shared table forces the reader to take the values from the file instead of
    // finding those Serialize stored.
    ConfigManager::ConfigDictionary.clear();
    ConfigManager reader;
    reader.Setup(false, "GameConfig");
    EXPECT_EQ(reader.Deserialize("S", "LF"), "one two");
    EXPECT_EQ(reader.Deserialize("S", "CRLF"), "one  two");
    EXPECT_EQ(reader.Deserialize("S", "CR"), "one two");
    EXPECT_EQ(reader.ConfigKeysCache, (std::vector<std::string>{"LF", "CRLF", "CR"}));
}

// The arguments are checked in the order section, key, value, and the first empty one ends the
// call. The first row leaves all three empty and still gets a single message.
TEST_F(ConfigTest, SerializeNamesTheFirstEmptyArgument) {
    struct Case {
        std::string section, key, value, message;
    };
    const Case cases[] = {
        {"", "", "", "<color=yellow>Add section name!</color>"},
        {"S", "", "", "<color=yellow>Add key name!</color>"},
        {"S", "K", "", "<color=yellow>Add key value!</color>"},
    };
    ConfigManager config;
    config.Setup(true, "GameConfig");
    for (const Case& c : cases) {
        log.Clear();
        config.Serialize(c.section, c.key, c.value);
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_EQ(log.Lines()[0].text, c.message);
    }
    EXPECT_TRUE(Table().empty());
    EXPECT_FALSE(std::filesystem::exists(FileOf("GameConfig")));
}

// A quote inside a value would end it early on reading: say "hi" would come back as say. A line
// break in a key or section name would split the line, and "S\n[T]" would even open another
// section. These errors are logged although Setup was called with false.
TEST_F(ConfigTest, SerializeRefusesTextsTheFileCannotHold) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.Serialize("S", "K", "say \"hi\"");
    config.Serialize("S", "K\nX", "v");
    config.Serialize("S\n[T]", "K", "v");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    EXPECT_TRUE(Table().empty());
    EXPECT_FALSE(std::filesystem::exists(FileOf("GameConfig")));
}

// The value enters the table before the file is written, so it can be read back even though there
// is no path to write to. The failed write does not create the Data folder.
TEST_F(ConfigTest, WriteBeforeSetupKeepsTheValueAndSaysWhy) {
    ConfigManager config;
    config.Serialize("S", "K", "v");
    EXPECT_EQ(config.Deserialize("S", "K"), "v");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(DataFolder()));
}

// An absent entry yields an empty string, and the log tells which part was missing: section T does
// not exist, while S exists but has no L. The successful lookup logs nothing, hence two lines for
// three calls.
TEST_F(ConfigTest, DeserializeOfAbsentEntries) {
    WriteConfig("GameConfig", "[S]\nK \"v\"\n");
    ConfigManager config;
    config.Setup(true, "GameConfig");
    log.Clear();
    EXPECT_EQ(config.Deserialize("S", "K"), "v");
    EXPECT_EQ(config.Deserialize("T", "K"), "");
    EXPECT_EQ(config.Deserialize("S", "L"), "");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<color=yellow>No section with this name found</color>");
    EXPECT_EQ(log.Lines()[1].text, "<color=yellow>No key in this section found</color>");
}

// The Contains queries require that the object's own file exists before they look in the shared
// table. Without that check noFile would answer yes from the entries a has read.
TEST_F(ConfigTest, QueriesNeedTheObjectsOwnFile) {
    WriteConfig("A", "[Input]\nJump \"Space\"\n[Game]\nVolume \"10\"\n");
    ConfigManager a, noFile;
    a.Setup(false, "A");
    noFile.Setup(false, "Missing");
    EXPECT_TRUE(a.ContainsSection("Input"));
    EXPECT_FALSE(noFile.ContainsSection("Input"));
    EXPECT_FALSE(noFile.ContainsSectionKey("Input", "Jump"));
    EXPECT_FALSE(noFile.ContainsKeyValue("Game", "Volume", "1"));
    EXPECT_FALSE(ConfigManager().ContainsSection("Input"));  // never set up

    EXPECT_TRUE(a.ContainsSectionKey("Input", "Jump"));
    EXPECT_FALSE(a.ContainsSectionKey("Input", "Volume"));
    EXPECT_TRUE(a.ContainsKeyValue("Game", "Volume", "1"));  // a part of "10"
    EXPECT_FALSE(a.ContainsKeyValue("Game", "Volume", "2"));
    // The empty text is part of any string, so a false here means that the key has to exist before
    // values are compared.
    EXPECT_FALSE(a.ContainsKeyValue("Game", "Missing", ""));
    EXPECT_EQ(a.GetSectionKeys("Input"), 1);
    EXPECT_EQ(noFile.GetSectionKeys("Game"), 1);  // counts need no file
    EXPECT_EQ(a.GetSectionKeys("Missing"), 0);
}

// Paths and existence checks work without Setup, and an empty file counts as existing.
TEST_F(ConfigTest, FileNamesAndExistence) {
    ConfigManager config;
    const std::string data = root().string() + "/Data/";
    EXPECT_EQ(config.GetDataPath(), data);
    EXPECT_EQ(config.GetFileAndPath("X"), data + "X.cfg");
    EXPECT_FALSE(config.ExistFile("X"));
    WriteConfig("X", "");
    EXPECT_TRUE(config.ExistFile("X"));
    EXPECT_TRUE(config.ExistFileWithPath(data, "X"));
    EXPECT_FALSE(config.ExistFileWithPath(data, "Y"));
}

// A copy is made only when the source exists and the target does not; otherwise the target is left
// as it was. Removal deletes the file alone and leaves the shared table untouched.
TEST_F(ConfigTest, RemoveAndDuplicateFiles) {
    WriteConfig("A", "[S]\nK \"a\"\n");
    WriteConfig("B", "[S]\nK \"b\"\n");
    ConfigManager config;
    config.Setup(true, "A");
    const std::string data = root().string() + "/Data/";
    log.Clear();

    config.DuplicateFile("A", "C");
    EXPECT_EQ(ReadConfig("C"), "[S]\nK \"a\"\n");
    config.DuplicateFile("A", "B");  // never replaces
    EXPECT_EQ(ReadConfig("B"), "[S]\nK \"b\"\n");
    config.DuplicateFile("Nope", "D");
    EXPECT_FALSE(config.ExistFile("D"));
    EXPECT_TRUE(log.Contains("<color=yellow>Config File Not Found:</color> " + data + "Nope.cfg"));

    log.Clear();
    config.RemoveFile("C");
    EXPECT_FALSE(config.ExistFile("C"));
    config.RemoveFile("C");
    // One line for the removal and one for the repeat, which finds nothing and is reported as a
    // missing file.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<color=red>Config File Removed:</color> " + data + "C.cfg");
    EXPECT_EQ(log.Lines()[1].text, "<color=yellow>Config File Not Found:</color> " + data + "C.cfg");

    config.RemoveFile("A");  // the table stays
    // Setup read K from A.cfg at the start, and that entry outlives the file.
    EXPECT_EQ(config.Deserialize("S", "K"), "a");
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "C.cfg.tmp"));
}

}  // namespace
}  // namespace config_test
