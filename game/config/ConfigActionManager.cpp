/*
 * Opens the settings file at start and raises a timed flag on each refresh request.
 */
#include "game/config/ConfigActionManager.h"

#include "game/config/ConfigPrefs.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void ConfigActionManager::Start() {
    configName = StoredConfigName(ConfigName);
    if (auto stored = StoredUsePlayerPrefs()) UsePlayerPrefs = *stored;
    // If the stored name has no file, setup uses ConfigName, while configName keeps the stored
    // name.
    config.Setup(showDebug, config.ExistFile(configName) ? configName : ConfigName);
    ConfigKeys = config.ConfigKeysCache;
}

void ConfigActionManager::Refresh() {
    refreshStatus = true;
    // Restarts the second: a call at 0 s and another at 0.5 s keep the flag on until 1.5 s, where
    // the old timer would clear it at 1 s.
    if (refreshTimer_) StopRoutine(refreshTimer_);
    refreshTimer_ = StartRoutine(RefreshTimer());
}

Routine ConfigActionManager::RefreshTimer() {
    co_await Wait::Seconds(kRefreshSeconds);
    refreshStatus = false;
    refreshTimer_ = 0;
}

REGISTER_COMPONENT(ConfigActionManager, t) {
    t.Field("ConfigName", &ConfigActionManager::ConfigName);
    t.Field("showDebug", &ConfigActionManager::showDebug);
    t.Operation("Refresh", &ConfigActionManager::Refresh);
}

}  // namespace game
