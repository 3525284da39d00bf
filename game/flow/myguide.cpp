/*
 * Fills one guide page and, when it closes, decides what follows. Constant::showGuide calls init
 * on a fresh copy, which chooses the picture; Start stops game time; onDestroyClick restores it
 * unless the level is paused, destroys this panel and looks up `state` in kChain. The next page is
 * a new copy made through the bridge, so it stops time again in its own Start.
 */
#include "game/flow/myguide.h"

#include "game/flow/GuidePictures.h"
#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kNoPictureHostState = 2;
constexpr const char* kGuideCanvas = "GAMEMANAGER/Canvas";

struct ChainLink {
    int closing;
    bool onlyWhenNext;
    int opens;
    const char* title;
    const char* text;
};
// Closing 5 with `next` set opens 6, and closing 6 opens 7, which has no row and ends the chain.
// Pages 1 and 2 go on whatever `next` says.
constexpr ChainLink kChain[] = {
    {1, false, 2, "功能介绍", "抓取工具，用来获得道具"},
    {2, false, 3, "功能介绍", "背包，存放道具"},
    {5, true, 6, "游戏提示二", "注意：用道具打开铁门,找到木屋中的钥匙"},
    {6, true, 7, "游戏提示三", "注意：用钥匙打开大门"},
};

// Game time stays stopped while the level's pause menu is open: a guide
// closed under it must not start the level (and its time limit) again.
bool LevelPaused(World& world) {
    // A scene without this object counts as not paused.
    SceneObject* manager = world.Find("GAMEMANAGER");
    auto* gm = manager ? manager->GetComponent<Vesk_GameManager>() : nullptr;
    return gm && gm->isPaused && gm->reallyPause;
}

}  // namespace

void myguide::init(const std::string& title, const std::string& text, int page, bool chain) {
    if (titile) titile->text = ShownText(title);
    if (desc) desc->text = ShownText(text);
    state = page;
    next = chain;
    // Page 4 has no picture element, hence the two offsets: page 3 gives 2, page 5 gives 3.
    if (page >= 1 && page <= 3) ShowPicture(page - 1);
    else if (page >= 5 && page <= 7) ShowPicture(page - 2);
    else {
        if (guidImage) guidImage->object().SetActive(false);
        if (Constant::instance) Constant::instance->changeState(kNoPictureHostState);
    }
}

void myguide::ShowPicture(int element) {
    if (!guidImage) return;
    // A list that is too short costs the page its picture; title and text stay.
    if (static_cast<size_t>(element) >= guideImageList.size()) {
        Log::Warning("myguide: no picture " + std::to_string(element) + " for page " + std::to_string(state));
        guidImage->object().SetActive(false);
        return;
    }
    guidImage->object().SetActive(true);
    guidImage->sprite = GuidePictures::Load(guideImageList[static_cast<size_t>(element)]);
    guidImage->SetNativeSize();
}

void myguide::Start() {
    Time::SetTimeScale(0);
    if (Constant::instance) Constant::instance->openInsertVO(2);
}

void myguide::onDestroyClick() {
    // A second press in the same frame would open the next page twice.
    if (object().destroyPending()) return;
    if (!LevelPaused(world())) Time::SetTimeScale(1);
    Constant* bridge = Constant::instance.get();
    if (bridge) bridge->destroyNative();
    world().Destroy(&object());
    // Page 3 has no follower, so the host state is reported here instead of opening a page.
    if (state == 3) {
        if (bridge) bridge->changeState(kNoPictureHostState);
        return;
    }
    for (const ChainLink& link : kChain) {
        if (link.closing != state || (link.onlyWhenNext && !next)) continue;
        // The new copy gets `next` as true, so a chain once begun can run to its end.
        if (bridge) bridge->showGuide(link.title, link.text, link.opens, kGuideCanvas, true);
        return;
    }
}

REGISTER_COMPONENT(myguide, t) {
    t.Field("titile", &myguide::titile);
    t.Field("desc", &myguide::desc);
    t.Field("guideImageList", &myguide::guideImageList);
    t.Field("guidImage", &myguide::guidImage);
    t.Operation("onDestroyClick", &myguide::onDestroyClick);
}

}  // namespace game
