/*
 * Runs one gun: drawing and hiding it, firing in several modes, reloading, aiming and marking what
 * it hits. Update polls the input and calls the fire methods, which share the Gate timer and send
 * their rays through CastShot to BulletMark. Actions that take time (draw, hide, reload, burst,
 * mode switch) are routines that wait out a clip or a delay, and the flags selected, draw,
 * reloading, bursting and canSwicthMode keep them and Update out of each other's way. Ammunition
 * lives in bulletsRemaining for the magazine and bullets for the reserve, which Update keeps in
 * step with the inventory.
 */
#include "game/inventory/WeaponController.h"

#include <algorithm>
#include <cmath>

#include "game/config/InputManager.h"
#include "game/interaction/ActiveState.h"
#include "game/inventory/Inventory.h"
#include "game/level/ScriptManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFunctions.h"
#include "game/player/PlayerRandom.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void WeaponController::m_bulletmarks::Describe(RecordBuilder<m_bulletmarks>& b) {
    b.Field("Tag", &m_bulletmarks::Tag);
    b.Field("BulletHole", &m_bulletmarks::BulletHole);
    b.Field("isFlesh", &m_bulletmarks::isFlesh);
}

// Null when there is no ActiveState or it names no model. Callers test for this, since a gun
// without a model stays loaded and only logs an error in Start.
SceneObject* WeaponController::Model() const {
    return acState && acState->ItemGO ? acState->ItemGO.get() : nullptr;
}
bool WeaponController::ModelActive() const {
    SceneObject* m = Model();
    return m && m->activeSelf();
}

void WeaponController::Awake() {
    if (!acState) acState = GetComponent<ActiveState>();
}

void WeaponController::Start() {
    if (SceneObject* root = &transform().root().object()) playerController = root->GetComponent<PlayerController>();
    if (!scriptManager) scriptManager = object().GetComponentInParent<ScriptManager>();
    if (scriptManager && !inputManager) inputManager = scriptManager->inputManager;
    if (!weaponAnim && Model()) weaponAnim = Model()->GetComponent<ClipPlayer>();
    if (!mainCamera) mainCamera = Camera::main();
    if (!Model()) Log::Error("WeaponController on '" + object().Path() + "' has no model (ActiveState.ItemGO); it cannot be drawn");
    if (muzzleFlash) muzzleFlash->SetEnabled(false);
    if (muzzleLight) muzzleLight->SetEnabled(false);
    // The hip position and the normal field of view are taken from the scene as it stands now.
    // Aiming out and Deselect return to these values, so nothing may have moved the model or
    // zoomed the camera before this point.
    if (Model()) hipPosition = Model()->transform().localPosition();
    if (mainCamera) camFOV = mainCamera->fieldOfView;
    // The mode and its fire rate are set as a pair, here and in SwitchMode. This replaces whatever
    // currentMode was loaded with.
    currentMode = firstMode;
    fireRate = fireRateFirstMode;
    aiming = false;
    tags.clear();
    for (const auto& mark : Bulletmarks) tags.push_back(mark.Tag);
    SetButtons(false);
    if (scopeTexture) scopeTexture->SetActive(false);
}

void WeaponController::SetButtons(bool shown) {
    // Only changes reach the touch layer: hiding a button lets go of the
    // finger on it, and another gun's every-frame hide must not undo this one.
    if (shown == buttonsShown_) return;
    buttonsShown_ = shown;
    for (const std::string& id : {button1, button2})
        if (!id.empty()) Input::touchControls().SetButtonVisible(id, shown);
}

// The touch layer outlives the level: a gun that goes takes its buttons along.
void WeaponController::OnDisable() { SetButtons(false); }

