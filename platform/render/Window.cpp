#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/gl/GLContextState.h"

namespace eng {
namespace {

Window* g_main = nullptr;
std::vector<const Window*>& LiveWindows() {
    static auto* live = new std::vector<const Window*>();  // outlives every static destructor
    return *live;
}

SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }

// Mesa loads the display's driver ("dri/swrast_dri.so" and the like) when a
// context is made and unloads it when the display closes, with the libraries
// it brought. Its small leaks then show up at exit against an unknown module
// that no suppression can name. Pinning the loaded driver keeps its frames
// attributable ("leak:dri" in tests/lsan.supp) and costs nothing: the
// process is about to end when it would have been unloaded.
void KeepGraphicsDriversLoaded() {
#if defined(__linux__)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(name);
            return 0;
        },
        &drivers);
    // Outside the iteration: dlopen must not run under its lock.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

struct ContextAttempt {
    int profile, major, minor;
    bool gles;
};

// GAME_GL_API=gles (or gl) makes every window that does not ask for a kind
// of context use that one: how the screenshot tests run a second time on ES.
GraphicsApi ApiFor(GraphicsApi asked) {
    if (asked != GraphicsApi::Auto) return asked;
    const char* env = std::getenv("GAME_GL_API");
    if (!env) return asked;
    const std::string kind = env;
    if (kind == "gles") return GraphicsApi::GLES;
    if (kind == "gl") return GraphicsApi::DesktopGL;
    return asked;
}

}  // namespace

Window* Window::Main() { return g_main; }

bool Window::Exists(const Window* window) {
    const auto& live = LiveWindows();
    return window && std::find(live.begin(), live.end(), window) != live.end();
}

std::unique_ptr<Window> Window::Create(const WindowSettings& s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video driver (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Keep the GL library loaded for the rest of the process: unloading it
    // with the last window takes the driver's code away, and the driver's
    // own small leaks then show up against an unknown module at exit.
    SDL_GL_LoadLibrary(nullptr);
    std::unique_ptr<Window> w(new Window());
    const int width = std::clamp(s.width, 1, 16384), height = std::clamp(s.height, 1, 16384);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;

    const ContextAttempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                       {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    const GraphicsApi api = ApiFor(s.api);
    std::string reason;
    for (const auto& a : attempts) {
        if ((api == GraphicsApi::DesktopGL && a.gles) || (api == GraphicsApi::GLES && !a.gles)) continue;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        if (s.msaaSamples > 1) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.msaaSamples);
        }
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
        if (!w->window_) {
            reason = SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(Win(w->window_));
        if (w->context_) {
            w->gles_ = a.gles;
            break;
        }
        reason = SDL_GetError();
        SDL_DestroyWindow(Win(w->window_));
        w->window_ = nullptr;
    }
    if (!w->context_) {
        const char* what = api == GraphicsApi::GLES        ? "GLES 3.0"
                           : api == GraphicsApi::DesktopGL ? "OpenGL 3.3"
                                                             : "OpenGL 3.3 or GLES 3.0";
        Log::Error(std::string("Window: no ") + what + " context (" + reason + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(Win(w->window_), w->context_);
    KeepGraphicsDriversLoaded();
    w->contextId_ = gl::GLContextState::Register(w->gles_);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glVersion_ = version ? version : "?";
    w->glRenderer_ = renderer ? renderer : "?";
    w->fullScreen_ = s.fullScreen;
    w->SetVSyncCount(s.vSyncCount);
    w->RefreshSize();
    if (!g_main) g_main = w.get();
    LiveWindows().push_back(w.get());
    Log::Info("Window: " + std::to_string(w->width_) + "x" + std::to_string(w->height_) + ", " + w->glVersion_ +
              " on " + w->glRenderer_);
    return w;
}

Window::~Window() {
    if (g_main == this) g_main = nullptr;
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (context_) {
        SDL_GL_MakeCurrent(Win(window_), context_);
        gl::GLContextState::Unregister(contextId_);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(Win(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Win(window_), &w, &h);
    return w > 0 ? w : width_;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Win(window_), &w, &h);
    return h > 0 ? h : height_;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(Win(window_), title.c_str()); }

void Window::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(Win(window_), on ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
        Log::Warning(std::string("Window: full screen ") + (on ? "on" : "off") + " failed (" + SDL_GetError() + ")");
    }
    fullScreen_ = on;  // kept as asked even where the driver cannot change it
    RefreshSize();
}

void Window::SetResolution(int width, int height, bool fullScreen) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    if (fullScreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(Win(window_)));
        if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(Win(window_), &got);
    }
    SDL_SetWindowSize(Win(window_), width, height);
    SetFullScreen(fullScreen);
}

std::vector<Resolution> Window::Resolutions() const {
    std::vector<Resolution> out;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Win(window_)));
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Resolution r{m.w, m.h, m.refresh_rate};
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const Resolution& o) { return o.width == r.width && o.height == r.height; });
        if (!seen) out.push_back(r);
    }
    if (out.empty()) out.push_back(CurrentResolution());
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return out;
}

Resolution Window::CurrentResolution() const {
    SDL_DisplayMode m{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Win(window_)));
    if (SDL_GetCurrentDisplayMode(display, &m) == 0) return {m.w, m.h, m.refresh_rate};
    return {width_, height_, 0};
}

void Window::SetVSyncCount(int count) {
    vSync_ = std::clamp(count, 0, 4);
    // Drivers offer 0 and 1 at most; a count of 2 falls back to every blank
    // and the frame limiter halves the rate.
    if (SDL_GL_SetSwapInterval(vSync_ > 0 ? 1 : 0) != 0 && vSync_ > 0) {
        Log::Info(std::string("Window: v-sync is not available here (") + SDL_GetError() + ")");
    }
}

bool Window::ProcessEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return true;
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(Win(window_))) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            width_ = std::max(1, e.window.data1);
            height_ = std::max(1, e.window.data2);
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
    }
    return false;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(Win(window_), context_);
    gl::GLContextState::MakeCurrent(contextId_);
}
void Window::SwapBuffers() { SDL_GL_SwapWindow(Win(window_)); }

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(Win(window_), &w, &h);
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

}  // namespace eng
