/*
 * Runs an examination as a small state machine advanced by Update. The grab key flips isExaminig,
 * and that flag together with isObjectHeld chooses between firstGrab, holdObject and dropObject.
 * Update acts on the target found by the previous frame's AimAt, then aims again and lets
 * WhileHolding handle turning and reading. firstGrab saves the pose and layers and changes
 * cameras, colliders and player controls; dropObject is the way back, so whatever firstGrab
 * switches has to be undone there.
 */
#include "game/interaction/ExamineManager.h"

#include "game/config/InputManager.h"
#include "game/flow/LocalizationManager.h"
#include "game/interaction/DragRigidbody.h"
#include "game/interaction/ExamineItem.h"
#include "game/interaction/InteractionSupport.h"
#include "game/level/ScriptManager.h"
#include "game/level/UIFloatingItem.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/DelayEffect.h"
#include "game/player/PlayerFunctions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {
namespace {
bool HasMesh(const SceneObject& o) { return o.GetComponent<MeshRenderer>() || o.GetComponent<MeshFilter>(); }
}  // namespace

void ExamineManager::Start() {
    PlayerHands::Start();
    drag_ = GetComponent<DragRigidbody>();
    if (inert_) return;
    if (!ArmsCam && registry().ArmsCameraBlur) ArmsCam = registry().ArmsCameraBlur->GetComponent<Camera>();
    if (!paperUI) paperUI = gameManager->PaperTextUI;
    if (!paperText) paperText = gameManager->PaperReadText;
    // These masks are what dropObject puts back, so they are read before firstGrab can replace
    // them. A mask that other code changes later is lost at the next drop.
    DefaultMainCamMask = playerCam->cullingMask;
    if (ArmsCam) DefaultArmsCamMask = ArmsCam->cullingMask;
}

void ExamineManager::SetKeys() {
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& inputs) {
        rotateKey = inputs.GetKeyCode("Fire");
        grabKey = inputs.GetKeyCode("Pickup");
        examineKey = inputs.GetKeyCode("Examine");
    });
}

void ExamineManager::Update() {
    if (inert_) return;
    SetKeys();
    otherHeld = drag_ && drag_->CheckHold();
    if (gameManager->isPaused) return;

    isPressed = Input::GetKey(grabKey);
    const bool examinable = objectRaycast && examinedItem && !examinedItem->inert();
    // The same key starts and ends an examination, and both need a current target: with
    // objectRaycast or examinedItem empty the press is ignored.
    if (examinable && !antiSpam && !otherHeld && Input::GetKeyDown(grabKey)) isExaminig = !isExaminig;

    if (isExaminig && !isObjectHeld) {
        tryExamine = firstGrab();
        // An object that cannot be examined ends the attempt at once (one console line).
        if (!tryExamine) isExaminig = false;
    } else if (isExaminig) {
        holdObject();
    } else if (isObjectHeld) {
        dropObject();
    }

    AimAt();
    if (isObjectHeld) WhileHolding();
}

void ExamineManager::AimAt() {
    playerAim = playerCam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    RaycastHit hit;
    SceneObject* o = Aim(hit) ? hit.gameObject() : nullptr;
    if (o && o->layer == Layers::NameToLayer(InteractLayer) && (o->CompareTag(TagExamine) || o->CompareTag(TagExaminePaper))) {
        objectRaycast = o;
        if (auto* item = o->GetComponent<ExamineItem>()) examinedItem = item;
    } else if (!tryExamine) {
        // Reached only with no examination under way. While one runs, tryExamine keeps the last
        // target when the ray misses, or the grab key could not end it in Update.
        objectRaycast = nullptr;
        examinedItem = nullptr;
    }
}

