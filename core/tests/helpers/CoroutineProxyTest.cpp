// The routine proxy's host: a routine started while the host refuses routines (its object
// switched off, or being taken down with its scene) still runs, on a fresh host.

#include <gtest/gtest.h>

#include "core/CoroutineBehaviour.h"
#include "core/CoroutineProxy.h"
#include "core/tests/helpers/HelpersFixture.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game::test {
namespace {

class CoroutineProxyTest : public HelpersTest {};

engine::Routine Count(int& steps) {
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
}

TEST_F(CoroutineProxyTest, ARoutineStartsOnAFreshHostWhenTheOldOneRefusesRoutines) {
    CoroutineBehaviour* old = &CoroutineProxy::Behaviour();
    old->gameObject().SetActive(false);
    ASSERT_FALSE(old->gameObject().activeInHierarchy());
    int steps = 0;
    const engine::RoutineHandle handle = CoroutineProxy::Start(Count(steps));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_NE(&CoroutineProxy::Behaviour(), old);
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    engine::Destroy(&old->gameObject());
}

}  // namespace
}  // namespace game::test
