#pragma once
// The puzzle's windows beside the board: the reward detail (14,
// "DynamicModules/Pic/UI_PuzzleRewardDetail": the set reward and its paid extra), the
// rules (13, "DynamicModules/Pic/UI_PuzzleRule") and the messages (51,
// "DynamicModules/Pic/UI_PuzzleMsg": "pic/sendMessage/", a recycling list of
// UIPuzzleMsgItem rows, whose closing clears the trade red point).

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/puzzle/PuzzleMsgData.h"
#include "screens/events/common/NumberedRulesWin.h"
#include "screens/events/common/TradeMsgListWin.h"
#include "ui/PlayerInfoUI.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
}  // namespace game

namespace game::puzzle {

class UIPuzzleRewardDetail : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleRewardDetail";
    static constexpr float NumScale = 0.7f;
    engine::Ref<engine::ui::Text> _priceText;
    std::vector<RewardPreviewItem*> _rewards;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClaimBtnClicked();
    void OnDoubleClaimBtnClicked();
    void DoGetDoubleReward();
};

// The rule pages of "UI.Puzzle": numbered titles with their lines, the set reward
// inside the third after its first line.
class UIPuzzleRule : public NumberedRulesWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleRule";
    static constexpr const char* LanguageKey = "UI.Puzzle";
    static constexpr std::size_t RewardTitleIndex = 2;
    engine::Ref<engine::GameObject> _rewardRowAsset;
    // The reward row, when a third title has one.
    engine::Ref<engine::GameObject> _rewardRow;

    void OnAwake() override;

protected:
    const char* RulesKey() const override { return LanguageKey; }
    std::string NumberText(std::size_t number) const override { return std::to_string(number) + "."; }
    void AfterLine(engine::GameObject& title, std::size_t index, std::size_t line) override;
};

// One message row: who, what happened to which piece, the time left of an open trade
// and, for one, the button that shows it in the trade hub.
class UIPuzzleMsgItem : public engine::Component {
public:
    static constexpr int FriendNameWidth = 5;
    static constexpr int NickLengthLimit = 4;
    static constexpr engine::Vector2 MsgDescTextMaxSize{350, 58};

    engine::Ref<PlayerInfoUI> _nickInfo;
    engine::Ref<engine::ui::Text> _msgDescText;
    engine::Ref<engine::ui::Text> _msgRemainSecondText;
    engine::Ref<engine::GameObject> _sendPuzzleGo;
    engine::Ref<engine::GameObject> _lookTradeBtn;
    // The arrow of a received piece, and of a given one.
    engine::Ref<engine::GameObject> _receivedArrow;
    engine::Ref<engine::GameObject> _givenArrow;
    engine::Vector2 _msgDescTextMinSize{0, 0};
    PuzzleMsgData _msgItemData;
    // The nameplates of the player and of the message's friend.
    std::optional<PlayerInfoUI::PlayerInfoUIParam> _selfNickInfo, _friendNickInfo;

    void Awake() override;
    void Init(const PuzzleMsgData& msgData);
    void CheckTradeInfo();

private:
    void SetTradeContent();
    void SetSendContent();
    void SetTradeMsgDetail(const std::string& text, bool isTradeMsgMaxSize, const std::string& remainTimeText,
                           bool isShowTradeBtn);
    void InitNickInfo();
    void SetNickInfo(const std::optional<PlayerInfoUI::PlayerInfoUIParam>& param);
};

class UIPuzzleMsg : public TradeMsgListWin<UIPuzzleMsgItem, PuzzleMsgData, &UIPuzzleMsgItem::Init> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleMsg";
    engine::Ref<engine::GameObject> _msgContainerGo;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    engine::Routine RequestData();
    void Parse(const Json& json);
};

}  // namespace game::puzzle
