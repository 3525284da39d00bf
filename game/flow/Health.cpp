/*
 * Start takes the channel from the host, shows or hides the notice by it and reaches the menu
 * through DownHealth, directly or by a delayed call. Without a host it takes the quiet route.
 */
#include "game/flow/Health.h"

#include "game/flow/ProgressKeys.h"
#include "game/flow/SceneNames.h"
#include "game/flow/StartScene.h"
#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void Health::Initialize() { StartScene::Initialize(); }

void Health::Start() {
    std::string channel = "none";
    if (Constant::instance) channel = Constant::instance->getChannel();
    else Log::Warning("Health: no host bridge in the loading scene; starting as channel \"none\"");
    bool quiet = channel == "none" || channel == "overseas" || channel == "hwedu";
    if (health) health->SetActive(!quiet);
    if (quiet) DownHealth();
    else Invoke("DownHealth", kNoticeSeconds);
    ProgressKeys::SetLanguage(channel == "overseas" ? "en" : "zh");
}

void Health::DownHealth() { Scenes().LoadScene(SceneNames::kMenu); }

REGISTER_COMPONENT(Health, t) {
    t.Field("health", &Health::health);
    t.Operation("DownHealth", &Health::DownHealth);
}

}  // namespace game
