// Text layout: wrapping, line breaks, alignment, truncation, best fit and colour tags.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf.h"

namespace {

using namespace engine::ui;

// The default height is far more than the tests' short texts need, so unless a test passes its own
// height only the width limits the layout.
TextSettings Settings(float width, float height = 1000.0f) {
    TextSettings s;
    s.font = Font::Default();
    s.fontSize = 20.0f;
    s.extents = {width, height};
    return s;
}

// Measures on a line too wide to wrap. Tests derive their widths from this instead of fixed
// numbers, so they do not depend on the font's exact glyph sizes.
float WidthOf(const std::string& text) { return PreferredTextSize(text, Settings(1e6f)).x; }

TEST(TextLayout, WrapsAtSpacesAndKeepsWordsWhole) {
    std::string text = "the quick brown fox jumps";
    // Room for "the quick brown" but not for "the quick brown fox".
    float width = (WidthOf("the quick brown") + WidthOf("the quick brown fox")) * 0.5f;
    auto layout = LayoutText(text, Settings(width));
    ASSERT_EQ(layout.lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(layout.lines[0], "the quick brown");
    EXPECT_EQ(layout.lines[1], "fox jumps");
    EXPECT_LE(layout.size.x, width);
}

TEST(TextLayout, BreakCases) {
    struct Case {
        const char* text;
        float width;  // in multiples of the width of "WWWW"
        bool wrap;
        std::vector<std::string> lines;
    };
    // Four letters W make one unit, so a width of 1.5 holds six and the remaining two go to the
    // next line. Empty text still gives one empty line, not zero lines.
    const Case cases[] = {
        {"one\ntwo", 100, true, {"one", "two"}},         // explicit break
        {"one\n\ntwo", 100, true, {"one", "", "two"}},   // empty line kept
        {"WWWWWWWW", 1.5f, true, {"WWWWWW", "WW"}},      // a long word breaks between letters
        {"aaa bbb ccc", 0.01f, false, {"aaa bbb ccc"}},  // no wrapping: one line overflows
        {"", 10, true, {""}},
    };
    float unit = WidthOf("WWWW");
    for (const auto& c : cases) {
        auto s = Settings(c.width * unit);
        s.wrap = c.wrap;
        auto layout = LayoutText(c.text, s);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
    }
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    auto s = Settings(400, 200);
    float textWidth = WidthOf("Hi");
    // Returns more than its name says: x is the left edge, y the lowest and z the highest point of
    // the glyph quads. It also changes the alignment in the shared settings, so each call sets its
    // own.
    auto leftEdge = [&](TextAnchor anchor) {
        s.alignment = anchor;
        auto layout = LayoutText("Hi", s);
        float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& q : layout.quads) {
            minX = std::min(minX, q.min.x);
            minY = std::min(minY, q.min.y);
            maxY = std::max(maxY, q.max.y);
        }
        return glm::vec3(minX, minY, maxY);
    };
    auto upperLeft = leftEdge(TextAnchor::UpperLeft);
    auto middleCenter = leftEdge(TextAnchor::MiddleCenter);
    auto lowerRight = leftEdge(TextAnchor::LowerRight);
    // A few units of slack are allowed because a glyph's quad need not start exactly at the pen
    // position.
    EXPECT_NEAR(upperLeft.x, 0, 3);
    EXPECT_NEAR(middleCenter.x, (400 - textWidth) / 2, 3);
    EXPECT_NEAR(lowerRight.x, 400 - textWidth, 3);
    // Y grows upwards in the 200-high box, so text at the top has its highest point near 200 and
    // text at the bottom has its lowest near 0.
    EXPECT_GT(upperLeft.z, 180) << "upper text reaches the top";
    EXPECT_NEAR((middleCenter.y + middleCenter.z) / 2, 100, 8);
    EXPECT_LT(lowerRight.y, 20) << "lower text sits at the bottom";
}

TEST(TextLayout, TruncationDropsLinesThatDoNotFit) {
    auto s = Settings(1000, 50);  // about two lines of 20-unit text
    s.truncateVertically = true;
    auto layout = LayoutText("1\n2\n3\n4", s);
    // Dropped lines are missing from the result's line list too, so it describes what is shown and
    // not the whole input.
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"1", "2"}));
}

