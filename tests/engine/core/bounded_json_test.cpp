/*
 * Parses JSON text under limits on its size and nesting depth, and checks that a refusal comes as
 * a JsonTextError whose message names the reason. The cases sit on both sides of each limit. The
 * last test passes a callback that sees the parse events and can stop the parse by throwing.
 */
#include "engine/core/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nested(2) is "[[]]": the number of brackets opened is the depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, RefusesWhatIsOutsideItsLimitsAndReadsWhatIsInside) {
    const engine::JsonLimits limits{.maxBytes = 1000, .maxDepth = 8};
    struct Case {
        std::string text;
        bool accepted;
        std::string reason;
    };
    // Objects and arrays count alike towards the depth: the keys a to h open eight objects, and
    // the empty array inside is the ninth level. The 1001 spaces are one byte over the limit and
    // must be refused for their size, not as a parse error.
    const Case cases[] = {
        {Nested(8), true, ""},
        {Nested(9), false, "deeper than 8"},
        {R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":[]}}}}}}}})", false, "deeper than 8"},
        {std::string(1001, ' '), false, "1001 bytes"},
        {"[1, 2", false, "parse error"},
        {"[7777e777]", false, "number overflow"},
        {R"({"k": "v"})", true, ""},
    };
    for (const auto& c : cases) {
        // The text is cut because one case is 1001 spaces long.
        SCOPED_TRACE(c.text.substr(0, 40));
        if (c.accepted) {
            EXPECT_NO_THROW(engine::ParseBoundedJson(c.text, limits));
        } else {
            // EXPECT_THROW alone would not show the message, which must tell one reason from
            // another.
            try {
                engine::ParseBoundedJson(c.text, limits);
                ADD_FAILURE() << "accepted";
            } catch (const engine::JsonTextError& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        }
    }
}

// The default limits must stop a document that would otherwise overflow the stack of the code
// that walks it (a copy of nlohmann's value recurses per level).
TEST(BoundedJson, AVeryDeepDocumentIsAnErrorNotACrash) {
    const std::string deep = Nested(200000);
    EXPECT_THROW(engine::ParseBoundedJson(deep), engine::JsonTextError);
}

TEST(BoundedJson, TheInspectorSeesEventsAndMayRefuse) {
    int keys = 0;
    const auto countKeys = [&](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        if (event == nlohmann::ordered_json::parse_event_t::key && ++keys > 1)
            throw engine::JsonTextError("two keys");
    };
    const auto one = engine::ParseBoundedJson<nlohmann::ordered_json>(R"({"b":1})", {}, countKeys);
    EXPECT_EQ(one.at("b"), 1);
    // Without the reset, the count left by the first parse would make the very first key throw,
    // and the test would pass without reaching the second.
    keys = 0;
    EXPECT_THROW(engine::ParseBoundedJson<nlohmann::ordered_json>(R"({"b":1,"a":2})", {}, countKeys),
                 engine::JsonTextError);
}

}  // namespace
