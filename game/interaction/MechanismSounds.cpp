// Doors, drawers, switches, levers and keypads: things that click, groan
// and clack in an old house.
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

using T = Biquad::Type;

// The panel of a heavy wooden door.
std::vector<Mode> DoorPanel(Rng& rng) {
    // Higher modes get shorter second values, from 0.12 down to 0.015, so the low body of the
    // panel outlasts its knock. The ranges vary the pitch a little from one door to the next.
    return {{rng.Range(65, 75), 0.12f, 1.0f}, {rng.Range(132, 148), 0.08f, 0.6f}, {rng.Range(250, 275), 0.06f, 0.5f},
            {rng.Range(500, 540), 0.03f, 0.3f}, {rng.Range(1050, 1150), 0.015f, 0.2f}};
}

// A dry hinge: narrow, tonal resonances that make it sing.
std::vector<Mode> Hinge(Rng& rng) {
    // One draw sets the whole hinge, so its resonances keep their proportions. The ratios are
    // deliberately not whole numbers: f = 600 gives 600, 1218, 1860 and 2940, which rings like
    // metal rather than like a musical note.
    float f = rng.Range(560, 700);
    return {{f, 0.045f, 1.0f}, {f * 2.03f, 0.03f, 0.55f}, {f * 3.1f, 0.02f, 0.35f}, {f * 4.9f, 0.01f, 0.2f}};
}

// The latch click and a light knock of the panel come first, and the groan starts at 0.12 s. With
// its longest draw of 1.45 s the groan ends at 1.57 s, which leaves about 0.3 s of the 1.9 s
// buffer for the room's tail.
Generated DoorOpen(Rng& rng) {
    Buffer b = Silence(1.9f);
    MetalClick(b, 0, 0.5f, rng.Range(0.8f, 0.95f), rng);
    Strike(b, 0.01f, DoorPanel(rng), 0.25f, 0.5f, rng);
    // The long groan: slow at first, catching, then easing as the door swings.
    Creak(b, 0.12f, rng.Range(1.2f, 1.45f), {28, rng.Range(55, 75), rng.Range(85, 110), 60, rng.Range(30, 40)},
          Hinge(rng), 1.0f, rng);
    Biquad air(T::LowPass, 220, 0.7f);
    // The low-pass filter goes to this call alone, so it dulls the moving air without touching the
    // click or the groan already in the buffer.
    AddNoise(b, 0.2f, 1.3f, 0.08f, 0.4f, 0.5f, &air, rng);
    Room(b, 0.65f, 0.4f, 0.3f, 0.4f);
    return Finish(std::move(b), 0.9f);
}

Generated DoorClose(Rng& rng) {
    Buffer b = Silence(1.2f);
    Creak(b, 0.0f, 0.28f, {rng.Range(70, 90), 40}, Hinge(rng), 0.5f, rng);
    // The slam is drawn once and shared by the thud, the panel and the latch, so they land
    // together. Its earliest value, 0.3 s, still falls after the creak, which ends at 0.28 s.
    float slam = rng.Range(0.3f, 0.34f);
    Thud(b, slam, 150, 0.06f, 1.0f, rng);
    Strike(b, slam, DoorPanel(rng), 0.9f, 0.35f, rng, 0.02f);
    MetalClick(b, slam + 0.008f, 0.45f, 0.8f, rng);
    MetalClick(b, slam + rng.Range(0.03f, 0.05f), 0.18f, 0.9f, rng);
    Room(b, 0.75f, 0.35f, 0.38f, 0.4f);
    return Finish(std::move(b), 0.92f);
}

Generated DoorLocked(Rng& rng) {
    Buffer b = Silence(0.8f);
    float at = 0;
    for (int i = 0; i < 3; ++i) {
        float push = 1.0f - 0.2f * static_cast<float>(i);
        MetalClick(b, at, 0.5f * push, rng.Range(0.7f, 0.8f), rng);
        // The door knocks in its frame against the bolt.
        Strike(b, at + 0.004f, {{rng.Range(105, 120), 0.05f, 1}, {rng.Range(220, 240), 0.04f, 0.6f}, {480, 0.02f, 0.3f}},
               0.6f * push, 0.5f, rng);
        Strike(b, at + 0.01f, {{1800, 0.03f, 1}, {2900, 0.02f, 0.6f}, {4300, 0.012f, 0.3f}}, 0.2f * push, 0.9f, rng, 0.03f);
        at += rng.Range(0.15f, 0.2f);
    }
    Room(b, 0.55f, 0.4f, 0.25f, 0.25f);
    return Finish(std::move(b), 0.9f);
}

