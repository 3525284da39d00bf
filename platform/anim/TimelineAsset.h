#pragma once
// A cut-scene as data (assets/timelines/NAME.json): tracks that switch
// objects on for stretches of time, play clips on objects, and call
// operations by name at moments.
//   { "duration": 32,
//     "tracks": [
//       { "type": "activation", "target": "IntroCamera", "clips": [ { "start": 0, "end": 30 } ] },
//       { "type": "animation", "target": "IntroCar",
//         "clips": [ { "start": 2, "end": 12, "clip": "CarDrive", "speed": 1 } ] },
//       { "type": "signal", "target": "GAMEMANAGER",
//         "markers": [ { "time": 30, "operation": "IntroOver", "arg": 1 } ] } ] }
// Targets are paths below the player's object, or scene paths from a root.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Asset.h"

namespace eng {

enum class TimelineTrackType { Activation, Animation, Signal };

struct TimelineClip {
    float start = 0;
    float end = 0;
    std::shared_ptr<AnimationClip> clip;  // animation tracks
    float speed = 1;
};

struct TimelineMarker {
    float time = 0;
    std::string operation;
    nlohmann::json arg;
};

struct TimelineTrack {
    TimelineTrackType type = TimelineTrackType::Activation;
    std::string target;
    std::vector<TimelineClip> clips;
    std::vector<TimelineMarker> markers;
};

class TimelineAsset : public Asset {
public:
    float duration = 0;
    std::vector<TimelineTrack> tracks;

    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& doc, const std::string& name,
                                                   std::vector<std::string>& problems);
    // assets/timelines/NAME.json; Resources::Load<TimelineAsset>(name) comes here.
    static std::shared_ptr<TimelineAsset> Load(const std::string& name);
};

}  // namespace eng
