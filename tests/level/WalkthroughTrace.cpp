// A tool, not a check: plays the script TRACE_SCRIPT and prints where the
// player stands, what he aims at and what he carries (TRACE_SECONDS,
// TRACE_EVERY frames, TRACE_CHAR the character, TRACE_OBJS objects to follow,
// TRACE_PICTURES "SECONDS=FILE;..." pictures of the run taken on the way,
// TRACE_REWARDS every video the run asks for watched to its end).
// Skipped unless TRACE_SCRIPT is set; used to write the walkthrough.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/enemies/ZombieAI.h"
#include "game/flow/MyGameover.h"
#include "game/flow/MyLevelMgr.h"
#include "game/interaction/InteractManager.h"
#include "game/inventory/Inventory.h"
#include "game/player/MouseLook.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Text.h"
#include "platform/ui/gl/UiOverlay.h"
#include "tests/support/PictureWindow.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

// Climbs from the object to its root and puts each parent's name in front, so the result reads
// root first, as the paths given to Find do, such as "Player/CameraRoot/CameraHolder". A null
// object gives an empty string.
std::string PathOf(eng::SceneObject* o) {
    std::string p;
    for (eng::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) p = t->object().name + (p.empty() ? "" : "/" + p);
    return p;
}

TEST_F(LevelTest, TraceOfAnInputScript) {
    const char* file = std::getenv("TRACE_SCRIPT");
    if (!file) GTEST_SKIP();
    // The choice has to be stored before StartLevel, as the walkthrough test does too. Text that
    // is not a number counts as character 0.
    if (const char* c = std::getenv("TRACE_CHAR")) eng::Prefs::SetInt("chacater", std::atoi(c));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    eng::LogCapture log;
    StartLevel(text.str());
    const float seconds = std::getenv("TRACE_SECONDS") ? std::atof(std::getenv("TRACE_SECONDS")) : 60.0f;
    const int every = std::getenv("TRACE_EVERY") ? std::atoi(std::getenv("TRACE_EVERY")) : 15;
    auto* look = world().Find("Player/CameraRoot/CameraHolder")->GetComponent<game::MouseLook>();
    auto* im = world().Find("Player/CameraRoot/CameraHolder")->GetComponent<game::InteractManager>();
    auto* inv = world().Find("GAMEMANAGER")->GetComponent<game::Inventory>();
    std::string lastAim, lastHint;
    // Pictures are drawn only at their moments: drawing every frame of a
    // minute's walk in a software context takes far longer than the walk.
    std::vector<std::pair<int, std::string>> pictures;
    if (const char* list = std::getenv("TRACE_PICTURES")) {
        std::stringstream items(list);
        std::string item;
        // Times become frame numbers at 60 a second: "2.5=a.png;10=b.png" gives frame 150 for
        // a.png and 600 for b.png. An item without "=" is dropped, and only the first "=" splits,
        // so a file name may hold another.
        while (std::getline(items, item, ';'))
            if (const auto eq = item.find('='); eq != std::string::npos)
                pictures.emplace_back(static_cast<int>(std::atof(item.substr(0, eq).c_str()) * 60), item.substr(eq + 1));
    }
    // Summed from deltaTime and printed as "lt" beside i * kFrame, so that a gap between the
    // frames driven and the game time passed shows up.
    float levelTime = 0;
    bool resultAt = false;
    for (int i = 0; i < seconds * 60; ++i) {
        // Pictures come before the step, so one for frame N shows the world as frame N - 1 left
        // it.
        for (const auto& [frame, path] : pictures) {
            if (frame != i) continue;
            eng::Window* window = testing_support::PictureWindow();
            // With no window to draw in, the picture is skipped and the trace still runs to its
            // end.
            if (!window || !world().System<eng::Renderer>().AttachWindow(window)) continue;
            eng::InstallUiOverlay(world());
            eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
            std::printf("PICTURE %s: %d\n", path.c_str(), eng::Screenshot::Capture(world(), *window, 1, path));
            world().System<eng::Renderer>().DetachWindow();
        }
        // Offered before every step, so a video asked for in one frame is answered before the
        // next.
        if (std::getenv("TRACE_REWARDS")) host->DeliverReward();
        runtime->Step(kFrame);
        levelTime += eng::Time::deltaTime();
        const eng::Vec3 p = playerTransform().position();
        std::string aim = im && im->RaycastObject ? PathOf(im->RaycastObject.get()) : "-";
        std::string hint = gm->HintText ? gm->HintText->text : "";
        game::ZombieAI* ai = nullptr;
        // Searched anew each frame, since objects can be switched on or off during the run; if
        // several monsters are active, the last one found is followed.
        for (eng::SceneObject* o : world().AllObjects())
            if (o->activeInHierarchy() && o->GetComponent<game::ZombieAI>()) ai = o->GetComponent<game::ZombieAI>();
        // A change of aim or hint prints at once, so one that comes and goes between two regular
        // lines still shows.
        bool print = i % every == 0 || aim != lastAim || hint != lastHint;
        if (print) {
            std::string keys;
            // The same item ids as the walkthrough's study, back room and back door keys.
            for (int id : {9, 10, 16}) if (inv && inv->CheckItemIDInventory(id)) keys += std::to_string(id) + " ";
            std::printf("%6.2f (lt %6.2f) pos %6.2f %5.2f %6.2f yaw %7.2f pitch %6.2f st %d hp %5.1f keys[%s] aim %s",
                        i * kFrame, levelTime, p.x, p.y, p.z, look->rotationX, look->rotationY, pc->state, hm->Health,
                        keys.c_str(), aim.c_str());
            if (ai) std::printf(" | %s %5.2f %5.2f chase %d", ai->object().name.c_str(), ai->transform().position().x, ai->transform().position().z, ai->playerChased);
            if (const char* objs = std::getenv("TRACE_OBJS")) {
                std::stringstream list(objs);
                std::string path;
                while (std::getline(list, path, ';')) {
                    // Looked up again for each line: an object that is gone, or not there yet, is
                    // merely left out. The right axis is printed as well because a door pivot can
                    // turn without its position changing.
                    eng::SceneObject* o = world().Find(path);
                    if (!o) continue;
                    const eng::Vec3 q = o->transform().position();
                    const eng::Vec3 r = o->transform().right();
                    std::printf(" | %s at %.2f %.2f %.2f right %.2f %.2f %.2f", o->name.c_str(), q.x, q.y, q.z, r.x, r.y, r.z);
                }
            }
            if (hint != lastHint) std::printf(" | HINT '%s'", hint.c_str());
            std::printf("\n");
        }
        // Kept on silent frames too, so the comparison is with the previous frame and not with the
        // last printed line.
        lastAim = aim;
        lastHint = hint;
        if (world().Find("GAMEMANAGER/Canvas/mygameover")) {
            if (!resultAt) std::printf("RESULT at %.2f (level time %.2f)\n", i * kFrame, levelTime);
            resultAt = true;
            bool picturesLeft = false;
            // The run goes on past the result only while a picture is still due: with the result
            // at frame 600 and a picture at 660, the loop ends at 660, once that picture is taken.
            for (const auto& picture : pictures) picturesLeft = picturesLeft || picture.first > i;
            if (!picturesLeft) break;
        }
    }
    // The capture began before StartLevel, so messages from loading the level are included.
    std::printf("--- log\n%s\n", log.Text().c_str());
}

}  // namespace
}  // namespace level_test
