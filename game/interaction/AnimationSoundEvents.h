#pragma once
// Named sounds that animation events play at this object (a creaking step
// in a clip, a thud at its end); "Once" entries play only the first time.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace game {

enum class SoundMode { Default = 0, Once = 1 };
ENUM_NAMES(SoundMode, {"Default", SoundMode::Default}, {"Once", SoundMode::Once})

struct events {
    std::string eventName;
    std::shared_ptr<AudioClip> eventSound;
    SoundMode playMode = SoundMode::Default;
    bool isPlayed = false;

    static void Describe(RecordBuilder<events>& b) {
        b.Field("eventName", &events::eventName);
        b.Field("eventSound", &events::eventSound);
        b.Field("playMode", &events::playMode);
    }
};

class AnimationSoundEvents : public Component {
public:
    float soundVolume = 0.75f;
    std::vector<events> SoundEvents;

    void EventPlaySound(const std::string& SoundEvent);
};

}  // namespace game
