/*
 * Pins down the mapping between KeyCode values, their names and their numbers. One test takes the
 * list from AllKeyCodes and sends each value to its name and back, another fixes chosen names, and
 * two feed in spellings and numbers that must be refused. A refused conversion returns false and
 * leaves the caller's variable alone, so those two preload it with Q and look for Q afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/KeyCode.h"

namespace eng {
namespace {

TEST(KeyCode, EveryNameRoundTripsAndOrderAscends) {
    const auto all = AllKeyCodes();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), KeyCode::None);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view name = KeyCodeName(all[i]);
        ASSERT_FALSE(name.empty()) << KeyIndex(all[i]);
        KeyCode back = KeyCode::None;
        ASSERT_TRUE(ParseKeyCode(name, back)) << name;
        EXPECT_EQ(back, all[i]) << name;
        // Strictly rising numbers also rule out two entries sharing one value.
        if (i > 0) {
            EXPECT_LT(KeyIndex(all[i - 1]), KeyIndex(all[i]));
        }
    }
}

TEST(KeyCode, NamesTheGameStores) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    const Case cases[] = {
        {"None", KeyCode::None},          {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},            {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},      {"Space", KeyCode::Space},
        {"Alpha0", KeyCode::Alpha0},      {"Alpha9", KeyCode::Alpha9},
        {"A", KeyCode::A},                {"W", KeyCode::W},
        {"Z", KeyCode::Z},                {"Delete", KeyCode::Delete},
        {"Keypad0", KeyCode::Keypad0},    {"Keypad9", KeyCode::Keypad9},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow},    {"LeftArrow", KeyCode::LeftArrow},
        {"PageDown", KeyCode::PageDown},  {"F1", KeyCode::F1},
        {"F12", KeyCode::F12},            {"F15", KeyCode::F15},
        {"Numlock", KeyCode::Numlock},    {"CapsLock", KeyCode::CapsLock},
        {"ScrollLock", KeyCode::ScrollLock},
        {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl}, {"LeftAlt", KeyCode::LeftAlt},
        {"Comma", KeyCode::Comma},        {"BackQuote", KeyCode::BackQuote},
        {"Mouse0", KeyCode::Mouse0},      {"Mouse6", KeyCode::Mouse6},
        {"JoystickButton0", KeyCode::JoystickButton0},
        {"JoystickButton19", KeyCode::JoystickButton19},
    };
    for (const Case& c : cases) {
        // Space differs from the expected key in each row but Space's own, so a match shows that
        // the parser wrote to key.
        KeyCode key = KeyCode::Space;
        EXPECT_TRUE(ParseKeyCode(c.name, key)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(KeyCodeName(c.key), c.name);
    }
    // Consecutive runs are really consecutive: a slip in the table would
    // give two names one value.
    EXPECT_EQ(KeyIndex(KeyCode::F15) - KeyIndex(KeyCode::F1), 14);
    EXPECT_EQ(KeyIndex(KeyCode::Z) - KeyIndex(KeyCode::A), 25);
    EXPECT_EQ(KeyIndex(KeyCode::JoystickButton19) - KeyIndex(KeyCode::JoystickButton0), 19);
}

TEST(KeyCode, ParseIsExactAndLeavesOutputAloneOnFailure) {
    // "Mouse 0" is refused here although KeyFromName takes it; F16 and Alpha10 are one past F15
    // and Alpha9.
    for (const char* bad : {"w", "leftshift", "Left Shift", "Mouse 0", "", " W", "F16", "Alpha10", "7"}) {
        KeyCode key = KeyCode::Q;
        EXPECT_FALSE(ParseKeyCode(bad, key)) << bad;
        EXPECT_EQ(key, KeyCode::Q) << bad;
    }
}

TEST(KeyCode, NumbersMapOnlyToValuesOfTheEnumeration) {
    KeyCode key = KeyCode::None;
    EXPECT_TRUE(KeyCodeFromNumber(119, key));
    EXPECT_EQ(key, KeyCode::W);
    EXPECT_TRUE(KeyCodeFromNumber(323, key));
    EXPECT_EQ(key, KeyCode::Mouse0);
    // 1LL << 40 does not fit in 32 bits and would narrow to 0, so the range has to be checked on
    // the wide value. 200 falls in a gap between W at 119 and Mouse0 at 323.
    for (long long bad : {-1LL, 1LL, 200LL, 314LL, 350LL, 1LL << 40}) {
        key = KeyCode::Q;
        EXPECT_FALSE(KeyCodeFromNumber(bad, key)) << bad;
        EXPECT_EQ(key, KeyCode::Q);
    }
    // A cast can produce a KeyCode with no enumerator behind it, so the lookup has to cope with
    // 200 in a gap and with negative values.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(-5)), "");
}

}  // namespace
}  // namespace eng
