#pragma once
// The level's haunting: of the monsters listed by character index, only the
// one the player chose in the menu (the stored "chacater") is switched on.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CharacterManager : public Component {
public:
    std::vector<Ref<SceneObject>> enemy;  // one per character index

    void Start() override;

    // The stored choice as an index into `enemy`; a choice this level has no
    // monster for is character 0, with one warning.
    int ChosenIndex() const;
};

}  // namespace game
