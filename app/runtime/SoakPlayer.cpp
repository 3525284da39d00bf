#include "app/runtime/SoakPlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

using eng::KeyCode;

constexpr int kTapFinger = 9;
constexpr std::size_t kRecentActions = 40;

// Quitting ends the process, which would end the soak long before its time;
// everything else on screen is fair game.
bool EndsTheGame(const eng::SceneObject& object) {
    std::string name = object.name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("quit") != std::string::npos || name.find("exit") != std::string::npos;
}

bool SelectionEndsTheGame(eng::World& world) {
    auto* ui = world.FindSystem<eng::UiSystem>();
    const eng::SceneObject* selected = ui ? ui->selected() : nullptr;
    if (!selected) return false;
    const auto* selectable = selected->GetComponentInParent<eng::Selectable>();
    return EndsTheGame(*selected) || (selectable && EndsTheGame(selectable->object()));
}

// The weights of what a player does next. In a menu (the cursor is free) it
// mostly taps; in a level it mostly moves, and now and then reaches for
// every other control the game binds.
enum class Act { Walk, Run, Look, Crouch, Jump, Use, Grab, Pickup, Throw, Examine, Inventory, Flashlight,
                 Fire, Zoom, Reload, Lean, Switch, Pause, Tap, Navigate, Idle };

struct Weight {
    Act act;
    int level;
    int menu;
};

constexpr Weight kWeights[] = {
    {Act::Walk, 22, 1},      {Act::Run, 8, 0},       {Act::Look, 16, 1},     {Act::Crouch, 4, 0},
    {Act::Jump, 5, 0},       {Act::Use, 9, 1},       {Act::Grab, 4, 0},      {Act::Pickup, 3, 0},
    {Act::Throw, 2, 0},      {Act::Examine, 3, 0},   {Act::Inventory, 4, 1}, {Act::Flashlight, 3, 0},
    {Act::Fire, 5, 1},       {Act::Zoom, 2, 0},      {Act::Reload, 3, 0},    {Act::Lean, 2, 0},
    {Act::Switch, 3, 0},     {Act::Pause, 2, 2},     {Act::Tap, 5, 70},      {Act::Navigate, 0, 8},
    {Act::Idle, 3, 3},
};

}  // namespace

SoakPlayer::SoakPlayer(std::uint64_t seed) : state_(seed) {}

