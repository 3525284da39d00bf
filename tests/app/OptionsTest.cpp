#include <gtest/gtest.h>

#include "app/runtime/Options.h"

namespace {

TEST(OptionsTest, ReadsTheRunBoundsAndPassesHostSettingsOn) {
    std::string error;
    auto o = app::ParseOptions({"--headless", "--scene", "Scene City", "--frames", "120", "--host", "desktop",
                                "--channel", "oppo", "--age", "12", "--frame-time", "0.02"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Scene City");
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    EXPECT_EQ(o->hostArgs, (std::vector<std::string>{"--host", "desktop", "--channel", "oppo", "--age", "12"}));
}

TEST(OptionsTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--frame-time", "0"}, "--frame-time needs"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--host", "android"}, "--host is none, desktop or scripted"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
