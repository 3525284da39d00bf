#pragma once
// An on/off switch: a click flips isOn; the check graphic shows while on.
#include <functional>
#include <vector>

#include "platform/core/EventHook.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn = false;
    Ref<Graphic> graphic;      // the check mark
    EventHook onValueChanged;  // fired after every change

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    int AddValueListener(std::function<void(bool)> fn);
    void RemoveValueListener(int id);

    void Awake() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    struct Listener {
        int id;
        std::function<void(bool)> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace eng