void ExamineManager::WhileHolding() {
    SceneObject* held = objectHeld.get();
    if (!held) return;
    if (Input::GetKey(rotateKey)) TurnBySwipe(held->transform());
    // The held object's own settings: the ray may have wandered onto another object meanwhile.
    ExamineItem* item = held->GetComponent<ExamineItem>();
    if (!isPaper) {
        if (Input::GetKey(examineKey) && !examineName.empty()) gameManager->ShowHint(examineName);
        return;
    }
    const bool down = Input::GetKey(examineKey);
    // isPressedRead holds the key's state from the previous frame, so the toggle fires on the
    // change from up to down: a key held for 30 frames opens the text once instead of flickering
    // it.
    if (down && !isPressedRead) {
        isReaded = !isReaded;
        if (isReaded && paperText && item) paperText->text = ShownText(item->PaperReadTexts);
        if (paperUI) paperUI->SetActive(isReaded);
    }
    isPressedRead = down;
}

// Nothing on the cameras, the interface or the player is touched until the body check has passed,
// so a refusal only has to clear objectHeld. isObjectHeld is set last and tells Update that
// dropObject has something to undo.
bool ExamineManager::firstGrab() {
    SceneObject* o = objectRaycast.get();
    if (!o || !(o->CompareTag(TagExamine) || o->CompareTag(TagExaminePaper))) return false;
    StartAntiSpam();
    objectHeld = o;
    isPaper = o->CompareTag(TagExaminePaper);
    auto* body = o->GetComponent<RigidBody>();
    if (!body) {
        Log::Error(o->name + " need Rigidbody Component to pickup");
        objectHeld = nullptr;
        return false;
    }
    if (auto* item = o->GetComponent<ExamineItem>()) {
        distance = item->examineDistance;
        examineName = item->examineObjectName;
        PlayAt(item->examineSound, *item, kSoundVolume);
    }
    // The pose is taken before holdObject first moves the body; dropObject restores these two
    // values.
    objectPosition = o->transform().position();
    objectRotation = o->transform().rotation();
    SetSolid(*o, false);
    MarkerVisible(*o, false);
    SetLayers(*o, true);
    playerCam->cullingMask = ExamineMainCamMask;
    if (ArmsCam) ArmsCam->cullingMask = ExamineArmsCamMask;
    if (delay) delay->isEnabled = false;
    pfunc->SetEnabled(false);
    gameManager->UIPreventOverlap(true);
    gameManager->ShowExamineSprites(std::string(KeyCodeName(grabKey)), std::string(KeyCodeName(examineKey)));
    gameManager->HideSprites(spriteType::Interact);
    registry().SetScriptEnabledGlobal = false;
    IgnorePlayer(*o, true);
    isObjectHeld = true;
    return true;
}

void ExamineManager::holdObject() {
    SceneObject* o = objectHeld.get();
    RigidBody* body = o ? o->GetComponent<RigidBody>() : nullptr;
    if (!body) {
        dropObject();  // destroyed while examined
        return;
    }
    const Vec3 target = InFront(distance);
    CrosshairVisible(false);
    gameManager->LockStates(true, true, true, false, BlurLevel::Main);
    // A paper put back earlier is kinematic and would not follow the velocity set below; with
    // gravity on, the object would also sag away from the target.
    body->isKinematic = false;
    body->useGravity = false;
    const Vec3 toTarget = target - o->transform().position();
    // Speed grows with the gap, so the object slows as it arrives: a gap of 0.5 gives a speed of
    // 5, a gap of 0.05 gives 0.5.
    body->SetVelocity(toTarget * kHoldSpeed);
    // The paper is faced once per examination; doing it every frame would undo the turns made by
    // swiping. A gap near zero gives LookRotation no usable direction, so the rotation is then
    // left alone.
    if (isPaper && !rotSet) {
        const auto* item = o->GetComponent<ExamineItem>();
        const Vec3 turn = item ? item->paperRotation : Vec3(0, 0, 0);
        if (Vector3::Magnitude(toTarget) > 1e-4f)
            o->transform().SetRotation(Rotation::LookRotation(toTarget) * Rotation::Euler(turn));
        rotSet = true;
    }
}

