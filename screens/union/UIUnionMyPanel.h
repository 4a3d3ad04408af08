#pragma once
// The union page's tab of the player's own union: its flag, name, stars, season rank,
// level and contribution bar, the sign-in offer, last season's places and the season-end
// notice posted once into the union chat, and the union chat area, loaded the first time
// the page shows. Its buttons open the union info window, the union ranking and a star
// tip; while a donation-capable event runs it starts the union donation guide.
//
// Choices where the rules leave room:
// - The union information's change callbacks are a plain list: the page adds one
//   forwarder per union information, which forwards only while the page is shown.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/union/UnionRedController.h"
#include "screens/union/TabSelect.h"

namespace game {

class GameAssetRequest;
class UIUnionChatArea;
class UnionInfoData;
class UnionInformation;
class UnionPastRankInfo;
class UnionSignPanel;
class UnionSpecialTips;

class UIUnionMyPanel : public TabSelectItem {
public:
    static constexpr int RankCap = 9999;
    static constexpr std::int64_t ContributionCap = 99999999;

    engine::Ref<engine::GameObject> _redMemberObj;
    engine::Ref<engine::ui::Button> _memberButton;
    engine::Ref<engine::ui::Button> _memberInfoButton;
    engine::Ref<engine::ui::Button> _rankButton;
    engine::Ref<engine::ui::Button> _closeChatTipBtn;
    engine::Ref<engine::ui::Button> _starBtn;
    engine::Ref<engine::ui::Image> _flagImage;
    engine::Ref<engine::ui::Text> _nameLabel;
    engine::Ref<engine::ui::Text> _rankLabel;
    engine::Ref<engine::ui::Text> _starLabel;
    engine::Ref<engine::GameObject> _chatTips;
    engine::Ref<engine::ui::Text> _chatTipsLabel;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _contributionText;
    engine::Ref<engine::ui::Slider> _contriSlider;
    engine::Ref<UnionSignPanel> _signPanel;
    engine::Ref<UnionSpecialTips> _specialTips;
    // Created on the first showing under the page's "Container", kept for its lifetime.
    engine::Ref<UIUnionChatArea> _chatArea;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void ResetData();
    void ClearData();
    void OnClickMember();
    void OnClickStar();

    // The place the rank text shows: "{0}+" with 9999 for no rank (-1) or one above 9999,
    // else the rank.
    static std::string RankPlace(std::int32_t rank);
    // The bar's text and value for a contribution and its level's maximum (negative at the
    // last level).
    struct ContributionBar {
        std::string text;
        float value = 0;
    };
    static ContributionBar ContributionBarFor(std::int64_t contribution, std::int32_t maxContribution);
    static int LevelFontSize(std::int32_t level) { return level < 10 ? 19 : 17; }
    bool NeedFreshUnionData() const { return _needFreshUnionData; }

private:
    void RefreshUnionInfo();
    void RefreshContribution();
    void SetPastRankTip(const std::string& text);
    void OnUnionChanged();
    void OnRed(const UnionRedPair& red);
    void OnTimeLimitTips();
    void AddListeners();
    void CheckDonationEvents();
    engine::Routine CreateChatArea();

    UnionPastRankInfo* _pastRankInfo = nullptr;
    UnionInformation* _unionInforamtion = nullptr;
    // The information the page's forwarder was added to.
    UnionInformation* _forwardedInformation = nullptr;
    std::shared_ptr<char> _alive;
    std::shared_ptr<UnionInfoData> _unionData;
    bool _needFreshUnionData = true;
    std::shared_ptr<GameAssetRequest> _chatAreaRequest;
    bool _chatAreaLoading = false;
};

}  // namespace game
