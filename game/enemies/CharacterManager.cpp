/*
 * Switches off the listed monsters at start, then switches on the one at the stored character
 * index, skipping null entries.
 */
#include "game/enemies/CharacterManager.h"

#include <string>

#include "game/flow/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

int CharacterManager::ChosenIndex() const {
    const int character = ProgressKeys::Character();
    // The sign test comes first because the cast would turn -1 into a huge index.
    if (character >= 0 && static_cast<size_t>(character) < enemy.size()) return character;
    Log::Warning("CharacterManager: no monster for character " + std::to_string(character) + "; showing character 0");
    return 0;
}

void CharacterManager::Start() {
    for (const auto& e : enemy)
        if (e) e->SetActive(false);
    // ChosenIndex returns 0 even for an empty list, so indexing below needs this exit.
    if (enemy.empty()) return;
    if (const auto& chosen = enemy[static_cast<size_t>(ChosenIndex())]) chosen->SetActive(true);
}

REGISTER_COMPONENT(CharacterManager, t) { t.Field("enemy", &CharacterManager::enemy); }

}  // namespace game
