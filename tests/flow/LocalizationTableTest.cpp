// The text format of the language tables, and what damaged tables load.
#include <string>
#include <vector>

#include "game/flow/LocalizationTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include <gtest/gtest.h>

using game::LocalizationDictionary;
using game::LocalizationTable;

namespace {

// Feeds table texts to LocalizationTable::Parse and compares the resulting dictionary and the
// number of warnings with what each case expects. A damaged line costs just that line, and however
// many there are, the table gives a single warning. The second test puts the shipped Chinese and
// English tables through the same parser and compares their keys.
struct Case {
    const char* name;
    std::string text;
    LocalizationDictionary expected;
    bool warns;
};

TEST(LocalizationTableTest, SoundEntriesLoadAndEachDamagedTableWarnsOnce) {
    eng::Log::SetEcho(false);
    // Byte escapes stand in a literal of their own where a letter such as "a" or "b" follows,
    // since a hex escape would take that letter as a further digit. Lines are split at line feeds
    // alone, so a final one leaves an empty last line, which counts as damage. "everything at
    // once" splits into eight lines, of which a=1 and d=4 are kept and six are dropped, still with
    // one warning.
    const std::vector<Case> cases = {
        {"plain", "gameover=GAME OVER\nyoudie=Dead", {{"gameover", "GAME OVER"}, {"youdie", "Dead"}}, false},
        {"empty table", "", {}, false},
        {"second equals ends the text", "a=first=second", {{"a", "first"}}, false},
        {"empty text", "a=", {{"a", ""}}, false},
        {"carriage return stays", "a=x\r\nb=y", {{"a", "x\r"}, {"b", "y"}}, false},
        {"keys as written", " a =x", {{" a ", "x"}}, false},
        {"byte-order mark", "\xEF\xBB\xBF" "a=x", {{"a", "x"}}, false},
        {"byte-order marks of joined tables", "a=x\n\xEF\xBB\xBF\xEF\xBB\xBF" "b=y", {{"a", "x"}, {"b", "y"}}, false},
        {"chinese", "gameover=游戏结束", {{"gameover", "游戏结束"}}, false},
        {"no equals", "a=1\nbroken\nb=2", {{"a", "1"}, {"b", "2"}}, true},
        {"empty line", "a=1\n\nb=2", {{"a", "1"}, {"b", "2"}}, true},
        {"trailing line feed", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}, true},
        {"empty key", "=x\na=1", {{"a", "1"}}, true},
        {"duplicate keeps the first", "a=1\na=2", {{"a", "1"}}, true},
        {"invalid UTF-8", "a=\xff\xfe\nb=2", {{"b", "2"}}, true},
        {"truncated UTF-8", "b=2\na=\xe6\xb8", {{"b", "2"}}, true},
        {"overlong UTF-8", "a=\xc0\xaf\nb=2", {{"b", "2"}}, true},
        {"surrogate in UTF-8", "a=\xed\xa0\x80\nb=2", {{"b", "2"}}, true},
        {"everything at once", "\n=x\nbad\na=1\na=2\nc=\xff\nd=4\n", {{"a", "1"}, {"d", "4"}}, true},
        {"only line feeds", "\n\n", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        EXPECT_EQ(LocalizationTable::Parse(c.text, "zh"), c.expected);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warns ? 1 : 0);
        if (c.warns) {
            // The name passed to Parse serves to tell the reader of the console which table is
            // damaged.
            EXPECT_TRUE(log.Contains("Localization table 'zh'"));
        }
    }
}

TEST(LocalizationTableTest, TheShippedTablesAreSoundAndHoldTheSameKeys) {
    eng::Log::SetEcho(false);
    // Opened before the tables are loaded, so a message from loading counts as well as one from
    // parsing.
    eng::LogCapture log;
    auto zh = eng::Resources::LoadText("zh");
    auto en = eng::Resources::LoadText("en");
    ASSERT_TRUE(zh && en);
    LocalizationDictionary chinese = LocalizationTable::Parse(zh->text, "zh");
    LocalizationDictionary english = LocalizationTable::Parse(en->text, "en");
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    for (const char* key : {"gameover", "youcomplete", "timedfail", "youdie"}) {
        // operator[] gives an empty text for an absent key, so a missing entry and an empty one
        // both fail here.
        EXPECT_FALSE(chinese[key].empty()) << key;
        EXPECT_FALSE(english[key].empty()) << key;
    }
    // The walk below tests the end of the Chinese table alone, so with unequal sizes it could step
    // past the end of the English one.
    ASSERT_EQ(chinese.size(), english.size());
    for (auto zi = chinese.begin(), ei = english.begin(); zi != chinese.end(); ++zi, ++ei) EXPECT_EQ(zi->first, ei->first);
    // Every item name comes with its description.
    for (auto& [key, text] : english) {
        // The length test keeps the subtraction from going below zero and passes over a bare
        // "_desc". A key "x_desc" requires the key "x".
        if (key.size() > 5 && key.compare(key.size() - 5, 5, "_desc") == 0) {
            EXPECT_TRUE(english.count(key.substr(0, key.size() - 5))) << key;
        }
    }
}

}  // namespace
