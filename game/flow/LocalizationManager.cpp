/*
 * Loads both tables once, then answers each lookup from the one that `language` picks. setLang
 * writes the member and the stored preference together, and the first GetInstance call settles
 * both before it hands the manager out. ShownText builds on GetValue and falls back to the text it
 * was given.
 */
#include "game/flow/LocalizationManager.h"

#include "game/flow/ProgressKeys.h"
#include "game/host/Constant.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

LocalizationDictionary LoadTable(const std::string& name) {
    auto asset = Resources::Load<TextAsset>(name);
    if (!asset) {
        Log::Error("Localization table '" + name + "' not found; its texts show empty");
        return {};
    }
    return LocalizationTable::Parse(asset->text, name);
}

}  // namespace

std::unique_ptr<LocalizationManager> LocalizationManager::_instance;

LocalizationManager::LocalizationManager()
    : dic1(LoadTable(chinese)), dic2(LoadTable(english)) {}

LocalizationManager& LocalizationManager::GetInstance() {
    if (_instance) return *_instance;
    _instance.reset(new LocalizationManager());
    if (!ProgressKeys::HasLanguage()) ProgressKeys::SetLanguage(Constant::Language == chinese ? chinese : english);
    _instance->setLang(ProgressKeys::Language());
    return *_instance;
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view key) const {
    const LocalizationDictionary& table = language == chinese ? dic1 : dic2;
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void LocalizationManager::setLang(const std::string& lan) {
    language = lan;
    ProgressKeys::SetLanguage(lan);
}

void LocalizationManager::SwitchLanguage() {
    // Reads the preference, not `language`, so it works before the manager exists. Storing `next`
    // first means that a manager made by the GetInstance() call below already starts in the new
    // language.
    std::string next = ProgressKeys::Language() == chinese ? english : chinese;
    ProgressKeys::SetLanguage(next);
    GetInstance().setLang(next);
}

void LocalizationManager::ResetInstance() { _instance.reset(); }

std::string ShownText(std::string_view text) {
    if (text.empty()) return {};
    // An entry whose text is empty is returned as empty; the fallback is for a missing entry.
    return LocalizationManager::GetInstance().GetValue(text).value_or(std::string(text));
}

}  // namespace game
