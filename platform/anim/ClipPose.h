#pragma once
// Blends the values of several clips at their own times, by weight, and puts
// the result on an object and its named descendants. Where the weights add
// up to less than one, the object's current value makes up the rest, so a
// clip fading in starts from wherever the object was.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Math.h"

namespace eng {

class SceneObject;

class ClipPose {
public:
    void Clear() { channels_.clear(); }
    void Add(const AnimationClip& clip, float localTime, float weight);
    void Apply(SceneObject& root) const;
    bool empty() const { return channels_.empty(); }

private:
    struct Channel {
        std::string path, property;
        ClipChannel kind = ClipChannel::Other;
        int width = 0;
        float weight = 0;
        float sum[4] = {0, 0, 0, 0};
        Quat rotation{0, 0, 0, 0};  // weighted sum, hemisphere-aligned
        float strongest = -1;       // for on/off values: the heaviest clip wins
        float stepValue = 0;
    };
    Channel& Find(const ClipCurve& curve);
    std::vector<Channel> channels_;
};

}  // namespace eng
