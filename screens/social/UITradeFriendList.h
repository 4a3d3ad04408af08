#pragma once
// The trade friend list (window 48): the friends of the kinds the feature trades with,
// most traded with first, each row with a gift button and (but for guard cards) an
// exchange button; with none, a notice and the invite entrance.

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/trade/TradeData.h"
#include "ui/FriendsList.h"
#include "ui/WindowBase.h"

namespace game {

class FriendData;

// A row of the list: the friend's name block, union and the two buttons.
class TradeFriendItem : public FriendsListItem {
public:
    static constexpr int GuardCardNameLimit = 9;
    static constexpr int NameLimit = 3;

    // Set by the asset.
    engine::Ref<engine::GameObject> _unionGroup;
    engine::Ref<engine::ui::Text> _unionNameText;
    engine::Ref<engine::ui::Image> _unionFlagImage;
    engine::Ref<engine::ui::Button> _sendBtn, _tradeBtn;
    int _nameLenght = NameLimit;

    void SetData(FriendEntryPtr value) override;
    PlayerInfoUI::PlayerInfoUIParam GetNickData() override;
    void OnSend();
    void OnTrade();
    std::shared_ptr<FriendData> friendData() const;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class UITradeFriendList : public UIWinOf<std::optional<TradeFriendsInfo>> {
public:
    static constexpr const char* AssetPath = "TradeSystem/UITradeFriendList";
    static constexpr int PuzzleSearchPadding = -120;
    static constexpr int SearchPadding = -60;

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _closeBtn, _shareBtn, _joinGroupBtn, _inviteBtn;
    engine::Ref<engine::GameObject> _noFriendGo;
    engine::Ref<engine::ui::Text> _noFriendText;
    engine::Ref<FriendsListWrapper> _friendsListWrapper;

    void OnAwake() override;
    void OnOpen(const std::optional<TradeFriendsInfo>& info) override;
    void OnWinDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnShare();
    void OnInvite();
    void OnJoinGroup();

    const std::optional<TradeFriendsInfo>& openParam() const { return _openParam; }
    const std::vector<std::shared_ptr<FriendData>>& friendList() const { return _friendList; }

private:
    std::optional<TradeFriendsInfo> _openParam;
    std::vector<std::shared_ptr<FriendData>> _friendList;
};

}  // namespace game
