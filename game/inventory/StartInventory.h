#pragma once
// Items the player carries from the start of a level, given to the
// inventory in the level's first frame. Level data lists them by item ID.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace game {

class Inventory;

class StartInventory : public Component {
public:
    struct Entry {
        int ID = 0;
        int amount = 1;
        static void Describe(RecordBuilder<Entry>& b);
    };

    Ref<Inventory> inventory;  // design-time; the one on the same object when left out
    std::vector<Entry> items;  // design-time

    void Awake() override;
    // In the first frame, after every start: the inventory has its slots by then.
    void Update() override;
};

}  // namespace game
