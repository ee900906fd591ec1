#pragma once
// The size of the frame being drawn, in pixels. The platform sets it from the window or
// the offscreen target; a headless engine keeps the portrait phone default.
//
// Screen pixels have their origin at the lower-left corner and y pointing up, like the
// viewport; the platform turns window coordinates (y down) into this convention.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // Width divided by height.
    static float Aspect();
    // Sizes below one pixel are raised to one, so mappings never divide by zero.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace engine
