// The consent and rate-us panels beside the bridge.
#include <string>
#include <vector>

#include "game/flow/ProgressKeys.h"
#include "game/host/FacebookManager.h"
#include "game/host/Gdpr.h"
#include "game/host/rateusmanager.h"
#include "tests/host_game/GameTestEnvironment.h"

using game::ProgressKeys;

namespace {

class CompanionsTest : public testing_support::GameTest {
protected:
    // Plays one start of the game: a new panel and a new component, then a frame in which the
    // component acts on the stored choice. The store is kept between calls, and panel points to
    // the newest one.
    game::Gdpr* MakeConsent() {
        panel = world.CreateObject("gdprpanel");
        auto* gdpr = world.CreateObject("Gdpr")->AddComponent<game::Gdpr>();
        // Must be set before the frame, because the component shows or hides the panel during it.
        gdpr->gdprpanel = eng::Ref<eng::SceneObject>(panel);
        Frame();
        return gdpr;
    }
    eng::SceneObject* panel = nullptr;
};

TEST_F(CompanionsTest, TheConsentPanelIsOfferedAtEveryStartUntilPersonalisedAdsAreAccepted) {
    // Fresh install.
    MakeConsent()->Nonpersonalizedads();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ProgressKeys::Gdpr(), 0);
    // Stored 0: offered again.
    auto* again = MakeConsent();
    EXPECT_TRUE(panel->activeSelf());
    again->Personalizedads();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ProgressKeys::Gdpr(), 1);
    // Stored 1: not offered.
    MakeConsent();
    EXPECT_FALSE(panel->activeSelf());
    // The choice stays inside the game; the host hears nothing of it.
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(CompanionsTest, RateUsHidesItsPanelOpensTheStorePageAndRemembersTheRating) {
    std::vector<std::string> opened;
    // Records the address instead of opening it. The opener is global and refers to a local
    // vector, so it is removed again below.
    eng::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* pannel = world.CreateObject("pannel");
    auto* rate = world.CreateObject("rateus")->AddComponent<game::rateusmanager>();
    rate->pannel = eng::Ref<eng::SceneObject>(pannel);
    Frame();
    EXPECT_FALSE(pannel->activeSelf());
    EXPECT_EQ(ProgressKeys::RateUsMark(), 0);
    // SendMessage returns the number of receivers, so 1 means the method is registered under this
    // name.
    EXPECT_EQ(rate->object().SendMessage("rateus"), 1);
    eng::Application::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], rate->url);
    EXPECT_TRUE(eng::IsWebAddress(rate->url));
    EXPECT_EQ(ProgressKeys::RateUsMark(), 2);

    auto* facebook = world.CreateObject("facebook")->AddComponent<game::FacebookManager>();
    EXPECT_EQ(facebook->URL, rate->url);
    // The opener is already removed here, so only the call by name is checked.
    EXPECT_EQ(facebook->object().SendMessage("openlink"), 1);
}

}  // namespace
