/*
 * Turns input script text into a list of commands with start times in script seconds. Load reads a
 * file and passes its text to Parse, which takes it line by line: Tokenize splits a line into
 * words, and a LineParser reads the arguments that the leading command word calls for. A read that
 * fails records its message and returns false, so reads chain with && and the first failure ends
 * the whole parse. The script is built in a local object and handed over only once every line has
 * passed.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace eng {
namespace {

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which bytes
// above 127 have where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The quoted flag keeps apart tokens with equal text: a quoted "for" is not taken as the keyword,
// and a quoted "1" is not taken as a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words split on white space; "double quotes" keep spaces; '#' outside
// quotes ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "missing closing quote";
                return false;
            }
            out.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            // A quote mark inside a word does not open a quoted token: a"b c" gives the two words
            // a"b and c".
            std::size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])) && line[j] != '#') ++j;
            out.push_back({std::string(line.substr(i, j - i)), false});
            i = j;
        }
    }
    return true;
}

// std::from_chars takes no leading plus, so one is skipped first. The whole token must be used up,
// which refuses "1.5s", and isfinite refuses "inf" and "nan", which from_chars accepts. The value
// in out counts only when this returns true.
bool Number(const Token& t, double& out) {
    const char* first = t.text.data();
    const char* last = first + t.text.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return !t.quoted && ec == std::errc() && end == last && std::isfinite(out);
}

class LineParser {
public:
    LineParser(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    // Returns false so that a caller can record the error and fail in one statement.
    bool Fail(std::string message) {
        error_ = {line_, std::move(message), {}};
        return false;
    }
    const InputScriptError& error() const { return error_; }

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    // Does no bounds check: the caller must already know that a token is left.
    const Token& Next() { return tokens_[pos_++]; }
    // The word must be passed in lower case, because only the token is lowered before they are
    // compared.
    bool PeekKeyword(std::string_view word) const {
        return !AtEnd() && !tokens_[pos_].quoted && Lower(tokens_[pos_].text) == word;
    }

    bool ReadNumber(std::string_view what, double& out) {
        if (AtEnd()) return Fail(std::string(what) + " is missing");
        const Token& t = Next();
        if (!Number(t, out)) return Fail(QuoteForLog(t.text) + " is not a number");
        return true;
    }

    bool ReadSeconds(double& out) {
        if (!ReadNumber("a time in seconds", out)) return false;
        if (out < 0) return Fail("a time cannot be negative");
        return true;
    }

    // A key name is one quoted token or the words up to "for" / the end.
    bool ReadKey(std::string_view command, KeyCode& out) {
        if (AtEnd() || PeekKeyword("for")) return Fail("'" + std::string(command) + "' needs a key");
        std::string name;
        if (tokens_[pos_].quoted) {
            name = Next().text;
        } else {
            // For "hold Left Control for 2" this joins "Left Control" and stops at the keyword,
            // which leaves "for 2" to ReadOptionalFor.
            while (!AtEnd() && !PeekKeyword("for") && !tokens_[pos_].quoted) {
                if (!name.empty()) name += ' ';
                name += Next().text;
            }
        }
        if (!KeyFromName(name, out)) return Fail("unknown key " + QuoteForLog(name));
        if (out == KeyCode::None) return Fail("'None' is not a key to press");
        return true;
    }

    // ReadSeconds refuses negative times, so -1 can only mean that no "for" was given, while "for
    // 0" remains a real duration.
    bool ReadOptionalFor(double& out) {
        out = -1;
        if (!PeekKeyword("for")) return true;
        ++pos_;
        return ReadSeconds(out);
    }

    // A limit of 0 switches the range check off, as "look" needs; "stick" passes 1.
    bool ReadVec2(Vec2& out, double limit) {
        double x = 0, y = 0;
        if (!ReadNumber("an x value", x) || !ReadNumber("a y value", y)) return false;
        if (limit > 0 && (std::fabs(x) > limit || std::fabs(y) > limit))
            return Fail("stick values must lie between -1 and 1");
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    bool ExpectEnd() {
        if (AtEnd()) return true;
        return Fail("unexpected " + QuoteForLog(tokens_[pos_].text));
    }

    // Tokens are joined with one space and lose their quotes, so a run of several spaces survives
    // only inside quotes. A '#' in the text must be quoted too, or Tokenize ends the line there.
    std::string Rest() {
        std::string rest;
        while (!AtEnd()) {
            if (!rest.empty()) rest += ' ';
            rest += Next().text;
        }
        return rest;
    }

private:
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int line_;
    InputScriptError error_;
};

}  // namespace

std::string InputScriptError::Text() const {
    std::string text = file.empty() ? std::string() : file + ": ";
    if (line > 0) text += "line " + std::to_string(line) + ": ";
    return text + message;
}

bool InputScript::Parse(std::string_view text, InputScript& out, InputScriptError& error) {
    InputScript script;
    // The script clock, moved by "wait" alone; other commands start at its present value and may
    // overlap. "hold W for 2", "wait 1", "press E" puts the hold at 0 and the press at 1, and the
    // length stays 2 because the hold outlasts the press.
    double now = 0;
    int lineNumber = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        // The last line may lack a newline; begin then becomes size() + 1, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        begin = end + 1;
        ++lineNumber;

        std::vector<Token> tokens;
        std::string tokenError;
        if (!Tokenize(line, tokens, tokenError)) {
            error = {lineNumber, tokenError, {}};
            return false;
        }
        if (tokens.empty()) continue;

        LineParser p(tokens, lineNumber);
        const Token& head = p.Next();
        // A quoted first word cannot be a command: the empty name matches no branch and ends in
        // the unknown command error, which still shows the word itself.
        const std::string command = head.quoted ? std::string() : Lower(head.text);
        InputScriptCommand c;
        c.line = lineNumber;
        c.start = now;
        bool ok = true;
        using Kind = InputScriptCommand::Kind;
        if (command == "wait") {
            double seconds = 0;
            ok = p.ReadSeconds(seconds) && p.ExpectEnd();
            if (ok) now += seconds;
            // A wait at the very end counts as well: it keeps the script running after its last
            // command.
            script.length = std::max(script.length, now);
            if (!ok) {
                error = p.error();
                return false;
            }
            continue;
        } else if (command == "hold") {
            c.kind = Kind::Hold;
            ok = p.ReadKey("hold", c.key) && p.ReadOptionalFor(c.duration) && p.ExpectEnd();
        } else if (command == "release") {
            c.kind = Kind::Release;
            ok = p.ReadKey("release", c.key) && p.ExpectEnd();
        } else if (command == "press") {
            c.kind = Kind::Press;
            // ReadKey stops at "for", so "press E for 1" fails in ExpectEnd on the leftover word;
            // a press takes no duration.
            ok = p.ReadKey("press", c.key) && p.ExpectEnd();
        } else if (command == "stick") {
            c.kind = Kind::Stick;
            ok = p.ReadVec2(c.value, 1.0) && p.ReadOptionalFor(c.duration) && p.ExpectEnd();
        } else if (command == "look") {
            c.kind = Kind::Look;
            ok = p.ReadVec2(c.value, 0) && p.ReadOptionalFor(c.duration) && p.ExpectEnd();
        } else if (command == "scroll") {
            c.kind = Kind::Scroll;
            double notches = 0;
            ok = p.ReadNumber("a number of notches", notches) && p.ExpectEnd();
            c.value = {0, static_cast<float>(notches)};
        } else if (command == "tap") {
            c.kind = Kind::Tap;
            c.path = p.Rest();
            if (c.path.empty()) ok = p.Fail("'tap' needs the path of a screen element");
        } else {
            error = {lineNumber, "unknown command " + QuoteForLog(head.text), {}};
            return false;
        }
        if (!ok) {
            error = p.error();
            return false;
        }
        // A command without a duration carries -1 here, which is raised to 0 so that it cannot
        // pull the end before its own start.
        script.length = std::max(script.length, now + std::max(0.0, c.duration));
        script.commands.push_back(std::move(c));
    }
    out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, InputScriptError& error) {
    // A folder opens as an empty stream: it must not pass for an empty script.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {0, std::filesystem::exists(path, ec) ? "is not a file" : "cannot read the input script", path};
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = {0, "cannot read the input script", path};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (Parse(text.str(), out, error)) return true;
    // Parse knows no file name and leaves this field empty, so it is filled in here for Text() to
    // show.
    error.file = path;
    return false;
}

}  // namespace eng
