/*
 * Start collects the children of panelTransform as pages and brings page into their range. Button
 * calls and the arrow keys read in Update then go through Turn, which hides one page and shows the
 * next. With no pages isReady stays false and Update does nothing.
 */
#include "game/flow/CtrPanel.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace game {

void CtrPanel::Start() {
    textTitle = Ref<Text>(object().GetComponentInChildren<Text>(true));
    panels.clear();
    if (panelTransform)
        for (Transform* child : panelTransform->transform().children()) panels.emplace_back(&child->object());
    if (panels.empty()) {
        Log::Warning("CtrPanel on '" + object().name + "' has no pages to show");
        return;
    }
    // With 3 children a page of 7 becomes 2, so the index below is valid.
    page = std::clamp(page, 0, static_cast<int>(panels.size()) - 1);
    isReady = true;
    if (textTitle && panels[static_cast<size_t>(page)]) textTitle->text = panels[static_cast<size_t>(page)]->name;
}

void CtrPanel::Update() {
    if (panels.empty() || !isReady) return;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Click_Prev();
    if (Input::GetKeyDown(KeyCode::RightArrow)) Click_Next();
}

void CtrPanel::Click_Prev() {
    if (page >= 1 && isReady) Turn(page - 1);
}

void CtrPanel::Click_Next() {
    // With no pages the last index is -1, so page 0 fails the test and Turn is not reached.
    if (page < static_cast<int>(panels.size()) - 1) Turn(page + 1);
}

// The callers check the range of `to`. A null page is skipped, but page still moves on.
void CtrPanel::Turn(int to) {
    if (SceneObject* current = panels[static_cast<size_t>(page)]) current->SetActive(false);
    page = to;
    SceneObject* shown = panels[static_cast<size_t>(page)];
    if (shown) shown->SetActive(true);
    if (textTitle && shown) textTitle->text = shown->name;
}

REGISTER_COMPONENT(CtrPanel, t) {
    t.Field("page", &CtrPanel::page);
    t.Field("panelTransform", &CtrPanel::panelTransform);
    t.Operation("Click_Prev", &CtrPanel::Click_Prev);
    t.Operation("Click_Next", &CtrPanel::Click_Next);
}

}  // namespace game
