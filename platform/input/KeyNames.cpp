/*
 * Finds a key from a loosely written name by reducing the name to a normal form and looking it up
 * in one map. The map is built on the first lookup from the enumerator names, put through the same
 * normalisation, and then from a list of short forms. Both sides must use the same form, so a
 * change to the normalisation also affects which short forms can match.
 */
#include "platform/input/KeyNames.h"

#include <cctype>
#include <unordered_map>

namespace eng {
namespace {

std::unordered_map<std::string, KeyCode> BuildNames() {
    std::unordered_map<std::string, KeyCode> names;
    // Enumerator names go in first, and emplace keeps an existing entry, so no alias below can
    // take over an enumerator's name.
    for (KeyCode key : AllKeyCodes()) names.emplace(NormalizeKeyName(KeyCodeName(key)), key);

    struct Alias {
        const char* name;
        KeyCode key;
    };
    // These are stored as written, not normalised, so an entry with a capital, space or underscore
    // could never be found. "Left Ctrl" is looked up as "leftctrl".
    static const Alias aliases[] = {
        {"enter", KeyCode::Return},         {"esc", KeyCode::Escape},
        {"spacebar", KeyCode::Space},       {"del", KeyCode::Delete},
        {"ins", KeyCode::Insert},           {"pgup", KeyCode::PageUp},
        {"pgdn", KeyCode::PageDown},        {"pagedn", KeyCode::PageDown},
        {"up", KeyCode::UpArrow},           {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},       {"right", KeyCode::RightArrow},
        {"ctrl", KeyCode::LeftControl},     {"control", KeyCode::LeftControl},
        {"lctrl", KeyCode::LeftControl},    {"leftctrl", KeyCode::LeftControl},
        {"rctrl", KeyCode::RightControl},   {"rightctrl", KeyCode::RightControl},
        {"shift", KeyCode::LeftShift},      {"lshift", KeyCode::LeftShift},
        {"rshift", KeyCode::RightShift},    {"alt", KeyCode::LeftAlt},
        {"lalt", KeyCode::LeftAlt},         {"ralt", KeyCode::RightAlt},
        {"leftcmd", KeyCode::LeftCommand},  {"rightcmd", KeyCode::RightCommand},
        {"leftwin", KeyCode::LeftWindows},  {"rightwin", KeyCode::RightWindows},
        {"numlock", KeyCode::Numlock},      {"capslock", KeyCode::CapsLock},
        {"scrolllock", KeyCode::ScrollLock},
        {"[.]", KeyCode::KeypadPeriod},     {"[/]", KeyCode::KeypadDivide},
        {"[*]", KeyCode::KeypadMultiply},   {"[-]", KeyCode::KeypadMinus},
        {"[+]", KeyCode::KeypadPlus},       {"[=]", KeyCode::KeypadEquals},
        {"[enter]", KeyCode::KeypadEnter},
        {",", KeyCode::Comma},              {".", KeyCode::Period},
        {"/", KeyCode::Slash},              {";", KeyCode::Semicolon},
        {"'", KeyCode::Quote},              {"[", KeyCode::LeftBracket},
        {"]", KeyCode::RightBracket},       {"\\", KeyCode::Backslash},
        {"-", KeyCode::Minus},              {"=", KeyCode::Equals},
        {"`", KeyCode::BackQuote},
        {"leftmouse", KeyCode::Mouse0},     {"rightmouse", KeyCode::Mouse1},
        {"middlemouse", KeyCode::Mouse2},
    };
    for (const Alias& alias : aliases) names.emplace(alias.name, alias.key);

    // "1" is the digit row, "[1]" the keypad; "joystick button 3" is already
    // covered by the enumerator name once spaces are gone.
    for (int i = 0; i < 10; ++i) {
        names.emplace(std::to_string(i), static_cast<KeyCode>(KeyIndex(KeyCode::Alpha0) + i));
        names.emplace("[" + std::to_string(i) + "]", static_cast<KeyCode>(KeyIndex(KeyCode::Keypad0) + i));
    }
    return names;
}

}  // namespace

std::string NormalizeKeyName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '\t') continue;
        // std::tolower is undefined for negative values other than EOF, and char may be signed,
        // hence the cast for bytes above 127.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

bool KeyFromName(std::string_view name, KeyCode& out) {
    // Built once, on the first call, and only read afterwards.
    static const std::unordered_map<std::string, KeyCode> names = BuildNames();
    const std::string normal = NormalizeKeyName(name);
    // A name of nothing but spaces, tabs and underscores ends up empty. So "_" is no name for the
    // underscore key, while "underscore" is.
    if (normal.empty()) return false;
    auto it = names.find(normal);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

}  // namespace eng
