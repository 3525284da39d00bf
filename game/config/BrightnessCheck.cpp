/*
 * Decides once, at start, whether the brightness panel opens, and ties its slider to the live
 * quality setting until the component is destroyed. The slider writes straight to QualitySettings,
 * and Done stores the value found there, so the stored value is the one in effect even if the
 * slider is absent. The settings owner is looked up anew for each use instead of being kept.
 */
#include "game/config/BrightnessCheck.h"

#include "game/config/ConfigOwner.h"
#include "game/config/StoredGraphics.h"
#include "game/config/UIOptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Window.h"

namespace game {
namespace {
ConfigOwner* FindOwner(World& world) {
    SceneObject* o = UIOptions::FindOwnerObject(world);
    return o ? UIOptions::OwnerOn(*o) : nullptr;
}
}  // namespace

void BrightnessCheck::Start() {
    ConfigOwner* owner = FindOwner(world());
    const bool stored = owner && owner->ContainsSectionKey(StoredGraphics::kSection, "Brightness");
    const bool seen = showWithoutScreen || eng::Window::Main();
    if (!owner || stored || !seen) return;
    // The range goes in before the value it has to hold. The listener is added last, so this first
    // SetValue does not reach it.
    if (brightnessSlider) {
        brightnessSlider->minValue = eng::QualitySettings::kMinBrightness;
        brightnessSlider->maxValue = eng::QualitySettings::kMaxBrightness;
        brightnessSlider->SetValue(eng::QualitySettings::brightness());
        // The picture is judged as the slider moves.
        listener_ = brightnessSlider->AddValueListener([](float v) { eng::QualitySettings::SetBrightness(v); });
    }
    if (Picture) Picture->SetActive(true);
}

void BrightnessCheck::OnDestroy() {
    // The id is still 0 when Start returned early or had no slider, and then there is nothing to
    // remove.
    if (brightnessSlider && listener_) brightnessSlider->RemoveValueListener(listener_);
}

bool BrightnessCheck::showing() const { return Picture && Picture->activeSelf(); }

void BrightnessCheck::Done() {
    // Without an owner nothing is stored, but the panel still closes.
    if (ConfigOwner* owner = FindOwner(world())) {
        StoredGraphics g;
        g.brightness = eng::QualitySettings::brightness();
        g.Write(*owner);
    }
    if (Picture) Picture->SetActive(false);
}

REGISTER_COMPONENT(BrightnessCheck, t) {
    t.Field("Picture", &BrightnessCheck::Picture);
    t.Field("brightnessSlider", &BrightnessCheck::brightnessSlider);
    t.Field("showWithoutScreen", &BrightnessCheck::showWithoutScreen);
    t.Operation("Done", &BrightnessCheck::Done);
}

}  // namespace game
