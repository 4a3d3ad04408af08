#include "features/events/puzzle/PuzzleBoard.h"

#include "core/ProcessState.h"
#include "core/Services.h"
#include "features/events/puzzle/PuzzleData.h"

namespace game::puzzle {

std::shared_ptr<PuzzleData> PuzzleBoard::Data;
bool PuzzleBoard::Visible = false;
bool PuzzleBoard::s_msgRedPointShow = false;

void PuzzleBoard::SetMsgRedPointShow(bool show) {
    s_msgRedPointShow = show;
    Services::Get<IPuzzleBoard>().SetMsgRedPoint(show);
}

void PuzzleBoard::Reset() {
    Data.reset();
    Visible = false;
    s_msgRedPointShow = false;
}

ISLAND_PROCESS_STATE("PuzzleBoard", &PuzzleBoard::Reset);

namespace {

// No board: nothing to refresh, nothing to play.
class NullPuzzleBoard final : public IPuzzleBoard {
public:
    bool Exists() override { return false; }
    bool IsListBuilt() override { return false; }
    void RefreshItem(std::int32_t, std::int32_t, bool, bool) override {}
    void RefreshSpecialItem(std::int32_t) override {}
    void ChangePuzzleStatus(std::int32_t, bool) override {}
    void SetMsgRedPoint(bool) override {}
    void SlidePuzzle() override {}
    engine::Routine CompletePuzzle() override { co_return; }
    engine::Routine PlayExtraRewardEffect(std::function<void()> callback) override {
        // Runs the callback even though no effect is played: RequestReward opens its reward
        // windows from it, so skipping the call would lose them.
        if (callback) callback();
        co_return;
    }
    engine::Routine Enter() override {
        Services::LogMissing(ServiceName, "Enter");
        co_return;
    }
};

}  // namespace

IPuzzleBoard& IPuzzleBoard::Null() {
    static NullPuzzleBoard board;
    [[maybe_unused]] static const bool joined = ProcessState::Join("IPuzzleBoard::Null", [] { board = {}; });
    return board;
}

ISLAND_SERVICE(IPuzzleBoard);

}  // namespace game::puzzle
