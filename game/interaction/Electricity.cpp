/*
 * Keeps a single power flag and mirrors it on an optional lamp: each switch operation stores the
 * new state first and then passes the same value to ShowPower. The flag therefore changes even
 * when no lamp is assigned.
 */
#include "game/interaction/Electricity.h"

#include "game/interaction/InteractionSupport.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void Electricity::Start() {
    gameManager = GetComponent<Vesk_GameManager>();
    if (!gameManager)
        Log::Error(Where(*this) + " needs the game manager on its own object; the power-off hint cannot show");
}

void Electricity::SwitcherUp() {
    isPoweredOn = true;
    ShowPower(true);
}

void Electricity::SwitcherDown() {
    isPoweredOn = false;
    ShowPower(false);
}

void Electricity::ShowPower(bool on) {
    if (!LampIndicator) return;
    SetGlow(LampIndicator->GetComponent<MeshRenderer>(), on);
    // The light is looked for on the first child alone; other children of the lamp are left as
    // they are.
    if (Transform* first = LampIndicator->transform().GetChild(0))
        if (auto* light = first->object().GetComponent<Light>()) light->SetEnabled(on);
}

void Electricity::ElectricityOff(const std::string& Hint) {
    // Without a manager the hint is dropped silently here, since Start has already logged its
    // absence.
    if (gameManager) gameManager->ShowHint(Hint);
}

REGISTER_COMPONENT(Electricity, t) {
    t.Field("LampIndicator", &Electricity::LampIndicator);
    t.Field("isPoweredOn", &Electricity::isPoweredOn);
    t.Operation("SwitcherUp", &Electricity::SwitcherUp);
    t.Operation("SwitcherDown", &Electricity::SwitcherDown);
    t.Operation("ElectricityOff", &Electricity::ElectricityOff);
}

}  // namespace game
