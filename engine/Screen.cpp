#include "engine/Screen.h"

#include <mutex>
#include <optional>

namespace engine {

namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    std::optional<Rect> safeArea;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool multiTouchEnabled = true;
    bool fullScreen = true;
};

std::mutex g_mutex;
State g_state;

}  // namespace

int Screen::width() {
    std::lock_guard lock(g_mutex);
    return g_state.width;
}

int Screen::height() {
    std::lock_guard lock(g_mutex);
    return g_state.height;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    std::lock_guard lock(g_mutex);
    g_state.width = width;
    g_state.height = height;
    g_state.fullScreen = fullScreen;
}

float Screen::dpi() {
    std::lock_guard lock(g_mutex);
    return g_state.dpi;
}

void Screen::set_dpi(float dpi) {
    std::lock_guard lock(g_mutex);
    g_state.dpi = dpi;
}

Rect Screen::safeArea() {
    std::lock_guard lock(g_mutex);
    return g_state.safeArea.value_or(
        Rect{0, 0, static_cast<float>(g_state.width), static_cast<float>(g_state.height)});
}

void Screen::set_safeArea(Rect area) {
    std::lock_guard lock(g_mutex);
    g_state.safeArea = area;
}

int Screen::sleepTimeout() {
    std::lock_guard lock(g_mutex);
    return g_state.sleepTimeout;
}

void Screen::set_sleepTimeout(int timeout) {
    std::lock_guard lock(g_mutex);
    g_state.sleepTimeout = timeout;
}

bool Screen::multiTouchEnabled() {
    std::lock_guard lock(g_mutex);
    return g_state.multiTouchEnabled;
}

void Screen::set_multiTouchEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_state.multiTouchEnabled = enabled;
}

bool Screen::fullScreen() {
    std::lock_guard lock(g_mutex);
    return g_state.fullScreen;
}

void Screen::Reset() {
    std::lock_guard lock(g_mutex);
    g_state = State{};
}

}  // namespace engine
