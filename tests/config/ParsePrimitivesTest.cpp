// Reading typed values from settings texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/config/ParsePrimitives.h"
#include "platform/input/KeyCode.h"

namespace config_test {
using namespace eng;
namespace {

using Kestrune::Parser::ParseError;
using Kestrune::Parser::ParsePrimitives;

// One const parser serves every test below, so the parsing calls have to work on a const object
// and no test can leave state in it for the next.
const ParsePrimitives parser;

// Checks both ends of the ranges: the last value that fits must be read exactly, and the first one
// beyond must throw instead of wrapping. Without a range check, "256" read as uint8_t would come
// out as 0.
TEST(ParsePrimitives, IntegersTakeTheirWholeRangeAndNothingMore) {
    EXPECT_EQ(parser.ParseType<int32_t>("42"), 42);
    EXPECT_EQ(parser.ParseType<int32_t>(" -7 "), -7);
    EXPECT_EQ(parser.ParseType<int32_t>("+5"), 5);
    // The lowest value has a magnitude one above the highest, so reading the digits into an
    // int32_t and negating afterwards would overflow here.
    EXPECT_EQ(parser.ParseType<int32_t>("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(parser.ParseType<int32_t>("2147483647"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(parser.ParseType<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(parser.ParseType<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(parser.ParseType<int16_t>("-32768"), -32768);
    EXPECT_EQ(parser.ParseType<uint8_t>("255"), 255);
    EXPECT_EQ(parser.ParseType<uint32_t>("4294967295"), 4294967295u);

    EXPECT_THROW(parser.ParseType<int32_t>("2147483648"), ParseError);
    EXPECT_THROW(parser.ParseType<int32_t>("-2147483649"), ParseError);
    EXPECT_THROW(parser.ParseType<int16_t>("32768"), ParseError);
    EXPECT_THROW(parser.ParseType<uint8_t>("256"), ParseError);
    // The C function strtoul accepts a minus sign and wraps the result, which would turn this into
    // 4294967295; an unsigned type must refuse the sign instead.
    EXPECT_THROW(parser.ParseType<uint32_t>("-1"), ParseError);
    EXPECT_THROW(parser.ParseType<uint64_t>("18446744073709551616"), ParseError);
    // Blanks are accepted around a number but not within it, and the whole text has to be used up:
    // "12a" must not pass as 12, nor "0x10" as 0 or 16.
    for (const char* bad : {"", " ", "1.5", "12a", "0x10", "--1", "+", "1 2"})
        EXPECT_THROW(parser.ParseType<int32_t>(bad), ParseError) << bad;
}

TEST(ParsePrimitives, RealNumbersUseADotAndMustBeFinite) {
    EXPECT_FLOAT_EQ(parser.ParseType<float>("2"), 2.0f);
    EXPECT_FLOAT_EQ(parser.ParseType<float>(" 0.75 "), 0.75f);
    EXPECT_FLOAT_EQ(parser.ParseType<float>("-1.5e2"), -150.0f);
    EXPECT_DOUBLE_EQ(parser.ParseType<double>("+3.25"), 3.25);
    // strtof would accept "NaN" and "inf", so they need refusing explicitly. "1e39" is well formed
    // but lies above the largest float, about 3.4e38, and would become infinite.
    for (const char* bad : {"", "0,75", "1.2.3", "NaN", "inf", "-Infinity", "1e39", "abc"})
        EXPECT_THROW(parser.ParseType<float>(bad), ParseError) << bad;
    // The text refused as a float above is fine here, because the limit depends on the requested
    // type.
    EXPECT_DOUBLE_EQ(parser.ParseType<double>("1e39"), 1e39);
}

TEST(ParsePrimitives, TruthValuesInAnyCase) {
    EXPECT_TRUE(parser.ParseType<bool>("True"));
    EXPECT_TRUE(parser.ParseType<bool>(" tRUE\t"));
    EXPECT_FALSE(parser.ParseType<bool>("FALSE"));
    for (const char* bad : {"", "1", "yes", "Tru", "True False"}) EXPECT_THROW(parser.ParseType<bool>(bad), ParseError) << bad;
}

TEST(ParsePrimitives, ACharacterIsExactlyOne) {
    EXPECT_EQ(parser.ParseType<char32_t>("x"), U'x');
    // Three UTF-8 bytes form one character: the payload bits 0x4, 0x3D and 0x20 join to 0x4F60.
    // One character therefore means one code point, not one byte.
    EXPECT_EQ(parser.ParseType<char32_t>("\xE4\xBD\xA0"), U'\u4F60');
    // Blanks count here, unlike with numbers, so " x" is two characters. "\xC3" opens a two-byte
    // sequence that never gets its second byte.
    for (const char* bad : {"", "ab", " x", "\xC3"}) EXPECT_THROW(parser.ParseType<char32_t>(bad), ParseError) << bad;
}

// ChangeType reports a bad text as an empty optional, where ParseType throws a ParseError.
TEST(ParsePrimitives, ColoursAreHtmlTextsAndFailQuietly) {
    auto c = parser.ChangeType<Color>("#FF000080");
    ASSERT_TRUE(c.has_value());
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    // The last two digits are the alpha: 0x80 is 128 of 255, about 0.502 and not exactly one half.
    EXPECT_NEAR(c->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(parser.ChangeType<Color>("#00ff00").has_value());
    EXPECT_TRUE(parser.ChangeType<Color>("yellow").has_value());
    for (const char* bad : {"", "#12345", "#1234567890", "FF0000", "#GGGGGG", "notacolour"})
        EXPECT_FALSE(parser.ChangeType<Color>(bad).has_value()) << bad;
}

TEST(ParsePrimitives, EveryKeyCodeNameReadsBack) {
    // Going through the full key list means a newly added key is covered without touching this
    // test.
    for (KeyCode key : eng::AllKeyCodes()) {
        std::string name(eng::KeyCodeName(key));
        EXPECT_EQ(parser.ParseType<KeyCode>(name), key) << name;
    }
    EXPECT_EQ(parser.ParseType<KeyCode>("None"), KeyCode::None);
    // Names must match in case and spelling, and a key's number is not accepted in place of its
    // name.
    for (const char* bad : {"", "w", "left shift", "Mouse 0", "119"})
        EXPECT_THROW(parser.ParseType<KeyCode>(bad), ParseError) << bad;
}

TEST(ParsePrimitives, UnknownTypesGiveNothing) {
    EXPECT_FALSE(parser.ChangeType<std::string>("text").has_value());
    EXPECT_FALSE(parser.ChangeType<long double>("1").has_value());
}

TEST(ParsePrimitives, VectorsAndRotationsInComponentOrder) {
    EXPECT_EQ(parser.ParseVector2("1", "2"), Vec2(1, 2));
    EXPECT_EQ(parser.ParseVector3("1", "-2", "3.5"), Vec3(1, -2, 3.5f));
    EXPECT_EQ(parser.ParseVector4("1", "2", "3", "4"), Vec4(1, 2, 3, 4));
    // These components have a squared length of 0.95, so the checks also show that the parser does
    // not normalise the rotation.
    Quat q = parser.ParseQuaternion("0.1", "0.2", "0.3", "0.9");
    EXPECT_FLOAT_EQ(q.x, 0.1f);
    EXPECT_FLOAT_EQ(q.y, 0.2f);
    EXPECT_FLOAT_EQ(q.z, 0.3f);
    EXPECT_FLOAT_EQ(q.w, 0.9f);
    // One bad component makes the whole vector throw; no partly filled value comes back.
    EXPECT_THROW(parser.ParseVector3("1", "x", "3"), ParseError);
}

}  // namespace
}  // namespace config_test
