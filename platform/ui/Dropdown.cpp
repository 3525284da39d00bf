/*
 * Keeps the index of the chosen option, shows it in the caption, and builds the open list as
 * ordinary objects under the outermost canvas. A click runs Show, which creates a full-canvas
 * sheet and then the list with a row per option; a row calls ChooseOption and the sheet calls
 * Hide. SetValue goes through Set, which updates the caption before telling onValueChanged and
 * then the code listeners. list_ and blocker_ hold the open state, and Hide clears both.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownBlocker.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace eng {

void DropdownOption::Describe(RecordBuilder<DropdownOption>& b) {
    b.Field("text", &DropdownOption::text);
    b.Field("image", &DropdownOption::image);
}

int Dropdown::Clamp(int v) const {
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int v, bool notify) {
    v = Clamp(v);
    // Compared after clamping: with three options, 7 becomes 2, and if 2 is already chosen nobody
    // is told.
    const bool changed = v != value;
    value = v;
    RefreshShownValue();
    if (!changed || !notify) return;
    onValueChanged.Fire();
    const auto copy = listeners_;  // a listener may remove itself or others
    for (const Listener& l : copy) {
        // Looked up by id in the live list, so a listener removed earlier in this round is not
        // called. One added during the round is not in the copy and waits for the next change.
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillThere) l.fn(value);
    }
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

int Dropdown::AddListener(std::function<void(int)> fn) {
    listeners_.push_back({nextListener_, std::move(fn)});
    // Ids count up and are not reused, so an id already removed matches nothing.
    return nextListener_++;
}
void Dropdown::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}
void Dropdown::RemoveAllListeners() { listeners_.clear(); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Set directly, so listeners are not told.
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = !options.empty();
    // Clamped again because options and value are public and can change without going through Set.
    const DropdownOption* o = has ? &options[static_cast<size_t>(Clamp(value))] : nullptr;
    if (captionText) captionText->text = o ? o->text : "";
    if (captionImage) {
        captionImage->sprite = o ? o->image : nullptr;
        captionImage->SetEnabled(o && o->image);
    }
}

void Dropdown::Awake() {
    Selectable::Awake();
    // Level data may hold a value out of range; it is corrected here without notifying.
    value = Clamp(value);
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, not under this object, so it would otherwise stay on
    // screen.
    Hide();
}
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

bool Dropdown::IsExpanded() const { return list_ && !list_->destroyPending(); }

void Dropdown::ChooseOption(int index) {
    // Listeners run while the list is still open; it closes after they return.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // Hidden at once: a destroy asked for while objects are being destroyed
    // only happens at the end of the next frame.
    for (Ref<SceneObject>* o : {&list_, &blocker_}) {
        if (!*o || (*o)->destroyPending()) continue;
        (*o)->SetActive(false);
        world().Destroy(o->get());
    }
    // With both references cleared a second Hide does nothing, so OnDisable and OnDestroy can each
    // call it.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    Canvas* canvas = Canvas::RootOf(object());
    if (!canvas) {
        Log::Error("Drop-down '" + object().name + "' is not under a canvas and cannot open its list");
        return;
    }
    const auto mine = UiSpace::Of(object(), UiScreenSize());
    const UiSpace canvasSpace = UiSpace::OfCanvas(*canvas, UiScreenSize());
    if (!mine) return;
    const UiRect screen = mine->ScreenRect();
    // The screen is the common ground: the drop-down's rectangle is taken to screen pixels, then
    // into the root canvas's units, where the list is placed.
    const Vec2 lo = canvasSpace.ToLocal(screen.min), hi = canvasSpace.ToLocal(screen.max);
    const float rowHeight = std::isfinite(itemHeight) && itemHeight > 0 ? itemHeight : 36.0f;
    // An empty drop-down still opens a list one row high.
    const float height = rowHeight * static_cast<float>(std::max<size_t>(options.size(), 1));
    Transform* root = &canvas->transform();

    // The sheet first, so the list draws over it.
    SceneObject* blocker = world().CreateObject("Blocker", root);
    blocker->AddComponent<RectTransform>()->StretchToParent();
    auto* sheet = blocker->AddComponent<Image>();
    sheet->color = Color::Clear();
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;

    SceneObject* list = world().CreateObject("Dropdown List", root);
    auto* rt = list->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    // With the drop-down's lower edge at 100 units and five rows of 36, 100 - 180 falls below the
    // canvas, so the list grows up from the upper edge instead.
    const bool fitsBelow = lo.y - height >= canvasSpace.rect.min.y;
    rt->pivot = fitsBelow ? Vec2(0, 1) : Vec2(0, 0);
    rt->anchoredPosition = fitsBelow ? Vec2(lo.x, lo.y) : Vec2(lo.x, hi.y);
    rt->sizeDelta = {hi.x - lo.x, height};
    auto* back = list->AddComponent<Image>();
    back->sprite = Sprite::Load("UISprite");
    back->type = ImageType::Sliced;
    back->color = Color(0.95f, 0.95f, 0.95f, 1);
    list_ = list;

    const int fontSize = captionText ? captionText->fontSize : 14;
    const Color textColor = captionText ? captionText->color : Color(0.2f, 0.2f, 0.2f, 1);
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = world().CreateObject("Item " + std::to_string(i) + ": " + options[i].text, &list->transform());
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        // Rows hang from the list's top edge: at 36 units each, row 2 starts 72 units down.
        irt->anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        irt->sizeDelta = {0, rowHeight};
        auto* bg = item->AddComponent<Image>();
        auto* row = item->AddComponent<DropdownItem>();
        row->owner = this;
        row->index = static_cast<int>(i);
        row->background = bg;
        // The chosen row's tint is kept in normalColor, so it comes back when the pointer leaves
        // the row.
        if (static_cast<int>(i) == value) row->normalColor = Color(0.8f, 0.85f, 0.95f, 1);
        bg->color = row->normalColor;

        SceneObject* label = world().CreateObject("Item Label", &item->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->StretchToParent();
        lrt->SetOffsetMin({12, 0});
        lrt->SetOffsetMax({-12, 0});
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = fontSize;
        text->color = textColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line per option
        // Keeps the label out of pointer hits, leaving them to the row's own Image.
        text->raycastTarget = false;
    }
}

REGISTER_COMPONENT(Dropdown, t) {
    t.Base<Selectable>();
    t.Field("options", &Dropdown::options);
    t.Field("value", &Dropdown::value);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("captionImage", &Dropdown::captionImage);
    t.Field("itemHeight", &Dropdown::itemHeight);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Operation("SetValue", &Dropdown::SetValue);
    t.Operation("Show", &Dropdown::Show);
    t.Operation("Hide", &Dropdown::Hide);
}

}  // namespace eng
