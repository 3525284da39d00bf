/*
 * Converts wrap modes to and from text and applies them to a clip's running time. WrapClipTime and
 * ClipFinished both take the unwrapped time, which may lie past the end: one gives the place to
 * sample, the other tells whether playing is over.
 */
#include "platform/anim/WrapMode.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Math.h"

namespace eng {

// `out` is left untouched when the text is unknown.
bool ParseWrapMode(const std::string& text, WrapMode& out) {
    std::string s;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : text) s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (s == "default" || s == "0") out = WrapMode::Default;
    else if (s == "once" || s == "clamp" || s == "1") out = WrapMode::Once;
    else if (s == "loop" || s == "2") out = WrapMode::Loop;
    else if (s == "pingpong" || s == "3") out = WrapMode::PingPong;
    else if (s == "clampforever" || s == "4") out = WrapMode::ClampForever;
    else return false;
    return true;
}

const char* WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default: return "Default";
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return "Default";
}

float WrapClipTime(float time, float length, WrapMode mode) {
    if (!std::isfinite(time)) time = 0;
    // Written as a negation so that a NaN length is caught as well as zero and negative ones.
    if (!(length > 0)) return 0;
    switch (mode) {
        case WrapMode::Loop: return Mathf::Repeat(time, length);
        case WrapMode::PingPong: return Mathf::PingPong(time, length);
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::clamp(time, 0.0f, length);
    }
    return 0;
}

// Loop, PingPong and ClampForever never finish. For the others, a clip without length is finished
// at once.
bool ClipFinished(float time, float length, WrapMode mode) {
    if (mode == WrapMode::Once || mode == WrapMode::Default) return !(length > 0) || time >= length;
    return false;
}

}  // namespace eng
