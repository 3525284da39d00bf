#pragma once
// A drop-down: shows the chosen option's text; a click opens a list of all
// options over everything else, and a click on one chooses it (a click
// outside closes the list). `value` is the chosen option's position; values
// past the end are clamped to the last option.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventHook.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng {

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
    static void Describe(RecordBuilder<DropdownOption>& b);
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    std::vector<DropdownOption> options;
    int value = 0;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 36;  // canvas units per option in the open list
    EventHook onValueChanged;

    // Change listeners get the new value; the id removes them again.
    int AddListener(std::function<void(int)> fn);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // From the open list.
    void ChooseOption(int index);
    SceneObject* list() const { return list_.get(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    int Clamp(int v) const;
    void Set(int v, bool notify);

    struct Listener {
        int id;
        std::function<void(int)> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace eng
