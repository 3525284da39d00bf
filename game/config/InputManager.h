#pragma once
// The level's table from action name to key-code name, built from the
// settings file's section "Input" once the game manager has read it. Each
// build also sets the keys behind the movement axes ("Forward", "Backward",
// "Left", "Right") and the keys the on-screen buttons press.
// Gameplay components never read the file: they ask this table, through the
// key-reading pattern below.
//
//   Empty -> Loaded (first read, refreshed on) -> RefreshInputs: refreshed
//   for 2 seconds -> Loaded with refreshed off.
#include <string>
#include <unordered_map>

#include "game/config/ConfigOwner.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace game {

class InputManager : public Component {
public:
    std::unordered_map<std::string, std::string> Inputs;
    bool isRefreshed = false;
    bool firstRead = false;

    static constexpr float kRefreshSeconds = 2.0f;

    void Start() override;
    void Update() override;

    // The key-code name bound to `action`; "" when the table has none.
    std::string GetInput(const std::string& action) const;
    int InputsCount() const { return static_cast<int>(Inputs.size()); }
    bool GetRefreshStatus() const { return !Inputs.empty() && isRefreshed; }
    // Rebuilds the table after the controls were applied; components re-read
    // their keys for the next 2 seconds.
    void RefreshInputs();

    // GetInput as a key code: "None" for an action without a usable binding.
    KeyCode GetKeyCode(const std::string& action) const;
    // The same, but `fallback` (quietly) for an action the table does not
    // hold at all: a default key stays until a binding replaces it.
    KeyCode GetKeyCodeOr(const std::string& action, KeyCode fallback) const;

    // The game manager on this object (found at start), as the owner of the
    // settings file; null before start and once it is destroyed.
    ConfigOwner* gameManager() const;

private:
    void BuildTable();
    // The keys behind the movement axes and the on-screen buttons follow the table.
    void ApplyToInputLayer() const;
    Routine RefreshTimer();
    ConfigOwner* owner_ = nullptr;
    Ref<Component> ownerComponent_;
    RoutineId refreshTimer_ = 0;
    Kestrune::Parser::ParsePrimitives parser_;
};

// The key-reading pattern, run by every component that has bound keys, each
// frame before it polls them: when the table has entries and the keys are
// not set, `read` fills them (use GetKeyCode) and `isSet` goes on; while the
// table is being refreshed `isSet` goes off again, so the keys are read anew
// on the next frame. With no table the keys stay "None" and never fire.
template <class Read>
void ReadBoundKeys(const InputManager* inputs, bool& isSet, Read&& read) {
    if (!inputs) return;
    if (inputs->InputsCount() > 0 && !isSet) {
        read(*inputs);
        isSet = true;
    }
    if (inputs->GetRefreshStatus() && isSet) isSet = false;
}

}  // namespace game
