#pragma once
// The card message window (99) with its rows, and the share dialog (110) that asks
// friends for a card through the social platform or leads to the game's community.
//
// Read first: UIGuardCardMessage::SetupContent, GuardCardShareDialog::BuildShareTexts.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/card/GuardCardMgr.h"
#include "ui/WindowBase.h"

namespace game {

class GuardCardCardItem;
class ShareParam;
struct PlatformSocialChannelParam;
class VirtualList;
class VirtualListItem;

class GuardCardMsgItem : public engine::Component {
public:
    void Awake() override;
    void SetItem(const pb::GuardCardMessageItem& message);

    engine::ui::Text* _contentText = nullptr;
    engine::ui::Text* _sendTimeText = nullptr;
    engine::ui::Text* _nickText = nullptr;
    engine::GameObject* _universalCardTip = nullptr;
    engine::GameObject* _universalCardGo = nullptr;
    engine::GameObject* _headContainer = nullptr;
};

class UIGuardCardMessage : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardMessage";
    static constexpr const char* ItemTemplatePath = "GuardCardMsgItem";

    UIGuardCardMessage() = default;
    UIGuardCardMessage(const UIGuardCardMessage& o) : UIWin(o) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    // An empty or failed reply keeps the last messages shown.
    void SetupContent(GuardCardMgr::MessageList list);

    const GuardCardMgr::MessageList& Messages() const { return _msgList; }
    bool LoadingShown() const;
    bool NoMessageShown() const;

private:
    void OnRequestItem(VirtualListItem& item);
    void OnCloseClick() { CloseWithoutParam(); }

    engine::GameObject* _loadingGO = nullptr;
    engine::GameObject* _noMessageTipsGO = nullptr;
    VirtualList* _virtualList = nullptr;
    GuardCardMgr::MessageList _msgList;
};

class GuardCardShareDialog : public UIWinOf<std::shared_ptr<GuardCardCardData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/GuardCardShareDialog";
    static constexpr const char* LogTag = "GuardCardShareDialog";

    GuardCardShareDialog() = default;
    GuardCardShareDialog(const GuardCardShareDialog& o) : UIWinOf(o) {}

    static engine::Routine Show(GuardCardCardPtr cardData);
    // The share's texts and link for a card: "{cardName}" and "{groupName}" filled, the
    // picture, and the share service's link with the card, group, picture and a stamp.
    static void BuildShareTexts(GuardCardCardData& card, PlatformSocialChannelParam& channelParam);
    // The community address to open: https only (a language pack's other address falls
    // back to the web page, else nothing opens).
    static std::string CommunityUrl();

    void OnAwake() override;
    void OnOpen(const GuardCardCardPtr& card) override;
    bool IsCanAskFriendForGuardCard();
    void OnAskBtnClick();
    void OnGroupBtnClick();
    const GuardCardCardPtr& CardData() const { return _cardData; }
    GuardCardCardItem* CardItem() const { return _cardItem; }

private:
    void SetContent();
    void OnCloseClick() { CloseWithoutParam(); }

    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _askBtn = nullptr;
    engine::ui::Button* _groupBtn = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    GuardCardCardPtr _cardData;
};

}  // namespace game
