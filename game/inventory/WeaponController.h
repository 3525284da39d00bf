#pragma once
// A gun in the player's hand: five fire modes (none, single shots, automatic,
// bursts, a shotgun's volley), reloading from the inventory's bullets, aiming
// (with a scope for a sniper's gun), switching between two fire modes,
// recoil, marks on what it hits, and "ApplyDamage" for flesh. The magazine
// is mirrored into the gun's inventory stack.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/config/ParsePrimitives.h"
#include "game/host/PanelTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/RaycastHit.h"

namespace eng {
class AudioSource;
class Camera;
class ClipPlayer;
class Light;
class MeshRenderer;
}  // namespace eng

namespace game {

class ActiveState;
class InputManager;
class Inventory;
class PlayerController;
class ScriptManager;

enum class fireMode { None = 0, Semi = 1, Auto = 2, Burst = 3, Shotgun = 4 };
ENUM_NAMES(fireMode, {"None", fireMode::None}, {"Semi", fireMode::Semi}, {"Auto", fireMode::Auto},
           {"Burst", fireMode::Burst}, {"Shotgun", fireMode::Shotgun})
enum class Aim { Simple = 0, Sniper = 1 };
ENUM_NAMES(Aim, {"Simple", Aim::Simple}, {"Sniper", Aim::Sniper})

class WeaponController : public Component {
public:
    struct m_bulletmarks {
        std::string Tag;
        PanelTemplate BulletHole;
        bool isFlesh = false;
        static void Describe(RecordBuilder<m_bulletmarks>& b);
    };

    // The on-screen controls (ids in the touch layer) shown while the gun is
    // out and input is live: aim and fire mode. Fire and reload are always there.
    std::string button1 = "aim", button2 = "firemode";
    fireMode currentMode = fireMode::Semi;
    fireMode firstMode = fireMode::Semi;
    fireMode secondMode = fireMode::Burst;
    Aim aimMode = Aim::Simple;
    Kestrune::Parser::ParsePrimitives parser;
    Ref<ScriptManager> scriptManager;  // design-time (the registry above when empty)
    Ref<InputManager> inputManager;
    Ref<ActiveState> acState;
    Ref<Inventory> inventory;
    int weaponID = -1;
    int bulletsID = -1;
    int bulletsRemaining = 0;
    int bulletsPerMag = 20;
    int bullets = 0;
    LayerMask layerMask = LayerMask::Everything();
    int damage = 20;
    float fireRate = 0.1f;
    float fireRateFirstMode = 0.1f;
    float fireRateSecondMode = 0.1f;
    float range = 250.0f;
    float force = 200.0f;  // not used
    float hitforce = 20.0f;
    float baseInaccuracyAIM = 0.005f;
    float baseInaccuracyHIP = 1.5f;
    float inaccuracyIncreaseOverTime = 0.2f;
    float inaccuracyDecreaseOverTime = 0.5f;
    float maximumInaccuracy = 5.0f;
    float maxInaccuracyHIP = 5.0f;
    float maxInaccuracyAIM = 1.0f;
    float triggerTime = 0.05f;
    float baseInaccuracy = 1.5f;
    Vec3 aimPosition;
    bool aiming = false;
    Vec3 curVect;
    Vec3 hipPosition;
    float aimSpeed = 0.25f;
    float zoomSpeed = 0.5f;
    int FOV = 40;
    float scopeTime = 0;
    bool inScope = false;
    Ref<SceneObject> scopeTexture;  // the scope overlay over the whole screen
    int shotsPerBurst = 3;
    float burstTime = 0.07f;
    int pelletsPerShot = 10;
    Ref<SceneObject> kickGO;
    float kickUp = 0.5f;
    float kickSideways = 0.5f;
    std::vector<m_bulletmarks> Bulletmarks;
    std::vector<std::string> tags;
    Ref<AudioSource> aSource;
    std::shared_ptr<AudioClip> soundDraw, soundFire, soundEmpty, switchModeSound, soundReload;
    Ref<ClipPlayer> weaponAnim;
    std::string fireAnim = "Fire";
    float fireAnimSpeed = 1.0f;
    std::string drawAnim = "Draw";
    float drawAnimSpeed = 1.0f;
    std::string hideAnim = "Hide";
    float hideAnimSpeed = 1.0f;
    std::string reloadAnim = "Reload";
    float reloadAnimSpeed = 1.0f;
    std::string switchAnim = "SwitchAnim";
    std::string idleAnim;
    Ref<MeshRenderer> muzzleFlash;
    Ref<Light> muzzleLight;
    Ref<Camera> mainCamera;
    Ref<Camera> wepCamera;  // not used
    Ref<PlayerController> playerController;
    bool reloading = false;
    bool selected = false;
    bool canSwicthMode = true;
    bool draw = false;
    bool playing = false;  // never set
    bool isFiring = false;
    bool bursting = false;
    bool muzzleShow = false;
    float nextFireTime = 0;
    RaycastHit hit;
    float camFOV = 60.0f;
    bool wallHit = false;
    KeyCode ZoomKey = KeyCode::Mouse1;
    KeyCode SwitchFireModeKey = KeyCode::M;
    KeyCode FireKey = KeyCode::Mouse0;
    KeyCode ReloadKey = KeyCode::R;
    int maxBulletMarks = 40;  // older marks go first

    static constexpr float kEmptyVolume = 0.3f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Select();
    void Deselect();
    void WallHit(bool hitWall);
    void LoaderSetItemEnabled();

    void FireSemi();
    Routine FireBurst();
    void FireShotgun();
    void FireOneBullet();
    void FireOnePellet();
    void BulletMark(const RaycastHit& at, const Vec3& contact, const Quat& rot);
    Routine Reload();
    Routine OutOfAmmo();
    Routine FirstFireMode();
    Routine SecondFireMode();
    Routine SelectEvent();
    Routine DeselectEvent();
    void PlayAnimationName(const std::string& AnimationName, float AnimationSpeed);
    float GetAnimationLenght(const std::string& AnimationName) const;

    int markCount() const { return static_cast<int>(marks_.size()); }

private:
    SceneObject* Model() const;
    bool ModelActive() const;
    bool Gate();
    bool CastShot(RaycastHit& out);
    void ShotEffects();
    void Recoil();
    void SetButtons(bool shown);
    void SetModelRenderers(bool on);
    void MoveToward(const Vec3& target);
    void KeepMark(SceneObject* mark);
    Routine SwitchMode(bool toFirst);

    std::deque<Ref<SceneObject>> marks_;
    bool reportedNoGun_ = false;
    bool buttonsShown_ = true;  // so the first hide reaches the touch layer
    float nextEmptyTime_ = -1.0f;  // the empty click waits a shot's time
};

}  // namespace game
