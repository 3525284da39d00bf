#pragma once
// The recipes behind the generated sounds, one function per sound. Each takes
// the seeded random source of its name and returns mono or stereo samples at
// synth::kRate.
#include <string>
#include <vector>

#include "platform/audio/SoundSynth.h"

namespace eng::synth {

struct Generated {
    int channels = 1;
    Buffer samples;  // interleaved when stereo
};

using Recipe = Generated (*)(Rng&);

struct RecipeEntry {
    const char* name;
    Recipe recipe;
    // Strongest 50 ms in dB of full scale: the whole set is balanced here,
    // so that a beep is not louder than a gunshot and carpet is softer than stone.
    float loudness;
};

// Every recipe, by the name after "gen:".
const std::vector<RecipeEntry>& Recipes();

Generated FootstepWood(Rng&);
Generated FootstepConcrete(Rng&);
Generated FootstepCarpet(Rng&);
Generated FootstepMetal(Rng&);
Generated FootstepDirt(Rng&);
Generated FootstepWater(Rng&);
Generated FootstepLadder(Rng&);

Generated DoorOpen(Rng&);
Generated DoorClose(Rng&);
Generated DoorLocked(Rng&);
Generated DoorUnlock(Rng&);
Generated DrawerOpen(Rng&);
Generated DrawerClose(Rng&);
Generated SwitchOn(Rng&);
Generated SwitchOff(Rng&);
Generated Lever(Rng&);
Generated KeypadBeep(Rng&);
Generated KeypadGranted(Rng&);
Generated KeypadDenied(Rng&);
Generated FlashlightClick(Rng&);
Generated Pickup(Rng&);
Generated GunShot(Rng&);
Generated GunEmpty(Rng&);
Generated GunReload(Rng&);

Generated Damage(Rng&);
Generated Heartbeat(Rng&);
Generated Breathing(Rng&);
Generated MonsterGrowl(Rng&);
Generated MonsterAttack(Rng&);
Generated CandleBlow(Rng&);

Generated Wind(Rng&);
Generated Drone(Rng&);
Generated Jumpscare(Rng&);

}  // namespace eng::synth
