// What sound costs per frame, and what generating the clips costs at load.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundGenerator.h"

using namespace eng;

namespace {

// A step of 0.06 radians per sample is about 421 Hz at 44,100 samples a second. Sixty seconds make
// 2,646,000 samples.
std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> s(size_t(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(float(i) * 0.06f);
    return AudioClip::FromSamples("tone", 44100, 1, std::move(s));
}

// One frame of a busy level: every source moved, the mixer stepped.
void BM_MixerFrame(benchmark::State& state, bool loopback) {
    auto& mixer = AudioMixer::Instance();
    // The mixer is one shared instance, so sources left from an earlier benchmark would add to
    // this one's cost.
    mixer.Reset();
    if (loopback) {
        AudioDevice::Instance().OpenLoopback(44100);
    } else {
        AudioDevice::Instance().OpenSilent();
    }
    auto clip = Tone(60.0f);
    std::vector<AudioMixer::SourceId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        auto id = mixer.CreateSource();
        AudioSourceSettings s;
        // One pass of the clip lasts 3,750 frames of 16 ms; looping lets the sources play on when
        // the benchmark runs for longer.
        s.loop = true;
        s.spatialBlend = 1;
        s.position = {float(i), 0, 3};
        mixer.Configure(id, s);
        mixer.Play(id, clip);
        ids.push_back(id);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        for (size_t i = 0; i < ids.size(); ++i) {
            // A copy of the current settings with only x changed, so the loop flag and blend
            // survive the Configure call.
            AudioSourceSettings s = *mixer.Settings(ids[i]);
            s.position.x = float(i) + std::sin(t);
            mixer.Configure(ids[i], s);
        }
        mixer.SetListener({std::cos(t), 1.7f, 0}, {0, 0, 1}, {0, 1, 0});
        mixer.Advance(0.016f);
    }
    // Leaves the shared mixer and device cleared for the next benchmark.
    mixer.Reset();
    AudioDevice::Instance().Close();
}
// The arguments are numbers of sources, so comparing 16 with 64 shows how the frame's cost grows.
BENCHMARK_CAPTURE(BM_MixerFrame, silent, false)->Arg(16)->Arg(64);
BENCHMARK_CAPTURE(BM_MixerFrame, loopback, true)->Arg(16)->Arg(64);

void BM_Generate(benchmark::State& state, const char* name) {
    // DoNotOptimize keeps the compiler from dropping a clip that nothing reads.
    for (auto _ : state) benchmark::DoNotOptimize(SoundGenerator::Generate(name));
}
BENCHMARK_CAPTURE(BM_Generate, footstep_wood, "gen:footstep_wood")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, door_open, "gen:door_open")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, monster_growl, "gen:monster_growl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, drone, "gen:drone")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
