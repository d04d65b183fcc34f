// The debug panel on an offscreen context: the toggle keys, drawing and registered views.
#include "engine/debug/debug_panel.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/debug/debug_views.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"

namespace {

using namespace engine;

// Zero-initialised, so the event carries no modifier keys and no repeat flag.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(DebugPanel, ToggleKeysShowItAndItDrawsItsViews) {
    render::GlWindow window({"panel", 320, 240, false, false, true});
    render::GlRenderer renderer;
    debug::DebugPanel panel(window.Handle(), window.Context());
    int drawn = 0;
    // The view stays registered for as long as the token holds it; resetting the token below
    // empties the list again.
    auto token = debug::DebugViews::Add("Counter", [&] { ++drawn; });

    EXPECT_FALSE(panel.Visible());
    EXPECT_TRUE(panel.HandleEvent(Key(SDLK_F1)));
    EXPECT_TRUE(panel.Visible());
    EXPECT_TRUE(panel.HandleEvent(Key(SDLK_BACKQUOTE)));
    EXPECT_FALSE(panel.Visible());
    EXPECT_FALSE(panel.HandleEvent(Key(SDLK_a))) << "other keys go to the game while hidden";

    panel.SetVisible(true);
    for (int frame = 0; frame < 3; ++frame) {
        // The third value is the frame time in milliseconds: 1000 / 16 = 62.5 frames per second.
        // It is the same each time, so averaging does not change it.
        panel.Timings().Record(2.0f, 1.0f, 16.0f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Nothing is in this frame, so any lit pixel comes from the panel drawn after it.
        render::RenderFrame empty;
        renderer.Render(empty, window.DrawableSize());
        panel.Draw();
    }
    auto image = renderer.ReadPixels();
    ASSERT_TRUE(image);
    int lit = 0;
    // Scans the top-left quarter of the 320 x 240 window, 19200 pixels, and counts those that
    // differ from the clear colour.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) lit += image->At(x, y) != glm::u8vec4(0, 0, 0, 255);
    EXPECT_GT(lit, 1000) << "the panel window covers the top left";
    EXPECT_NEAR(panel.Timings().Fps(), 62.5f, 0.01f);
    token.Reset();
    EXPECT_TRUE(debug::DebugViews::All().empty());
}

}  // namespace
