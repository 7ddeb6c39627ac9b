#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs against the repository's content and, when it draws, offscreen.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("TOLLRACE_CONTENT", TOLLRACE_TEST_CONTENT_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
