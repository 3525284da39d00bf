/*
 * Keeps a process-wide table of accessors, keyed by component type name and flag name. Install
 * appends to it; Get and Set search it through Find and call the stored function on the component.
 */
#include "game/level/PlayerFlags.h"

#include <vector>

namespace game::PlayerFlags {
namespace {
struct Entry {
    std::string type;
    std::string flag;
    Getter get;
    Setter set;
};

// Built on first use, so Install can run from another library's static initialiser whatever the
// initialisation order.
std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}

const Entry* Find(const Component* c, std::string_view flag) {
    if (!c) return nullptr;
    const std::string type = c->TypeName();
    // The first match wins, so a second Install for the same pair has no effect.
    for (const Entry& e : Table())
        if (e.type == type && e.flag == flag) return &e;
    return nullptr;
}
}  // namespace

bool Install(std::string typeName, std::string flag, Getter get, Setter set) {
    Table().push_back({std::move(typeName), std::move(flag), get, set});
    return true;
}

std::optional<bool> Get(const Component* component, std::string_view flag) {
    const Entry* e = Find(component, flag);
    if (!e || !e->get) return std::nullopt;
    return e->get(*component);
}

bool Set(Component* component, std::string_view flag, bool value) {
    const Entry* e = Find(component, flag);
    if (!e || !e->set) return false;
    e->set(*component, value);
    return true;
}

}  // namespace game::PlayerFlags
