/*
 * Checks KeyFromName, the forgiving lookup from a key name to a KeyCode: one table lists spellings
 * it takes with the key each gives, the other lists names it must refuse.
 */
#include <gtest/gtest.h>

#include "platform/input/KeyNames.h"

namespace eng {
namespace {

TEST(KeyNames, NamesAndAliases) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Brackets mean the keypad only around something: "1" is Alpha1, "[1]" is Keypad1 and a lone
    // "[" is LeftBracket. A modifier named without a side, such as "ctrl" or "shift", gives the
    // left one.
    const Case cases[] = {
        // The fixed names gameplay code asks for.
        {"E", KeyCode::E},
        {"tab", KeyCode::Tab},
        {"Left Control", KeyCode::LeftControl},
        {"Mouse 0", KeyCode::Mouse0},
        {"R", KeyCode::R},
        {"W", KeyCode::W},
        {"I", KeyCode::I},
        // Case and spaces do not matter; enumerator names work.
        {"e", KeyCode::E},
        {"LEFT CONTROL", KeyCode::LeftControl},
        {"LeftControl", KeyCode::LeftControl},
        {"  mouse   1 ", KeyCode::Mouse1},
        {"left_shift", KeyCode::LeftShift},
        {"Alpha1", KeyCode::Alpha1},
        {"joystick button 12", KeyCode::JoystickButton12},
        {"page down", KeyCode::PageDown},
        {"F11", KeyCode::F11},
        // Short forms.
        {"left ctrl", KeyCode::LeftControl},
        {"ctrl", KeyCode::LeftControl},
        {"lctrl", KeyCode::LeftControl},
        {"right ctrl", KeyCode::RightControl},
        {"shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"alt", KeyCode::LeftAlt},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"esc", KeyCode::Escape},
        {"escape", KeyCode::Escape},
        {"space", KeyCode::Space},
        {"backspace", KeyCode::Backspace},
        {"del", KeyCode::Delete},
        {"up", KeyCode::UpArrow},
        {"left", KeyCode::LeftArrow},
        {"1", KeyCode::Alpha1},
        {"0", KeyCode::Alpha0},
        {"[1]", KeyCode::Keypad1},
        {"[+]", KeyCode::KeypadPlus},
        {"[enter]", KeyCode::KeypadEnter},
        {",", KeyCode::Comma},
        {"[", KeyCode::LeftBracket},
        {"`", KeyCode::BackQuote},
        {"none", KeyCode::None},
    };
    for (const Case& c : cases) {
        // No row expects Z, so a match shows that the call wrote the key.
        KeyCode key = KeyCode::Z;
        EXPECT_TRUE(KeyFromName(c.name, key)) << '"' << c.name << '"';
        EXPECT_EQ(key, c.key) << '"' << c.name << '"';
    }
}

TEST(KeyNames, UnknownNamesFailWithoutTouchingOutput) {
    // Names made of nothing but spaces or underscores must not match by being reduced to nothing.
    // "10" and "[10]" fail although "1" and "[1]" work, and "leftctl" fails although "lctrl" and
    // "left ctrl" work.
    for (const char* bad : {"", "   ", "_", "mouse", "mouse 7", "F16", "leftctl", "10", "[10]", "button"}) {
        KeyCode key = KeyCode::Z;
        EXPECT_FALSE(KeyFromName(bad, key)) << '"' << bad << '"';
        EXPECT_EQ(key, KeyCode::Z);
    }
}

}  // namespace
}  // namespace eng
