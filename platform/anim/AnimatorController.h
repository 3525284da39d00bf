#pragma once
// A state machine as data (assets/animators/NAME.json):
//   { "parameters": [ { "name": "isWalking", "type": "Bool" }, { "name": "Attack", "type": "Trigger" },
//                     { "name": "Speed", "type": "Float", "default": 1 } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "ZombieIdle", "loop": true, "speed": 1 }, ... ],
//     "transitions": [ { "from": "Idle", "to": "Walk", "duration": 0.25,
//                        "conditions": [ { "parameter": "isWalking", "mode": "If" } ] },
//                      { "from": "Any", "to": "Die", "conditions": [ ... ] },
//                      { "from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 0.9 } ] }
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals,
// NotEqual (numbers, against "threshold").
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Asset.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
};

struct AnimatorStateData {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state that only waits
    float speed = 1;
    bool loop = false;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "Any" = from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f;   // seconds of blending
    bool hasExitTime = false;
    float exitTime = 1.0f;    // fraction of the source state's clip
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    const AnimatorStateData* FindState(const std::string& stateName) const;
    const AnimatorParameter* FindParameter(const std::string& parameterName) const;

    // Damaged entries are left out with a reason in `problems`.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& name,
                                                        std::vector<std::string>& problems);
    // assets/animators/NAME.json; Resources::Load<AnimatorController>(name) comes here.
    static std::shared_ptr<AnimatorController> Load(const std::string& name);
};

}  // namespace eng
