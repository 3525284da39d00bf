/*
 * Reads the stored graphics and the volume once, at Start, through the settings access on its own
 * object, and hands them to the engine. It moves no drop-down or slider.
 */
#include "game/config/StoredSettings.h"

#include "game/config/ConfigOwner.h"
#include "game/config/StoredGraphics.h"
#include "game/config/UIOptions.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void StoredSettings::Start() {
    ConfigOwner* owner = UIOptions::OwnerOn(object());
    if (!owner) {
        Log::Error("StoredSettings on '" + object().name + "' has no settings access beside it; nothing is applied");
        return;
    }
    if (owner->ContainsSection(StoredGraphics::kSection)) StoredGraphics::Read(*owner).ApplyToEngine();
    // An absent or unreadable volume leaves the mixer as it is.
    if (auto volume = StoredGraphics::ReadNumber(*owner, "Game", "Volume")) eng::AudioListener::SetMasterVolume(*volume);
}

REGISTER_COMPONENT(StoredSettings, t) {}

}  // namespace game
