#pragma once
// The boss raid's reward window (17): the reward of a defeated boss with its battle's
// damage ranking. Closing it claims the reward ("dungeon/reward", with the optional
// share), shows the reward display and leaves the battle. Opened with the reward-list
// entry being claimed, or with nothing for the last finished raid.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"
#include "ui/WindowBase.h"

namespace game {
class ShareToggle;
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::dungeon {

// One reward of the window: its count, counted up from the amount before the extra rate.
class UIDungeonRewardGetItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _num;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> _skeletonNode;
    std::int64_t originalNum = 0;
    std::int64_t targetNum = 0;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetView(const std::string& key, std::shared_ptr<engine::assets::Sprite> icon, std::int32_t extraRate);
    static std::int64_t ParseValue(const std::string& key);
    static std::string FormatNum(const std::string& key);
    void PlayExtraEffect();

private:
    engine::Routine PlaySkeleton();
    engine::Routine IncreaseNum();
};

// One row of the damage ranking.
class UIDungeonDamageItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> damage;
    engine::Ref<engine::ui::Text> nick;

    void Init(const DungeonDamageInfo* info);
    void RemapReferences(const engine::CloneMap& map) override;
};

class UIDungeonRewardGet : public UIWinOf<std::optional<DungeonRewardInfoItem>> {
public:
    static constexpr const char* LogTag = "UIDungeonRewardGet";

    // Set by the asset.
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> detail;
    engine::Ref<engine::GameObject> detailRequestFailed;
    engine::Ref<ShareToggle> toggle;
    engine::Ref<VirtualList> vList;
    engine::Ref<engine::GameObject> damageItem;
    engine::Ref<engine::GameObject> detailList;
    engine::Ref<engine::GameObject> list;

    // From the start of a claim window until its claim has been shown or the window goes.
    static bool IsClaim();
    static void set_IsClaim(bool value);
    // The reward's boss is the player's own: its id starts with the player's uid.
    bool IsSelfDungeon() const;

    void OnAwake() override;
    void OnOpen(const std::optional<DungeonRewardInfoItem>& entry) override;
    void OnWinDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void ClaimReward();
    const DungeonRewardInfo& info() const { return _info; }

private:
    engine::Routine Init();
    void RequestItem(VirtualListItem& item);
    void RequestCallback_Detail(const Json& json);
    void TencentCallBack();
    void ClaimRequest();
    engine::Routine OnHide(std::shared_ptr<const Json> reply, bool replyLost);
    static void TriggerSceneSubsidy(bool selfDungeon);

    DungeonRewardInfo _info;
    std::optional<DungeonRewardInfoItem> _rewardItemInfo;
};

}  // namespace game::dungeon
