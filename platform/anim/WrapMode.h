#pragma once
// What a clip does when its time runs past its end.
#include <string>

#include "platform/core/FieldCodec.h"

namespace eng {

enum class WrapMode {
    Default,       // whatever the clip itself says (its own default is Once)
    Once,          // stop at the end and go back to the start ("Clamp" too)
    Loop,          // start again
    PingPong,      // run backwards, then forwards again
    ClampForever,  // hold the last frame and keep playing
};

ENUM_NAMES(WrapMode, {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
           {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}, {"Clamp", WrapMode::Once})

// "Default", "Once", "Clamp", "Loop", "PingPong", "ClampForever" (case does not
// matter), or the numbers 0..4 in that order without "Clamp".
bool ParseWrapMode(const std::string& text, WrapMode& out);
const char* WrapModeName(WrapMode mode);

// Local clip time for a running time that may have passed the end.
float WrapClipTime(float time, float length, WrapMode mode);
// Whether a clip with this wrap mode has finished playing at `time`.
bool ClipFinished(float time, float length, WrapMode mode);

}  // namespace eng
