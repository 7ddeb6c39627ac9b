#pragma once

namespace engine {

// Draw calls of the frame being drawn. The 3D renderer starts the count at the top of its render
// step; every later drawer (the canvas, the debug GUI) adds its own calls, so after a frame
// drawCalls() is the whole frame's count.
class RenderStats {
public:
    static void BeginFrame() {
        lastFrame_ = current_;
        current_ = 0;
    }
    static void AddDrawCalls(int n = 1) { current_ += n; }
    // Calls so far in the frame being drawn (after it: that frame's total).
    static int drawCalls() { return current_; }
    // Total of the frame before the one being drawn.
    static int lastFrameDrawCalls() { return lastFrame_; }
    static void Reset() { current_ = lastFrame_ = 0; }

private:
    static inline int current_ = 0;
    static inline int lastFrame_ = 0;
};

}  // namespace engine
