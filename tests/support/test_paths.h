#pragma once
// Folders of this checkout and build that tests need. They are compiled into one unit only
// (test_paths.cpp), so the other test units stay the same in every checkout.
#include <filesystem>

namespace testing_support {

// The source tree's tests/ folder (fixture files live below it).
std::filesystem::path TestsDir();
// The default scratch folder, inside this build tree.
std::filesystem::path DefaultScratchRoot();

}  // namespace testing_support
