#pragma once
// When the puzzle's first-time guide is due: once the player holds StartGuideMinNum
// pieces ("totalNum" of the puzzle's list) and the wheel page shows, every pushed reward
// asks the server ("pic/checkGuide/"); a "picGuide" of 1 activates guide Puzzle (17). The
// server's flag decides, so the client never reports it. Forgotten at "Logout".
//
// Read first: TryRequest, ParseGuide. Engine thread only.

#include <cstdint>
#include <limits>
#include <memory>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {
class PushRewardShowParam;
}

namespace game::puzzle {

class PuzzleGuideData : public PlainSingleton<PuzzleGuideData>, public std::enable_shared_from_this<PuzzleGuideData> {
public:
    static constexpr std::int32_t StartGuideMinNum = 3;
    static constexpr std::int32_t UnknownNum = std::numeric_limits<std::int32_t>::min();

    PuzzleGuideData();
    ~PuzzleGuideData();
    PuzzleGuideData(const PuzzleGuideData&) = delete;
    PuzzleGuideData& operator=(const PuzzleGuideData&) = delete;

    // The puzzle's list data: its "totalNum" (absent: never due).
    void ParseLoginData(const Json& data);
    bool GuideEnable() const;
    void TryRequest();
    void ParseGuide(const Json& reply);

    std::int32_t AcquireNum() const { return _acquireNum; }
    bool IsRequesting() const { return _isRequesting; }
    bool GuideTriggered() const { return _guideTrigger; }

private:
    void OnGainPushReward(const std::shared_ptr<PushRewardShowParam>& param);
    void OnLogout(const ::pb::LoginType& type);
    engine::Routine RequestGuide();

    std::int32_t _acquireNum = UnknownNum;
    bool _guideTrigger = false;
    bool _isRequesting = false;
};

}  // namespace game::puzzle
