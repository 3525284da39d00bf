#pragma once
// Plays a named clip once, with the wrap mode chosen for it, when an
// animation event or a binding asks the first time.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace eng {
class ClipPlayer;
}

namespace game {

enum class wrapModes { Default = 0, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };
ENUM_NAMES(wrapModes, {"Default", wrapModes::Default}, {"Once", wrapModes::Once}, {"Loop", wrapModes::Loop},
           {"PingPong", wrapModes::PingPong}, {"ClampForever", wrapModes::ClampForever})

class AnimationPlayEvent : public Component {
public:
    Ref<ClipPlayer> m_animation;
    std::string animationName;
    wrapModes wrapMode = wrapModes::Default;
    bool isPlayed = false;

    void PlayAnimation();
};

}  // namespace game
