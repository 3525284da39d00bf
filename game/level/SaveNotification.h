#pragma once
// A save notice of its own (apart from the game manager's): its element
// fades in, stays for the given time, fades out and hides. Without an image
// or a text set, it uses the image on its element and the first text below it.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class SaveNotification : public Component {
public:
    Ref<SceneObject> saveNotification;
    bool isFaded = false;  // run-time: the last notice has faded out
    Ref<Image> s_image;
    Ref<Text> s_text;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadedAlpha = 0.1f;

    void Start() override;
    // Shows the notice for `time` seconds between its fades; a second call
    // while it shows starts it over.
    void ShowSaveNotification(float time);

private:
    Routine FadeIn(float time);
    void SetAlpha(float a);
    RoutineId fade_ = 0;
};

}  // namespace game
