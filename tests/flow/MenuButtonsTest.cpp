// The menu's channel-dependent buttons and elements, the timed guide of OPPO
// builds and the paged panel, each on a small stage of its own.
#include <map>
#include <set>

#include "game/flow/ButtonMgr.h"
#include "game/flow/CtrPanel.h"
#include "game/flow/MyGuide2.h"
#include "game/flow/MyShow.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/host_game/GameTestEnvironment.h"

namespace flow_test {
namespace {

using game::ButtonMgr;
using game::Constant;
using game::QuDaoType;

// Builds small groups of objects in an otherwise empty world, runs a frame so that the components
// set themselves up, and checks which objects stayed active. The channel comes from two places:
// ButtonMgr goes by the host's answers, while MyShow and the timed guide go by the qudao field of
// the bridge made in SetUp. Either must be set before the frame in which the component reads it.
// The guide and the paged panel are then driven on by frames, keys and direct calls.
class MenuButtonsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge = world.CreateObject("Bridge")->AddComponent<Constant>();
        bridge->isTest = false;
    }
    // Owned by the world, like any component; the pointer is for setting its fields.
    Constant* bridge = nullptr;
};

TEST_F(MenuButtonsTest, EachButtonShowsOnItsChannelsOnly) {
    using B = ButtonMgr::BTN;
    // An enumerator carries no name at run time, so each is paired with the text used for its
    // object and in the expected sets.
    const std::vector<std::pair<B, const char*>> kinds = {{B::REWARD, "REWARD"}, {B::MOREGAME, "MOREGAME"},
                                                          {B::YINSI, "YINSI"},   {B::KEFU, "KEFU"},
                                                          {B::EXIT, "EXIT"},     {B::AGE, "AGE"},
                                                          {B::LANG, "LANG"},     {B::vivo, "vivo"}};
    const std::map<std::string, std::set<std::string>> shown = {
        {"none", {"EXIT"}},
        {"hw", {"REWARD", "YINSI", "EXIT", "LANG"}},
        {"oppo", {"REWARD", "MOREGAME", "YINSI", "KEFU", "EXIT", "vivo"}},
        {"vivo", {"REWARD", "YINSI", "KEFU", "EXIT", "AGE", "vivo"}},
        {"hwedu", {"REWARD", "YINSI", "KEFU", "EXIT"}},
        {"overseas", {"REWARD", "EXIT"}},
    };
    for (const auto& [channel, expected] : shown) {
        SCOPED_TRACE(channel);
        // The answers stand before the buttons are made, since these ask for them in their first
        // frame.
        host->SetAnswer("getChannel", channel);
        // "none" is the one channel without rewards, which leaves EXIT as its only button.
        host->SetAnswer("getReward", channel != "none");
        host->SetAnswer("getAge", 18);
        std::set<std::string> actual;
        std::vector<eng::Ref<eng::SceneObject>> made;
        for (auto& [kind, name] : kinds) {
            eng::SceneObject* button = world.CreateObject(name);
            // This name is the component's kind of button, not the name of its object.
            button->AddComponent<ButtonMgr>()->name = kind;
            made.emplace_back(button);
        }
        Frame();
        for (auto& button : made) {
            if (button->activeSelf()) actual.insert(button->name);
            // Removed at once rather than at the end of a frame, so the next channel starts with
            // no buttons of this one.
            world.DestroyImmediate(button.get());
        }
        // Comparing whole sets catches a button that shows where it should not as well as one that
        // is missing.
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(MenuButtonsTest, TheAgeButtonShowsTheRatingPictureForMinorsAndHidesItForAdults) {
    host->SetAnswer("getChannel", std::string("vivo"));
    struct Case {
        int age;
        bool imageShown, textShown;
        const char* picture;  // the image's sprite afterwards
    };
    // 12 has a picture of its own. 13 still counts as a minor, but there is no picture for it, so
    // the image shows and keeps "Knob". 18 is the first age on the adult side.
    for (const Case& c : {Case{12, true, false, "My/Textrues/12"}, Case{13, true, false, "Knob"},
                          Case{18, false, true, "Knob"}, Case{30, false, true, "Knob"}}) {
        SCOPED_TRACE(c.age);
        host->SetAnswer("getAge", c.age);
        eng::SceneObject* button = world.CreateObject("Age");
        button->AddComponent<ButtonMgr>()->name = ButtonMgr::BTN::AGE;
        eng::SceneObject* img = world.CreateObject("img", &button->transform());
        auto* image = img->AddComponent<eng::Image>();
        // A known picture to start with, so that one left alone can be told from one that was
        // replaced or cleared.
        image->sprite = eng::Resources::Load<eng::Sprite>("Knob");
        eng::SceneObject* text = world.CreateObject("Text", &button->transform());
        Frame();
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(img->activeSelf(), c.imageShown);
        EXPECT_EQ(text->activeSelf(), c.textShown);
        EXPECT_EQ(image->sprite ? image->sprite->name : "", c.picture);
        world.DestroyImmediate(button);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();  // no picture for 13 is no error
}

TEST_F(MenuButtonsTest, ChannelElementsFollowTheBuildAndTheServiceElementNamesItsContact) {
    // "other" stands for a kind the component does not know, and it is hidden on every channel;
    // "video" is hidden on these five too.
    const std::vector<std::string> kinds = {"close", "yinsi", "libao", "moregame", "video", "gonggao", "kefu", "other"};
    const std::map<QuDaoType, std::set<std::string>> shown = {
        {QuDaoType::TEST, {"gonggao"}},
        {QuDaoType::HUAWEI, {"libao"}},
        {QuDaoType::OPPO, {"close", "yinsi", "moregame", "gonggao", "kefu"}},
        {QuDaoType::VIVO, {"close", "yinsi", "gonggao", "kefu"}},
        {QuDaoType::FENWARD, {"close", "gonggao"}},
    };
    for (const auto& [qudao, expected] : shown) {
        SCOPED_TRACE(static_cast<int>(qudao));
        bridge->qudao = qudao;
        std::set<std::string> actual;
        std::vector<eng::Ref<eng::SceneObject>> made;
        eng::Text* contact = nullptr;
        for (const std::string& kind : kinds) {
            eng::SceneObject* element = world.CreateObject(kind);
            element->AddComponent<game::MyShow>()->curqudao = kind;
            // Only the service element gets a label, which the component finds among its children
            // and fills.
            if (kind == "kefu") contact = world.CreateObject("Label", &element->transform())->AddComponent<eng::Text>();
            made.emplace_back(element);
        }
        Frame();
        for (auto& element : made)
            if (element->activeSelf()) actual.insert(element->name);
        EXPECT_EQ(actual, expected);
        // On the other three channels the element is hidden and its label stays empty.
        const bool service = qudao == QuDaoType::VIVO || qudao == QuDaoType::OPPO;
        EXPECT_EQ(contact->text, service ? game::MyShow::ContactText(qudao == QuDaoType::VIVO) : "");
        if (service) {
            // rfind with position 0 can match only at the start, so this checks the beginning of
            // the text.
            EXPECT_EQ(contact->text.rfind("客服QQ：\n", 0), 0u);
        }
        // The label goes with its parent, so contact must not be read after this.
        for (auto& element : made) world.DestroyImmediate(element.get());
    }
}

TEST_F(MenuButtonsTest, TheTimedGuideComesEveryTwentySecondsOfPlayOnceTheHostAsksForIt) {
    bridge->qudao = QuDaoType::OPPO;
    eng::SceneObject* page1 = world.CreateObject("Page 1");
    eng::SceneObject* page2 = world.CreateObject("Page 2");
    // Both pages start hidden, so a page seen later was opened by the guide.
    page1->SetActive(false);
    page2->SetActive(false);
    auto* timed = world.CreateObject("Timed guide")->AddComponent<game::MyGuide2>();
    timed->myguide1 = eng::Ref<eng::SceneObject>(page1);
    timed->myguide2 = eng::Ref<eng::SceneObject>(page2);
    auto seconds = [&](float s) {
        // Four frames of a quarter second to each second, rounded to a whole frame: 19.5 gives 78
        // frames and 0.75 gives 3.
        for (int i = 0; i < static_cast<int>(s * 4 + 0.5f); ++i) Frame(0.25f);
    };

    // ShowGuide is static and may still hold what an earlier test left in it.
    Constant::ShowGuide = false;
    seconds(25);
    EXPECT_FALSE(page1->activeSelf());  // not asked for: the timer only grows
    Constant::ShowGuide = true;
    Frame(0.25f);
    EXPECT_TRUE(page1->activeSelf());  // at once, since more than 20 s went by
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Thirty seconds would be more than a full interval if they counted; the 19.5 seconds further
    // down show that they did not.
    seconds(30);  // stopped time does not count
    timed->showGuide2();
    EXPECT_FALSE(page1->activeSelf());
    EXPECT_TRUE(page2->activeSelf());
    ASSERT_EQ(host->CountOf("openInsert"), 1);
    // Turning to the second page opens the interstitial with placement 4.
    EXPECT_EQ(std::get<int32_t>(host->CallsTo("openInsert")[0].args[0]), 4);
    timed->hideGuide2();
    EXPECT_FALSE(page2->activeSelf());
    // Game time runs again only when the second page is closed, not when the pages are turned.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    seconds(19.5f);
    EXPECT_FALSE(page1->activeSelf());
    // 19.5 and 0.75 make 20.25 seconds of running time, just past the interval.
    seconds(0.75f);
    EXPECT_TRUE(page1->activeSelf());
}

TEST_F(MenuButtonsTest, ThePagedPanelTurnsWithArrowKeysAndButtonsAndRefusesAPanelWithoutPages) {
    eng::SceneObject* root = world.CreateObject("Browser");
    world.CreateObject("Title", &root->transform())->AddComponent<eng::Text>();
    eng::SceneObject* pages = world.CreateObject("Pages", &root->transform());
    // The objects' names matter: the panel shows the current page's name as its title.
    for (const char* name : {"Monsters", "Keys", "Doors"}) world.CreateObject(name, &pages->transform());
    auto* browser = root->AddComponent<game::CtrPanel>();
    browser->panelTransform = eng::Ref<eng::SceneObject>(pages);
    Frame();
    // The panel finds the title text itself, so the pointer can be null and is tested first.
    auto title = [&] { return browser->textTitle ? browser->textTitle->text : "<none>"; };
    EXPECT_EQ(title(), "Monsters");
    // A frame with the key down and one after its release, so that each press turns one page and
    // the next counts as a new press.
    auto press = [&](eng::KeyCode key) {
        eng::Input::PressKey(key);
        Frame();
        eng::Input::ReleaseKey(key);
        Frame();
    };
    press(eng::KeyCode::LeftArrow);  // nothing before the first
    EXPECT_EQ(browser->page, 0);
    press(eng::KeyCode::RightArrow);
    EXPECT_EQ(title(), "Keys");
    // The page left behind is switched off, so one page shows at a time.
    EXPECT_FALSE(pages->transform().GetChild(0)->object().activeSelf());
    browser->Click_Next();
    // The panel is on page 2 of 0 to 2 by now; it stops there and does not wrap to the first.
    browser->Click_Next();  // nothing after the last
    EXPECT_EQ(title(), "Doors");
    EXPECT_EQ(browser->page, 2);
    browser->Click_Prev();
    EXPECT_EQ(title(), "Keys");
    EXPECT_TRUE(pages->transform().GetChild(1)->object().activeSelf());

    // Clears the log so that the warning counted at the end comes from the empty panel.
    log.Clear();
    eng::SceneObject* empty = world.CreateObject("Empty browser");
    auto* none = empty->AddComponent<game::CtrPanel>();
    none->panelTransform = eng::Ref<eng::SceneObject>(world.CreateObject("No pages", &empty->transform()));
    Frame();
    none->Click_Next();
    none->Click_Prev();
    press(eng::KeyCode::RightArrow);
    EXPECT_EQ(none->page, 0);
    EXPECT_FALSE(none->isReady);
    // Two clicks and a key press follow the setup, yet the warning is written once.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << log.Text();
}

}  // namespace
}  // namespace flow_test
