#include "platform/host/Utf16.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

TEST(Utf16Test, Utf8ToUtf16ReplacesWhatIsNotUtf8) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE5\x85\xB3\xE5\x8D\xA1", u"\u5173\u5361"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},                 // a surrogate pair
        {"a\x80" "b", u"a\uFFFD" "b"},                           // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                          // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},      // past U+10FFFF
        {"\xE5\x85" "x", u"\uFFFD\uFFFDx"},                     // cut short: the next character survives
        {"\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},                // cut at the end
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf16Test, Utf16ToUtf8JoinsPairsAndReplacesLoneSurrogates) {
    struct Case {
        std::u16string utf16;
        const char* utf8;
    } cases[] = {
        {u"\u5173\u5361 3", "\xE5\x85\xB3\xE5\x8D\xA1 3"},
        {u"\xD83D\xDE00!", "\xF0\x9F\x98\x80!"},
        {u"a\xD83D", "a\xEF\xBF\xBD"},          // high surrogate at the end
        {u"\xDE00z", "\xEF\xBF\xBDz"},          // low surrogate first
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
}

}  // namespace
