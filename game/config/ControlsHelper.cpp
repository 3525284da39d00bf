/*
 * At start, turns each child row that has a button into one InputItem, taking the default key from
 * the button's label, which must therefore still show that default.
 */
#include "game/config/ControlsHelper.h"

#include "game/config/ControlLabels.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void ControlsHelper::Start() {
    Transform& rows = transform();
    // Entries are only counted, not compared with the rows: with 5 rows, 5 entries end Start here
    // and 4 do not.
    if (InputsList.size() >= static_cast<size_t>(rows.childCount())) return;
    for (int i = 0; i < rows.childCount(); ++i) InputsCache.emplace_back(&rows.GetChild(i)->object());
    for (const Ref<SceneObject>& row : InputsCache) {
        if (!row) continue;
        Transform& rowTransform = row->transform();
        if (rowTransform.childCount() < 2) {
            Log::Error("The controls row \"" + row->name + "\" has no button (its second child)");
            continue;
        }
        InputItem item;
        item.Input = row->name;
        item.InputButton = Ref<SceneObject>(&rowTransform.GetChild(1)->object());
        const std::string label = ControlLabels::LabelText(item.InputButton);
        try {
            item.DefaultKey = parser.ParseType<KeyCode>(label);
        } catch (const Kestrune::Parser::ParseError& e) {
            Log::Error(std::string("Default key of \"") + row->name + "\": " + e.what());
            // The action stays in the list without a default; InputController::UseDefault then
            // shows "Set DefaultKey!" on its button.
            item.DefaultKey = KeyCode::None;
        }
        InputsList.push_back(std::move(item));
    }
}

REGISTER_COMPONENT(ControlsHelper, t) { t.Field("InputsList", &ControlsHelper::InputsList); }

}  // namespace game
