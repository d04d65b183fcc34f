/*
 * Turns folder paths set by compile-time macros into filesystem path values.
 */
#include "support/test_paths.h"

namespace testing_support {

std::filesystem::path TestsDir() { return RUMPUS_TESTS_DIR; }

std::filesystem::path DefaultScratchRoot() { return RUMPUS_TEST_TMP_DEFAULT; }

}  // namespace testing_support
