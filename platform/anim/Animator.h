#pragma once
// A state machine player (the monster's and the players' "animator"): bool,
// int, float and trigger parameters choose between states, each playing a
// clip; transitions blend over their duration. One layer (layer 0).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // goes past 1 on a looping state
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;

    // Layer 0 is the only layer; other numbers read as layer 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state at once / blends into it.
    void Play(const std::string& state);
    void CrossFade(const std::string& state, float duration);

    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Running {
        const AnimatorStateData* state = nullptr;
        float time = 0;
    };
    void Bind();  // takes the controller's parameters and default state
    float* Value(const std::string& name, AnimatorParameterType type);
    const float* Value(const std::string& name) const;
    bool Passes(const AnimatorTransition& t) const;
    void Begin(const AnimatorStateData* next, float duration);
    void FireEvents(const Running& r, float before);
    WrapMode ModeOf(const AnimatorStateData& s) const { return s.loop ? WrapMode::Loop : WrapMode::ClampForever; }

    const AnimatorController* bound_ = nullptr;
    std::map<std::string, float> values_;
    std::map<std::string, AnimatorParameterType> types_;
    std::set<std::string> warned_;
    Running current_;
    Running previous_;
    float blend_ = 1;          // 1 = fully in the current state
    float blendDuration_ = 0;
};

}  // namespace eng
