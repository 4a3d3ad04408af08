#include "engine/Screen.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The size is read for every rectangle a canvas pass sizes: one atomic word holding
// both (a reader never sees the width of one size with the height of another), where
// the rest of the state is rarely read and keeps its lock.
std::uint64_t Pack(int width, int height) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32 | static_cast<std::uint32_t>(height);
}
int WidthOf(std::uint64_t size) { return static_cast<int>(static_cast<std::uint32_t>(size >> 32)); }
int HeightOf(std::uint64_t size) { return static_cast<int>(static_cast<std::uint32_t>(size)); }
std::atomic<std::uint64_t> g_size{Pack(kWidth, kHeight)};

struct State {
    float dpi = 420;
    std::optional<Rect> safeArea;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool multiTouchEnabled = true;
    bool fullScreen = true;
};

std::mutex g_screenMutex;
State g_state;

template <class T>
T Read(T State::*field) {
    std::lock_guard lock(g_screenMutex);
    return g_state.*field;
}

template <class T>
void Write(T State::*field, std::type_identity_t<T> value) {
    std::lock_guard lock(g_screenMutex);
    g_state.*field = std::move(value);
}

}  // namespace

int Screen::width() { return WidthOf(g_size.load(std::memory_order_relaxed)); }

int Screen::height() { return HeightOf(g_size.load(std::memory_order_relaxed)); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    std::lock_guard lock(g_screenMutex);
    g_size.store(Pack(width, height), std::memory_order_relaxed);
    g_state.fullScreen = fullScreen;
}

float Screen::dpi() { return Read(&State::dpi); }

void Screen::set_dpi(float dpi) { Write(&State::dpi, dpi); }

Rect Screen::safeArea() {
    std::lock_guard lock(g_screenMutex);
    const std::uint64_t size = g_size.load(std::memory_order_relaxed);
    return g_state.safeArea.value_or(Rect{0, 0, static_cast<float>(WidthOf(size)), static_cast<float>(HeightOf(size))});
}

void Screen::set_safeArea(Rect area) { Write(&State::safeArea, area); }

int Screen::sleepTimeout() { return Read(&State::sleepTimeout); }

void Screen::set_sleepTimeout(int timeout) { Write(&State::sleepTimeout, timeout); }

bool Screen::multiTouchEnabled() { return Read(&State::multiTouchEnabled); }

void Screen::set_multiTouchEnabled(bool enabled) { Write(&State::multiTouchEnabled, enabled); }

bool Screen::fullScreen() { return Read(&State::fullScreen); }

void Screen::Reset() {
    std::lock_guard lock(g_screenMutex);
    g_size.store(Pack(kWidth, kHeight), std::memory_order_relaxed);
    g_state = State{};
}

}  // namespace engine
