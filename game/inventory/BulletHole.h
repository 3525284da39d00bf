#pragma once
// A bullet mark: on creation it wears one of its materials, picked at random.
#include <memory>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace game {

class BulletHole : public Component {
public:
    std::vector<std::shared_ptr<Material>> BulletHoles;

    void Start() override;
};

}  // namespace game
