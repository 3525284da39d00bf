#include "platform/prefs/Prefs.h"

#include <memory>
#include <mutex>

#include "platform/core/AppLifecycle.h"
#include "platform/core/Application.h"
#include "platform/prefs/PrefsStore.h"

namespace eng {
namespace {

struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PrefsStore> store;
    AppLifecycle::Subscription lifecycle;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// A phone may end a backgrounded app without another word: everything
// written so far goes into the main file when the app leaves the screen.
// Callers hold the state's mutex.
void FlushWhenBackgrounded(PrefsState& state) {
    if (state.lifecycle) return;
    state.lifecycle = AppLifecycle::Subscribe([](bool background) {
        if (!background) return;
        std::lock_guard lock(State().mutex);
        if (State().store) State().store->Checkpoint();
    });
}

// Callers hold the state's mutex.
PrefsStore& Store() {
    auto& state = State();
    if (!state.store) {
        state.store = std::make_unique<PrefsStore>(Application::DataPath() / Prefs::kDefaultFileName);
        FlushWhenBackgrounded(state);
    }
    return *state.store;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().store.reset();  // the old file is closed before the new one opens, even if it is the same
    State().store = std::make_unique<PrefsStore>(path);
    FlushWhenBackgrounded(State());
    return State().store->persistent();
}

void Prefs::Close() {
    std::lock_guard lock(State().mutex);
    State().store.reset();
}

std::filesystem::path Prefs::Path() {
    std::lock_guard lock(State().mutex);
    return Store().path();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(State().mutex);
    Store().SetInt(key, value);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    std::lock_guard lock(State().mutex);
    return Store().GetInt(key).value_or(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    Store().SetString(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(State().mutex);
    if (auto value = Store().GetString(key)) return *value;
    return std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Store().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    Store().DeleteKey(key);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    Store().DeleteAll();
}

void Prefs::Save() {
    std::lock_guard lock(State().mutex);
    Store().Checkpoint();
}

}  // namespace eng
