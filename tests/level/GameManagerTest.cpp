/*
 * Plays short stretches of a level and checks what its game manager does to time, input, panels
 * and on-screen messages. Most tests start a level, step it with Frames or Seconds, and read the
 * manager's panels, cameras and texts back. Some feed a key script to StartLevel, so their step
 * lengths must straddle the moments at which the script presses its keys; others call the manager
 * directly. Seconds keeps stepping the script and real time even when the time scale is zero,
 * which is how the paused cases can be observed. The time scale, the input state and the game's
 * Constant are static, so a test that changes them midway has to put them back before going on.
 */
#include <string>
#include <vector>

#include "game/level/ScriptManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerFunctions.h"
#include "platform/core/Time.h"
#include "platform/host/HostCall.h"
#include "platform/render/BlurEffect.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

// Keeps the order of the calls, so comparing the result with a list checks sequence and arguments
// together and a mismatch prints as readable text.
std::vector<std::string> Describe(const std::vector<eng::HostCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(eng::DescribeHostCall(c));
    return out;
}

// Finds the component by position, the first child of the player's first child, so reordering the
// player's hierarchy breaks this lookup.
game::MouseLook* Look(game::Vesk_GameManager& gm) {
    return gm.Player->transform().GetChild(0)->GetChild(0)->object().GetComponent<game::MouseLook>();
}

TEST_F(LevelTest, PauseStopsGameTimeFreezesThePlayerAndTellsTheHostPerChannel) {
    // The lists are compared in order: OPPO expects its insert before the state change, VIVO the
    // reverse, and TEST expects no call at all on resume.
    struct Case {
        game::QuDaoType channel;
        std::vector<std::string> onPause, onResume;
    } cases[] = {
        {game::QuDaoType::OPPO, {"openInsert(3)", "changeState(4)"}, {"openInsert(1)"}},
        {game::QuDaoType::VIVO, {"changeState(4)", "openInsert(2)"}, {"openInsert(2)"}},
        {game::QuDaoType::TEST, {"changeState(4)"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        // A hold runs alongside the wait after it, so Escape falls at 1.0 s and again at 2.5 s.
        // The steps below stop at 0.9, 1.1, 2.3 and 2.8 s, one on each side of both presses.
        StartLevel("hold W for 0.5\nwait 1\npress Escape\nhold W for 1\nwait 1.5\npress Escape\nwait 1\n");
        // Needs the Constant that the started level provides, and must be set before the first
        // Escape because the channel decides the host calls.
        game::Constant::instance->qudao = c.channel;
        Seconds(0.9f);
        host->ClearCalls();
        // Taken after the first half second of walking has ended, so later movement could only
        // come from the W held during the pause.
        const eng::Vec3 before = playerTransform().position();

        Seconds(0.2f);  // the pause key goes down
        const float gameTime = eng::Time::time();
        EXPECT_TRUE(gm->isPaused);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
        EXPECT_TRUE(gm->PauseGamePanel->activeSelf());
        EXPECT_FALSE(gm->MainGamePanel->activeSelf());
        EXPECT_FALSE(Look(*gm)->enabled());
        EXPECT_FALSE(gm->CheckController());
        EXPECT_FALSE(gm->scriptManager->pFunctions->enabled());
        EXPECT_TRUE(gm->scriptManager->MainCameraBlur->enabled());
        EXPECT_TRUE(gm->scriptManager->ArmsCameraBlur->enabled());
        EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::None);
        EXPECT_EQ(Describe(host->calls()), c.onPause);
        // Dropping the pause calls leaves only those of the resume for the second comparison.
        host->ClearCalls();

        Seconds(1.2f);  // W held while paused: nothing moves and game time stands
        EXPECT_NEAR(eng::Time::time(), gameTime, 0.05f);
        EXPECT_LT(glm::length(playerTransform().position() - before), 0.2f);

        Seconds(0.5f);  // the pause key again
        EXPECT_FALSE(gm->isPaused);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_TRUE(Look(*gm)->enabled());
        EXPECT_TRUE(gm->CheckController());
        EXPECT_FALSE(gm->scriptManager->MainCameraBlur->enabled());
        EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Locked);
        EXPECT_EQ(Describe(host->calls()), c.onResume);
        // The level goes down before the statics are reset, and the next channel then starts from
        // a fresh level and a fresh Constant.
        runtime.reset();
        game::Constant::ResetStatics();
    }
}

