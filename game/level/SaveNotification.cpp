/*
 * Shows and hides a save notice through one routine. Start finds the image and text and hides the
 * element; ShowSaveNotification activates it and starts FadeIn, which, despite its name, runs the
 * whole cycle up to hiding it again. The handle fade_ is nonzero only while a cycle is under way.
 */
#include "game/level/SaveNotification.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void SaveNotification::Start() {
    if (!saveNotification) return;
    if (!s_image) s_image = saveNotification->GetComponent<Image>();
    if (!s_text) s_text = saveNotification->GetComponentInChildren<Text>(true);
    saveNotification->SetActive(false);
    isFaded = false;
}

void SaveNotification::SetAlpha(float a) {
    if (s_image) s_image->color.a = a;
    if (s_text) s_text->color.a = a;
}

void SaveNotification::ShowSaveNotification(float time) {
    if (!saveNotification) return;
    // Two routines at once would both write the alpha, and the older one would hide the notice
    // early.
    if (fade_) StopRoutine(fade_);
    isFaded = false;
    saveNotification->SetActive(true);
    fade_ = StartRoutine(FadeIn(time));
}

Routine SaveNotification::FadeIn(float time) {
    // The first step is applied before any wait, so alpha is set in the first pass. At 0.1 seconds
    // a frame, t reaches 1 in five steps.
    for (float t = 0;;) {
        t = std::min(1.0f, t + Time::deltaTime() / kFadeSeconds);
        SetAlpha(t);
        if (t >= 1.0f) break;
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(time);
    for (float t = 0;;) {
        t = std::min(1.0f, t + Time::deltaTime() / kFadeSeconds);
        // Goes from 1 down to kFadedAlpha: halfway, at t = 0.5, alpha is 0.55. The element is then
        // switched off from 0.1.
        SetAlpha(1.0f + (kFadedAlpha - 1.0f) * t);
        if (t >= 1.0f) break;
        co_await Wait::NextFrame();
    }
    if (saveNotification) saveNotification->SetActive(false);
    isFaded = true;
    fade_ = 0;
}

REGISTER_COMPONENT(SaveNotification, t) {
    t.Field("saveNotification", &SaveNotification::saveNotification);
    t.Field("s_image", &SaveNotification::s_image);
    t.Field("s_text", &SaveNotification::s_text);
    t.Operation("ShowSaveNotification", &SaveNotification::ShowSaveNotification);
}

}  // namespace game
