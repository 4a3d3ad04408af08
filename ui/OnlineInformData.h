#pragma once
// The record of a push banner: what another player just did, the text to show, the
// kind icons, the sender's nick, head and frame, and the action the player's confirm
// runs (empty here; each kind of notice overrides it).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

enum class HandleType : std::int32_t {
    Attack = 0,
    Shield = 1,
    Steal = 3,
    MiniShield = 4,
    PuzzlePieceTrade = 7,
    AngryBirdPropTrade = 8,
    EnergyGift = 10,
    FriendHelp = 11,
    GuardCard = 13,
    ExtraShield = 14,
    TradeSystem = 15,
};

// The notice icons.
enum class ConfirmMsgType : std::int32_t {
    goldFish = 1,
    electricEel = 2,
    turtle = 3,
    octopus = 4,
    starFish = 5,
    shark = 6,
    snowBall = 7,
    miniShield = 100,
};

// The result of a trade between friends.
enum class FriendTradeType : std::int32_t {
    None = -1,
    TradeSend = 0,
    TradeRecv = 1,
    TradeSucc = 2,
    TradeRecvSucc = 3,
    TradeExpire = 4,
    TradeRefuse = 5,
    SendFriend = 10,
    FriendSend = 11,
    TradeStart = 100,
    TradeCancel = 200,
};

class OnlineInformData {
public:
    static constexpr int NickWidth = 6;

    OnlineInformData() = default;
    OnlineInformData(HandleType type, std::string nick, bool isFriend)
        : Type(type), Nick(std::move(nick)), _isFriend(isFriend) {}
    virtual ~OnlineInformData() = default;

    HandleType Type = HandleType::Attack;
    std::string Content;
    std::string ConfirmButtonText;
    std::vector<ConfirmMsgType> iconList;
    std::string Nick;
    bool _isFriend = false;
    std::string headUrl;
    int headFrameId = 0;

    // One entry: the nick shortened to a width of 6.
    std::vector<std::string> NameList() const;
    // The name slot of the text: the friend or nick wording around placeholder 0,
    // which the banner replaces with the first entry of NameList.
    std::string PlaceholderName() const;
    virtual void OnClickConfirm() {}
};

const char* ConfirmMsgTypeName(ConfirmMsgType type);

}  // namespace game
