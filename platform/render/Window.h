#pragma once
// The game's window and its OpenGL context (3.3 core on the desktop, GLES 3.0
// where only that exists). Nothing here runs in a headless game: there is
// simply no Window. Works with SDL's "offscreen" video driver (no X server)
// and under Xvfb.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Resolution.h"

union SDL_Event;

namespace eng {

enum class GraphicsApi { Auto, DesktopGL, GLES };

struct WindowSettings {
    // Auto: GL 3.3 core, else GLES 3.0, unless the environment variable
    // GAME_GL_API says "gles" or "gl". GLES alone (the game's --gles) is how a
    // desktop draws exactly as a phone does.
    GraphicsApi api = GraphicsApi::Auto;
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool hidden = false;  // screenshots and tests need no visible window
    int vSyncCount = 1;   // 0 off, 1 every vertical blank, 2 every second one
    int msaaSamples = 0;  // of the default framebuffer; the renderer does its own
};

class Window {
public:
    // Null, with one console error naming SDL's reason, when no window or
    // GL context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window that Screen reports on, or null in a headless game.
    static Window* Main();
    // False once the window has been destroyed (for holders of a plain pointer).
    static bool Exists(const Window* window);

    int width() const { return width_; }
    int height() const { return height_; }
    // Size of the GL framebuffer in pixels (differs on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool fullScreen() const { return fullScreen_; }
    bool isGLES() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

    void SetTitle(const std::string& title);
    void SetFullScreen(bool on);
    // Clamps to 1..16384; in full screen picks the closest display mode.
    void SetResolution(int width, int height, bool fullScreen);
    // The display's modes, smallest first, each size once.
    std::vector<Resolution> Resolutions() const;
    Resolution CurrentResolution() const;

    int vSyncCount() const { return vSync_; }
    void SetVSyncCount(int count);

    // Feed every SDL event to the window; it keeps its size up to date and
    // returns true for a request to close.
    bool ProcessEvent(const SDL_Event& event);
    void MakeCurrent();
    void SwapBuffers();

private:
    Window() = default;
    void RefreshSize();

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
    bool gles_ = false;
    int vSync_ = 1;
    uint64_t contextId_ = 0;
    std::string glVersion_;
    std::string glRenderer_;
};

}  // namespace eng
