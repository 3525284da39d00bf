#pragma once
// An animation as data: curves on properties of an object and of named
// descendants, and events that call an operation by name at a moment.
//
// On disk (assets/animations/NAME.json):
//   { "length": 1.0, "wrapMode": "Once",
//     "curves": [ { "path": "", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [0, 90, 0] } ] },
//                 { "path": "Bulb", "property": "light.intensity",
//                   "keys": [ { "t": 0, "v": 0 }, { "t": 0.5, "v": 2 } ] },
//                 { "path": "Beam", "property": "active", "keys": [ { "t": 0.5, "v": true } ] } ],
//     "events": [ { "time": 0.9, "function": "DoorCloseEvent", "arg": "optional" } ] }
// "position", "rotation" (Euler degrees) and "scale" are local and take three
// numbers; "active" takes true / false and steps. Any other property name is
// handed to the animated-property setters (see AnimatedProperty.h).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/WrapMode.h"
#include "platform/core/Arg.h"
#include "platform/core/Asset.h"

namespace eng {

enum class ClipChannel { Position, Rotation, Scale, Active, Other };

struct ClipCurve {
    std::string path;       // "" = the animated object itself, else "Child/Grandchild"
    std::string property;
    ClipChannel channel = ClipChannel::Other;
    std::vector<AnimationCurve> components;  // one curve per number (x, y, z, ...)
};

struct ClipEvent {
    float time = 0;
    std::string function;   // operation called by name on the animated object
    nlohmann::json arg;     // null, a number, a string or a bool
};

class AnimationClip : public Asset {
public:
    float length = 0;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // Parses clip data. A damaged curve or event is skipped with its reason
    // added to `problems`; a document that is not a clip at all gives null.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& name,
                                                   std::vector<std::string>& problems);
    // assets/animations/NAME.json; null with one console error when missing
    // or unreadable. Resources::Load<AnimationClip>(name) comes here.
    static std::shared_ptr<AnimationClip> Load(const std::string& name);

    std::vector<float> EventTimes() const;
};

// An event's argument as an operation argument (none, number, text or truth value).
Arg ClipEventArg(const nlohmann::json& arg);

}  // namespace eng
