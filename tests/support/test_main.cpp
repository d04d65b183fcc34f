#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_paths.h"

int main(int argc, char** argv) {
    // Headless drivers and a scratch folder of this build tree, unless the caller chose others.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("RUMPUS_TEST_TMP", testing_support::DefaultScratchRoot().c_str(), 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
