/*
 * Checks the conversion between enum values and their names, which rests on a table given by
 * specializing EnumNames for the enum. The tests go from plain parsing and naming, through reading
 * a JSON field into a variable, to a component loaded from a template, where a bad name must end
 * in an error that tells which object it came from.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "support/engine_fixture.h"

namespace {
// The values leave gaps, so 3 is a value of the type that has no member.
enum class Weather { Sunny = 1, Rainy = 2, HeavyRain = 4 };
}  // namespace

// The specialization must stand outside the unnamed namespace and before the first use of the
// names. That is why the namespace is closed here and opened again below.
template <>
struct engine::EnumNames<Weather> {
    static constexpr std::pair<Weather, std::string_view> members[] = {
        {Weather::Sunny, "Sunny"}, {Weather::Rainy, "Rainy"}, {Weather::HeavyRain, "HeavyRain"}};
};

namespace {

using engine::NameMatch;

// The whole name has to match even when case is ignored: "Rain" begins "Rainy" and ends
// "HeavyRain", yet it parses to nothing.
TEST(EnumNamesTest, NamesParseExactlyOrIgnoringCaseOnlyWhenAsked) {
    struct Case {
        const char* text;
        NameMatch match;
        std::optional<Weather> expected;
    };
    const Case cases[] = {
        {"Rainy", NameMatch::Exact, Weather::Rainy},
        {"rainy", NameMatch::Exact, std::nullopt},
        {"heavyRAIN", NameMatch::IgnoreCase, Weather::HeavyRain},
        {"Rain", NameMatch::IgnoreCase, std::nullopt},
        {"", NameMatch::IgnoreCase, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ParseEnum<Weather>(c.text, c.match), c.expected) << c.text;
}

// The two lookups differ only for a value without a member: FindEnumName returns an empty text and
// EnumName the number. 3 is not split into Sunny and Rainy, though 1 + 2 adds up to it.
TEST(EnumNamesTest, AValueWithoutAMemberHasNoNameAndIsWrittenAsItsNumber) {
    EXPECT_EQ(engine::FindEnumName(Weather::HeavyRain), "HeavyRain");
    EXPECT_EQ(engine::FindEnumName(static_cast<Weather>(3)), "");
    EXPECT_EQ(engine::EnumName(Weather::Sunny), "Sunny");
    EXPECT_EQ(engine::EnumName(static_cast<Weather>(3)), "3");
}

TEST(EnumNamesTest, AFieldKeepsItsDefaultWhenAbsentAndRejectsWhatNamesNoMember) {
    Weather w = Weather::Sunny;
    // A null counts as absent, so the default stays.
    engine::ReadEnum(nlohmann::json{{"other", "Rainy"}, {"weather", nullptr}}, "weather", w);
    EXPECT_EQ(w, Weather::Sunny);
    engine::ReadEnum(nlohmann::json{{"weather", "Rainy"}}, "weather", w);
    EXPECT_EQ(w, Weather::Rainy);
    // The number 2 is refused even though it is the value of Rainy, because a field takes names
    // only. The names in a field are also matched with their case.
    for (const auto& bad : {nlohmann::json("rainy"), nlohmann::json(2), nlohmann::json::array()})
        EXPECT_THROW(engine::ReadEnum(nlohmann::json{{"weather", bad}}, "weather", w), engine::FieldError)
            << bad;
    EXPECT_EQ(w, Weather::Rainy);
}

// Load lets the error of ReadEnum pass through. It knows only the field, and the loader adds the
// component and the object to the message.
struct Forecast : engine::Component {
    Weather weather = Weather::Sunny;
    void Load(const nlohmann::json& f, engine::LoadContext&) override {
        engine::ReadEnum(f, "weather", weather);
    }
};

using EnumFieldSceneTest = testing_support::EngineTest;

TEST_F(EnumFieldSceneTest, AnUnknownMemberInSceneDataNamesTheComponentAndTheObject) {
    // Ties the "type" text in the document to the class, so it has to come before Build.
    engine::Registry::Register<Forecast>("Forecast");
    auto& scene = engine_->Scenes().CreateScene("Test");
    const auto document =
        nlohmann::json::parse(R"({"name": "Sky", "components": [{"type": "Forecast", "weather": "Snowy"}]})");
    try {
        engine::TemplateLoader::Build(document, &scene, nullptr, "Templates/Sky");
        FAIL() << "expected a TemplateError";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find(R"(Forecast on 'Sky': unknown weather "Snowy")"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