void WeaponController::Update() {
    if (scriptManager) inventory = scriptManager->inventory;
    // The two counts flow in opposite directions: the magazine is written to the inventory as the
    // weapon's amount, and the reserve is read from it. An id of -1 for either one turns both off.
    if (inventory && weaponID != -1 && bulletsID != -1) {
        if (inventory->CheckItemIDInventory(weaponID)) inventory->SetItemAmount(weaponID, bulletsRemaining);
        if (inventory->CheckItemIDInventory(bulletsID)) bullets = inventory->GetItemAmount(bulletsID);
    }
    if (inputManager && inputManager->InputsCount() > 0) {
        FireKey = inputManager->GetKeyCode("Fire");
        ReloadKey = inputManager->GetKeyCode("Reload");
    }
    // Done ahead of the early returns below, so the scope picture also goes away when the gun has
    // been put away and its model is inactive.
    const bool scoped = selected && inScope;
    if (scopeTexture && scopeTexture->activeSelf() != scoped) scopeTexture->SetActive(scoped);
    if (!ModelActive() || (scriptManager && !scriptManager->SetScriptEnabledGlobal) || wallHit) {
        SetButtons(false);
        return;
    }

    if (selected) {
        // A free cursor means the mouse is not steering the view. The rest of the frame is
        // skipped, aiming and spread included.
        if (Input::cursorLockState() == CursorLockMode::None) return;
        SetButtons(true);
        // GetKey is true in every frame the button is held, so these calls repeat. The pace comes
        // from Gate in the fire methods, and for a burst also from its bursting flag.
        if (Input::GetKey("Mouse 0")) {
            switch (currentMode) {
                case fireMode::Shotgun: FireShotgun(); break;
                case fireMode::Burst: StartRoutine(FireBurst()); break;
                case fireMode::Semi: FireSemi(); break;
                default: break;
            }
            if (bulletsRemaining >= 1) isFiring = true;
        }
        if (Input::GetKey(FireKey) && currentMode == fireMode::Auto) {
            FireSemi();
            if (bulletsRemaining >= 1) isFiring = true;
        }
        if (Input::GetKey("R")) StartRoutine(Reload());
    } else {
        SetButtons(false);
        // Said once: the console would fill up during every draw.
        if (!reportedNoGun_) Log::Info("NO GUN");
        reportedNoGun_ = true;
    }

    // Aim.
    SceneObject* model = Model();
    const float dt = Time::deltaTime();
    if (Input::GetKey(ZoomKey) && !reloading && selected) {
        if (!aiming) {
            aiming = true;
            // curVect is the whole way from where the model is now to the target, and MoveToward
            // covers it in aimSpeed seconds. scopeTime is set to the same moment, so a sniper
            // scope opens as the gun arrives.
            curVect = aimPosition - model->transform().localPosition();
            scopeTime = Time::time() + aimSpeed;
        }
        MoveToward(aimPosition);
        if (aimMode == Aim::Sniper && Time::time() >= scopeTime && !inScope) {
            inScope = true;
            // The scope picture takes over the view, so the gun itself is hidden until aiming
            // ends.
            SetModelRenderers(false);
        }
    } else {
        if (aiming) {
            aiming = false;
            inScope = false;
            // Measured again from the present position, so letting go halfway still gives a path
            // that leads exactly to the hip.
            curVect = hipPosition - model->transform().localPosition();
            if (aimMode == Aim::Sniper) SetModelRenderers(true);
        }
        MoveToward(hipPosition);
    }

    if (mainCamera) {
        if (aiming) {
            maximumInaccuracy = maxInaccuracyAIM;
            baseInaccuracy = baseInaccuracyAIM;
            // Closes a share of the remaining gap each frame, with the share capped at 1 so that a
            // long frame cannot overshoot. On the way back below, from 40 to 60 with dt 0.02, the
            // share is 0.06 and the view goes to 41.2.
            mainCamera->fieldOfView += (static_cast<float>(FOV) - mainCamera->fieldOfView) * std::min(1.0f, dt * zoomSpeed);
        } else {
            maximumInaccuracy = maxInaccuracyHIP;
            baseInaccuracy = baseInaccuracyHIP;
            mainCamera->fieldOfView += (camFOV - mainCamera->fieldOfView) * std::min(1.0f, dt * 3.0f);
        }
    }

    const float speed = playerController ? playerController->velMagnitude : 0.0f;
    if (speed > 3) triggerTime += inaccuracyDecreaseOverTime;
    if (isFiring)
        triggerTime += inaccuracyIncreaseOverTime;
    else if (speed < 3)
        triggerTime -= inaccuracyDecreaseOverTime;
    // The limits were chosen above by aiming or not, so starting to aim pulls a larger value down
    // to the aimed maximum at once. The lower limit is applied last and wins if the two cross.
    if (triggerTime >= maximumInaccuracy) triggerTime = maximumInaccuracy;
    if (triggerTime <= baseInaccuracy) triggerTime = baseInaccuracy;

    // Cleared only after the spread step above has used it. While the next shot still lies in the
    // future, a held trigger has to raise the flag again each frame.
    if (nextFireTime > Time::time()) isFiring = false;

    if (Input::GetKeyDown(SwitchFireModeKey) && secondMode != fireMode::None && canSwicthMode)
        StartRoutine(currentMode == firstMode ? SecondFireMode() : FirstFireMode());
}

