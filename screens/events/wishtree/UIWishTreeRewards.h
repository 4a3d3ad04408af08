#pragma once
// The wish tree's two popups: the rewards of a server-wide box just taken (131,
// "DynamicModules/WishTree/UIWishTreeEntireReward"), opened by the manager with the
// reward display info; and the notice (132, "DynamicModules/WishTree/UIWishTreeRewardNotice"):
// what wishes have won so far and who took each server-wide box, highest box first.

#include <any>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/wishtree/WishTreeData.h"
#include "ui/WindowBase.h"

namespace game {
class RewardDisplayInfo;
class RewardPreviewItem;
}  // namespace game

namespace game::wishtree {

class UIWishTreeEntireReward : public UIWinOf<std::shared_ptr<RewardDisplayInfo>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/WishTree/UIWishTreeEntireReward";
    static constexpr const char* Tag = "UIWishTreeEntireReward";

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<RewardDisplayInfo>& info) override;
    void OnClickGet();
    const std::vector<RewardPreviewItem*>& Items() const { return _rewardItemList; }

private:
    engine::Ref<engine::GameObject> _rewardItemPrefab;
    engine::Ref<engine::Transform> _rewardAnchorTrans;
    std::vector<RewardPreviewItem*> _rewardItemList;
    std::shared_ptr<RewardDisplayInfo> _rewardInfo;
};

class UIWishTreeRewardNotice : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/WishTree/UIWishTreeRewardNotice";

    // One section: shown with the show flag; its empty text or its list by the empty flag.
    struct ContentDisplay {
        engine::Ref<engine::GameObject> gameObject, noTipsGO, rewardGO, rewardItemPrefab;
        engine::Ref<engine::Transform> rewardParentTrans;
        void Show(bool show, bool empty, const std::function<void()>& fill) const;
    };
    struct EntireRewardItem {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::ui::Text> _contentText;
        engine::Ref<RewardPreviewItem> _rewardItem;
    };

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

    bool IsAllNoTipsShown() const;
    const ContentDisplay& HasGet() const { return _hasGetContent; }
    const ContentDisplay& Entire() const { return _entireContent; }
    // The takers' rows in the order shown (the first `takers` are filled).
    const std::vector<EntireRewardItem>& EntireRows() const { return _entireRewardItemList; }
    std::size_t TakerCount() const { return _entireBoxPlayerList.size(); }

private:
    void FillEntire();
    void FillHasGet();

    engine::Ref<engine::GameObject> _allNoTipsGO, _hasGetTitleGO;
    ContentDisplay _entireContent, _hasGetContent;
    std::vector<EntireRewardItem> _entireRewardItemList;
    std::shared_ptr<WishTreeTargetInfo> _entireTargetInfo;
    std::vector<WishTreeData::EntireBoxPlayerInfo> _entireBoxPlayerList;
    std::vector<RewardPreviewItem*> _hasGetRewardItemList;
    std::shared_ptr<RewardData> _hasGetWishReward;
};

}  // namespace game::wishtree
