#pragma once
// One row of the controls list: an action, its default key and the button
// that shows its current key (the label is the button's first child).
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCode.h"

namespace game {

struct InputItem {
    std::string Input;                    // action name; its key in the section "Input"
    KeyCode DefaultKey = KeyCode::None;   // used when the file has no binding
    Ref<SceneObject> InputButton;

    // Level data names the default key by its enumerator name ("W") or number.
    static void Describe(RecordBuilder<InputItem>& b);
};

}  // namespace game
