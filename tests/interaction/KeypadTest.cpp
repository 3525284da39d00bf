#include "tests/interaction/PowerFixture.h"

namespace grab_test {

namespace {

TEST_F(PowerTest, TheKeypadTakesAsManyDigitsAsItsCodeDeletesDeniesAndGrants) {
    ASSERT_EQ(keypad->AccessCode, 4719);
    const eng::Material* redOn = Led("Led Red");
    // Delete and enter on an empty display do nothing.
    Type({10, 11});
    EXPECT_EQ(AudioLog::Count("keypad"), 0);

    Type({4, 7, 1, 9, 5});
    EXPECT_EQ(Display(), "4719") << "a fifth digit is dropped";
    EXPECT_EQ(AudioLog::Count("keypad_beep"), 4);
    EXPECT_EQ(Colour(), Color(1, 1, 1, 1));

    Key(10);
    EXPECT_EQ(Display(), "471");
    EXPECT_EQ(AudioLog::Count("keypad_beep"), 5);

    // A wrong code: red "DENIED" for a second, the lamps stay as they were.
    Key(11);
    EXPECT_EQ(Display(), "DENIED");
    EXPECT_EQ(Colour(), Color(1, 0, 0, 1));
    EXPECT_EQ(AudioLog::Count("keypad_denied"), 1);
    EXPECT_FALSE(keypad->m_accessGranted);
    EXPECT_FALSE(power->isPoweredOn);
    EXPECT_EQ(Led("Led Red"), redOn);
    Key(3);  // ignored while the answer shows
    Seconds(0.9f);
    EXPECT_EQ(Display(), "DENIED");
    Seconds(0.2f);
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(Colour(), Color(1, 1, 1, 1));

    // The right code: green "GRANTED", the green lamp, the mains come back.
    Type({4, 7, 1, 9, 11});
    EXPECT_EQ(Display(), "GRANTED");
    EXPECT_EQ(Colour(), Color(0, 1, 0, 1));
    EXPECT_EQ(AudioLog::Count("keypad_granted"), 1);
    EXPECT_TRUE(keypad->m_accessGranted);
    EXPECT_TRUE(power->isPoweredOn);
    EXPECT_EQ(Led("Led Green"), keypad->LedGreenOn.get());
    EXPECT_EQ(Led("Led Red"), keypad->LedOff.get());
    EXPECT_TRUE(Object("Power/Fuse Box/Indicator/Light")->GetComponent<eng::Light>()->enabled());
    EXPECT_TRUE(Object("Power/Fuse Box/Handle")->GetComponent<eng::ClipPlayer>()->IsPlaying("MainsLeverUp"));
    Seconds(1.1f);
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(Colour(), Color(1, 1, 1, 1));
    EXPECT_EQ(AudioLog::Count("lever"), 1) << "the handle's clip clunks once";

    // From now on the buttons no longer reach it.
    const int beeps = AudioLog::Count("keypad_beep");
    Type({1, 2});
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(AudioLog::Count("keypad_beep"), beeps);
}

}  // namespace
}  // namespace grab_test
