#pragma once
// The brightness picture of the first start: two marks on black, one that
// should be barely visible and one clearly visible, and a slider that moves
// the gamma of the finished frame while the player looks. Done stores the
// value ("Graphic"/"Brightness") and the picture never shows again; the
// options page sets it later.
//
// It shows only where a screen shows it (a headless run has no eyes), and
// only while the settings file holds no brightness.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace game {

class BrightnessCheck : public Component {
public:
    Ref<SceneObject> Picture;       // the panel; hidden until it is needed
    Ref<Slider> brightnessSlider;   // the gamma, QualitySettings::kMinBrightness..kMaxBrightness
    bool showWithoutScreen = false; // tests: show it in a headless run too

    void Start() override;
    void OnDestroy() override;

    // The Done button: stores the brightness and hides the picture.
    void Done();
    bool showing() const;

private:
    int listener_ = 0;
};

}  // namespace game
