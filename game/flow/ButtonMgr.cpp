/*
 * Decides once, at start, whether a menu button is shown, using its `name` and the channel string
 * from the host bridge. The age button then also chooses between its text and a picture. Presses
 * arrive through the registered operations and go on to the bridge, except the language switch,
 * which does not need it.
 */
#include "game/flow/ButtonMgr.h"

#include <filesystem>

#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace game {
namespace {

// Age pictures are optional: a missing one keeps the button's own picture.
std::shared_ptr<Sprite> AgePicture(int age) {
    std::string name = "My/Textrues/" + std::to_string(age);
    // Age 12 tries My/Textrues/12.png and then 12.jpg. The extension serves just to find the file;
    // Load takes the name without it.
    for (const char* ext : {".png", ".jpg"}) {
        auto file = Resources::AssetPath("textures/" + name + ext);
        // With an error code the test does not throw, and a failed lookup counts as missing.
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) return Resources::Load<Sprite>(name);
    }
    return nullptr;
}

SceneObject* Child(SceneObject& parent, const char* name) {
    Transform* t = parent.transform().Find(name);
    return t ? &t->object() : nullptr;
}

}  // namespace

void ButtonMgr::Start() {
    // Hidden first, so each early return below leaves it hidden.
    object().SetActive(false);
    if (!Constant::instance) {
        Log::Warning("ButtonMgr on '" + object().name + "': no host bridge; the button stays hidden");
        return;
    }
    std::string channel = Constant::instance->getChannel();
    if (!Shown(channel)) return;
    object().SetActive(true);
    if (name == BTN::AGE) ShowAge(Constant::instance->getAge());
}

// Uses the bridge without a null test, so Start checks it before calling. A value that matches no
// case counts as hidden.
bool ButtonMgr::Shown(const std::string& channel) {
    switch (name) {
        case BTN::REWARD: return Constant::instance->getReward();
        case BTN::MOREGAME: return channel == "oppo";
        case BTN::YINSI: return channel != "none" && channel != "overseas";
        case BTN::KEFU: return channel == "oppo" || channel == "vivo" || channel == "hwedu";
        case BTN::EXIT: return true;
        case BTN::AGE: return channel == "vivo";
        case BTN::LANG: return channel == "hw";
        case BTN::vivo: return channel == "vivo" || channel == "oppo";
    }
    return false;
}

// From kAdultAge up the picture is hidden and the text stays; below it the text is hidden and the
// picture for that age is used if there is one.
void ButtonMgr::ShowAge(int age) {
    SceneObject* img = Child(object(), "img");
    SceneObject* text = Child(object(), "Text");
    if (age >= kAdultAge) {
        if (img) img->SetActive(false);
        return;
    }
    if (text) text->SetActive(false);
    auto* image = img ? img->GetComponent<Image>() : nullptr;
    if (auto picture = image ? AgePicture(age) : nullptr) image->sprite = picture;
}

void ButtonMgr::exit() {
    if (Constant::instance) Constant::instance->exit();
}

void ButtonMgr::clickYS() {
    if (Constant::instance) Constant::instance->clickYS();
}

void ButtonMgr::more() {
    if (Constant::instance) Constant::instance->moreGame();
}

void ButtonMgr::changeLang() { LocalizationManager::SwitchLanguage(); }

void ButtonMgr::clickReward() {
    // The reward callback writes a log line and grants nothing itself.
    if (Constant::instance) Constant::instance->openVideo([] { Log::Info("激励回调成功"); });
}

REGISTER_COMPONENT(ButtonMgr, t) {
    t.Field("name", &ButtonMgr::name);
    t.Operation("exit", &ButtonMgr::exit);
    t.Operation("clickYS", &ButtonMgr::clickYS);
    t.Operation("more", &ButtonMgr::more);
    t.Operation("changeLang", &ButtonMgr::changeLang);
    t.Operation("clickReward", &ButtonMgr::clickReward);
}

}  // namespace game
