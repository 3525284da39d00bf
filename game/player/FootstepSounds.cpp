// Footsteps: a heel strike and, a moment later, the sole rolling onto the
// toe, each coloured by what the floor is made of. Every variant ("gen:
// footstep_wood:2") jitters timing, levels and body modes so repeated steps
// do not sound like a machine gun.
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

namespace {

using T = Biquad::Type;

}  // namespace

// Heel and toe strike the same board modes, at 1.0 and 0.45, so that both contacts seem to come
// from one floor.
Generated FootstepWood(Rng& rng) {
    Buffer b = Silence(0.6f);
    // One draw sets the delay for all the toe layers; a draw for each layer would pull the thud,
    // strike and noise apart.
    float toe = rng.Range(0.055f, 0.085f);
    // The ranged modes shift with each variant while the 2300 one stays fixed. The list is drawn
    // once, before either strike, so the pitch does not change within a step.
    std::vector<Mode> boards = {{rng.Range(90, 110), 0.06f, 1.0f}, {rng.Range(170, 200), 0.045f, 0.7f},
                                {rng.Range(290, 330), 0.035f, 0.55f}, {rng.Range(590, 660), 0.022f, 0.35f},
                                {rng.Range(1100, 1250), 0.012f, 0.2f}, {2300, 0.006f, 0.1f}};
    Thud(b, 0, 260, 0.022f, 0.6f, rng);
    Strike(b, 0.002f, boards, 1.0f, 0.6f, rng, 0.03f);
    // The heel's hard edge on the boards.
    Biquad heel(T::BandPass, rng.Range(1600, 2100), 1.0f);
    AddNoise(b, 0, 0.02f, 0.6f, 0.0003f, 0.003f, &heel, rng);
    Thud(b, toe, 320, 0.015f, 0.4f, rng);
    Strike(b, toe, boards, 0.45f, 0.6f, rng, 0.04f);
    Biquad hp(T::HighPass, 2200, 0.7f);
    AddNoise(b, toe, 0.02f, 0.12f, 0.0005f, 0.004f, &hp, rng);
    // The latest creak begins at 0.085 + 0.02 = 0.105 and lasts up to 0.22, ending at 0.325,
    // inside the 0.6 buffer.
    if (rng.Chance(0.45f)) {
        // An old board answers the weight.
        Creak(b, toe + 0.02f, rng.Range(0.12f, 0.22f), {rng.Range(70, 110), rng.Range(40, 70)},
              {{520, 0.02f, 1}, {1150, 0.012f, 0.5f}, {2100, 0.006f, 0.25f}}, 0.35f, rng, 0.7f);
    }
    // Comes after every layer is mixed in; a layer added below this call would miss the room.
    Room(b, 0.35f, 0.5f, 0.18f, 0.1f);
    // The buffer is moved out here, so b must not be used afterwards.
    return Finish(std::move(b), 0.9f);
}

// Noise leads here: the grit burst enters at 1.0, and the struck modes are few, with short times
// of 0.015 and 0.01.
Generated FootstepConcrete(Rng& rng) {
    Buffer b = Silence(0.45f);
    float toe = rng.Range(0.05f, 0.075f);
    Biquad grit(T::BandPass, rng.Range(2600, 3400), 0.8f);
    AddNoise(b, 0, 0.04f, 1.0f, 0.0004f, 0.006f, &grit, rng);
    Thud(b, 0, 180, 0.02f, 0.8f, rng);
    Strike(b, 0, {{rng.Range(130, 150), 0.015f, 0.6f}, {rng.Range(400, 440), 0.01f, 0.3f}}, 0.6f, 0.9f, rng);
    // Grit under the sole.
    Grains(b, 0.01f, 0.07f, 14, 2500, 7000, 0.35f, rng);
    // A second filter with its own centre, so the toe is not just a quieter copy of the heel.
    Biquad grit2(T::BandPass, rng.Range(3000, 3800), 0.9f);
    AddNoise(b, toe, 0.03f, 0.55f, 0.0004f, 0.005f, &grit2, rng);
    // The scuff trails the toe by 0.01 and stays far below it, at 0.08 against 0.55.
    Biquad scuff(T::BandPass, 4800, 0.6f);
    AddNoise(b, toe + 0.01f, 0.08f, 0.08f, 0.01f, 0.025f, &scuff, rng);
    Room(b, 0.55f, 0.3f, 0.3f, 0.25f);
    return Finish(std::move(b), 0.9f);
}