TEST_F(LevelTest, TheBlurLevelPicksTheCamerasThatBlurAndOtherNumbersBlurNone) {
    StartLevel();
    Frames(2);
    game::ScriptManager& registry = *gm->scriptManager;
    struct Case {
        int level;
        // The level is matched as a whole number, not as bit flags: 7 has the bits of both 1 and 2
        // set, yet blurs neither camera.
        bool main, arms;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gm->LockStates(true, false, false, false, c.level);
        EXPECT_EQ(registry.MainCameraBlur->enabled(), c.main);
        EXPECT_EQ(registry.ArmsCameraBlur->enabled(), c.arms);
        // Unlocking with Both clears whichever camera was blurred, so no case inherits blur from
        // the one before.
        gm->LockStates(false, false, false, false, game::BlurLevel::Both);
        EXPECT_FALSE(registry.MainCameraBlur->enabled());
        EXPECT_FALSE(registry.ArmsCameraBlur->enabled());
    }
}

TEST_F(LevelTest, WithoutRealPausingTheMenuStillFreezesThePlayerButNotTimeOrTheHost) {
    StartLevel("wait 0.5\npress Escape\nwait 0.5\n");
    // Has to be off before the script's Escape at 0.5 s; the 0.4 s step stops just short of it,
    // and the next one passes it.
    gm->reallyPause = false;
    Seconds(0.4f);
    host->ClearCalls();
    Seconds(0.3f);
    EXPECT_TRUE(gm->isPaused);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_FALSE(gm->CheckController());
    EXPECT_TRUE(gm->scriptManager->MainCameraBlur->enabled());
}

TEST_F(LevelTest, TheInventoryKeyTogglesThePanelButNotWhilePausedOrOverlapped) {
    // Tab falls at 0.3, 0.6 and 1.2 s, with Escape at 0.9 s. The checks come at 0.4, 0.7 and 1.3
    // s, so the last step covers both the pause and the Tab that must be ignored.
    StartLevel("wait 0.3\npress tab\nwait 0.3\npress tab\nwait 0.3\npress Escape\nwait 0.3\npress tab\nwait 0.3\n");
    Seconds(0.4f);
    EXPECT_TRUE(gm->TabButtonPanel->activeSelf());
    EXPECT_FALSE(gm->CheckController());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);  // the inventory only locks the player
    Seconds(0.3f);
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());
    EXPECT_TRUE(gm->CheckController());
    Seconds(0.6f);
    EXPECT_TRUE(gm->isPaused);
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());

    // Lifting the pause first leaves the overlap flag as the only thing that can block the Tab
    // below.
    gm->Unpause();
    gm->UIPreventOverlap(true);
    eng::Input::PressKey(eng::KeyCode::Tab);
    Frames(1);
    eng::Input::ReleaseKey(eng::KeyCode::Tab);
    Frames(1);
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());
}

TEST_F(LevelTest, TheFifthNoticeRemovesTheOldestOnTheNextFrameAndNoticesExpireAfterTheirFade) {
    StartLevel();
    // The expected texts are English, so the language is fixed before any notice is made.
    game::LocalizationManager::GetInstance().setLang(game::LocalizationManager::english);
    Frames(2);
    for (int i = 1; i <= 4; ++i) gm->AddMessage("note " + std::to_string(i));
    Frames(1);
    // This reference turns false once its object is destroyed, which shows the removal separately
    // from the list, whose stale entry goes a frame later.
    eng::Ref<eng::SceneObject> oldest = gm->Notifications.front();
    eng::LogCapture log;
    gm->AddPickupMessage("key");
    EXPECT_EQ(gm->Notifications.size(), 5u);
    Frames(1);
    EXPECT_FALSE(oldest);
    Frames(1);
    ASSERT_EQ(gm->Notifications.size(), 4u);
    EXPECT_EQ(gm->Notifications.front()->GetComponent<game::ItemPickupNotification>()->ItemText->text, "NOTE 2");
    EXPECT_EQ(gm->Notifications.back()->GetComponent<game::ItemPickupNotification>()->ItemText->text, "PICKED UP KEY");
    EXPECT_EQ(log.CountContaining("Destroy"), 2);  // the destroy, then the drop of the gone entry

    eng::Ref<eng::SceneObject> newest = gm->Notifications.back();
    // 1.5 s shown, 0.5 s fading, 0.5 s faded, then gone.
    Seconds(2.3f);
    // About 2.3 s in, the notice is past its fade and inside the last half second, resting at 0.1
    // alpha rather than zero; by 2.7 s it is gone.
    EXPECT_TRUE(newest);
    EXPECT_NEAR(newest->GetComponent<game::ItemPickupNotification>()->ItemText->color.a, 0.1f, 1e-4f);
    Seconds(0.4f);
    EXPECT_FALSE(newest);
}

