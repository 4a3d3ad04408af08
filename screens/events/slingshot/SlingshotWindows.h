#pragma once
// The slingshot game's windows: the exchange of pictures for reward boxes
// (AngryBirdExchangePanel), one option's reward with its paid extra
// (AngryBirdRewardPanel) and the friends whose windbells can be visited
// (AngryBirdFriendPanel). They read the game's data and ask its controller.
//
// Read first: AngryBirdRewardPanel::Reward.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace engine {
class CloneMap;
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace game {
class HangTagAnchor;
}

namespace game::slingshot {

class AngryBirdRewardPanel : public UIWin {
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
    void OnOpen(const std::any& openParams) override;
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
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void UpdateProps(const std::any& = {});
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

class AngryBirdFriendPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdFriendPanel";
    struct Row {
        std::int64_t uid = 0;
        bool isCanShot = false;
        std::int64_t lastRefreshTime = 0;
        std::int64_t refreshGap = 0;
        double key = 0;  // the row's random key within its group
        bool NeedCallback() const;
    };

    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::GameObject> noFriendsGo;
    engine::Ref<engine::ui::Button> _closeBtn;

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::any& openParams) override;
    // Friends that can be shot first, each group in random order.
    static void Order(std::vector<Row>& rows);
    const std::vector<Row>& Rows() const { return _rows; }
    void OnEnterFriend(std::size_t row);

private:
    engine::Routine RequestList();
    void ShowRows();
    std::vector<Row> _rows;
};

void RegisterSlingshotPrefabs();

}  // namespace game::slingshot
