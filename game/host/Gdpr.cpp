/*
 * Either answer is written to the saved progress keys and hides the panel at once. Start reads the
 * same key back, so the 0 stored by a refusal brings the panel up again.
 */
#include "game/host/Gdpr.h"

#include "game/flow/ProgressKeys.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void Gdpr::Start() { ShowPanel(ProgressKeys::Gdpr() == 0); }

void Gdpr::Personalizedads() {
    ProgressKeys::SetGdpr(1);
    ShowPanel(false);
}

void Gdpr::Nonpersonalizedads() {
    ProgressKeys::SetGdpr(0);
    ShowPanel(false);
}

void Gdpr::ShowPanel(bool show) {
    if (gdprpanel) gdprpanel->SetActive(show);
}

REGISTER_COMPONENT(Gdpr, t) {
    t.Field("gdprpanel", &Gdpr::gdprpanel);
    t.Operation("Personalizedads", &Gdpr::Personalizedads);
    t.Operation("Nonpersonalizedads", &Gdpr::Nonpersonalizedads);
}

}  // namespace game