// Moves along curVect, not straight at the target, so curVect must be set anew whenever the target
// changes. aimSpeed is a time in seconds: with a path of 0.3, aimSpeed 0.25 and dt 0.02, each step
// is 0.024; after 12 steps 0.012 is left, less than a step, and the model snaps to the target.
// With a zero step, as when time stands still, it stays where it is.
void WeaponController::MoveToward(const Vec3& target) {
    SceneObject* model = Model();
    if (!model || aimSpeed <= 0) return;
    Transform& t = model->transform();
    const Vec3 at = t.localPosition();
    const float step = glm::length(curVect) / aimSpeed * Time::deltaTime();
    if (glm::length(target - at) < step || step <= 0) {
        if (step > 0) t.SetLocalPosition(target);
        return;
    }
    t.SetLocalPosition(at + curVect / aimSpeed * Time::deltaTime());
}

void WeaponController::SetModelRenderers(bool on) {
    for (MeshRenderer* r : object().GetComponentsInChildren<MeshRenderer>(true)) {
        // The flash is lit by FixedUpdate for a shot. Turning it on with the rest of the gun would
        // show it without one.
        if (on && r->object().name == "muzzle_flash") continue;
        r->SetEnabled(on);
    }
}

void WeaponController::FixedUpdate() {
    if (!ModelActive() || inScope) return;
    // The flag is read and cleared in one go: the first physics step after a shot lights the
    // flash, and the next step without a shot puts it out. While the scope is up the lights are
    // left alone, since the gun's renderers are hidden.
    const bool show = muzzleShow;
    muzzleShow = false;
    if (muzzleFlash) muzzleFlash->SetEnabled(show);
    if (muzzleLight) muzzleLight->SetEnabled(show);
}

// True when the next shot is due. After a shot at 10.0 with fireRate 0.5, nextFireTime is 10.5, so
// 10.4 is refused and 10.52 passes. After a longer pause the stale time is pulled up to one frame
// before now, which still passes as long as time is running.
bool WeaponController::Gate() {
    const float now = Time::time();
    if (now - fireRate > nextFireTime) nextFireTime = now - Time::deltaTime();
    return now > nextFireTime;
}

void WeaponController::FireSemi() {
    if (reloading || bulletsRemaining <= 0) {
        if (bulletsRemaining == 0) StartRoutine(OutOfAmmo());
        return;
    }
    if (!Gate()) return;
    FireOneBullet();
    nextFireTime = Time::time() + fireRate;
}

// The ray starts from the middle of the view, not from the muzzle, so the shot goes where the
// player looks. A hit pushes the body, if it has one, and leaves a mark turned so that its up axis
// follows the surface normal. Returns false without a camera or a hit.
bool WeaponController::CastShot(RaycastHit& out) {
    if (!mainCamera) return false;
    const Ray ray = mainCamera->ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
    // Bullets pass through the invisible volumes (a monster's reach, sound
    // zones, triggers): stopped there they would hang marks in the air and
    // never reach the body behind.
    if (!Physics::Raycast(ray.origin, ray.direction, out, range, layerMask, QueryTriggers::Ignore)) return false;
    if (RigidBody* body = out.rigidbody()) body->AddForceAtPosition(ray.direction * hitforce, out.point);
    BulletMark(out, out.point, Rotation::FromToRotation(Vec3(0, 1, 0), out.normal));
    return true;
}

