/*
 * Checks a table that maps JSON field names to members of a struct and reads a whole object
 * through it. The type of a member decides how its field is read, with a shape given where the
 * type alone is not enough.
 */
#include "engine/core/field_table.h"

#include <gtest/gtest.h>

namespace {
enum class Mood { Calm, Angry };
}  // namespace

template <>
struct engine::EnumNames<Mood> {
    static constexpr std::pair<Mood, std::string_view> members[] = {{Mood::Calm, "Calm"},
                                                                    {Mood::Angry, "Angry"}};
};

namespace {

// The type of &Sample::hp is a pointer to a member of Base, so the table must also accept members
// that Sample inherits.
struct Base {
    int hp = 3;
};
struct Sample : Base {
    float speed = 1.0f;
    glm::vec2 size{1, 1};
    glm::vec3 offset{0, 0, 0};
    glm::vec4 rect{0, 0, 1, 1};
    glm::vec4 tint{1, 1, 1, 1};
    Mood mood = Mood::Calm;
};

// Built on the first call and shared by the tests. Both rect and tint are a vec4, and only the
// Color shape makes tint read a hex text instead of four numbers.
const engine::FieldTable<Sample>& Table() {
    static const engine::FieldTable<Sample> table{
        {"hp", &Sample::hp},     {"speed", &Sample::speed},
        {"size", &Sample::size}, {"offset", &Sample::offset},
        {"rect", &Sample::rect}, {"tint", &Sample::tint, engine::FieldShape::Color},
        {"mood", &Sample::mood}};
    return table;
}

TEST(FieldTableTest, EachEntryReadsItsMemberByItsShapeAndAbsentFieldsKeepTheirDefaults) {
    Sample s;
    Table().Read(nlohmann::json::parse(R"({"hp": 9, "size": [2, 3], "offset": [1, 2, 3], "rect": [1, 2, 3, 4],
                                            "tint": "#FF000080", "mood": "Angry", "speed": null})"),
                 s);
    EXPECT_EQ(s.hp, 9) << "a field of a base";
    EXPECT_EQ(s.speed, 1.0f);
    EXPECT_EQ(s.size, glm::vec2(2, 3));
    EXPECT_EQ(s.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.rect, glm::vec4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(s.tint.r, 1.0f);
    EXPECT_NEAR(s.tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(s.mood, Mood::Angry);
}

// One case each for an unknown enum name, an array that is too short and a text that is not a hex
// color.
TEST(FieldTableTest, AMalformedFieldIsAnError) {
    for (const char* bad : {R"({"mood": "Sleepy"})", R"({"offset": [1, 2]})", R"({"tint": "red"})"}) {
        Sample s;
        EXPECT_THROW(Table().Read(nlohmann::json::parse(bad), s), engine::FieldError) << bad;
    }
}

}  // namespace
