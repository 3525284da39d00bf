/*
 * Passes the game's requests to the Android host and lays shared panels over the scene. Calls go
 * out through HostChannel, mostly after a check of isTest, of the host or of qudao; queries keep
 * the last answer in a field and return it when the host gives none. Rewards travel the other way:
 * openVideo parks a callback in rewardEvent and CompleteReward runs it. Panels are made by
 * CreatePanel from templates, so Awake must have loaded the guide and game-over templates before
 * either is asked for.
 */
#include "game/host/Constant.h"

#include "game/flow/LocalizationManager.h"
#include "game/flow/MyGameover.h"
#include "game/flow/myguide.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/host/HostChannel.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Looked up at each call, so a change of the current channel takes effect at once.
HostChannel& Host() { return HostChannel::Current(); }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Full-width colon: part of the console lines the host team greps for.
constexpr const char* kColon = "：";

void PlaceAtParentOrigin(SceneObject& panel) {
    panel.transform().SetLocalPose(Vec3(0, 0, 0), Rotation::Identity());
}

void StretchToParent(SceneObject& panel) {
    if (auto* rect = panel.GetComponent<RectTransform>()) {
        rect->StretchToParent();
    }
}

}  // namespace

Ref<Constant> Constant::instance;
std::string Constant::Language = "zh";
bool Constant::isShowVideo = false;
bool Constant::ShowGuide = false;
int Constant::ShowGuideTime = 20;
bool Constant::isGameFirst = true;

// These values repeat the initializers above and must be changed together with them.
void Constant::ResetStatics() {
    instance.Reset();
    Language = "zh";
    isShowVideo = false;
    ShowGuide = false;
    ShowGuideTime = 20;
    isGameFirst = true;
}

void Constant::Awake() {
    Log::Info("Constant Start");
    myguide = PanelTemplate::Load("myguide");
    mygameover = PanelTemplate::Load("mygameover");
    Log::Info("Constant Start");
    // A bridge that wakes while another is live is never reached.
    if (!instance) instance = Ref<Constant>(this);
}

bool Constant::OffAndroid() const { return Host().kind() == HostKind::None; }

bool Constant::getReward() {
    Log::Info(std::string("getReward") + kColon + TrueFalse(bReward));
    if (isTest) return false;
    if (OffAndroid()) return bReward;
    if (auto answer = Host().CallBool("getReward")) bReward = *answer;
    return bReward;
}

std::string Constant::getChannel() {
    Log::Info(std::string("getChannel") + kColon + sChannel);
    if (isTest) return "none";
    if (OffAndroid()) return sChannel;
    if (auto answer = Host().CallString("getChannel")) sChannel = *answer;
    return sChannel;
}

int Constant::getAge() {
    Log::Info(std::string("getAge") + kColon + std::to_string(nAge));
    if (isTest) return 18;
    if (OffAndroid()) return nAge;
    if (auto answer = Host().CallInt("getAge")) nAge = *answer;
    return nAge;
}

// Unlike the queries above it has no test answer, and it is addressed to the activity class.
int Constant::getStatus() {
    if (!Host().Available()) return nStatus;
    if (auto answer = Host().CallInt("getStatus", {}, HostScope::ActivityClass)) nStatus = *answer;
    return nStatus;
}

void Constant::getShowGuide() {
    // Channels other than OPPO get false even if true was set before; on OPPO the old value stays
    // when the host cannot be asked.
    if (qudao != QuDaoType::OPPO) {
        ShowGuide = false;
        return;
    }
    if (!Host().Available()) return;
    if (auto answer = Host().CallBool("getShowGuide")) ShowGuide = *answer;
}

void Constant::openVideo(std::function<void()> onReward) {
    auto closure = [run = std::move(onReward)] {
        // Calling an empty std::function throws, so a video without a reward needs this test.
        if (run) run();
    };
    Log::Info("openVideo");
    // One reward waits at a time: a second request drops the first one's callback. It is stored
    // before the host is called, so that an early answer finds it.
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener(std::move(closure));
    // When there is no host to command, the reward is granted at once, before openVideo returns.
    if (!Commanding()) {
        CompleteReward();
        return;
    }
    Host().Call("openVideo");
}

bool Constant::CompleteReward() {
    if (!HasPendingReward()) return false;
    // Taken out before it runs: the reward may itself ask for a new video,
    // and a repeated "RewardSuccess" must not grant the same reward twice.
    EventHook pending = rewardEvent;
    rewardEvent.RemoveAllListeners();
    pending.Fire();
    return true;
}

void Constant::openInsert(int placement) {
    if (qudao != QuDaoType::OPPO) return;
    Log::Info("openInsert " + std::to_string(placement));
    Host().Call("openInsert", {placement});
}

// Sends the same host command as openInsert; the two differ in the channel they serve, so a call
// made on another channel does nothing.
void Constant::openInsertVO(int placement) {
    if (qudao != QuDaoType::VIVO) return;
    Log::Info("openInsertVO " + std::to_string(placement));
    Host().Call("openInsert", {placement});
}

void Constant::openNative() {
    Log::Info("opennative");
    androidJni("openNative");
}

