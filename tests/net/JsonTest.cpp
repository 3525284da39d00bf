/*
 * Checks JsonText::TryParse from both sides: refused text must give false, a reason and a null
 * output, while valid text must give the expected value and no reason. Nesting depth is tested
 * right at its limit and far beyond it.
 */
#include "platform/net/Json.h"

#include <gtest/gtest.h>

namespace {

using eng::JsonText;

// A depth of 2 gives "[[]]". The brackets balance, so depth is the only ground for refusing the
// text.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTest, DamagedTextIsRefusedWithAReason) {
    const std::string cases[] = {
        "", "   ", "{", "[1, 2", R"({"a": })", "nul", "{'a': 1}", "[1,]", "\xff\xfe{}", "{} trailing",
        std::string("[1\0]", 4), Nested(100000),
    };
    for (const std::string& text : cases) {
        // Cut to 20 characters because the deeply nested case is 200000 characters long.
        SCOPED_TRACE(text.substr(0, 20));
        // Starts with an old value, so the null check proves that a refused parse clears it.
        nlohmann::json out = {{"old", 1}};
        std::string error;
        EXPECT_FALSE(JsonText::TryParse(text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.is_null());
    }
}

TEST(JsonTest, ValidTextParses) {
    struct Case {
        std::string text;
        nlohmann::json expected;
    } cases[] = {
        {R"({"a": [1, 2, {"b": "c"}]})", {{"a", {1, 2, {{"b", "c"}}}}}},
        {"  42 ", 42},
        // Brackets inside strings are text, not nesting.
        {R"("[[[[{{{{\"]]")", "[[[[{{{{\"]]"},
        {R"({"zh": "关卡"})", {{"zh", "关卡"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json out;
        std::string error;
        EXPECT_TRUE(JsonText::TryParse(c.text, out, error)) << error;
        EXPECT_EQ(out, c.expected);
        EXPECT_TRUE(error.empty());
    }
}

TEST(JsonTest, NestingLimitIsExact) {
    nlohmann::json out;
    std::string error;
    EXPECT_TRUE(JsonText::TryParse(Nested(JsonText::kMaxDepth), out, error)) << error;
    EXPECT_FALSE(JsonText::TryParse(Nested(JsonText::kMaxDepth + 1), out, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

}  // namespace
