#pragma once
// The donor's side of a union donation request in the union chat: a row for a property
// (puzzle pieces, slingshot props, fruit, mining pieces) and one for a guard card. On
// another member's request the button gives one piece to the requester through the
// feature that owns it, tagged with the request's id, and the contribution earned is
// shown; on the player's own request it stays locked. The server checks the request; the
// row's own check only says why a tap would be pointless.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "screens/chat/IChatExtraInfo.h"
#include "screens/chat/UIChatMsgBase.h"

namespace game {

class ChatMsg;
class GuardCardCardData;
class RewardPreviewItem;
class UIUnionDonationCardItem;
class UnionDotationExtraMsg;

// What the donation check looks at, gathered by a row.
struct UnionDotationCheckInput {
    bool hasExtra = false;
    bool canSend = false;
    std::int64_t serverTime = 0;
    std::int64_t expireTimestamp = 0;
    bool activityOnline = false;     // property: its event runs; card: the cards' entrance shows
    bool requesterIsMember = false;
    std::int64_t ownNum = 0;
    std::int64_t askedNum = 0;
    bool allFriendSend = false;      // property: every copy came from friends; card: every copy received
    bool isCard = false;
    bool cardSendable = false;       // card only
};

// The first failing step's tip key ("" for the first step, which has none), or nothing
// when the donation may be tried.
std::optional<std::string> UnionDotationCheck(const UnionDotationCheckInput& in);

// What both rows share: the message, its extra, the button and the donation's answer.
class ChatItemUnionDotationBase : public UIChatMsgBase, public IChatExtraInfo {
public:
    static constexpr int SlingshotLockCode = 128117;  // E_SLINGSHOT_SEND_BABY_LOCK
    static constexpr int PicLockCode = 123007;        // E_PIC_SEND_PIC_LOCK

    // Set on the row's asset.
    engine::Ref<engine::ui::Text> _contentText;
    engine::Ref<engine::ui::Text> _ownNumText;
    engine::Ref<engine::ui::Button> _dotationButton;

    ~ChatItemUnionDotationBase() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void RefreshButton();
    // The check, with its tip shown for the failing step when asked.
    bool CheckCanDonate(bool showTips);
    void OnDotationClick();
    // The send's answer (success, return code, contribution earned).
    void OnDonationResult(bool success, std::int32_t ret, std::int32_t contribution);

    const std::shared_ptr<UnionDotationExtraMsg>& extraMsg() const { return _extraMsg; }
    bool buttonLocked() const;
    bool buttonColourful() const { return _colourful; }

protected:
    void OnAwake() override;
    void OnItemEnable() override;
    void Store(const std::shared_ptr<ChatMsg>& info);
    bool IsOwnRequest() const;

    virtual bool IsActOutline() const = 0;
    virtual UnionDotationCheckInput Gather() const = 0;
    virtual std::int64_t OwnNum() const = 0;
    virtual void Donate() = 0;
    // Adds the row's listeners, under WhileEnabled(): its disable takes them off.
    virtual void ListenToOwnNum() = 0;

    std::shared_ptr<ChatMsg> _msg;
    std::shared_ptr<UnionDotationExtraMsg> _extraMsg;
    bool _colourful = false;
};

class ChatItemUnionDotation : public ChatItemUnionDotationBase {
public:
    engine::Ref<engine::ui::Text> _subKeyText;
    engine::Ref<RewardPreviewItem> _propItem;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetExtraInfo(const std::shared_ptr<ChatMsg>& info, const std::any& obj) override;

protected:
    bool IsActOutline() const override;
    UnionDotationCheckInput Gather() const override;
    std::int64_t OwnNum() const override;
    void Donate() override;
    void ListenToOwnNum() override;

private:
    void OnPropEvent() { RefreshButton(); }
};

class ChatItemUnionDotationCard : public ChatItemUnionDotationBase {
public:
    engine::Ref<engine::GameObject> _propContainer;
    engine::Ref<UIUnionDonationCardItem> _cardItemPrefab;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetExtraInfo(const std::shared_ptr<ChatMsg>& info, const std::any& obj) override;
    UIUnionDonationCardItem* cardItem() const { return _cardItem.get(); }

protected:
    void OnAwake() override;
    bool IsActOutline() const override;
    UnionDotationCheckInput Gather() const override;
    std::int64_t OwnNum() const override;
    void Donate() override;
    void ListenToOwnNum() override;

private:
    void OnCardEvent(const std::shared_ptr<GuardCardCardData>&) { RefreshButton(); }

    std::shared_ptr<GuardCardCardData> _cardData;
    engine::Ref<UIUnionDonationCardItem> _cardItem;
};

}  // namespace game
