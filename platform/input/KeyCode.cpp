/*
 * Maps key codes to names and back, and tells real key values from gaps in the numbering. One
 * table is built on first use and never changes afterwards; the lookups read it by number or by
 * name. Its constructor first writes names into slots chosen by key value, then a single pass over
 * the slots fills the ascending list and the name map. A slot left empty is what marks a number
 * with no key.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

struct KeyTable {
    std::vector<KeyCode> order;                       // ascending value
    std::vector<std::string> names;                   // indexed by value
    // The keys are views into the strings held by names, so names must not be resized or edited
    // once this map is filled, and a copied KeyTable would still point into the original.
    std::unordered_map<std::string_view, KeyCode> byName;

    KeyTable() : names(kKeyCodeLimit) {
        // There is no bounds check: the key's value has to lie in 0 to kKeyCodeLimit - 1.
        auto add = [this](KeyCode key, std::string name) { names[KeyIndex(key)] = std::move(name); };
        // The suffix counts from 0 while the slot counts from first, so Mouse0 with a count of 7
        // fills slots 323 to 329. The enumerators must be consecutive.
        auto addRange = [&](KeyCode first, int count, const char* prefix) {
            for (int i = 0; i < count; ++i)
                add(static_cast<KeyCode>(KeyIndex(first) + i), prefix + std::to_string(i));
        };
        add(KeyCode::None, "None");
        add(KeyCode::Backspace, "Backspace");
        add(KeyCode::Tab, "Tab");
        add(KeyCode::Clear, "Clear");
        add(KeyCode::Return, "Return");
        add(KeyCode::Pause, "Pause");
        add(KeyCode::Escape, "Escape");
        add(KeyCode::Space, "Space");
        add(KeyCode::Exclaim, "Exclaim");
        add(KeyCode::DoubleQuote, "DoubleQuote");
        add(KeyCode::Hash, "Hash");
        add(KeyCode::Dollar, "Dollar");
        add(KeyCode::Percent, "Percent");
        add(KeyCode::Ampersand, "Ampersand");
        add(KeyCode::Quote, "Quote");
        add(KeyCode::LeftParen, "LeftParen");
        add(KeyCode::RightParen, "RightParen");
        add(KeyCode::Asterisk, "Asterisk");
        add(KeyCode::Plus, "Plus");
        add(KeyCode::Comma, "Comma");
        add(KeyCode::Minus, "Minus");
        add(KeyCode::Period, "Period");
        add(KeyCode::Slash, "Slash");
        addRange(KeyCode::Alpha0, 10, "Alpha");
        add(KeyCode::Colon, "Colon");
        add(KeyCode::Semicolon, "Semicolon");
        add(KeyCode::Less, "Less");
        add(KeyCode::Equals, "Equals");
        add(KeyCode::Greater, "Greater");
        add(KeyCode::Question, "Question");
        add(KeyCode::At, "At");
        add(KeyCode::LeftBracket, "LeftBracket");
        add(KeyCode::Backslash, "Backslash");
        add(KeyCode::RightBracket, "RightBracket");
        add(KeyCode::Caret, "Caret");
        add(KeyCode::Underscore, "Underscore");
        add(KeyCode::BackQuote, "BackQuote");
        // The values are lower-case ASCII but the names are upper case: i = 22 gives value 119 and
        // the name "W".
        for (int i = 0; i < 26; ++i)
            add(static_cast<KeyCode>(KeyIndex(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i)));
        add(KeyCode::LeftCurlyBracket, "LeftCurlyBracket");
        add(KeyCode::Pipe, "Pipe");
        add(KeyCode::RightCurlyBracket, "RightCurlyBracket");
        add(KeyCode::Tilde, "Tilde");
        add(KeyCode::Delete, "Delete");
        addRange(KeyCode::Keypad0, 10, "Keypad");
        add(KeyCode::KeypadPeriod, "KeypadPeriod");
        add(KeyCode::KeypadDivide, "KeypadDivide");
        add(KeyCode::KeypadMultiply, "KeypadMultiply");
        add(KeyCode::KeypadMinus, "KeypadMinus");
        add(KeyCode::KeypadPlus, "KeypadPlus");
        add(KeyCode::KeypadEnter, "KeypadEnter");
        add(KeyCode::KeypadEquals, "KeypadEquals");
        add(KeyCode::UpArrow, "UpArrow");
        add(KeyCode::DownArrow, "DownArrow");
        add(KeyCode::RightArrow, "RightArrow");
        add(KeyCode::LeftArrow, "LeftArrow");
        add(KeyCode::Insert, "Insert");
        add(KeyCode::Home, "Home");
        add(KeyCode::End, "End");
        add(KeyCode::PageUp, "PageUp");
        add(KeyCode::PageDown, "PageDown");
        // These names count from 1, which addRange cannot do: i = 0 is "F1" at 282, i = 14 is
        // "F15" at 296.
        for (int i = 0; i < 15; ++i)
            add(static_cast<KeyCode>(KeyIndex(KeyCode::F1) + i), "F" + std::to_string(i + 1));
        add(KeyCode::Numlock, "Numlock");
        add(KeyCode::CapsLock, "CapsLock");
        add(KeyCode::ScrollLock, "ScrollLock");
        add(KeyCode::RightShift, "RightShift");
        add(KeyCode::LeftShift, "LeftShift");
        add(KeyCode::RightControl, "RightControl");
        add(KeyCode::LeftControl, "LeftControl");
        add(KeyCode::RightAlt, "RightAlt");
        add(KeyCode::LeftAlt, "LeftAlt");
        add(KeyCode::RightCommand, "RightCommand");
        add(KeyCode::LeftCommand, "LeftCommand");
        add(KeyCode::LeftWindows, "LeftWindows");
        add(KeyCode::RightWindows, "RightWindows");
        add(KeyCode::AltGr, "AltGr");
        add(KeyCode::Help, "Help");
        add(KeyCode::Print, "Print");
        add(KeyCode::SysReq, "SysReq");
        add(KeyCode::Break, "Break");
        add(KeyCode::Menu, "Menu");
        addRange(KeyCode::Mouse0, 7, "Mouse");
        addRange(KeyCode::JoystickButton0, 20, "JoystickButton");

        // Has to follow the last add, since the views taken here would not see a name written
        // later.
        for (int value = 0; value < kKeyCodeLimit; ++value) {
            if (names[value].empty()) continue;
            order.push_back(static_cast<KeyCode>(value));
            byName.emplace(names[value], static_cast<KeyCode>(value));
        }
    }
};

const KeyTable& Table() {
    static const KeyTable table;
    return table;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int value = KeyIndex(key);
    // Any number can be cast to KeyCode, so the range is checked before indexing. A gap such as 65
    // passes and yields its empty slot.
    if (value < 0 || value >= kKeyCodeLimit) return {};
    return Table().names[value];
}

bool ParseKeyCode(std::string_view name, KeyCode& out) {
    const auto& byName = Table().byName;
    auto it = byName.find(name);
    if (it == byName.end()) return false;
    out = it->second;
    return true;
}

bool KeyCodeFromNumber(long long number, KeyCode& out) {
    // Compared at full width, before the cast: 65568 narrowed to 16 bits first would become 32 and
    // pass for Space.
    if (number < 0 || number >= kKeyCodeLimit) return false;
    // Rejects gaps inside the range, such as 314 between AltGr and Help.
    if (Table().names[static_cast<std::size_t>(number)].empty()) return false;
    out = static_cast<KeyCode>(number);
    return true;
}

std::span<const KeyCode> AllKeyCodes() { return Table().order; }

}  // namespace eng
