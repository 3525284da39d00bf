/*
 * Looks shared components up in the scene on each call: the input table from the nearest holder
 * outwards, and a component by type name down a node's subtree.
 */
#include "game/player/PlayerLinks.h"

#include "game/level/ScriptManager.h"
#include "platform/core/World.h"

namespace game {

InputManager* PlayerLinks::InputTable(const SceneObject& from) {
    if (auto* registry = from.GetComponentInParent<ScriptManager>(); registry && registry->inputManager)
        return registry->inputManager.get();
    World& world = from.world();
    if (SceneObject* gm = world.Find("GAMEMANAGER"))
        if (auto* table = gm->GetComponent<InputManager>()) return table;
    return world.FindObjectOfType<InputManager>();
}

// Depth-first: a node is checked before its children, and one child's whole subtree before the
// next.
Component* PlayerLinks::FindBelow(Transform& node, std::string_view typeName) {
    if (Component* c = node.object().GetComponent(typeName)) return c;
    for (Transform* child : node.children())
        if (Component* c = FindBelow(*child, typeName)) return c;
    return nullptr;
}

}  // namespace game
