/*
 * Checks how LineRenderer stores its points: which indices are ignored or read as zero, and what a
 * change of count keeps.
 */
#include <gtest/gtest.h>

#include "engine/LineRenderer.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

using LineRendererTest = EngineTest;

TEST_F(LineRendererTest, KeepsItsPoints) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->set_positionCount(3);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(3, {9, 9, 9});  // past the end: ignored
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
    EXPECT_EQ(line->GetPosition(0), Vector3{});
    EXPECT_EQ(line->GetPosition(7), Vector3{});
    // Growing from 3 to 100 keeps the points already set and gives zero for the new ones, up to
    // index 99.
    line->set_positionCount(100);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
    EXPECT_EQ(line->GetPosition(99), Vector3{});
    line->set_positionCount(1);
    EXPECT_EQ(line->positions().size(), 1u);
    line->SetPositions({{1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(line->positionCount(), 2);
    // A negative count is taken as 0 and empties the line.
    line->set_positionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace engine::test
