#pragma once
// The picture puzzle's manager ("pic"): the picture bundle the list reply names
// ("picSource") and its nine piece sprites, the pieces won from rewards per day and the
// "pic" subsidy offer at their thresholds, the getPiece red point when "piece" or
// "powPic" grows, and the board's background download. While it lives it registers the
// record's class, jump 14, the pushes "Action" and "picChange" and the trade source
// Puzzle (1).
//
// Read first: LoadPuzzleAsset, OnGainPuzzleByReward. Engine thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"

namespace game {
class GameTask;
class RewardDetailData;
struct ValueChangedInfo;
}  // namespace game

namespace game::puzzle {

class ActDataPic;

class PuzzleData;

class PuzzleMgr : public TimedEventMgr<PuzzleMgr, ActDataPic, activity::ActivityName::Pic> {
public:
    static constexpr const char* LogTag = "PuzzleMgr";
    static constexpr std::int32_t PuzzleItemCount = 9;
    static constexpr const char* BoardAsset = "DynamicModules/Pic/UI_Puzzle";
    static constexpr int LoadAttempts = 3;

    void OnAwake() override;
    void OnDestroyed() override;

    // The model of the "pic" record, or null.
    static PuzzleData* Data();
    // The player's universal pieces ("powPic").
    static std::int32_t PowPicCount();

    // ---- the picture ----
    bool IsAssetLoaded() const { return _assetBundle != nullptr; }
    std::shared_ptr<engine::assets::Sprite> GetSprite(std::int32_t id) const;
    engine::Routine LoadPuzzleAsset(std::string bundleName, bool retryAtNetSuccess);
    void StartLoadPuzzleAssets(const std::string& bundleName);
    void TryDownloadAsset();
    void UnloadLastAsset();
    const std::string& BundleName() const { return _bundleName; }

    // ---- pieces won ----
    static std::int32_t TodayGainPuzzleNumByReward();
    static void SetTodayGainPuzzleNumByReward(std::int32_t value);
    void OnGainPuzzleByReward(const RewardDetailData& reward);
    void TryTriggerSceneSubsidyTask(std::int32_t todayGainNum, std::int32_t gainNum);
    bool HasSceneSubsidyTask() const { return _sceneSubsidyTask != nullptr; }

    void OnPropertyNumChange(const ValueChangedInfo& info);
    void OnActionDataBack();
    // After a reward, a piece sent, a trade or the message list whose reply was lost: the
    // puzzle and the coins and energy a reward may give, as the server holds them.
    engine::Routine ReadBack();

private:
    void OnActionPush(const Json& frame);
    void OnPicChangePush(const Json& frame);

    std::array<std::shared_ptr<engine::assets::Sprite>, PuzzleItemCount> _puzzleSprites;
    std::shared_ptr<engine::assets::AssetBundle> _assetBundle;
    std::string _bundleName;
    std::shared_ptr<GameTask> _sceneSubsidyTask;
};

}  // namespace game::puzzle
