// Examining in "Scene City": the note with the fuse box code and the music
// box on the hall cabinet.
#include "game/flow/LocalizationManager.h"
#include "game/interaction/ExamineItem.h"
#include "game/interaction/InteractionSupport.h"
#include "game/player/PlayerController.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "tests/interaction/GrabFixture.h"

namespace grab_test {
namespace {

using eng::Layers;

constexpr Vec3 kNoteStand{-2.75f, 1.1f, -0.15f};

TEST_F(GrabTest, TheNoteIsReadAndReturnedExactlyToItsPlace) {
    StartCity();
    eng::Ref<eng::SceneObject> note(Object("Power/Code Note"));
    ASSERT_TRUE(note);
    const Vec3 position = note->transform().position();
    const eng::Quat rotation = note->transform().rotation();
    const uint32_t mainMask = camera().cullingMask.value;
    StandLookingAt(kNoteStand, position);
    ASSERT_EQ(examine->objectRaycast.get(), note.get());

    Press(KeyCode::Q);
    ASSERT_TRUE(examine->isObjectHeld);
    EXPECT_TRUE(examine->isPaper);
    EXPECT_EQ(note->layer, Layers::NameToLayer("Examine"));
    EXPECT_EQ(note->transform().Find("Sheet")->object().layer, Layers::NameToLayer("Examine"));
    EXPECT_EQ(camera().cullingMask.value, examine->ExamineMainCamMask.value);
    EXPECT_TRUE(gm->DownExamineUI->activeSelf());
    EXPECT_TRUE(note->GetComponent<eng::Collider>()->isTrigger);

    // Held close to the eyes; the look and the controls are locked meanwhile.
    Seconds(1.0f);
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(pc->controllable);
    EXPECT_NEAR(eng::Vector3::Distance(note->transform().position(), camera().transform().position()),
                note->GetComponent<game::ExamineItem>()->examineDistance, 0.05f);

    // The examine key opens the text and closes it again.
    Press(KeyCode::X);
    ASSERT_TRUE(gm->PaperTextUI->activeSelf());
    const std::string written = note->GetComponent<game::ExamineItem>()->PaperReadTexts;
    EXPECT_EQ(gm->PaperReadText->text, game::LocalizationManager::GetInstance().GetValue(written).value_or(written));
    EXPECT_NE(gm->PaperReadText->text.find("4719"), std::string::npos);
    Press(KeyCode::X);
    EXPECT_FALSE(gm->PaperTextUI->activeSelf());

    Frames(30);  // past the half second in which the grab key is ignored
    Press(KeyCode::Q);
    EXPECT_FALSE(examine->isObjectHeld);
    Seconds(1.0f);
    EXPECT_EQ(note->transform().position(), position);
    EXPECT_EQ(note->transform().rotation(), rotation);
    auto* body = note->GetComponent<eng::RigidBody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(note->layer, Layers::NameToLayer("Interact"));
    EXPECT_EQ(camera().cullingMask.value, mainMask);
    EXPECT_FALSE(gm->DownExamineUI->activeSelf());
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(pc->controllable);
}

TEST_F(GrabTest, AnExaminedMusicBoxGoesBackAndFallsAgain) {
    StartCity();
    eng::Ref<eng::SceneObject> box(Object("Props/Music Box"));
    ASSERT_TRUE(box);
    const Vec3 position = box->transform().position();
    StandLookingAt({2.0f, 1.1f, 1.9f}, position);
    ASSERT_EQ(examine->objectRaycast.get(), box.get());

    eng::LogCapture log;
    Press(KeyCode::Q);
    ASSERT_TRUE(examine->isObjectHeld);
    EXPECT_FALSE(examine->isPaper);
    // The examine key shows its name as a hint while held.
    eng::Input::PressKey(KeyCode::X);
    Frames(3);
    eng::Input::ReleaseKey(KeyCode::X);
    EXPECT_FALSE(gm->HintText->text.empty());
    EXPECT_EQ(gm->HintText->text, game::ShownText(box->GetComponent<game::ExamineItem>()->examineObjectName));

    // The rotate key turns it with swipes.
    const eng::Quat before = box->transform().rotation();
    eng::Input::PressKey(KeyCode::Mouse0);
    for (int i = 0; i < 10; ++i) {
        eng::Input::AddLook({1.0f, 0.0f});
        Frames(1);
    }
    eng::Input::ReleaseKey(KeyCode::Mouse0);
    Frames(1);
    EXPECT_GT(eng::Rotation::Angle(before, box->transform().rotation()), 30.0f);

    Frames(30);
    Press(KeyCode::Q);
    EXPECT_LT(eng::Vector3::Distance(box->transform().position(), position), 0.01f);
    auto* body = box->GetComponent<eng::RigidBody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(box->GetComponent<eng::Collider>()->isTrigger);
    // It was turned and put back on the cabinet: it settles there under gravity, not in the air.
    Seconds(1.5f);
    EXPECT_LT(box->transform().position().y, position.y + 0.01f);
    EXPECT_GT(box->transform().position().y, 1.85f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace grab_test
