#pragma once
// The guide panel's pictures: shots of this game's own scenes, rendered when
// the game is built (see GuidePictures.cmake) and kept in the build's baked
// folder. A picture that was not baked (a sanitizer build, a scene missing)
// shows a dark stand-in of the same size. A headless run reads a picture's
// size from its file and never decodes its pixels, since nothing is drawn.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace game {

class GuidePictures {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    // Where baked pictures are looked for; the build's folder by default.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();

    // The picture `name` ("page1"): <folder>/<name>.png, or the stand-in.
    // Loaded once per name.
    static std::shared_ptr<eng::Sprite> Load(const std::string& name);
    // Forgets loaded pictures (tests, a new folder).
    static void Clear();
};

}  // namespace game
