#pragma once
// The slingshot game's windows: the exchange of pictures for reward boxes
// (AngryBirdExchangePanel), one option's reward with its paid extra
// (AngryBirdRewardPanel) and the friends whose windbells can be visited, entered or
// recalled from their rows (AngryBirdFriendPanel). They read the game's data and ask
// its controller.
//
// Read first: AngryBirdRewardPanel::Reward.

#include <any>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/FriendData.h"
#include "ui/FriendsList.h"
#include "ui/WindowBase.h"

namespace game {
class HangTagAnchor;
}

namespace game::slingshot {

class AngryBirdRewardPanel : public UIWinOf<std::optional<int>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdRewardPanel";
    static constexpr std::int32_t OutOfTimeCode = 128114;
    static constexpr std::int32_t LimitCode = 123026;
    // The prop ids the extra offers of options 2, 3 and 4 are reported with.
    static constexpr std::array<int, 3> ExtraReportPropIds = {121, 120, 117};

    engine::Ref<engine::ui::Button> _rewardBtn;
    engine::Ref<engine::ui::Button> _extraRewardBtn;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _extraRewardNodeGo;
    engine::Ref<engine::ui::Text> _extraRewardPriceText;
    engine::Ref<engine::GameObject> rewardItemGo;
    engine::Ref<engine::GameObject> _layoutGroup;

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::optional<int>& index) override;
    void OnWinDisable() override;

    engine::Routine Reward(bool isExtra);
    void ExtraReward();
    const std::string& RewardKey() const { return _rewardKey; }
    // The row's spacing for its number of cells (none: the asset's own).
    static float SpacingFor(std::size_t cells, float assetSpacing);
    float Spacing() const { return _spacing; }
    std::size_t Cells() const { return _cells.size(); }

private:
    std::string _rewardKey;
    std::int32_t _rewardIndex = 0;
    float _spacing = 20;
    std::vector<engine::Ref<engine::GameObject>> _cells;
};

class AngryBirdExchangePanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdExchangePanel";
    engine::Ref<engine::ui::Text> exchangeCountText;
    std::vector<engine::Ref<engine::ui::Text>> propCounts;
    std::vector<engine::Ref<engine::GameObject>> friendSendSprites;
    std::vector<engine::Ref<engine::ui::Button>> items;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _tradeBtn;
    engine::Ref<engine::ui::Button> _tradeMsgBtn;
    engine::Ref<engine::GameObject> msgRedPoint;
    engine::Ref<engine::GameObject> _containerPopup;
    engine::Ref<HangTagAnchor> _sceneSubsidyHangTag;
    static constexpr const char* SubsidyType = "slingshotRewardLimit";
    static constexpr float SubsidyTagDelay = 0.5f;

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void UpdateProps();
    void SetExchangeCountText(bool showRedText);
    void OnExchangeBtnClick(int index);
    void TradeBtnClick();
    void TradeMsgBtnClick();
    void OnClickSceneSubsidy();
    // The messages' red point: news of trades or sent pictures not looked at yet.
    bool ShowRedPoint() const;
    bool SubsidyTagShown() const { return _subsidyTagShown; }
    std::int32_t TriggerTradeTimes() const { return _triggerTradeTimes; }
    // Each option's box: "box2" when it can be claimed, else "box1".
    const std::vector<std::string>& Boxes() const { return _boxes; }

private:
    static bool SubsidyTriggerAble();
    void ShowSubsidyTag(float delay);
    void PulseCount();
    std::vector<std::string> _boxes;
    std::int32_t _triggerTradeTimes = 0;
    bool _subsidyTagShown = false;
};

// One friend of the friends window, offered to the shared list as that friend: the
// reply's row with the friend's record (a placeholder for an id the friend list lacks).
class AngryBirdFriendItemData : public IFriendEntry, public IFriendData {
public:
    std::int32_t _refreshSceondGap = 0;
    std::int32_t _lastRefreshGiftTimestamp = 0;
    bool isCanShot = false;
    UserId uid = 0;
    std::shared_ptr<FriendData> _friendData;
    double key = 0;  // the row's random key within its group

    AngryBirdFriendItemData(const Json& row, std::int32_t refreshGap);
    // Cannot be shot and has not refreshed its gifts for longer than the gap.
    bool NeedCallback() const;
    // A platform friend who needs a recall: the row's button sends it.
    bool NeedsRecall() const;

    // ---- IFriendEntry: the friend's own ----
    std::shared_ptr<PlayerBaseData> BaseData() const override;
    std::string Name() const override;
    std::int32_t StarNum() const override;
    bool IsNewFriend() const override;
    bool isOnline() const override;
    std::string familyName() const override;
    std::int32_t familyIcon() const override;
    bool IsType(std::initializer_list<FriendType> types) const override;
    void RefreshData(std::int32_t starNum, bool invokeRefreshEvent) override;
    // ---- IFriendData ----
    std::shared_ptr<FriendData> GetFriendData() const override { return _friendData; }
};

// A row of the friends window's list.
class AngryBirdFriendItem : public FriendsListItem {
public:
    static constexpr int NameLimit = 5;

    engine::Ref<engine::ui::Button> enterBtn;
    engine::Ref<engine::ui::Text> enterBtnText;
    engine::Ref<engine::GameObject> giftIcon;
    engine::Ref<engine::GameObject> unionGo;
    engine::Ref<engine::ui::Text> unionName;
    engine::Ref<engine::ui::Image> unionFlag;
    engine::Ref<engine::GameObject> _src;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void SetData(FriendEntryPtr value) override;
    // The name shortened and kept from reading as mark-up, without the remark name.
    PlayerInfoUI::PlayerInfoUIParam GetNickData() override;
    void OnEnterFriend();
    const std::shared_ptr<AngryBirdFriendItemData>& itemData() const { return _friendItemData; }

private:
    std::shared_ptr<AngryBirdFriendItemData> _friendItemData;
};

class AngryBirdFriendPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdFriendPanel";
    static constexpr int SearchRightInset = -170;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> msgBtn;
    engine::Ref<FriendsListWrapper> friendList;
    engine::Ref<engine::GameObject> addFriend;
    engine::Ref<engine::GameObject> shotMsgGo;
    engine::Ref<engine::GameObject> noFriendsGo;
    engine::Ref<engine::GameObject> _inviteFriendButtonGO;
    bool noAngryBirdFriend = false;

    static void Show();
    void OnAwake() override;
    void OnStart() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::any& openParams) override;
    // Friends that can be shot first, each group in random order.
    static void Order(std::vector<std::shared_ptr<AngryBirdFriendItemData>>& rows);
    const std::vector<std::shared_ptr<AngryBirdFriendItemData>>& Rows() const { return _friendItemDataList; }
    bool Loading() const { return _busy; }
    void OnMessageClick();
    void OnClickInviteButton();

private:
    engine::Routine RequestList();
    void ShowRows();
    std::vector<std::shared_ptr<AngryBirdFriendItemData>> _friendItemDataList;
    bool _busy = false;
};

void RegisterSlingshotPrefabs();

}  // namespace game::slingshot
