/*
 * Keeps a drop-down's option texts translated by comparing each one with the localization table
 * every frame, using the original texts as lookup keys.
 */
#include "game/config/LocalizedOptions.h"

#include "game/flow/LocalizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

namespace game {

void LocalizedOptions::Awake() {
    // Runs before the first translation overwrites the option texts; keys already filled by level
    // data are kept.
    if (auto* d = GetComponent<Dropdown>(); d && keys.empty())
        for (const auto& o : d->options) keys.push_back(o.text);
    Update();
}

void LocalizedOptions::Update() {
    auto* d = GetComponent<Dropdown>();
    if (!d) return;
    const auto& lang = LocalizationManager::GetInstance();
    bool changed = false;
    for (size_t i = 0; i < d->options.size() && i < keys.size(); ++i) {
        std::string shown = lang.GetValue(keys[i]).value_or(keys[i]);
        // Unchanged texts are skipped, so the shown value is refreshed only after a real change,
        // such as a language switch.
        if (d->options[i].text == shown) continue;
        d->options[i].text = std::move(shown);
        changed = true;
    }
    if (changed) d->RefreshShownValue();
}

std::string LocalizedOptions::KeyAt(int position) const {
    if (position < 0 || position >= static_cast<int>(keys.size())) return {};
    return keys[static_cast<size_t>(position)];
}

REGISTER_COMPONENT(LocalizedOptions, t) { t.Field("keys", &LocalizedOptions::keys); }

}  // namespace game
