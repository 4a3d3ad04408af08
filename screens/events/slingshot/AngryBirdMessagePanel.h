#pragma once
// The slingshot game's messages window (AngryBirdMsgPanel): opened without a parameter
// it lists the picture messages ("slingshot/msgcenter/": pictures sent and received, and
// trades with their state); opened with any parameter the shot messages
// ("slingshot/getShotMsg", a protobuf reply): friends' shots at the player's windbell.
//
// Read first: AngryBirdMsgItemData::Order.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "ui/OnlineInformData.h"
#include "ui/WindowBase.h"

namespace pb {
class SlingshotStealMsgRsp;
}
namespace engine {
class GameObject;
}

namespace game::slingshot {

enum class AngryBirdMsgType : std::int32_t { GiftSend = 0, GiftRecv = 1, GiftSteal = 2, Trade = 4 };

struct AngryBirdMsgItemData {
    std::int64_t _fuid = 0;
    std::int32_t msgType = 0;
    FriendTradeType tradeType = FriendTradeType::None;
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
    // Trades the player sent, then trades received, then the rest by time (smaller first).
    static void Order(std::vector<AngryBirdMsgItemData>& items);
    // A pending trade's record as the trade hub shows it (the player's picture first);
    // none for other rows.
    std::optional<TradeInfo> LookTrade() const;
};

class AngryBirdMessagePanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/SlingShot/Other/AngryBirdMessagePanel";
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _vList;
    engine::Ref<engine::GameObject> _noTradeMsg;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    const std::vector<AngryBirdMsgItemData>& Items() const { return _itemDataList; }
    // The empty note's text (empty while the list shows).
    std::string NoteText() const;
    bool Loading() const { return _busy; }
    // The look button of row `index`: the trade hub shows that trade.
    void OnLookTrade(std::size_t index);

private:
    engine::Routine RequestPictureMessages();
    engine::Routine RequestShotMessages();
    void Begin();
    void Show(const char* emptyKey);
    void OnRefresh(const std::any&);
    std::vector<AngryBirdMsgItemData> _itemDataList;
    bool _busy = false;
};

void RegisterMessagePanelPrefab();

}  // namespace game::slingshot
