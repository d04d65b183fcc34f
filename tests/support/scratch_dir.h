#pragma once
// A fresh, empty folder for the running test: below RUMPUS_TEST_TMP (set by the test main to
// this build tree), named after the test, so parallel tests and other checkouts never collide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path ScratchDir(const std::string& name) {
    const char* base = std::getenv("RUMPUS_TEST_TMP");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(base ? base : "rumpus-test-tmp") /
                                (std::string(info->test_suite_name()) + "." + info->name() + "." + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
