#pragma once
// A fixture for static state (a class with a static Reset()): reset before and after
// every test, so no test sees another's settings.

#include <gtest/gtest.h>

namespace engine::test {

template <class... Statics>
class ResetTest : public testing::Test {
protected:
    void SetUp() override { (Statics::Reset(), ...); }
    void TearDown() override { (Statics::Reset(), ...); }
};

}  // namespace engine::test
