/*
 * Gives the channel a callback that looks up the current world only when a message arrives, so one
 * installation keeps working across scene changes. Without a world or a matching object the
 * message is logged and dropped, not queued.
 */
#include "game/host/HostDelivery.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostChannel.h"

namespace game {

void InstallHostDelivery(HostChannel& channel) {
    channel.SetDelivery([](const std::string& objectName, const std::string& message) {
        World* world = World::CurrentOrNull();
        SceneObject* target = world ? world->Find(objectName) : nullptr;
        if (!target) {
            Log::Warning("Host message \"" + message + "\" dropped: no scene object \"" + objectName + "\"");
            return;
        }
        target->SendMessage(message);
    });
}

}  // namespace game
