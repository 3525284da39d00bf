/*
 * Builds the small world the player tests share: a game manager with an input table, boxes for
 * ground and obstacles, and a player wired together in code. The constructor resets the static
 * input and audio state, so each test starts from the same point. BuildPlayer fills the pointers
 * that tests and StepsUntilGrounded read, so it comes before either uses them. Time moves only
 * through explicit steps of a fixed length.
 */
#include "tests/player/PlayerFixture.h"

#include "platform/audio/AudioLog.h"
#include "platform/core/TypeRegistry.h"

namespace player_testing {


PlayerFixture::PlayerFixture() {
    Log::SetEcho(false);
    Input::Reset();
    AudioLog::Clear();
    world.System<InputSystem>();
    world.System<PhysicsWorld>();
    // Stick movement works only with a locked cursor, so this is the default; tests of a free
    // cursor change it themselves.
    Input::SetCursorLockState(CursorLockMode::Locked);

    gameManager = world.CreateObject("GAMEMANAGER");
    inputs = gameManager->AddComponent<game::InputManager>();
    inputs->firstRead = true;  // the table is filled by Bind, not from a file
}

// Input is static and outlives the world, so keys still held must not leak into the next test.
PlayerFixture::~PlayerFixture() { Input::Reset(); }

BoxCollider* PlayerFixture::Box(const std::string& name, const Vec3& centre, const Vec3& size, const std::string& tag,
                                bool trigger) {
    SceneObject* o = world.CreateObject(name);
    o->tag = tag;
    o->transform().SetPosition(centre);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    // Field edits reach the simulation on the next fixed step; re-register now.
    box->SetEnabled(false);
    box->SetEnabled(true);
    return box;
}

void PlayerFixture::BuildPlayer(const Vec3& feet) {
    player = world.CreateObject("Player");
    player->tag = "Player";
    // The origin is at mid-body: 1.0 is half the standing height, and 0.09 is a small gap above
    // the ground.
    player->transform().SetPosition(feet + Vec3(0, 1.0f + 0.09f, 0));
    capsule = player->AddComponent<CharacterCapsule>();
    capsule->SetEnabled(false);
    capsule->SetEnabled(true);
    sounds = player->AddComponent<AudioSource>();
    sounds->playOnAwake = false;
    SceneObject* held = world.CreateObject("Held Item", &player->transform());
    held->AddComponent<game::ActiveState>()->ItemGO = world.CreateObject("Model", &held->transform());
    recorder = world.CreateObject("Items", &player->transform())->AddComponent<game::ItemSwitcher>();
    recorder->ItemList = {Ref<SceneObject>(held)};
    recorder->currentItem = 0;
    health = player->AddComponent<game::HealthManager>();

    head = world.CreateObject("Head", &player->transform());
    head->transform().SetLocalPosition({0, 0.9f, 0});
    holder = world.CreateObject("Holder", &head->transform());
    registry = holder->AddComponent<game::ScriptManager>();
    registry->inputManager = inputs;
    camera = world.CreateObject("Main Camera", &holder->transform());
    camera->tag = "MainCamera";
    cam = camera->AddComponent<Camera>();

    pc = player->AddComponent<game::PlayerController>();
    pc->controller = capsule;
    pc->scriptManager = registry;
    pc->walkRunAnim = player->AddComponent<ClipPlayer>();
    pc->cameraAnimations = camera->AddComponent<ClipPlayer>();
    pc->cameraGO = head;
    // The holder doubles as the fall effect, which is why landing tilt is read from its local
    // rotation.
    pc->fallEffect = holder;
    pc->fallEffectWeap = camera;
    pc->aSource = sounds;
    pc->hm = health;
    pc->switcher = recorder;
    steps = player->AddComponent<game::Footsteps>();
    steps->soundsGO = sounds;
}

// Replaces the whole table, so a second call drops the earlier bindings.
void PlayerFixture::Bind(const std::map<std::string, std::string>& bindings) {
    inputs->Inputs.clear();
    for (auto& [action, key] : bindings) inputs->Inputs[action] = key;
}

void PlayerFixture::Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Needs both the controller and the capsule to report ground. It gives up quietly after maxFrames,
// so a test that depends on landing has to check for it.
void PlayerFixture::StepsUntilGrounded(int maxFrames) {
    for (int i = 0; i < maxFrames && !(pc->grounded && capsule->isGrounded()); ++i) world.Step(kFrame);
}

}  // namespace player_testing
