#include <SDL.h>

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInput.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event Focus(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Leaving the app pauses play through the pause menu and stops the sound;
// coming back brings the sound back and leaves play paused until the player
// resumes with the pause key. A game paused already stays paused.
TEST_F(LevelTest, GoingToTheBackgroundPausesAndComingBackStaysPaused) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> leave, back;
        bool pausedBefore;  // the player paused before leaving
    } cases[] = {
        {"phone",
         {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
         {AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
         false},
        {"desktop window", {Focus(SDL_WINDOWEVENT_FOCUS_LOST)}, {Focus(SDL_WINDOWEVENT_FOCUS_GAINED)}, false},
        {"paused already",
         {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
         {AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pause key at 0.5 s only when paused before; the resume at 3 s.
        StartLevel(c.pausedBefore ? "wait 0.5\npress Escape\nwait 2.5\npress Escape\nwait 1\n"
                                  : "wait 3\npress Escape\nwait 1\n");
        eng::SdlInput sdl;
        Seconds(1.0f);
        ASSERT_EQ(gm->isPaused, c.pausedBefore);

        for (const SDL_Event& e : c.leave) sdl.HandleEvent(e);
        Frames(1);
        EXPECT_TRUE(gm->isPaused);
        EXPECT_TRUE(gm->PauseGamePanel->activeSelf());
        EXPECT_FALSE(gm->MainGamePanel->activeSelf());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
        EXPECT_FALSE(gm->CheckController());
        EXPECT_TRUE(eng::AudioDevice::Instance().suspended());

        Seconds(0.5f);
        for (const SDL_Event& e : c.back) sdl.HandleEvent(e);
        Seconds(1.0f);
        EXPECT_FALSE(eng::AudioDevice::Instance().suspended());
        EXPECT_TRUE(gm->isPaused) << "play waits for the player";
        EXPECT_TRUE(gm->PauseGamePanel->activeSelf());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);

        Seconds(1.0f);  // the pause key
        EXPECT_FALSE(gm->isPaused);
        EXPECT_FALSE(gm->PauseGamePanel->activeSelf());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_TRUE(gm->CheckController());
        runtime.reset();
    }
    // Once the level is gone, leaving the app pauses nothing (and nothing breaks).
    eng::AppLifecycle::EnterBackground();
    eng::AppLifecycle::EnterForeground();
}

}  // namespace
}  // namespace level_test
