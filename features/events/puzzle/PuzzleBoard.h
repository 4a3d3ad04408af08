#pragma once
// What the puzzle's model asks of its board, which lives in the screens above it: the
// board provides IPuzzleBoard (through a peer on the game controller) and answers as an
// absent board until it is built. PuzzleBoard holds what outlives any board: the model
// of the "pic" record, the message dot and whether the board shows.
//
// Read first: IPuzzleBoard. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Routine.h"

namespace game::puzzle {

class PuzzleData;

class IPuzzleBoard {
public:
    static constexpr std::string_view ServiceName = "IPuzzleBoard";
    static IPuzzleBoard& Null();
    virtual ~IPuzzleBoard() = default;

    // The board object exists, and its piece list has been built.
    virtual bool Exists() = 0;
    virtual bool IsListBuilt() = 0;
    // The list item of piece `id`: the spare count and its two signs.
    virtual void RefreshItem(std::int32_t id, std::int32_t num, bool friendSign, bool newSign) = 0;
    virtual void RefreshSpecialItem(std::int32_t num) = 0;
    // Frame cell `code` colourful (placed) or grey.
    virtual void ChangePuzzleStatus(std::int32_t code, bool isColorful) = 0;
    virtual void SetMsgRedPoint(bool show) = 0;
    // The completion the take hands on to; ends at once when the board cannot play it.
    virtual engine::Routine CompletePuzzle() = 0;
    // The extra reward's effect; `callback` at its end (at once without a board).
    virtual engine::Routine PlayExtraRewardEffect(std::function<void()> callback) = 0;
    // The guide's slide of the piece list.
    virtual void SlidePuzzle() = 0;
    // The board's only way in (the events' jump).
    virtual engine::Routine Enter() = 0;
};

struct PuzzleBoard {
    // The model of the current "pic" record (its constructor sets it).
    static std::shared_ptr<PuzzleData> Data;
    static bool Visible;
    static bool MsgRedPointShow() { return s_msgRedPointShow; }
    static void SetMsgRedPointShow(bool show);
    static void Reset();

private:
    static bool s_msgRedPointShow;
};

}  // namespace game::puzzle
