// Physics and navigation cost of one 60 Hz frame in a level-sized scene: a
// static mesh of about 5,000 triangles, 100 dynamic bodies, the player's
// capsule moving every frame, 4 agents walking and 20 rays a frame.
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace eng {
namespace {

constexpr int kGrid = 50;        // 50 x 50 quads: 5,000 triangles
constexpr float kCell = 1.2f;    // a 60 m square level
constexpr float kHalf = kGrid * kCell * 0.5f;

float Ground(float x, float z) { return 0.15f * std::sin(x * 0.3f) * std::cos(z * 0.25f); }

// Walks the capsule in a circle and casts the frame's rays, as the player,
// the interaction ray, weapons and enemy sight lines would.
class FrameLoad : public Component {
public:
    CharacterCapsule* capsule = nullptr;
    float angle = 0;
    int hits = 0;
    int frames = 0;
    int grounded = 0;

    void Update() override {
        angle += 0.02f;
        const Vec3 walk(std::cos(angle) * 4.0f, -2.0f, std::sin(angle) * 4.0f);
        capsule->Move(walk * (1.0f / 60.0f));
        ++frames;
        if (capsule->isGrounded()) ++grounded;
        const Vec3 eye = capsule->transform().position() + Vec3(0, 0.8f, 0);
        for (int i = 0; i < 20; ++i) {
            const float a = angle + i * 0.314f;
            RaycastHit hit;
            if (Physics::Raycast(eye, Vec3(std::cos(a), -0.2f, std::sin(a)), hit, 30)) ++hits;
        }
    }
};

// Sends each agent to a new corner once it has arrived, or, when chasing,
// after the player every frame.
class Patrol : public Component {
public:
    NavAgent* agent = nullptr;
    Transform* chase = nullptr;
    int next = 0;
    float walked = 0;
    void Update() override {
        walked += glm::length(agent->velocity()) * (1.0f / 60.0f);
        if (chase) {
            agent->SetDestination(chase->position());
            return;
        }
        static const Vec3 points[] = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        if (!agent->pathPending() && agent->remainingDistance() <= 0.5f) {
            agent->SetDestination(points[next]);
            next = (next + 1) % 4;
        }
    }
};

struct Level {
    std::unique_ptr<World> world;
    FrameLoad* load = nullptr;
    std::vector<Patrol*> patrols;
    std::vector<RigidBody*> props;

    // Sanity figures: the frames must do real work for the timing to mean anything.
    void Report(benchmark::State& state) const {
        state.counters["grounded"] = load->frames ? float(load->grounded) / float(load->frames) : 0;
        state.counters["rayHits/frame"] = load->frames ? float(load->hits) / float(load->frames) : 0;
        float walked = 0;
        for (Patrol* p : patrols) walked += p->walked;
        state.counters["agentMetres/frame"] = load->frames ? walked / float(load->frames) : 0;
        // Props still moving at the end (balls roll on in the ground's hollows until they settle).
        int awake = 0;
        for (RigidBody* p : props) awake += p->IsSleeping() ? 0 : 1;
        state.counters["awakeProps"] = awake;
    }

    explicit Level(bool chase = false) {
        Log::SetEcho(false);
        world = std::make_unique<World>();
        World& w = *world;

        SceneObject* ground = w.CreateObject("Ground");
        std::vector<Vec3> verts;
        std::vector<int> tris;
        for (int z = 0; z <= kGrid; ++z)
            for (int x = 0; x <= kGrid; ++x) {
                const float px = x * kCell - kHalf, pz = z * kCell - kHalf;
                verts.emplace_back(px, Ground(px, pz), pz);
            }
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                const int i = z * (kGrid + 1) + x;
                tris.insert(tris.end(), {i, i + kGrid + 1, i + 1, i + 1, i + kGrid + 1, i + kGrid + 2});
            }
        ground->AddComponent<MeshCollider>()->SetMesh(verts, tris);
        ground->GetComponent<MeshCollider>()->SetEnabled(false);
        ground->GetComponent<MeshCollider>()->SetEnabled(true);

        // A few walls for the agents to go round.
        for (int i = 0; i < 6; ++i) {
            SceneObject* wall = w.CreateObject("Wall");
            wall->transform().SetPosition({-15.0f + i * 6.0f, 1.5f, (i % 2 ? 6.0f : -6.0f)});
            auto* b = wall->AddComponent<BoxCollider>();
            b->size = {0.5f, 3, 10};
            b->SetEnabled(false);
            b->SetEnabled(true);
        }

        // 100 loose props.
        for (int i = 0; i < 100; ++i) {
            SceneObject* prop = w.CreateObject("Prop");
            prop->transform().SetPosition({-24.0f + (i % 10) * 5.0f, 1.0f + (i / 10) * 0.3f, -24.0f + (i / 10) * 5.0f});
            if (i % 2) {
                auto* s = prop->AddComponent<SphereCollider>();
                s->radius = 0.3f;
                s->SetEnabled(false);
                s->SetEnabled(true);
            } else {
                auto* b = prop->AddComponent<BoxCollider>();
                b->size = {0.5f, 0.5f, 0.5f};
                b->SetEnabled(false);
                b->SetEnabled(true);
            }
            props.push_back(prop->AddComponent<RigidBody>());
        }

        w.System<NavigationSystem>().Rebuild(w);

        SceneObject* player = w.CreateObject("Player");
        player->transform().SetPosition({2, 1.2f, 2});
        auto* capsule = player->AddComponent<CharacterCapsule>();
        load = player->AddComponent<FrameLoad>();
        load->capsule = capsule;

        for (int i = 0; i < 4; ++i) {
            SceneObject* monster = w.CreateObject("Monster");
            monster->transform().SetPosition({-18.0f + i * 12.0f, 0, 15});
            auto* patrol = monster->AddComponent<Patrol>();
            patrol->agent = monster->AddComponent<NavAgent>();
            patrol->next = i;
            patrols.push_back(patrol);
            if (chase) patrol->chase = &player->transform();
        }
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    // Let the props land and fall asleep first, as they have in a level that has run a while.
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) level.world->Step(1.0f / 60.0f);
    for (auto _ : state) level.world->Step(1.0f / 60.0f);
    level.Report(state);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

// The same with every agent chasing the moving player, setting its destination each frame.
void BM_LevelFrameChase(benchmark::State& state) {
    Level level(true);
    for (int i = 0; i < 600; ++i) level.world->Step(1.0f / 60.0f);
    for (auto _ : state) level.world->Step(1.0f / 60.0f);
    level.Report(state);
}
BENCHMARK(BM_LevelFrameChase)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
    Level level;
    std::vector<Vec3> verts;
    std::vector<int> tris;
    level.world->System<PhysicsWorld>().AppendStaticTriangles(verts, tris);
    NavMeshSettings settings;
    for (auto _ : state) {
        settings.agentRadius += 1e-4f;  // a new hash each time: no cache
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(verts, tris, settings));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMeshFromCache(benchmark::State& state) {
    Level level;
    std::vector<Vec3> verts;
    std::vector<int> tris;
    level.world->System<PhysicsWorld>().AppendStaticTriangles(verts, tris);
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(verts, tris));
    }
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
