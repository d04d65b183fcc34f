#include "engine/core/math_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MathUtilTest, SafeNormalizeNeverMakesNaN) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, {0, 0, 0}},      // a point-blank hit: no push at all
        {{1e-9f, 0, 0}, {0, 0, 0}},  // too short to have a direction
        {{NAN, 1, 0}, {0, 0, 0}},
        {{inf, 0, 0}, {0, 0, 0}},
        {{1e30f, 1e30f, 0}, {0.70710678f, 0.70710678f, 0}},  // large but finite
    };
    for (const auto& c : cases) {
        glm::vec3 n = engine::SafeNormalize(c.in);
        EXPECT_TRUE(engine::IsFinite(n));
        EXPECT_NEAR(glm::length(n - c.out), 0.0f, 1e-5f) << c.in.x << " " << c.in.y << " " << c.in.z;
    }
    EXPECT_EQ(engine::SafeNormalizeHorizontal({0, -5, 0}), glm::vec3(0.0f));  // an area hit straight down
    EXPECT_NEAR(engine::SafeNormalizeHorizontal({2, 7, 0}).x, 1.0f, 1e-6f);
}

}  // namespace
