/*
 * Collects typed digits, judges them against the code and shows the answer. InsertCode only edits
 * the entry or raises confirmCode; the next Update compares, fires the event and starts the Answer
 * routine. enableInsert is the shared gate: Update closes it on a confirm, and Answer opens it
 * again after its wait. While it is closed, digits are refused and the display keeps the answer.
 */
#include "game/interaction/Keypad.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace game {

void Keypad::Start() {
    if (AccessCodeText) textRenderer = AccessCodeText->GetComponent<MeshRenderer>();
    if (AccessCode <= 0) {
        // A code of 0 or below has no digits a player could type.
        Log::Error(Where(*this) + ": the access code " + std::to_string(AccessCode) +
                   " is not a positive number; the keypad takes no keys");
        inert_ = true;
        return;
    }
    // The code is compared as text, so 42 needs exactly the keys 4 and 2, and an entry of 042
    // cannot be typed because the length is capped at two.
    code_ = std::to_string(AccessCode);
}

void Keypad::InsertCode(int number) {
    if (inert_) return;
    if (number >= 0 && number <= 9) {
        // Digits past the code's length are dropped without a sound.
        if (enableInsert && numberInsert.size() < code_.size()) {
            numberInsert += static_cast<char>('0' + number);
            PlayAtCamera(enterCode, 1.0f);
        }
        return;
    }
    // Delete and enter need at least one digit; pop_back on an empty string is undefined. This
    // also blocks both keys during an answer, since Update has emptied the entry and digits are
    // refused.
    if (numberInsert.empty()) return;
    if (number == kEnter) {
        confirmCode = true;
    } else if (number == kDelete) {
        numberInsert.pop_back();
        PlayAtCamera(enterCode, 1.0f);
    }
}

void Keypad::Update() {
    if (inert_) return;
    // Skipped while an answer is showing, or the entry would overwrite GRANTED or DENIED on the
    // next frame.
    if (enableInsert) ShowDisplay(numberInsert, Color(1, 1, 1, 1));
    if (!confirmCode) return;
    // Compared before the entry is cleared below. A short entry counts as wrong: 12 against 1234
    // is denied.
    const bool granted = numberInsert == code_;
    confirmCode = false;
    enableInsert = false;
    numberInsert.clear();
    // Set before the events fire, so their receivers already see the new state.
    m_accessGranted = granted;
    if (granted) {
        OnAccessGranted.Fire();
        LedsGranted();
    } else {
        OnAccessDenied.Fire();
    }
    // Only one answer may run; an older one would reopen the entry before the new one has had its
    // full second.
    if (answer_) StopRoutine(answer_);
    answer_ = StartRoutine(Answer(granted));
}

Routine Keypad::Answer(bool granted) {
    PlayAtCamera(granted ? accessGranted : accessDenied, 1.0f);
    ShowDisplay(granted ? "GRANTED" : "DENIED", granted ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
    co_await Wait::Seconds(kAnswerSeconds);
    // This happens after a grant too: the display returns to the empty entry, and m_accessGranted
    // is what keeps KeypadButton from typing.
    enableInsert = true;
    answer_ = 0;
}

void Keypad::SetAccessGranted() {
    LedsGranted();
    // Drops a confirm that Update has not judged yet, so it cannot overwrite the granted state
    // with a denial.
    confirmCode = false;
    enableInsert = false;
    m_accessGranted = true;
    numberInsert.clear();
}

void Keypad::LedsGranted() {
    if (LedRed && LedOff) LedRed->SetSharedMaterial(LedOff);
    if (LedGreen && LedGreenOn) LedGreen->SetSharedMaterial(LedGreenOn);
}

void Keypad::ShowDisplay(const std::string& text, const Color& color) {
    if (AccessCodeText && AccessCodeText->text != text) AccessCodeText->text = text;
    if (!textRenderer) return;
    // Update calls this every frame while entry is open. Checking the drawn colour first avoids
    // asking for the renderer's own material when nothing changes.
    if (const Material* drawn = textRenderer->drawnMaterial(); drawn && drawn->color() == color) return;
    textRenderer->material()->SetColor("_Color", color);
}

REGISTER_COMPONENT(Keypad, t) {
    t.Field("LedRed", &Keypad::LedRed);
    t.Field("LedRedOn", &Keypad::LedRedOn);
    t.Field("LedGreen", &Keypad::LedGreen);
    t.Field("LedGreenOn", &Keypad::LedGreenOn);
    t.Field("LedOff", &Keypad::LedOff);
    t.Field("AccessCode", &Keypad::AccessCode);
    t.Field("AccessCodeText", &Keypad::AccessCodeText);
    t.Field("enterCode", &Keypad::enterCode);
    t.Field("accessGranted", &Keypad::accessGranted);
    t.Field("accessDenied", &Keypad::accessDenied);
    t.Field("OnAccessGranted", &Keypad::OnAccessGranted);
    t.Field("OnAccessDenied", &Keypad::OnAccessDenied);
    t.Operation("InsertCode", &Keypad::InsertCode);
    t.Operation("SetAccessGranted", &Keypad::SetAccessGranted);
}

}  // namespace game
