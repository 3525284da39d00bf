/*
 * Blends clips into one pose. Add sums weighted curve values into one channel per path and
 * property; Apply divides by the total weight and writes to the root or the child at that path.
 * Channels are not cleared afterwards, so each new pose needs a fresh object.
 */
#include "platform/anim/ClipPose.h"

#include <cmath>

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/SceneObject.h"

namespace eng {

// The first curve to arrive fixes the channel's kind and width. Width stops at 4, so a curve with
// five components fails the size check in Add and is skipped.
ClipPose::Channel& ClipPose::Find(const ClipCurve& curve) {
    for (Channel& c : channels_)
        if (c.path == curve.path && c.property == curve.property) return c;
    Channel c;
    c.path = curve.path;
    c.property = curve.property;
    c.kind = curve.channel;
    c.width = static_cast<int>(std::min<size_t>(curve.components.size(), 4));
    channels_.push_back(c);
    return channels_.back();
}

void ClipPose::Add(const AnimationClip& clip, float localTime, float weight) {
    if (!(weight > 0) || !std::isfinite(weight)) return;
    for (const ClipCurve& curve : clip.curves) {
        if (curve.components.empty()) continue;
        Channel& ch = Find(curve);
        if (static_cast<int>(curve.components.size()) != ch.width) continue;  // same property, other shape: skip
        float v[4] = {0, 0, 0, 0};
        for (int i = 0; i < ch.width; ++i) v[i] = curve.components[static_cast<size_t>(i)].Evaluate(localTime);
        ch.weight += weight;
        if (ch.kind == ClipChannel::Rotation) {
            Quat q = Rotation::Euler(v[0], v[1], v[2]);
            // q and -q are the same rotation. Flipping to the side of the running sum keeps the
            // two from cancelling out.
            if (ch.rotation != Quat(0, 0, 0, 0) && glm::dot(ch.rotation, q) < 0) q = -q;
            ch.rotation = ch.rotation + q * weight;
        } else if (ch.kind == ClipChannel::Active) {
            // On and off cannot be averaged, so the heaviest clip decides; on a tie the earlier
            // one stays.
            if (weight > ch.strongest) {
                ch.strongest = weight;
                ch.stepValue = v[0];
            }
        } else {
            for (int i = 0; i < ch.width; ++i) ch.sum[i] += v[i] * weight;
        }
    }
}

void ClipPose::Apply(SceneObject& root) const {
    for (const Channel& ch : channels_) {
        if (!(ch.weight > 0)) continue;
        SceneObject* target = &root;
        if (!ch.path.empty()) {
            Transform* t = root.transform().Find(ch.path);
            if (!t) continue;  // a missing part is skipped, like a missing optional reference
            target = &t->object();
        }
        // Two clips at weight 0.25 with x of 2 and 6 average to 4; their share is 0.5, so a part
        // now at 0 moves to 2.
        const float share = std::min(ch.weight, 1.0f);  // how much the clips decide
        Transform& tr = target->transform();
        const Vec3 avg{ch.sum[0] / ch.weight, ch.sum[1] / ch.weight, ch.sum[2] / ch.weight};
        switch (ch.kind) {
            case ClipChannel::Position: tr.SetLocalPosition(glm::mix(tr.localPosition(), avg, share)); break;
            case ClipChannel::Scale: tr.SetLocalScale(glm::mix(tr.localScale(), avg, share)); break;
            case ClipChannel::Rotation: {
                // Opposed rotations can sum to almost nothing, which cannot be normalised; the
                // part then keeps its rotation.
                if (glm::length(ch.rotation) < 1e-6f) break;
                const Quat q = glm::normalize(ch.rotation);
                tr.SetLocalRotation(share >= 1.0f ? q : Rotation::Slerp(tr.localRotation(), q, share));
                break;
            }
            case ClipChannel::Active: {
                const bool on = ch.stepValue >= 0.5f;
                if (target->activeSelf() != on) target->SetActive(on);
                break;
            }
            // These properties take the average outright, without mixing in the present value by
            // `share`.
            case ClipChannel::Other: {
                float v[4];
                for (int i = 0; i < ch.width; ++i) v[i] = ch.sum[i] / ch.weight;
                AnimatedProperty::Apply(*target, ch.property, v, ch.width);
                break;
            }
        }
    }
}

}  // namespace eng
