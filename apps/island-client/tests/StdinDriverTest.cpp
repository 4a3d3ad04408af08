#include <gtest/gtest.h>

#include "apps/island-client/StdinDriver.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"

namespace {

TEST(StdinDriver, CommandsBecomeInputOnTheNextFrame) {
    using engine::Input;
    using engine::KeyCode;
    Input::Reset();
    engine::Application::Reset();
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"key Escape", true}, {"key q", true},       {"down 10 20", true}, {"move 11 21", true},
        {"up 11 21", true},   {"", true},            {"key Nope", false},  {"down 1", false},
        {"down x y", false},  {"jump", false},       {"tap", false},       {"windows", true},
        {"tap Login/LoginButtons/LoginButton/Group/GuestButton", true}, {"quit", true},
    };
    for (const Case& c : cases) EXPECT_EQ(island::ApplyCommand(c.line).empty(), c.ok) << c.line;
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    Input::Reset();
    island::ApplyCommand("key Escape");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    island::ApplyCommand("down 10 20");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    engine::MainThreadQueue::Main().Clear();
    engine::Application::Reset();
    Input::Reset();
}

}  // namespace