// Soft thuds carry the step: the heel's enters at 1.0, while the fabric noise stays at 0.05 or
// less.
Generated FootstepCarpet(Rng& rng) {
    Buffer b = Silence(0.4f);
    float toe = rng.Range(0.07f, 0.1f);
    Thud(b, 0, 340, 0.04f, 1.0f, rng);
    Strike(b, 0, {{rng.Range(75, 90), 0.03f, 0.6f}}, 0.5f, 0.1f, rng);
    Biquad fabric(T::BandPass, rng.Range(1500, 2100), 0.6f);
    AddNoise(b, 0.005f, 0.12f, 0.05f, 0.012f, 0.035f, &fabric, rng);
    Thud(b, toe, 380, 0.03f, 0.45f, rng);
    Biquad fabric2(T::BandPass, 1900, 0.6f);
    AddNoise(b, toe, 0.1f, 0.035f, 0.01f, 0.03f, &fabric2, rng);
    // The pile muffles everything.
    Biquad pile(T::LowPass, 1400, 0.7f);
    // Filters the finished mix in place, so heel and toe are dulled alike. It has to run after the
    // last layer and before Finish.
    pile.Run(b);
    return Finish(std::move(b), 0.85f);
}

Generated FootstepMetal(Rng& rng) {
    // The longest buffer of the set, to leave room for the plate's ringing.
    Buffer b = Silence(1.0f);
    float toe = rng.Range(0.055f, 0.08f);
    // A plate: inharmonic modes that ring well after the step.
    std::vector<Mode> plate = {{rng.Range(170, 195), 0.22f, 0.5f}, {rng.Range(400, 430), 0.28f, 0.7f},
                               {rng.Range(700, 760), 0.2f, 0.5f},  {rng.Range(1140, 1220), 0.16f, 0.4f},
                               {1730, 0.13f, 0.3f},                {2480, 0.1f, 0.25f},
                               {3350, 0.07f, 0.15f}};
    Thud(b, 0, 220, 0.02f, 0.7f, rng);
    Strike(b, 0, plate, 0.5f, 0.7f, rng, 0.02f);
    MetalClick(b, 0, 0.25f, rng.Range(0.9f, 1.1f), rng);
    // The grating rattles on its frame.
    for (int i = 0; i < 3; ++i) {
        // Each pass draws its own time and pitches, so the three rattles scatter between 0.012 and
        // 0.045, ahead of the earliest toe at 0.055.
        Strike(b, rng.Range(0.012f, 0.045f), {{rng.Range(2600, 3600), 0.02f, 1}, {rng.Range(4500, 5500), 0.012f, 0.5f}},
               0.12f, 1.0f, rng);
    }
    Thud(b, toe, 260, 0.015f, 0.35f, rng);
    // Half the heel's 0.5 on the same plate modes, so the toe reads as a lighter touch on one
    // piece of metal.
    Strike(b, toe, plate, 0.25f, 0.75f, rng, 0.03f);
    Room(b, 0.5f, 0.35f, 0.22f, 0.2f);
    return Finish(std::move(b), 0.9f);
}