Generated DoorUnlock(Rng& rng) {
    Buffer b = Silence(0.9f);
    // The key slides in, the wards turn, the bolt gives.
    Scrape(b, 0.0f, 0.16f, 4200, 2.0f, 0.35f, rng);
    // The clicks sit 0.035 s apart with up to 0.01 s of jitter. The last comes at 0.28 s at the
    // latest, so the wards are done before the bolt, which moves at 0.36 s or later.
    for (int i = 0; i < 3; ++i) MetalClick(b, 0.2f + 0.035f * static_cast<float>(i) + rng.Range(0, 0.01f), 0.12f, 1.3f, rng);
    float bolt = rng.Range(0.36f, 0.4f);
    Strike(b, bolt, {{900, 0.04f, 1}, {1650, 0.03f, 0.8f}, {2750, 0.02f, 0.5f}, {4200, 0.012f, 0.3f}}, 0.9f, 0.9f, rng,
           0.03f);
    Thud(b, bolt, 300, 0.015f, 0.5f, rng);
    MetalClick(b, bolt + rng.Range(0.06f, 0.08f), 0.3f, 1.1f, rng);
    Room(b, 0.5f, 0.4f, 0.25f, 0.25f);
    return Finish(std::move(b), 0.9f);
}

Generated DrawerOpen(Rng& rng) {
    Buffer b = Silence(0.9f);
    // Wood sliding on wood, with a little judder.
    Creak(b, 0.0f, 0.55f, {rng.Range(140, 180), rng.Range(200, 240), 150},
          {{rng.Range(320, 380), 0.02f, 1}, {780, 0.015f, 0.6f}, {1500, 0.008f, 0.3f}}, 0.5f, rng, 0.5f);
    Scrape(b, 0.0f, 0.55f, 1300, 0.8f, 0.25f, rng);
    // The stop comes just after the creak and the scrape, which both end at 0.55 s. If the slide
    // is made longer, this time must move with it.
    Strike(b, 0.56f, {{180, 0.05f, 1}, {390, 0.03f, 0.5f}, {820, 0.015f, 0.3f}}, 0.6f, 0.5f, rng);
    Room(b, 0.4f, 0.45f, 0.2f, 0.15f);
    return Finish(std::move(b), 0.88f);
}

// There is no creak here, unlike in the opening: a short scrape runs for 0.3 s, and the thud and
// the wooden knock fall exactly where it ends.
Generated DrawerClose(Rng& rng) {
    Buffer b = Silence(0.7f);
    Scrape(b, 0.0f, 0.3f, 1200, 0.8f, 0.3f, rng);
    Thud(b, 0.3f, 200, 0.03f, 0.8f, rng);
    Strike(b, 0.3f, {{160, 0.06f, 1}, {350, 0.035f, 0.6f}, {760, 0.02f, 0.35f}}, 0.9f, 0.55f, rng);
    Room(b, 0.4f, 0.45f, 0.2f, 0.15f);
    return Finish(std::move(b), 0.9f);
}

// Shared by both switch recipes. The pitch scales the mode frequencies but not their times, so a
// lower pitch sounds duller without getting slower.
Generated Switch(Rng& rng, float pitch) {
    Buffer b = Silence(0.25f);
    // A rocker: a soft pre-click as the spring loads, then the snap.
    std::vector<Mode> plastic = {{1900 * pitch, 0.008f, 1}, {3300 * pitch, 0.006f, 0.7f}, {5200 * pitch, 0.004f, 0.4f},
                                 {850 * pitch, 0.012f, 0.5f}};
    Strike(b, 0, plastic, 0.25f, 0.8f, rng, 0.02f);
    float snap = rng.Range(0.01f, 0.016f);
    Strike(b, snap, plastic, 1.0f, 1.0f, rng, 0.02f);
    // A single low mode, struck together with the snap, gives the click some body from the wall
    // behind it.
    Strike(b, snap, {{180 * pitch, 0.02f, 1}}, 0.4f, 0.5f, rng);
    Room(b, 0.3f, 0.5f, 0.2f, 0.1f);
    return Finish(std::move(b), 0.85f);
}