void WeaponController::ShotEffects() {
    if (aSource && soundFire) aSource->PlayOneShot(soundFire, 1.0f);
    PlayAnimationName(fireAnim, fireAnimSpeed);
    muzzleShow = true;
    Recoil();
}

void WeaponController::Recoil() {
    if (!kickGO) return;
    const Vec3 e = kickGO->transform().localEulerAngles();
    // The kick is added to the present angles, so quick shots build on one another. The sideways
    // part is random within kickSideways to either side.
    kickGO->transform().SetLocalEulerAngles(e - Vec3(kickUp, PlayerRandom::Range(-kickSideways, kickSideways), 0));
}

void WeaponController::FireOneBullet() {
    // Checked here as well because a burst calls this directly for each round. FireBurst moves
    // nextFireTime only after its loop, so the rounds of one burst do not block each other.
    if (nextFireTime > Time::time() || draw) {
        if (bulletsRemaining <= 0) StartRoutine(OutOfAmmo());
        return;
    }
    CastShot(hit);
    ShotEffects();
    // The result of the cast is not asked for: a shot into the air costs a round too.
    bulletsRemaining -= 1;
}

// Casts only. FireShotgun takes the round and plays the effects once for the whole shell.
void WeaponController::FireOnePellet() { CastShot(hit); }

Routine WeaponController::FireBurst() {
    // A held trigger starts this routine every frame; bursting turns the extra ones away until the
    // running burst is over.
    if (reloading || bursting) {
        if (bulletsRemaining <= 0) StartRoutine(OutOfAmmo());
        co_return;
    }
    if (bulletsRemaining <= 0) {
        StartRoutine(OutOfAmmo());
        co_return;
    }
    if (!Gate()) {
        bursting = false;
        co_return;
    }
    for (int shot = 0; shot < shotsPerBurst; ++shot) {
        bursting = true;
        // If the magazine runs dry partway, the remaining turns fire nothing but still wait. With
        // 3 shots, burstTime 0.1 and fireRate 0.5, rounds leave at about 0, 0.1 and 0.2, the loop
        // ends near 0.3, and the next burst is due near 0.8.
        if (bulletsRemaining >= 1) FireOneBullet();
        co_await Wait::Seconds(burstTime);
    }
    nextFireTime = Time::time() + fireRate;
    bursting = false;
}

void WeaponController::FireShotgun() {
    if (reloading || bulletsRemaining < 1) {
        if (bulletsRemaining == 0) StartRoutine(OutOfAmmo());
        return;
    }
    if (draw || !Gate()) return;
    for (int i = 0; i < pelletsPerShot; ++i) FireOnePellet();
    // One shell is one round, however many pellets it holds.
    bulletsRemaining -= 1;
    nextFireTime = Time::time() + fireRate;
    ShotEffects();
}

// New marks join at the back, so the front is the oldest and goes first when there are too many. A
// maxBulletMarks of 0 or less means no limit.
void WeaponController::KeepMark(SceneObject* mark) {
    if (!mark) return;
    marks_.emplace_back(mark);
    // Marks already gone (their own timer) free their place first.
    marks_.erase(std::remove_if(marks_.begin(), marks_.end(), [](const Ref<SceneObject>& m) { return !m; }),
                 marks_.end());
    while (maxBulletMarks > 0 && static_cast<int>(marks_.size()) > maxBulletMarks) {
        if (SceneObject* oldest = marks_.front().get()) world().Destroy(oldest);
        marks_.pop_front();
    }
}

