/*
 * Switches scenes from a menu, at once or behind a loading screen. LoadLevelAsync and NewGameAsync
 * both go through Begin, which shows the loading screen, stores whether a saved game is continued
 * and starts the LoadAsync routine; they differ only in that flag. LoadAsync waits for the load
 * and brings the menu back if it fails. The menu, loading screen and its widgets are optional, and
 * each is checked before use.
 */
#include "game/flow/SceneLoader.h"

#include "game/flow/ProgressKeys.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

SceneLoader::priority SceneLoader::backgroundLoadingPriority = SceneLoader::priority::Normal;

void SceneLoader::loaderClass::Describe(RecordBuilder<loaderClass>& b) {
    b.Field("LevelWallpaper", &loaderClass::LevelWallpaper);
    b.Field("SceneName", &loaderClass::SceneName);
}

void SceneLoader::Start() {
    StopAllRoutines();
    backgroundLoadingPriority = LoadingPriority;
}

void SceneLoader::LoadScene(const std::string& scene) { Scenes().LoadScene(scene); }

void SceneLoader::ShowLoading(const std::string& scene) {
    if (CircleLoad) CircleLoad->Play();
    if (MenuUI) MenuUI->SetActive(false);
    if (LoadUI) LoadUI->SetActive(true);
    if (sceneName) sceneName->text = scene;
    // The loop does not stop at a match, so the last of several entries for one scene wins;
    // without a match the image keeps its current sprite.
    for (const loaderClass& entry : sceneWallapaper)
        if (entry.SceneName == scene && WallpaperImage) WallpaperImage->sprite = entry.LevelWallpaper;
}

void SceneLoader::LoadLevelAsync(const std::string& scene) { Begin(scene, true); }
void SceneLoader::NewGameAsync(const std::string& scene) { Begin(scene, false); }

void SceneLoader::Begin(const std::string& scene, bool continueSaved) {
    ShowLoading(scene);
    Log::Info(continueSaved ? "Set Load" : "Set New Game");
    // Stored before the load begins, because this component goes away with its scene and the
    // preference is what remains to be read afterwards.
    ProgressKeys::SetLoadGame(continueSaved);
    StartRoutine(LoadAsync(scene));
}

// The name is taken by value because the routine runs on after Begin has returned, when a
// reference to the caller's string could dangle.
Routine SceneLoader::LoadAsync(std::string scene) {
    auto load = Scenes().LoadSceneAsync(scene);
    co_await Wait::NextFrame();
    // A scene that loads replaces this one, routine and all; one that fails
    // (missing or damaged) must hand the menu back rather than leave the
    // loading screen up for good.
    while (!load->isDone) co_await Wait::NextFrame();
    if (!load->failed) co_return;
    if (CircleLoad) CircleLoad->Stop();
    if (LoadUI) LoadUI->SetActive(false);
    if (MenuUI) MenuUI->SetActive(true);
}

void SceneLoader::QuitApplication() { Application::Quit(); }

REGISTER_COMPONENT(SceneLoader, t) {
    t.Field("sceneWallapaper", &SceneLoader::sceneWallapaper);
    t.Field("MenuUI", &SceneLoader::MenuUI);
    t.Field("LoadUI", &SceneLoader::LoadUI);
    t.Field("CircleLoad", &SceneLoader::CircleLoad);
    t.Field("WallpaperImage", &SceneLoader::WallpaperImage);
    t.Field("sceneName", &SceneLoader::sceneName);
    t.Field("LoadingPriority", &SceneLoader::LoadingPriority);
    t.Operation("LoadScene", &SceneLoader::LoadScene);
    t.Operation("LoadLevelAsync", &SceneLoader::LoadLevelAsync);
    t.Operation("NewGameAsync", &SceneLoader::NewGameAsync);
    t.Operation("QuitApplication", &SceneLoader::QuitApplication);
}

}  // namespace game
