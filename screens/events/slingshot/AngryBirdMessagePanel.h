#pragma once
// The slingshot game's messages window (AngryBirdMsgPanel): opened without a parameter
// it lists the picture messages ("slingshot/msgcenter/": pictures sent and received, and
// trades with their state); opened with any parameter the shot messages
// ("slingshot/getShotMsg", a protobuf reply): friends' shots at the player's windbell.
//
// Read first: AngryBirdMsgItemData::Order, AngryBirdMessageItem::SetData.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "ui/OnlineInformData.h"
#include "ui/PlayerInfoUI.h"
#include "ui/WindowBase.h"

namespace pb {
class SlingshotStealMsgRsp;
}
namespace game {
class FriendData;
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::slingshot {

enum class AngryBirdMsgType : std::int32_t { GiftSend = 0, GiftRecv = 1, GiftSteal = 2, Trade = 4 };

struct AngryBirdMsgItemData {
    std::int64_t _fuid = 0;
    std::int32_t msgType = 0;
    FriendTradeType tradeType = FriendTradeType::None;
    std::shared_ptr<FriendData> friendData;  // none for a player the friend list lacks
    std::int32_t selfPropId = 0;
    std::int32_t friendPropId = 0;
    std::string msgRemainShowTime;
    std::int64_t time = 0;
    std::string giftTime;
    std::string giftContent;
    bool canShot = false;
    bool showRemainTime = false;
    // The other player's name, shortened and escaped for the mark-up.
    std::string name;

    static AngryBirdMsgItemData FromJson(const Json& row);
    static std::vector<AngryBirdMsgItemData> FromShotMessages(const pb::SlingshotStealMsgRsp& rsp);
    // Trades the player sent, then trades received, then the rest by time (smaller first);
    // a trade in any other state is one of the rest.
    static void Order(std::vector<AngryBirdMsgItemData>& items);
    // A pending trade's record as the trade hub shows it (the player's picture first);
    // none for other rows.
    std::optional<TradeInfo> LookTrade() const;
};

// One row of the messages window: a plain message (who, when, what) or a trade with
// its state's text, the time it stays open and, while pending, the look button.
class AngryBirdMessageItem : public engine::Component {
public:
    static constexpr int NickNameLimit = 4;
    static constexpr int TradeNameLimit = 5;

    // The friend's name display was clicked: that friend's id.
    std::function<void(UserId)> onFriendCick;
    engine::Ref<engine::GameObject> _giftMsg;
    engine::Ref<engine::GameObject> _tradeMsg;
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::ui::Text> _giftContent;
    engine::Ref<engine::ui::Text> _giftTime;
    engine::Ref<engine::ui::Text> _msgRemainTimeText;
    engine::Ref<engine::ui::Text> _tradeContent;
    engine::Ref<engine::ui::Button> _lookTradeBtn;
    engine::Vector2 _msgDescTextMaxSize{360, 64};
    engine::Vector2 _msgDescTextMinSize{};

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void SetData(const AngryBirdMsgItemData& itemData);
    void OnLookTrade();
    // The name display's button: the friend's id to the window, when the friend is shown.
    void OnFriendClick();
    const AngryBirdMsgItemData& itemData() const { return _itemData; }
    // The name display shows the friend (else the player, or nobody).
    bool ShowsFriend() const { return _showsFriend; }

private:
    void ShowNick(bool isFriend);
    void RecordMinSize();
    std::optional<PlayerInfoUI::PlayerInfoUIParam> _selfNickInfo;
    std::optional<PlayerInfoUI::PlayerInfoUIParam> _friendNickInfo;
    AngryBirdMsgItemData _itemData;
    bool _showsFriend = false;
    bool _minSizeRecorded = false;
};

class AngryBirdMessagePanel : public UIWinOf<std::optional<AngryBirdMsgType>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdMessagePanel";
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _noShotMsg;
    engine::Ref<VirtualList> _vList;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _noTradeMsg;

    void OnAwake() override;
    void OnStart() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::optional<AngryBirdMsgType>& type) override;
    void OnWinEnable() override;
    const std::vector<AngryBirdMsgItemData>& Items() const { return _itemDataList; }
    // The shown empty note's text (empty while the list shows).
    std::string NoteText() const;
    bool Loading() const { return _busy; }
    // The look button of row `index`: the trade hub shows that trade.
    void OnLookTrade(std::size_t index);
    // A row's friend: the window closes and that friend's windbell is entered.
    void OnFriendClick(UserId friendUid);

private:
    engine::Routine RequestPictureMessages();
    engine::Routine RequestShotMessages();
    void Begin();
    void Show(engine::GameObject* emptyNote, const char* emptyKey);
    void OnRefresh();
    void OnRequestItem(VirtualListItem& item);
    std::vector<AngryBirdMsgItemData> _itemDataList;
    bool _busy = false;
};

void RegisterMessagePanelPrefab();

}  // namespace game::slingshot