// Leaves a mark for every entry whose tag matches the target's, and sends damage for flesh
// entries. An empty list ends the method early, so damage depends on Bulletmarks having entries.
void WeaponController::BulletMark(const RaycastHit& at, const Vec3& contact, const Quat& rot) {
    if (Bulletmarks.empty() || !at.collider) return;
    const float s = PlayerRandom::Range(0.5f, 1.0f);
    SceneObject* target = &at.collider->object();
    auto decal = [&](const m_bulletmarks& entry) {
        SceneObject* mark = entry.BulletHole.Instantiate(world(), nullptr);
        if (!mark) return;
        // Lifted 0.02 off the surface, so the mark does not flicker against it. It becomes a child
        // of the target and moves along with it.
        mark->transform().SetPositionAndRotation(contact + at.normal * 0.02f, rot);
        mark->transform().SetLocalScale(mark->transform().localScale() * s);
        mark->transform().SetParent(&target->transform(), true);
        KeepMark(mark);
    };
    bool matched = false;
    for (const auto& entry : Bulletmarks) {
        if (entry.Tag != target->tag) continue;
        matched = true;
        if (entry.isFlesh) {
            if (SceneObject* mark = entry.BulletHole.Instantiate(world(), nullptr)) {
                mark->transform().SetPositionAndRotation(contact, rot);
                KeepMark(mark);
            }
            // Sent upwards because the collider hit may be one limb while the script that takes
            // damage sits on a parent. The loop does not stop at the first match, so two flesh
            // entries with the same tag would send the damage twice.
            target->SendMessageUpwards("ApplyDamage", Arg(damage));
        } else {
            decal(entry);
        }
    }
    // An unlisted tag gets the first entry's mark as a plain decal, without damage, even if that
    // entry is flesh. The order of the list therefore matters.
    if (!matched) decal(Bulletmarks.front());
}

Routine WeaponController::OutOfAmmo() {
    if (reloading || playing) co_return;
    if (soundEmpty) {
        // At most once per shot's time, not every frame the trigger is held.
        const float now = Time::time();
        if (now < nextEmptyTime_) co_return;
        // The floor of 0.05 keeps the clicks apart even with a fireRate of 0.
        nextEmptyTime_ = now + std::max(fireRate, 0.05f);
        Camera* cam = mainCamera ? mainCamera.get() : Camera::main();
        AudioSource::PlayClipAtPoint(soundEmpty, cam ? cam->transform().position() : transform().position(), kEmptyVolume);
    }
}

// Fills the magazine from the reserve once the clip has played. With 8 per magazine, 3 left and 4
// in reserve, 5 are missing; 4 is less than 5, so the magazine ends at 7. With 20 in reserve it
// ends at 8. With a full magazine or no reserve, only the flags change.
Routine WeaponController::Reload() {
    if (reloading) co_return;
    const int bulletsToFullMag = bulletsPerMag - bulletsRemaining;
    reloading = true;
    canSwicthMode = false;
    if (bullets >= 1 && bulletsRemaining < bulletsPerMag) {
        PlayAnimationName(reloadAnim, reloadAnimSpeed);
        if (soundReload && aSource) aSource->PlayOneShot(soundReload, 1.0f);
        co_await Wait::Seconds(GetAnimationLenght(reloadAnim) / std::max(reloadAnimSpeed, 0.01f));
        // Read after the wait, so rounds picked up during the clip count as well.
        const int reserve = bullets;
        if (inventory) inventory->RemoveItemAmount(bulletsID, bulletsToFullMag);
        if (reserve < bulletsToFullMag)
            bulletsRemaining += reserve;
        else
            bulletsRemaining = bulletsPerMag;
        // -1 stands for no ammunition item in the inventory. It is below 1, so another reload
        // loads nothing until Update reads a new amount.
        bullets = inventory && inventory->CheckItemIDInventory(bulletsID) ? inventory->GetItemAmount(bulletsID) : -1;
    }
    reloading = false;
    canSwicthMode = true;
    isFiring = false;
}

Routine WeaponController::SwitchMode(bool toFirst) {
    // With selected off, Update neither fires nor aims during the 0.6 seconds, so no shot can mix
    // the old mode with the new fire rate.
    selected = false;
    canSwicthMode = false;
    if (aSource && switchModeSound) aSource->PlayOneShot(switchModeSound, 1.0f);
    if (toFirst && weaponAnim && !switchAnim.empty()) PlayAnimationName(switchAnim, 1.0f);
    co_await Wait::Seconds(0.6f);
    currentMode = toFirst ? firstMode : secondMode;
    fireRate = toFirst ? fireRateFirstMode : fireRateSecondMode;
    selected = true;
    canSwicthMode = true;
}

