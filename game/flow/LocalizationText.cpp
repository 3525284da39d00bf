/*
 * Looks the trimmed key up on every frame and writes the text element when the result differs, so
 * a language switch needs no notification. A key with no entry shows as empty text.
 */
#include "game/flow/LocalizationText.h"

#include "game/flow/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\n\r\f\v";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    // For " ok " the first kept index is 1 and the last is 2, so the length is 2.
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

void LocalizationText::Start() {
    txt = Ref<Text>(GetComponent<Text>());
    if (!txt) Log::Warning("LocalizationText on '" + object().name + "' has no text element to fill");
    Refresh();
}

void LocalizationText::Update() { Refresh(); }

void LocalizationText::Refresh() {
    if (!txt) return;
    std::string wanted = LocalizationManager::GetInstance().Text(Trimmed(key));
    if (txt->text != wanted) txt->text = std::move(wanted);
}

REGISTER_COMPONENT(LocalizationText, t) { t.Field("key", &LocalizationText::key); }

}  // namespace game
