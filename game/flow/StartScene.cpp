/*
 * Sends the process to the loading scene at most once; the flag is set before the scene check, so
 * a launch already there uses up the one chance too.
 */
#include "game/flow/StartScene.h"

#include "game/flow/SceneNames.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {
bool gInitialized = false;
}

void StartScene::Initialize() {
    if (gInitialized) return;
    gInitialized = true;
    if (Scenes().GetActiveScene().name != SceneNames::kLoading) Scenes().LoadScene(SceneNames::kLoading);
}

void StartScene::ResetForTests() { gInitialized = false; }

REGISTER_COMPONENT(StartScene, t) {}

}  // namespace game