Routine WeaponController::FirstFireMode() { return SwitchMode(true); }
Routine WeaponController::SecondFireMode() { return SwitchMode(false); }

void WeaponController::Select() { StartRoutine(SelectEvent()); }

Routine WeaponController::SelectEvent() {
    SceneObject* model = Model();
    if (!model) co_return;
    model->SetActive(true);
    if (scriptManager && scriptManager->pFunctions) scriptManager->pFunctions->SetEnabled(false);
    canSwicthMode = false;
    draw = true;
    if (aSource && soundDraw) aSource->PlayOneShot(soundDraw, 1.0f);
    PlayAnimationName(drawAnim, drawAnimSpeed);
    co_await Wait::Seconds(GetAnimationLenght(drawAnim) / std::max(drawAnimSpeed, 0.01f));
    reloading = false;
    selected = true;
    canSwicthMode = true;
    draw = false;
    reportedNoGun_ = false;
}

void WeaponController::Deselect() { StartRoutine(DeselectEvent()); }

// Does nothing for a gun that is not selected. selected is cleared before the wait, so no shot can
// be fired while the gun is going down.
Routine WeaponController::DeselectEvent() {
    if (!selected) co_return;
    if (scriptManager && scriptManager->pFunctions) scriptManager->pFunctions->SetEnabled(true);
    selected = false;
    // Clearing aiming here means Update's own way out of aiming will not run. That is why the
    // view, the hip position and the sniper's renderers are all put back by hand below.
    aiming = inScope = false;
    if (mainCamera) mainCamera->fieldOfView = camFOV;
    SceneObject* model = Model();
    if (!model) co_return;
    model->transform().SetLocalPosition(hipPosition);
    if (aimMode == Aim::Sniper) SetModelRenderers(true);
    if (model->activeSelf()) PlayAnimationName(hideAnim, hideAnimSpeed);
    co_await Wait::Seconds(GetAnimationLenght(hideAnim) / std::max(hideAnimSpeed, 0.01f));
    // The model is looked up again, since it may have gone during the wait.
    if (Model()) Model()->SetActive(false);
}

// Update returns early while wallHit is set, so the zoom is eased back here instead, by one step
// per call.
void WeaponController::WallHit(bool hitWall) {
    wallHit = hitWall;
    if (hitWall && mainCamera)
        mainCamera->fieldOfView += (camFOV - mainCamera->fieldOfView) * std::min(1.0f, Time::deltaTime() * 3.0f);
}

// Brings the gun to the state SelectEvent ends in, but at once: no draw clip, no sound and no
// wait.
void WeaponController::LoaderSetItemEnabled() {
    SceneObject* model = Model();
    if (!model) return;
    model->SetActive(true);
    if (scriptManager && scriptManager->pFunctions) scriptManager->pFunctions->SetEnabled(false);
    if (weaponAnim && !idleAnim.empty()) weaponAnim->Play(idleAnim);
    reloading = false;
    selected = true;
    canSwicthMode = true;
    draw = false;
}

void WeaponController::PlayAnimationName(const std::string& AnimationName, float AnimationSpeed) {
    if (!weaponAnim || AnimationName.empty()) return;
    ClipState* state = weaponAnim->State(AnimationName);
    if (!state) return;
    state->speed = AnimationSpeed;
    // Stopped and rewound first, so a quick second shot starts the clip from its beginning instead
    // of letting the old one run on.
    weaponAnim->Stop();
    weaponAnim->Rewind(AnimationName);
    weaponAnim->Play(AnimationName);
}

// The length at normal speed; callers divide by the speed they play at. A missing clip gives 0, so
// their waits add no delay.
float WeaponController::GetAnimationLenght(const std::string& AnimationName) const {
    const ClipState* state = weaponAnim ? weaponAnim->State(AnimationName) : nullptr;
    return state ? state->length() : 0.0f;
}

