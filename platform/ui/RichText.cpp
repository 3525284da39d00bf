/*
 * Turns marked-up UTF-8 into a list of code points that each carry their own style. The parser
 * makes one pass: a tag that ApplyTag accepts changes the stack of open tags and yields no output,
 * and other characters are emitted with the style the stack gives at that moment. Tags still open
 * at the end of the text simply run to its end.
 */
#include "platform/ui/RichText.h"

#include <cstdlib>

#include "platform/ui/Utf8.h"

namespace eng {

namespace {

enum class TagKind { Color, Size, Bold, Italic };

// One tag still waiting to be closed. Only the value that belongs to its kind is read back.
struct OpenTag {
    TagKind kind;
    std::optional<Color> color;
    float sizeScale;
};

// Current replays the stack from the outermost tag inwards, so the innermost colour or size wins.
// Sizes replace each other and do not multiply: at base 14, size 7 inside size 28 gives 0.5.
struct StyleState {
    std::vector<OpenTag> stack;
    StyledChar Current() const {
        StyledChar c;
        for (const OpenTag& t : stack) {
            switch (t.kind) {
                case TagKind::Color: c.color = t.color; break;
                case TagKind::Size: c.sizeScale = t.sizeScale; break;
                case TagKind::Bold: c.bold = true; break;
                case TagKind::Italic: c.italic = true; break;
            }
        }
        return c;
    }
};

// Lowers ASCII letters only, which makes tag names and values case-blind; other characters are
// re-encoded unchanged.
std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        AppendUtf8(out, c);
    }
    return out;
}

std::string Trimmed(std::string s) {
    // Quotes around a value are allowed: <color="red">.
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.pop_back();
    return s;
}

// Tries to apply the tag body (between '<' and '>'); false leaves it as text.
bool ApplyTag(const std::string& body, StyleState& state, int baseFontSize) {
    if (body.empty()) return false;
    if (body[0] == '/') {
        const std::string name = body.substr(1);
        TagKind kind;
        if (name == "color") kind = TagKind::Color;
        else if (name == "size") kind = TagKind::Size;
        else if (name == "b") kind = TagKind::Bold;
        else if (name == "i") kind = TagKind::Italic;
        else return false;
        // Searches from the newest tag back, so tags may close out of order: after <b><i></b> the
        // italic is still open.
        for (auto it = state.stack.rbegin(); it != state.stack.rend(); ++it) {
            if (it->kind == kind) {
                // A reverse iterator's base() points one element further on, so stepping once
                // first gives the forward iterator to this same tag.
                state.stack.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    if (body == "b") {
        state.stack.push_back({TagKind::Bold, std::nullopt, 1.0f});
        return true;
    }
    if (body == "i") {
        state.stack.push_back({TagKind::Italic, std::nullopt, 1.0f});
        return true;
    }
    const size_t eq = body.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = body.substr(0, eq);
    const std::string value = Trimmed(body.substr(eq + 1));
    if (name == "color") {
        Color c;
        if (!ParseHtmlColor(value, c)) return false;
        state.stack.push_back({TagKind::Color, c, 1.0f});
        return true;
    }
    if (name == "size") {
        char* end = nullptr;
        const double size = std::strtod(value.c_str(), &end);
        // The whole value must be a number above 0 and up to 1000, so "12px" is refused; the
        // negated test also refuses NaN.
        if (end == value.c_str() || *end != '\0' || !(size > 0) || size > 1000) return false;
        // Avoids dividing by zero or a negative size. Size 28 over base 14 gives a scale of 2.
        const float base = baseFontSize > 0 ? static_cast<float>(baseFontSize) : 1.0f;
        state.stack.push_back({TagKind::Size, std::nullopt, static_cast<float>(size) / base});
        return true;
    }
    return false;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, int baseFontSize) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    StyleState state;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::u32string::npos) {
                const std::string body = Lower(std::u32string_view(text).substr(i + 1, close - i - 1));
                if (ApplyTag(body, state, baseFontSize)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a refused tag only the '<' is emitted and scanning goes on at the next character,
        // so in "a < b <i>c</i>" the italic tag is still found.
        StyledChar c = state.Current();
        c.cp = text[i];
        out.push_back(c);
        ++i;
    }
    return out;
}

std::string StripRichText(std::string_view utf8) {
    std::u32string chars;
    // The default base size is fine here, as it affects only the scales and those are dropped.
    for (const StyledChar& c : ParseRichText(utf8)) chars.push_back(c.cp);
    return EncodeUtf8(chars);
}

}  // namespace eng
