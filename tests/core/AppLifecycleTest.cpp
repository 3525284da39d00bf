/*
 * Checks how listeners hear that the app goes to the background and returns. A listener stays
 * registered as long as its Subscription lives, and the fixture collects what each one hears in a
 * single list, so that order shows.
 */
#include "platform/core/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::AppLifecycle;

class AppLifecycleTest : public ::testing::Test {
protected:
    // The background state is static and outlives a test. The last test ends in the background,
    // and without this the next EnterBackground would count as a repeat and tell nobody.
    void TearDown() override { AppLifecycle::EnterForeground(); }
    AppLifecycle::Subscription Listen(const std::string& name) {
        return AppLifecycle::Subscribe(
            [this, name](bool background) { heard.push_back(name + (background ? " away" : " back")); });
    }
    std::vector<std::string> heard;
};

TEST_F(AppLifecycleTest, EachChangeIsToldOnceAwayInOrderAndBackInReverse) {
    auto audio = Listen("audio");
    auto game = Listen("game");
    AppLifecycle::EnterBackground();
    AppLifecycle::EnterBackground();  // "did enter" after "will enter"
    EXPECT_TRUE(AppLifecycle::InBackground());
    AppLifecycle::EnterForeground();
    AppLifecycle::EnterForeground();
    EXPECT_FALSE(AppLifecycle::InBackground());
    EXPECT_EQ(heard, (std::vector<std::string>{"audio away", "game away", "game back", "audio back"}));
}

TEST_F(AppLifecycleTest, AListenerGoneMeanwhileIsNotCalled) {
    AppLifecycle::Subscription later;
    // Drops the second subscription while the change is being told, just before its turn; the
    // notifying loop must cope with that and skip it.
    AppLifecycle::Subscription first = AppLifecycle::Subscribe([&](bool) { later = {}; });
    later = Listen("later");
    { auto gone = Listen("gone"); }
    AppLifecycle::EnterBackground();
    EXPECT_TRUE(heard.empty()) << "the scene that ended with the first listener hears nothing";
    AppLifecycle::Subscription moved = std::move(first);
    first = {};
    AppLifecycle::EnterForeground();
    // Subscribed only after the return to the foreground, so the next change is the first it
    // hears.
    auto again = Listen("again");
    moved = {};
    AppLifecycle::EnterBackground();
    EXPECT_EQ(heard, std::vector<std::string>{"again away"});
}

}  // namespace
