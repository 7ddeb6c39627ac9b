#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/PlayerPrefs.h"

// Every test binary runs against the repository's content, draws offscreen, and keeps stored
// settings in memory (a test that needs the file gives its own path), so no test touches the
// user's settings or another test's.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("TOLLRACE_CONTENT", TOLLRACE_TEST_CONTENT_DIR, 0);
    engine::PlayerPrefs::SetPath("");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