REGISTER_COMPONENT(WeaponController, t) {
    using W = WeaponController;
    t.Field("button1", &W::button1);
    t.Field("button2", &W::button2);
    t.Field("currentMode", &W::currentMode);
    t.Field("firstMode", &W::firstMode);
    t.Field("secondMode", &W::secondMode);
    t.Field("aimMode", &W::aimMode);
    t.Field("scriptManager", &W::scriptManager);
    t.Field("acState", &W::acState);
    t.Field("weaponID", &W::weaponID);
    t.Field("bulletsID", &W::bulletsID);
    t.Field("bulletsRemaining", &W::bulletsRemaining);
    t.Field("bulletsPerMag", &W::bulletsPerMag);
    t.Field("layerMask", &W::layerMask);
    t.Field("damage", &W::damage);
    t.Field("fireRateFirstMode", &W::fireRateFirstMode);
    t.Field("fireRateSecondMode", &W::fireRateSecondMode);
    t.Field("range", &W::range);
    t.Field("force", &W::force);
    t.Field("hitforce", &W::hitforce);
    t.Field("baseInaccuracyAIM", &W::baseInaccuracyAIM);
    t.Field("baseInaccuracyHIP", &W::baseInaccuracyHIP);
    t.Field("inaccuracyIncreaseOverTime", &W::inaccuracyIncreaseOverTime);
    t.Field("inaccuracyDecreaseOverTime", &W::inaccuracyDecreaseOverTime);
    t.Field("maxInaccuracyHIP", &W::maxInaccuracyHIP);
    t.Field("maxInaccuracyAIM", &W::maxInaccuracyAIM);
    t.Field("aimPosition", &W::aimPosition);
    t.Field("aimSpeed", &W::aimSpeed);
    t.Field("zoomSpeed", &W::zoomSpeed);
    t.Field("FOV", &W::FOV);
    t.Field("scopeTexture", &W::scopeTexture);
    t.Field("shotsPerBurst", &W::shotsPerBurst);
    t.Field("burstTime", &W::burstTime);
    t.Field("pelletsPerShot", &W::pelletsPerShot);
    t.Field("kickGO", &W::kickGO);
    t.Field("kickUp", &W::kickUp);
    t.Field("kickSideways", &W::kickSideways);
    t.Field("Bulletmarks", &W::Bulletmarks);
    t.Field("aSource", &W::aSource);
    t.Field("soundDraw", &W::soundDraw);
    t.Field("soundFire", &W::soundFire);
    t.Field("soundEmpty", &W::soundEmpty);
    t.Field("switchModeSound", &W::switchModeSound);
    t.Field("soundReload", &W::soundReload);
    t.Field("weaponAnim", &W::weaponAnim);
    t.Field("fireAnim", &W::fireAnim);
    t.Field("fireAnimSpeed", &W::fireAnimSpeed);
    t.Field("drawAnim", &W::drawAnim);
    t.Field("drawAnimSpeed", &W::drawAnimSpeed);
    t.Field("hideAnim", &W::hideAnim);
    t.Field("hideAnimSpeed", &W::hideAnimSpeed);
    t.Field("reloadAnim", &W::reloadAnim);
    t.Field("reloadAnimSpeed", &W::reloadAnimSpeed);
    t.Field("switchAnim", &W::switchAnim);
    t.Field("idleAnim", &W::idleAnim);
    t.Field("muzzleFlash", &W::muzzleFlash);
    t.Field("muzzleLight", &W::muzzleLight);
    t.Field("ZoomKey", &W::ZoomKey);
    t.Field("SwitchFireModeKey", &W::SwitchFireModeKey);
    t.Field("maxBulletMarks", &W::maxBulletMarks);
    t.Operation("Select", &W::Select);
    t.Operation("Deselect", &W::Deselect);
    t.Operation("WallHit", &W::WallHit);
    t.Operation("LoaderSetItemEnabled", &W::LoaderSetItemEnabled);
}

}  // namespace game