TEST_F(LevelTest, ASecondHintStaysFullyVisibleForThreeSecondsThenFadesOverOne) {
    StartLevel();
    Frames(2);
    gm->ShowHint("first");
    // The first hint would start fading at 3 s. The check at 4.9 s finds full alpha, so the second
    // hint restarted the timer rather than sharing what was left of it.
    Seconds(2.0f);
    gm->ShowHint("second");
    Seconds(2.9f);
    EXPECT_EQ(gm->HintText->text, "second");
    EXPECT_FLOAT_EQ(gm->HintText->color.a, 1.0f);
    // This is 3.5 s after the second hint, halfway through its one-second fade, hence 0.5.
    Seconds(0.6f);
    EXPECT_NEAR(gm->HintText->color.a, 0.5f, 0.06f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(gm->HintText->color.a, 0.0f);
}

TEST_F(LevelTest, PromptsAndKeyCapsFollowTheirKeys) {
    StartLevel();
    Frames(2);
    gm->ShowInteractSprite(3, "Open", "E");
    EXPECT_FALSE(gm->InteractSprite->activeSelf());
    EXPECT_FALSE(gm->InteractSprite1->activeSelf());
    // While something is held, even a valid prompt number shows nothing.
    gm->isHeld = true;
    gm->ShowInteractSprite(1, "Open", "E");
    EXPECT_FALSE(gm->InteractSprite->activeSelf());
    gm->isHeld = false;
    gm->ShowInteractSprite(1, "Open", "E");
    ASSERT_TRUE(gm->InteractSprite->activeSelf());
    EXPECT_EQ(gm->InteractSprite->GetComponent<eng::Text>()->text, "打开");  // "Open" in the player's language
    auto* keyLabel = &gm->InteractSprite->transform().GetChild(1)->object();
    EXPECT_EQ(keyLabel->GetComponent<eng::Text>()->text, "E");
    EXPECT_TRUE(keyLabel->activeSelf());

    // Mouse buttons show their own picture instead of a lettered cap.
    eng::LogCapture log;
    gm->ShowInteractSprite(1, "Shoot", "Mouse0");
    // Child 0 carries the key's picture and child 1 its lettered label; for a mouse button the
    // label is hidden.
    auto* keyImage = gm->InteractSprite->transform().GetChild(0)->object().GetComponent<eng::Image>();
    ASSERT_TRUE(keyImage->sprite);
    EXPECT_NE(keyImage->sprite, gm->DefaultSprite);
    EXPECT_FALSE(keyLabel->activeSelf());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();

    // An unbound key reads "NA" on its cap instead of the word "None".
    gm->GrabKey = "None";
    gm->ShowGrabSprites();
    EXPECT_TRUE(gm->DownGrabUI->activeSelf());
    auto* grabLabel = &gm->GrabButton1->transform().GetChild(1)->object();
    EXPECT_EQ(grabLabel->GetComponent<eng::Text>()->text, "NA");
    gm->HideSprites(game::spriteType::Grab);
    EXPECT_FALSE(gm->DownGrabUI->activeSelf());
}

TEST_F(LevelTest, TheSaveNoticeWaitsOnGameTimeThenFadesOnRealTimeAndHides) {
    StartLevel();
    Frames(2);
    gm->ShowSaveNotification(1.0f);
    auto* image = gm->saveNotification->GetComponent<eng::Image>();
    ASSERT_TRUE(gm->saveNotification->activeSelf());
    // Paused, the wait stands still.
    eng::Time::SetTimeScale(0);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    eng::Time::SetTimeScale(1);
    // Uses up the one-second wait that stood still above, so the fade can begin.
    Seconds(1.0f);
    // The fade itself goes on while paused.
    eng::Time::SetTimeScale(0);
    Seconds(0.6f);
    // The fade ends at 0.1 alpha with the object still active; hiding is checked only after time
    // runs again.
    EXPECT_NEAR(image->color.a, 0.1f, 1e-4f);
    EXPECT_TRUE(gm->saveNotification->activeSelf());
    eng::Time::SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_FALSE(gm->saveNotification->activeSelf());
}

TEST_F(LevelTest, TheValveBarMovesFromItsStartToTenInTenTimesTheGivenTime) {
    StartLevel();
    Frames(2);
    gm->ValveSlider->maxValue = 10;
    // Ten units at 0.5 s each take 5 s: 2.5 s gives 5.0, and 5.1 s is past the end, where the
    // value must stop at exactly 10.
    gm->NewValveSlider(0, 0.5f);
    EXPECT_TRUE(gm->ValveSlider->object().activeSelf());
    Seconds(2.5f);
    EXPECT_NEAR(gm->ValveSlider->value, 5.0f, 0.1f);
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(gm->ValveSlider->value, 10.0f);
    gm->DisableValveSlider();
    EXPECT_FALSE(gm->ValveSlider->object().activeSelf());
}

}  // namespace
}  // namespace level_test