// Also runs when the held object is gone: the steps that touch it are guarded by o, while the
// cameras, player, interface and flags are restored regardless, or the player would stay locked in
// the examining state.
void ExamineManager::dropObject() {
    SceneObject* o = objectHeld.get();
    if (o) MarkerVisible(*o, true);
    distance = 0;
    if (o) SetLayers(*o, false);
    playerCam->cullingMask = DefaultMainCamMask;
    if (ArmsCam) ArmsCam->cullingMask = DefaultArmsCamMask;
    pfunc->SetEnabled(true);
    gameManager->UIPreventOverlap(false);
    gameManager->HideSprites(spriteType::Examine);
    examinedItem = nullptr;
    examineName.clear();
    isObjectHeld = false;
    isExaminig = false;
    rotSet = false;
    isReaded = false;
    if (paperUI) paperUI->SetActive(false);
    CrosshairVisible(true);
    gameManager->LockStates(false, true, true, false, BlurLevel::Main);
    if (o) {
        o->transform().SetPositionAndRotation(objectPosition, objectRotation);
        if (auto* body = o->GetComponent<RigidBody>()) {
            // Back in its place at rest: the speed it was held with would carry it off again.
            body->SetVelocity(Vec3(0, 0, 0));
            body->SetAngularVelocity(Vec3(0, 0, 0));
            // A paper ends kinematic and without gravity, so it stays on the spot it was taken
            // from; other objects are handed back to the physics.
            body->isKinematic = isPaper;
            body->useGravity = !isPaper;
        }
        if (!isPaper) SetSolid(*o, true);
        // Its collisions with the player come back with it, or the player would walk through it from now on.
        IgnorePlayer(*o, false);
    }
    tryExamine = false;
    objectRaycast = nullptr;
    objectHeld = nullptr;
    if (delay) delay->isEnabled = true;
    registry().SetScriptEnabledGlobal = true;
    StartAntiSpam();
}

void ExamineManager::MarkerVisible(SceneObject& o, bool visible) {
    if (auto* markers = gameManager->GetComponent<UIFloatingItem>(); markers && markers->IsTracked(&o))
        markers->SetItemVisible(&o, visible);
}

void ExamineManager::SetLayers(SceneObject& o, bool examined) {
    // layers_ is filled anew for each examination with the object first, then its direct children
    // that have a mesh; deeper descendants keep their layer. Without a layer named "Examine" the
    // index is negative: the layers are noted but not changed, and the restore writes back the
    // same values.
    if (examined) {
        layers_.clear();
        const int examineLayer = Layers::NameToLayer("Examine");
        auto put = [&](SceneObject& s) {
            layers_.emplace_back(&s, s.layer);
            if (examineLayer >= 0) s.layer = examineLayer;
        };
        put(o);
        for (Transform* child : o.transform().children())
            if (HasMesh(child->object())) put(child->object());
        return;
    }
    // Each part goes back to the layer it came from (the interact layer for the object itself).
    for (auto& [part, layer] : layers_)
        if (part) part->layer = layer;
    layers_.clear();
}

void ExamineManager::SetSolid(SceneObject& o, bool solid) {
    // Covers the object's own colliders; those on its children keep their setting.
    for (Collider* c : o.GetComponents<Collider>()) c->isTrigger = !solid;
}

REGISTER_COMPONENT(ExamineManager, t) {
    t.Base<PlayerHands>();
    t.Field("paperUI", &ExamineManager::paperUI);
    t.Field("paperText", &ExamineManager::paperText);
    t.Field("InteractLayer", &ExamineManager::InteractLayer);
    t.Field("TagExamine", &ExamineManager::TagExamine);
    t.Field("TagExaminePaper", &ExamineManager::TagExaminePaper);
    t.Field("ExamineMainCamMask", &ExamineManager::ExamineMainCamMask);
    t.Field("ExamineArmsCamMask", &ExamineManager::ExamineArmsCamMask);
    t.Field("ArmsCam", &ExamineManager::ArmsCam);
}

}  // namespace game