// No modes are struck, as loose ground does not ring; the grains carry the texture, 70 for the
// heel and 35 for the toe.
Generated FootstepDirt(Rng& rng) {
    Buffer b = Silence(0.45f);
    float toe = rng.Range(0.06f, 0.09f);
    Thud(b, 0, 150, 0.03f, 0.9f, rng);
    Grains(b, 0.002f, 0.11f, 70, 1200, 5000, 0.5f, rng);
    Grains(b, toe, 0.08f, 35, 1500, 6000, 0.35f, rng);
    Biquad soil(T::LowPass, 900, 0.7f);
    AddNoise(b, 0, 0.12f, 0.25f, 0.004f, 0.03f, &soil, rng);
    return Finish(std::move(b), 0.85f);
}

// There is no separate toe: three noise bands overlap, with the low slosh starting last and
// lasting longest, until 0.02 + 0.45 = 0.47.
Generated FootstepWater(Rng& rng) {
    Buffer b = Silence(0.6f);
    Biquad splash(T::LowPass, 3200, 0.7f);
    AddNoise(b, 0, 0.35f, 0.6f, 0.005f, 0.075f, &splash, rng);
    Biquad spray(T::HighPass, 4000, 0.7f);
    AddNoise(b, 0.01f, 0.2f, 0.18f, 0.003f, 0.05f, &spray, rng);
    Biquad slosh(T::LowPass, 320, 0.8f);
    AddNoise(b, 0.02f, 0.45f, 0.6f, 0.03f, 0.11f, &slosh, rng);
    // Bubbles: short rising whistles as air pockets close.
    int bubbles = 7 + static_cast<int>(rng.Uniform() * 6);
    // The cast drops the fraction: a Uniform of 0.5 gives 7 + 3 = 10 bubbles.
    for (int i = 0; i < bubbles; ++i) {
        float f0 = rng.Range(450, 1400);
        float dur = rng.Range(0.02f, 0.06f);
        // The end pitch is a multiple of the start, so the chirp always rises: from 1000 it
        // reaches 1500 to 2200. The latest one ends at 0.28 + 0.06 = 0.34, within the buffer.
        AddChirp(b, rng.Range(0.0f, 0.28f), dur, f0, f0 * rng.Range(1.5f, 2.2f), rng.Range(0.12f, 0.35f), 0.001f,
                 dur * 0.4f);
    }
    return Finish(std::move(b), 0.85f);
}

Generated FootstepLadder(Rng& rng) {
    Buffer b = Silence(0.6f);
    // A hollow rung: a tube's modes.
    std::vector<Mode> rung = {{rng.Range(500, 560), 0.12f, 1.0f}, {rng.Range(1390, 1470), 0.09f, 0.6f},
                              {2710, 0.06f, 0.35f}, {4100, 0.04f, 0.2f}};
    Thud(b, 0, 300, 0.015f, 0.5f, rng);
    // The foot strikes at 0.7 and the hand reuses the same modes at 0.25, so the ladder sounds
    // like one piece of metal.
    Strike(b, 0, rung, 0.7f, 0.8f, rng, 0.02f);
    Biquad scuff(T::BandPass, 2500, 0.8f);
    AddNoise(b, 0.005f, 0.08f, 0.12f, 0.005f, 0.025f, &scuff, rng);
    // The hand finding the rail.
    Strike(b, rng.Range(0.04f, 0.07f), rung, 0.25f, 0.6f, rng, 0.05f);
    Room(b, 0.45f, 0.4f, 0.18f, 0.15f);
    return Finish(std::move(b), 0.9f);
}

// Registration happens during static initialisation, and nothing needs to read the flag. The
// recipes are local to this source, so this table is their only way out; a new surface needs its
// row here.
[[maybe_unused]] const bool kFootstepSounds = SoundRecipes::Register({
    {"footstep_wood", FootstepWood, -11},
    {"footstep_concrete", FootstepConcrete, -11},
    {"footstep_carpet", FootstepCarpet, -15},
    {"footstep_metal", FootstepMetal, -10},
    {"footstep_dirt", FootstepDirt, -12},
    {"footstep_water", FootstepWater, -12},
    {"footstep_ladder", FootstepLadder, -11},
});

}  // namespace
}  // namespace game
