#pragma once
// A general scene loader for menus: a scene by name at once, or behind a
// loading screen with the scene's own wallpaper, as a continued game or as a
// new one ("LoadGame" says which).
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class ClipPlayer;
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace game {

class SceneLoader : public Component {
public:
    struct loaderClass {
        std::shared_ptr<Sprite> LevelWallpaper;
        std::string SceneName;
        static void Describe(RecordBuilder<loaderClass>& b);
    };
    enum class priority { Low = 0, BelowNormal = 1, Normal = 2, High = 3 };

    std::vector<loaderClass> sceneWallapaper;
    Ref<SceneObject> MenuUI;
    Ref<SceneObject> LoadUI;
    Ref<ClipPlayer> CircleLoad;
    Ref<Image> WallpaperImage;
    Ref<Text> sceneName;
    priority LoadingPriority = priority::High;

    // The background loading priority last asked for. Scenes here are built
    // on the main thread at the end of a frame, so it only records the wish.
    static priority backgroundLoadingPriority;

    void Start() override;
    void LoadScene(const std::string& scene);
    void LoadLevelAsync(const std::string& scene);
    void NewGameAsync(const std::string& scene);
    void QuitApplication();

private:
    void ShowLoading(const std::string& scene);
    void Begin(const std::string& scene, bool continueSaved);
    Routine LoadAsync(std::string scene);
};

ENUM_NAMES(SceneLoader::priority, {"Low", SceneLoader::priority::Low},
           {"BelowNormal", SceneLoader::priority::BelowNormal}, {"Normal", SceneLoader::priority::Normal},
           {"High", SceneLoader::priority::High})

}  // namespace game
