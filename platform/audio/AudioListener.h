#pragma once
// The ears of the game, on the main camera. Sounds are placed relative to
// the most recently enabled listener. The master volume (set by the options
// menu) scales everything that plays.
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    ~AudioListener() override;

    static void SetMasterVolume(float volume);
    static float GetMasterVolume();

    // The listener the mix follows, or null.
    static AudioListener* Active();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hands the transform's place and facing to the mixer.
    void Sync();
};

}  // namespace eng