Generated SwitchOn(Rng& rng) { return Switch(rng, 1.0f); }
// The off click uses the same build at 0.84 of the pitch, so its main mode drops from 1900 to 1596
// and the ear can tell the two apart.
Generated SwitchOff(Rng& rng) { return Switch(rng, 0.84f); }

Generated Lever(Rng& rng) {
    Buffer b = Silence(1.0f);
    // A heavy breaker lever: metal grinding, then a hard stop.
    Creak(b, 0.0f, 0.45f, {40, 70, 55}, {{310, 0.03f, 1}, {770, 0.02f, 0.6f}, {1630, 0.012f, 0.4f}}, 0.6f, rng);
    Scrape(b, 0.0f, 0.45f, 2400, 1.2f, 0.2f, rng);
    // The stop at 0.46 s follows directly on the grinding, which lasts 0.45 s. Its modes ring
    // longer than those of the grinding, up to 0.12 against 0.03.
    Strike(b, 0.46f, {{210, 0.12f, 1}, {530, 0.08f, 0.7f}, {1090, 0.05f, 0.5f}, {1870, 0.03f, 0.3f}}, 1.0f, 0.85f, rng,
           0.02f);
    Thud(b, 0.46f, 180, 0.03f, 0.6f, rng);
    Room(b, 0.6f, 0.35f, 0.3f, 0.3f);
    return Finish(std::move(b), 0.9f);
}

// A faint key click leads the tone by 4 ms. No room is added, so the beep stays dry and close.
Generated KeypadBeep(Rng& rng) {
    Buffer b = Silence(0.16f);
    Strike(b, 0, {{2400, 0.005f, 1}, {4100, 0.004f, 0.5f}}, 0.3f, 1.0f, rng);
    Tone(b, 0.004f, 0.11f, 1320, 0.5f, 3, 0.003f, 0.02f);
    return Finish(std::move(b), 0.7f);
}

// The second tone is a fourth above the first (1760 / 1320 = 4 / 3), which reads as success. It
// ends at 0.35 s, before the lock is heard at 0.4 s.
Generated KeypadGranted(Rng& rng) {
    Buffer b = Silence(0.75f);
    Tone(b, 0.0f, 0.09f, 1320, 0.5f, 3, 0.003f, 0.015f);
    Tone(b, 0.13f, 0.22f, 1760, 0.5f, 3, 0.003f, 0.05f);
    // The lock's solenoid lets go.
    Strike(b, 0.4f, {{620, 0.03f, 1}, {1400, 0.02f, 0.6f}, {2900, 0.01f, 0.4f}}, 0.8f, 0.95f, rng);
    Thud(b, 0.4f, 250, 0.01f, 0.4f, rng);
    Room(b, 0.4f, 0.5f, 0.15f, 0.15f);
    return Finish(std::move(b), 0.75f);
}

Generated KeypadDenied(Rng& rng) {
    Buffer b = Silence(0.65f);
    // Two low buzzes a minor second apart: wrong, and it sounds wrong.
    for (int i = 0; i < 2; ++i) {
        // The buzzes start at 0 and 0.29 s and last 0.22 s each, which leaves 0.07 s of silence
        // between them.
        float at = 0.29f * static_cast<float>(i);
        Tone(b, at, 0.22f, 196, 0.35f, 12, 0.004f, 0.02f);
        Tone(b, at, 0.22f, 207.6f, 0.3f, 12, 0.004f, 0.02f);
    }
    // The filter runs over the whole buffer, so it has to come after both buzzes have been added.
    Biquad lp(T::LowPass, 2800, 0.7f);
    lp.Run(b);
    (void)rng;
    return Finish(std::move(b), 0.7f);
}

// The initialiser registers the recipes during static initialisation; the constant exists only to
// make that happen. Every entry must take just an Rng, which is why Switch, with its extra pitch,
// is wrapped twice.
[[maybe_unused]] const bool kMechanismSounds = SoundRecipes::Register({
    {"door_open", DoorOpen, -10},
    {"door_close", DoorClose, -8},
    {"door_locked", DoorLocked, -10},
    {"door_unlock", DoorUnlock, -11},
    {"drawer_open", DrawerOpen, -12},
    {"drawer_close", DrawerClose, -11},
    {"switch_on", SwitchOn, -14},
    {"switch_off", SwitchOff, -14},
    {"lever", Lever, -9},
    {"keypad_beep", KeypadBeep, -16},
    {"keypad_granted", KeypadGranted, -14},
    {"keypad_denied", KeypadDenied, -13},
});

}  // namespace
}  // namespace game
