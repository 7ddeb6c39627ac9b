/*
 * Checks JsonDocument::Parse and the conversions JsonFloat and JsonInt. A parse gives a value, or
 * a null value with the path and reason of the failure, which message() joins behind the file
 * name. The conversions return nullopt for a number that does not fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonDocument.h"

using namespace engine;

TEST(JsonDocument, ReadsADocument) {
    JsonDocument d =
        JsonDocument::Parse("\xEF\xBB\xBF{\"a\": [1, {\"b\": null}], \"c\": \"x\", \"a\": 2}", "t.json");
    ASSERT_TRUE(d) << d.message();
    EXPECT_EQ(d.value, nlohmann::json::parse(R"({"a": 2, "c": "x"})"));  // the last of a repeated key holds
    // The depth limit is inclusive: three nested arrays pass with a limit of 3.
    EXPECT_EQ(JsonDocument::Parse("[[[1]]]", "t", 3).value.dump(), "[[[1]]]");
}

TEST(JsonDocument, EveryFailureHasThePathAndTheReasonAndNothingThrows) {
    struct Case {
        std::string text, path, reason;
        int depth = JsonDocument::kMaxDepth;
    };
    // Columns count from 1. An out-of-range number is reported at its first character (36), a
    // syntax error at the last one of the unexpected token: "b" fills columns 9 to 11, hence 11.
    // Objects and arrays both count as levels, so in the last case the third bracket is level 5,
    // at color[0][0].
    const Case cases[] = {
        {R"({"track": {"points": [[0,0,0],[0,0,1e400]]}})", "$.track.points[1][2]",
         "number out of range at line 1, column 36: 1e400"},
        {"[-1e309]", "$[0]", "number out of range"},
        {"{\"a\": [1,\n 2,, 3]}", "$.a[2]",
         "not valid JSON at line 2, column 4: syntax error while parsing value"},
        {R"({"a": 1 "b": 2})", "$", "not valid JSON at line 1, column 11"},
        {R"({"a": "\ud800"})", "$.a", "not valid JSON"},  // a lone surrogate
        {"{\"a\": \"\xFF\"}", "$.a", "not valid JSON"},
        {"", "$",
         "not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"[1] [2]", "$", "not valid JSON"},
        {std::string(65, '[') + std::string(65, ']'), "$[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...",
         "nested deeper than 64 levels"},
        {R"({"ground": {"color": [[[[0]]]]}})", "$.ground.color[0][0]", "nested deeper than 4 levels", 4},
    };
    for (const Case& c : cases) {
        JsonDocument d = JsonDocument::Parse(c.text, "bad.json", c.depth);
        ASSERT_FALSE(d) << c.text;
        EXPECT_TRUE(d.value.is_null());
        EXPECT_EQ(d.path, c.path) << c.text;
        // Only a part of the reason is matched, as the parser's own wording may follow; the path
        // must match exactly.
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << c.text << "\n" << d.reason;
        EXPECT_EQ(d.message(), "bad.json: " + d.path + ": " + d.reason);
    }
    // 100 000 levels: refused at parse time, before anything recurses over the value.
    JsonDocument deep = JsonDocument::Parse(std::string(100000, '[') + std::string(100000, ']'), "deep.json");
    EXPECT_EQ(deep.reason, "nested deeper than 64 levels");
}

TEST(JsonDocument, NumbersAsTheGameTypesOnlyWhenTheyFit) {
    using nlohmann::json;
    EXPECT_EQ(JsonFloat(json(2.5)), 2.5f);
    EXPECT_EQ(JsonFloat(json(-7)), -7.0f);
    EXPECT_EQ(JsonFloat(json(1e39)), std::nullopt);  // a double, not a float
    EXPECT_EQ(JsonFloat(json("1")), std::nullopt);
    EXPECT_EQ(JsonInt(json(2147483647)), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(JsonInt(json(-2147483648LL)), -2147483647 - 1);
    EXPECT_EQ(JsonInt(json(2147483648LL)), std::nullopt);
    EXPECT_EQ(JsonInt(json(18446744073709551615ULL)), std::nullopt);  // not -1
    // A number written with a fraction is refused even when it is whole.
    EXPECT_EQ(JsonInt(json(3.0)), std::nullopt);
}
