#include "game/host/rateusmanager.h"

#include "game/flow/ProgressKeys.h"
#include "platform/core/Application.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void rateusmanager::Start() {
    if (pannel) pannel->SetActive(false);
}

void rateusmanager::rateus() {
    // OpenURL refuses anything but an http(s) address and runs no shell.
    Application::OpenURL(url);
    ProgressKeys::MarkRated();
}

REGISTER_COMPONENT(rateusmanager, t) {
    t.Field("url", &rateusmanager::url);
    t.Field("pannel", &rateusmanager::pannel);
    t.Operation("rateus", &rateusmanager::rateus);
}

}  // namespace game
