#pragma once
// Examining: the grab key brings an object tagged "Examine" or "Paper" close
// to the eyes. It is drawn alone by the arms camera over the blurred scene,
// the rotate key turns it, the examine key shows its name (or, for paper,
// opens and closes its text), and the grab key puts it back exactly where it
// was taken from. Sits with the player's camera registry (ScriptManager),
// beside the carrying component, and stays idle while that carries.
#include <string>
#include <utility>
#include <vector>

#include "game/interaction/PlayerHands.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/render/CameraMath.h"

namespace eng {
class Text;
}

namespace game {

class DragRigidbody;
class ExamineItem;

class ExamineManager : public PlayerHands {
public:
    Ref<SceneObject> paperUI;  // the hub's PaperTextUI
    Ref<Text> paperText;       // the hub's PaperReadText
    std::string InteractLayer = "Interact";
    std::string TagExamine = "Examine";
    std::string TagExaminePaper = "Paper";
    LayerMask ExamineMainCamMask = LayerMask::Everything();
    LayerMask ExamineArmsCamMask = LayerMask::Everything();
    Ref<Camera> ArmsCam;  // the camera with the registry's arms blur

    // Run-time.
    bool isPaper = false;
    LayerMask DefaultMainCamMask;
    LayerMask DefaultArmsCamMask;
    std::string examineName;
    bool rotSet = false;
    bool isPressedRead = false;
    bool isReaded = false;
    bool isPressed = false;
    bool isObjectHeld = false;
    bool isExaminig = false;
    bool tryExamine = false;
    bool otherHeld = false;
    Vec3 objectPosition{0, 0, 0};
    Quat objectRotation{1, 0, 0, 0};
    float distance = 0;
    Ref<SceneObject> objectRaycast;
    Ref<SceneObject> objectHeld;
    Ray playerAim;
    KeyCode rotateKey = KeyCode::None;   // binding "Fire"
    KeyCode grabKey = KeyCode::None;     // binding "Pickup"
    KeyCode examineKey = KeyCode::None;  // binding "Examine"
    Ref<ExamineItem> examinedItem;

    static constexpr float kHoldSpeed = 10.0f;
    static constexpr float kSoundVolume = 0.75f;

    void Start() override;
    void Update() override;

    void SetKeys();
    // Takes the aimed object into view; false (and one console line) when it cannot be.
    bool firstGrab();
    void holdObject();
    void dropObject();

private:
    void AimAt();
    void WhileHolding();
    // The floating marker of a tracked object, and with it all markers, hide or show again.
    void MarkerVisible(SceneObject& o, bool visible);
    // The layer of the object and of its direct children that have a mesh.
    void SetLayers(SceneObject& o, bool examined);
    void SetSolid(SceneObject& o, bool solid);

    Ref<DragRigidbody> drag_;
    std::vector<std::pair<Ref<SceneObject>, int>> layers_;  // the layers given back at the end
};

}  // namespace game