std::uint64_t SoakPlayer::Next() {
    // SplitMix64: the same numbers from one seed on every machine and library.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double SoakPlayer::Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int SoakPlayer::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

void SoakPlayer::Note(double now, const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", now);
    std::string line = stamp + what;
    for (unsigned char c : line) digest_ = (digest_ ^ c) * 0x100000001b3ull;
    ++actions_;
    eng::Log::Info("Soak: " + line);
    recent_.push_back(std::move(line));
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

void SoakPlayer::Hold(KeyCode key, double now, double seconds) {
    eng::Input::PressKey(key);
    held_.push_back({key, now + seconds});
}

void SoakPlayer::Press(KeyCode key, double now) { Hold(key, now, 0); }

void SoakPlayer::ReleaseAll() {
    for (const Held& h : held_) eng::Input::ReleaseKey(h.key);
    held_.clear();
    if (tapFinger_ >= 0) eng::Input::TouchCancel(tapFinger_);
    tapFinger_ = -1;
    look_ = {0, 0};
    lookUntil_ = 0;
}

void SoakPlayer::Step(eng::World& world, double now) {
    // A press lasts at least one frame: what was pressed last frame and is
    // due lets go now.
    std::erase_if(held_, [&](const Held& h) {
        if (h.until > now) return false;
        eng::Input::ReleaseKey(h.key);
        return true;
    });
    if (tapFinger_ >= 0) {
        // The finger came down a frame after it chose where; should the
        // screen have changed under it so that it pressed a quit button (a
        // press selects what it lands on), it slides off before letting go.
        if (SelectionEndsTheGame(world)) {
            tapAt_ = eng::Vec2(-1e4f, -1e4f);
            Note(now, "tap slides off quit");
        }
        eng::Input::TouchUp(tapFinger_, tapAt_);
        tapFinger_ = -1;
    }
    if (lookUntil_ > now) eng::Input::AddLook(look_);
    if (now >= nextDecision_) {
        Decide(world, now);
        // A player in a menu moves on quicker than one finding their way.
        const bool menu = eng::Input::cursorLockState() != eng::CursorLockMode::Locked;
        nextDecision_ = now + (menu ? Uniform(0.05, 0.5) : Uniform(0.05, 0.9));
    }
}

bool SoakPlayer::TapSomething(eng::World& world, double now) {
    auto* ui = world.FindSystem<eng::UiSystem>();
    if (!ui) return false;
    // Only what a finger can reach: the element is what takes a tap at its
    // own centre, not something drawn over by a panel in front of it.
    const auto reaches = [ui](eng::Vec2 at, const eng::SceneObject* o, const eng::Selectable* selectable) {
        eng::SceneObject* hit = ui->HitTest(at);
        return hit && (hit == o || (selectable && hit->GetComponentInParent<eng::Selectable>() == selectable));
    };
    struct Target {
        eng::SceneObject* object;
        eng::Selectable* selectable;
        eng::UiRect rect;
    };
    std::vector<Target> buttons, others;
    for (auto& e : ui->PointerTargets()) {
        eng::SceneObject* o = e.object.get();
        if (!o || e.rect.width() < 1 || e.rect.height() < 1) continue;
        auto* selectable = o->GetComponentInParent<eng::Selectable>();
        if (EndsTheGame(*o) || (selectable && EndsTheGame(selectable->object()))) continue;
        if (!reaches(e.rect.center(), o, selectable)) continue;
        (selectable && selectable->IsInteractable() ? buttons : others).push_back({o, selectable, e.rect});
    }
    auto& pool = !buttons.empty() && (others.empty() || Below(100) < 85) ? buttons : others;
    if (pool.empty()) return false;
    const Target& chosen = pool[static_cast<std::size_t>(Below(static_cast<int>(pool.size())))];
    // Somewhere inside it (a slider takes the value under the finger), or its
    // centre when that spot belongs to something else.
    const eng::UiRect& r = chosen.rect;
    eng::Vec2 at(static_cast<float>(Uniform(r.min.x + r.width() * 0.2, r.max.x - r.width() * 0.2)),
                 static_cast<float>(Uniform(r.min.y + r.height() * 0.2, r.max.y - r.height() * 0.2)));
    if (!reaches(at, chosen.object, chosen.selectable)) at = r.center();
    // The canvas is y up in its own pixels; a finger is y down in window points.
    const eng::Vec2 canvas = ui->screenSize();
    const eng::Vec2 window = eng::Input::screenSize();
    const eng::Vec2 k = window.x > 0 && window.y > 0 ? canvas / window : eng::Vec2(1, 1);
    tapAt_ = eng::Vec2(at.x / k.x, window.y - at.y / k.y);
    tapFinger_ = kTapFinger;
    eng::Input::TouchDown(tapFinger_, tapAt_);
    Note(now, "tap " + chosen.object->Path());
    return true;
}

void SoakPlayer::Decide(eng::World& world, double now) {
    const bool menu = eng::Input::cursorLockState() != eng::CursorLockMode::Locked;
    int total = 0;
    for (const Weight& w : kWeights) total += menu ? w.menu : w.level;
    int pick = Below(total);
    Act act = Act::Idle;
    for (const Weight& w : kWeights) {
        pick -= menu ? w.menu : w.level;
        if (pick < 0) {
            act = w.act;
            break;
        }
    }
    const auto key = [&](KeyCode k, double seconds, const char* what) {
        if (seconds <= 0) Press(k, now);
        else Hold(k, now, seconds);
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f", what, seconds);
        Note(now, text);
    };
    switch (act) {
        case Act::Walk: {
            static constexpr KeyCode kWays[] = {KeyCode::W, KeyCode::W, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
            key(kWays[Below(6)], Uniform(0.2, 2.5), "walk");
            break;
        }
        case Act::Run: {
            const double t = Uniform(0.4, 2.0);
            Hold(KeyCode::W, now, t);
            key(KeyCode::LeftShift, t, "run");
            break;
        }
        case Act::Look: {
            look_ = eng::Vec2(static_cast<float>(Uniform(-3, 3)), static_cast<float>(Uniform(-1.5, 1.5)));
            lookUntil_ = now + Uniform(0.1, 1.2);
            char text[64];
            std::snprintf(text, sizeof text, "look %.2f %.2f", look_.x, look_.y);
            Note(now, text);
            break;
        }
        case Act::Crouch: key(KeyCode::LeftControl, 0, "crouch"); break;
        case Act::Jump: key(KeyCode::Space, 0, "jump"); break;
        case Act::Use: key(KeyCode::E, 0, "use"); break;
        case Act::Grab: key(KeyCode::Mouse0, Uniform(0.3, 2.5), "grab"); break;
        case Act::Pickup: key(KeyCode::Q, 0, "pickup"); break;
        case Act::Throw: key(KeyCode::G, 0, "throw"); break;
        case Act::Examine: key(KeyCode::X, Below(2) ? 0 : Uniform(0.3, 2.0), "examine"); break;
        case Act::Inventory: key(KeyCode::Tab, 0, "inventory"); break;
        case Act::Flashlight: key(KeyCode::F, 0, "flashlight"); break;
        case Act::Fire: key(KeyCode::Mouse0, Below(3) ? 0 : Uniform(0.2, 1.0), "fire"); break;
        case Act::Zoom: key(KeyCode::Mouse1, Uniform(0.3, 1.5), "zoom"); break;
        case Act::Reload: key(KeyCode::R, 0, "reload"); break;
        case Act::Lean: key(Below(2) ? KeyCode::Z : KeyCode::C, Uniform(0.3, 1.5), "lean"); break;
        case Act::Switch: {
            const int slot = Below(5);
            if (slot == 4) {
                const float notches = Below(2) ? 1.0f : -1.0f;
                eng::Input::Scroll(eng::Vec2(0, notches));
                Note(now, notches > 0 ? "scroll up" : "scroll down");
            } else {
                key(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + slot), 0, "switch");
            }
            break;
        }
        case Act::Pause: key(KeyCode::Escape, 0, "pause"); break;
        case Act::Tap:
            if (!TapSomething(world, now)) Note(now, "tap nothing");
            break;
        case Act::Navigate: {
            static constexpr KeyCode kKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                                KeyCode::RightArrow, KeyCode::Return};
            static constexpr const char* kNames[] = {"navigate up", "navigate down", "navigate left",
                                                     "navigate right", "navigate submit"};
            int k = Below(5);
            // Return on a focused quit button ends the game as surely as a tap.
            const bool offQuit = k == 4 && SelectionEndsTheGame(world);
            if (offQuit) k = Below(4);
            key(kKeys[k], 0, offQuit ? (std::string(kNames[k]) + ", not submit on quit").c_str() : kNames[k]);
            break;
        }
        case Act::Idle: Note(now, "idle"); break;
    }
}

}  // namespace app