TEST(TextLayout, BestFitShrinksToFitAndNeverBelowTheMinimum) {
    // Half the text's width at size 20, and only 30 high: the text can fit neither on one line at
    // full size nor on two full-size lines, so the size has to drop.
    auto s = Settings(WidthOf("fits at twenty") * 0.5f, 30);
    s.bestFit = true;
    s.minSize = 6;
    s.maxSize = 20;
    auto layout = LayoutText("fits at twenty", s);
    EXPECT_LT(layout.fontSize, 20);
    EXPECT_GE(layout.fontSize, 6);
    // The extra 0.01 allows for float rounding.
    EXPECT_LE(layout.size.y, 30.01f);
    s.minSize = 18;
    EXPECT_EQ(LayoutText("fits at twenty", s).fontSize, 18) << "the minimum holds even when it overflows";
}

TEST(RichText, ColourTagsColourTheirCharactersAndAreNotShown) {
    // The second argument is the base colour for characters outside any tag. Tags take up no
    // index, so chars[2] is the c inside both tags, and its alpha 80 in hex is 128 of 255.
    auto chars = ParseRichText("a<color=red>b<color=#00FF0080>c</color>d</color>e", glm::vec4(1), 10);
    std::u32string plain;
    for (auto& c : chars) plain.push_back(c.codepoint);
    EXPECT_EQ(plain, U"abcde");
    EXPECT_EQ(chars[0].color, glm::vec4(1));
    EXPECT_EQ(chars[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(chars[2].color.g, 1.0f, 1e-6);
    EXPECT_NEAR(chars[2].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(chars[3].color, glm::vec4(1, 0, 0, 1)) << "closing restores the outer colour";
    EXPECT_EQ(chars[4].color, glm::vec4(1));
}

TEST(RichText, UnknownOrMalformedTagsStayVisible) {
    // A colour that cannot be read leaves the opening tag in the text, while the closing tag is
    // still removed.
    EXPECT_EQ(StripRichText("<color=notacolour>x</color>"), "<color=notacolour>x");
    EXPECT_EQ(StripRichText("a < b and <unknown>"), "a < b and <unknown>");
    // Tags for weight and size are recognised and removed as well, not only colours.
    EXPECT_EQ(StripRichText("<b>bold</b> <size=30>big</size>"), "bold big");
    // A known tag that is never closed is still treated as a tag.
    EXPECT_EQ(StripRichText("<color=green>Active modules ordered by priority: "),
              "Active modules ordered by priority: ");
    EXPECT_EQ(StripRichText("plain"), "plain");
}

TEST(RichText, ColouredWordsKeepTheirColourInTheLayout) {
    auto s = Settings(1000);
    auto layout = LayoutText("x<color=#0000FF>y</color>", s);
    // Markup yields no quads, so quad indices follow the visible characters.
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_EQ(layout.quads[0].color, glm::vec4(1));
    EXPECT_EQ(layout.quads[1].color, glm::vec4(0, 0, 1, 1));
}

TEST(Utf, SixteenBitUnitsAndInvalidBytes) {
    // The accented letter takes two bytes in UTF-8 but one 16-bit unit, so the length is 5 and not
    // 6.
    EXPECT_EQ(Utf16Length("héllo"), 5u);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u) << "outside the BMP: a surrogate pair";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("Привет \xF0\x9F\x98\x80")), "Привет \xF0\x9F\x98\x80");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xAF escape. Each invalid byte becomes its own replacement character, and decoding resumes
    // at the next byte.
    EXPECT_EQ(DecodeUtf8("a\xC0\xAF"
                         "b"),
              (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b'}))
        << "overlong form";
    // These are the first two bytes of a three-byte sequence, and each is replaced separately.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD})) << "cut short";
}

}  // namespace
