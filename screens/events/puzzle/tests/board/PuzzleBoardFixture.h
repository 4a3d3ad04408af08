/*
 * Puts a running board on top of the puzzle fixture for the board tests. Opening one seeds the
 * devserver state, waits for the picture, builds the item template and then the board, and runs
 * the opening routine until the piece list is filled. Built objects are kept in one list, which
 * teardown destroys before the base fixture goes.
 */
#pragma once
// The puzzle's board from its code-built asset against the devserver, its picture loaded.

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/assets/Prefab.h"
#include "features/guide/GuideConfig.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "screens/events/puzzle/PuzzlePrefabs.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class PuzzleBoardTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        InstallPopupCurves();
        puzzle::RegisterPuzzlePrefabs();
        managers_->AddComponent<puzzle::PuzzleBoardPeer>();
    }
    void TearDown() override {
        // A Ref is null if its object is already gone, so such entries are skipped. The frame that
        // follows lets the destruction finish while the managers still exist.
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        PuzzleTest::TearDown();
    }
    engine::GameObject* Build(const char* path) {
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, "Asset", {});
        EXPECT_NE(asset, nullptr);
        if (!asset) return nullptr;
        engine::GameObject* go = engine::Instantiate(*asset, &managers_->transform(), false);
        made_.emplace_back(go);
        return go;
    }
    // The board shown for the puzzle on the devserver, its picture loaded.
    puzzle::UIPuzzle* OpenBoard(const nlohmann::json& state, int powPic = 0) {
        // Set before the board is built, so it opens with the right number of universal pieces.
        Global::userData->PowPic()->set_Value(powPic);
        StartPuzzle(state);
        RunUntil([&] { return mgr_->IsAssetLoaded(); });
        engine::GameObject* item = Build(puzzle::UIPuzzle::ItemAssetPath);
        // Kept inactive because it serves as the board's item template; it must be assigned before
        // ShowPanel starts.
        item->SetActive(false);
        engine::GameObject* go = Build(puzzle::UIPuzzle::AssetPath);
        auto* board = go->GetComponent<puzzle::UIPuzzle>();
        board->itemTemplate = item;
        board->StartRoutine(board->ShowPanel());
        RunUntil([&] { return !board->PuzzleList.empty(); });
        return board;
    }
    // The deadline is computed once, when the lambda is created; the wait may overrun it by part
    // of a frame.
    void Wait(float seconds) { RunUntil([&, end = engine::Time::timeAsDouble() + seconds] { return engine::Time::timeAsDouble() >= end; }); }

    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test