void Constant::destroyNative() {}

void Constant::openBanner() {
    Log::Info("openBanner");
    if (qudao != QuDaoType::OPPO) return;
    Host().Call("openBanner");
}

void Constant::destroyBanner() { androidJni("destroyBanner"); }

void Constant::changeState(int state) {
    Log::Info("changeState" + std::to_string(state));
    if (!Commanding()) return;
    Host().Call("changeState", {state});
}

void Constant::showTip(const std::string& text) {
    // Test mode is silent; without Android the tip is logged and goes no further.
    if (isTest) return;
    Log::Info(std::string("showTip") + kColon + text);
    if (OffAndroid()) return;
    // The console line keeps the tip as given; the player reads it in the
    // language of the moment.
    Host().Call("showTip", {ShownText(text)});
}

void Constant::clickYS() {
    if (isTest) return;
    Log::Info("clickYS");
    if (OffAndroid()) return;
    Host().Call("clickYS");
}

void Constant::moreGame() {
    Log::Info("moreGame");
    if (!Commanding()) return;
    Host().Call("moreGame");
}

void Constant::jumpGame() {
    if (!Host().Available()) return;
    Host().Call("jumpGame", {}, HostScope::ActivityClass);
}

void Constant::exit() {
    Log::Info("exit");
    // In test mode the application ends itself; otherwise leaving is the host's job, and off
    // Android nothing but the log line happens.
    if (isTest) {
        Application::Quit();
        return;
    }
    if (OffAndroid()) return;
    Host().Call("exit");
}

void Constant::androidJni(const std::string& name) {
    if (!Host().Available()) return;
    Host().Call(name);
}

SceneObject* Constant::CreatePanel(const PanelTemplate& panel, const std::string& parentPath, const char* what) {
    // An unset template is passed over without a word, while a missing parent is logged with
    // `what` naming the caller. Callers must expect null in both cases and when instantiating
    // fails.
    if (!panel) return nullptr;
    SceneObject* parent = world().Find(parentPath);
    if (!parent) {
        Log::Warning(std::string(what) + ": no scene object \"" + parentPath + "\" to put the panel under");
        return nullptr;
    }
    SceneObject* copy = panel.Instantiate(world(), &parent->transform());
    if (copy) PlaceAtParentOrigin(*copy);
    return copy;
}

void Constant::showGuide(const std::string& title, const std::string& desc, int state, const std::string& path,
                         bool next) {
    if (qudao == QuDaoType::FENWARD) return;
    SceneObject* copy = CreatePanel(myguide, path, "showGuide");
    if (!copy) return;
    StretchToParent(*copy);
    // The member `myguide` hides the type of the same name inside this class, hence game::. init
    // must set `state` before the panel is closed, as the chain is looked up by it.
    if (auto* panel = copy->GetComponent<game::myguide>()) panel->init(title, desc, state, next);
    // Holds the latest guide; each page of a chain replaces the one before.
    guide = Ref<SceneObject>(copy);
}

void Constant::destroyGuide() {
    if (!guide) return;
    // Goes through the button's own handler, so closing from here follows the same rules for game
    // time and may open the next page of a chain.
    if (auto* panel = guide->GetComponent<game::myguide>()) panel->onDestroyClick();
}

// Its template is a registered field, not loaded by Awake; left unset, nothing is shown.
void Constant::showPause() { CreatePanel(mypausepanel, "Canvas", "showPause"); }

void Constant::showGameOver(const std::string& title, const std::string& desc, const std::string& path, int state) {
    SceneObject* copy = CreatePanel(mygameover, path, "showGameOver");
    if (!copy) return;
    if (auto* panel = copy->GetComponent<MyGameover>()) panel->init(title, desc, state);
    StretchToParent(*copy);
}

REGISTER_COMPONENT(Constant, t) {
    t.Field("isTest", &Constant::isTest);
    t.Field("bAdProj", &Constant::bAdProj);
    t.Field("mypausepanel", &Constant::mypausepanel);
    t.Field("qudao", &Constant::qudao);
    t.Operation("getReward", &Constant::getReward);
    t.Operation("getChannel", &Constant::getChannel);
    t.Operation("getAge", &Constant::getAge);
    t.Operation("getStatus", &Constant::getStatus);
    t.Operation("getShowGuide", &Constant::getShowGuide);
    t.Operation("openInsert", &Constant::openInsert);
    t.Operation("openInsertVO", &Constant::openInsertVO);
    t.Operation("openNative", &Constant::openNative);
    t.Operation("destroyNative", &Constant::destroyNative);
    t.Operation("openBanner", &Constant::openBanner);
    t.Operation("destroyBanner", &Constant::destroyBanner);
    t.Operation("changeState", &Constant::changeState);
    t.Operation("showTip", &Constant::showTip);
    t.Operation("clickYS", &Constant::clickYS);
    t.Operation("moreGame", &Constant::moreGame);
    t.Operation("jumpGame", &Constant::jumpGame);
    t.Operation("exit", &Constant::exit);
    t.Operation("destroyGuide", &Constant::destroyGuide);
    t.Operation("showPause", &Constant::showPause);
}

}  // namespace game
