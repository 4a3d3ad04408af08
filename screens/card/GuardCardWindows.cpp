/*
 * Runs the card message list and the dialog for asking friends for a card. The message window
 * shows the list it already has, requests a new one and lets a virtual list ask for rows, each
 * filled by GuardCardMsgItem. The share dialog shows a card in a non-clickable widget and offers
 * two ways out: a share whose texts and link are built by a callback, and the community page. Both
 * go through one check that refuses restricted cards with a tip.
 */
#include "screens/card/GuardCardWindows.h"

#include <fmt/format.h>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Text.h"
#include "engine/Clock.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/GuestWinParams.h"
#include "features/social/JoinFbGroup.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialTypes.h"
#include "interface.pb.h"
#include "net/FormEncoding.h"
#include "state/Global.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/GuardCardCardItem.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not expanded again and the loop ends. The pattern must not be empty, as an empty one matches at
// every position.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// 100-nanosecond ticks since 0001-01-01 UTC.
std::int64_t UtcTicks() {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    // One microsecond is ten ticks, so one second after the Unix epoch adds 10,000,000 to the
    // constant.
    return engine::Clock::Current().UtcNowMicros() * 10 + kUnixEpochTicks;
}

}  // namespace

// ---- message rows ----

void GuardCardMsgItem::Awake() {
    engine::Transform& root = transform();
    _nickText = engine::ComponentAt<engine::ui::Text>(root, "Message/Nick");
    _contentText = engine::ComponentAt<engine::ui::Text>(root, "Message/Content");
    _sendTimeText = engine::ComponentAt<engine::ui::Text>(root, "Message/TimeBG/SendTime");
    // Paths must match the prefab's object names letter for letter, including "universalCardlTip";
    // a mismatch yields a null pointer and that part is skipped.
    _universalCardTip = engine::ObjectAt(root, "Message/universalCardlTip");
    _headContainer = engine::ObjectAt(root, "HeadContainer");
    _universalCardGo = engine::ObjectAt(root, "UniversalCardImg");
}

void GuardCardMsgItem::SetItem(const pb::GuardCardMessageItem& message) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) return;
    // The manager turns the raw message into display values, and a universal card row then shows
    // its own image and tip in place of head, nickname and content. Rows are reused by the list,
    // so each part is switched explicitly both ways.
    const GuardCardMgr::MessageRow row = mgr->DescribeMessage(message);
    if (_sendTimeText) _sendTimeText->set_text(row.timeText);
    widgets::Show(_universalCardGo, row.universalCard);
    widgets::Show(_universalCardTip, row.universalCard);
    widgets::Show(_headContainer, !row.universalCard);
    if (_nickText) _nickText->gameObject().SetActive(!row.universalCard);
    if (_contentText) _contentText->gameObject().SetActive(!row.universalCard);
    if (row.universalCard) return;
    if (_nickText) {
        auto* friends = FriendMgr::Instance();
        auto friendData = friends ? friends->GetFriendByUid(static_cast<UserId>(message.fuid())) : nullptr;
        // A sender who is no longer found among the friends gets an empty name, which also clears
        // the name left by the row's previous message.
        _nickText->set_text(friendData ? friendData->Name() : std::string());
    }
    if (_contentText && !row.content.empty()) _contentText->set_text(row.content);
}

// ---- the message window ----

void UIGuardCardMessage::OnAwake() {
    engine::Transform& root = transform();
    if (auto* close = engine::ComponentAt<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIGuardCardMessage::OnCloseClick));
    _noMessageTipsGO = engine::ObjectAt(root, "Container/NoMessageTips");
    _loadingGO = engine::ObjectAt(root, "Container/Loading");
    _virtualList = engine::ComponentAt<VirtualList>(root, "Container/Content/Scroll");
    if (_virtualList) {
        // The row template is a child of this window; it must be handed over before the first
        // Rebuild, which needs it to create rows.
        if (engine::Transform* row = root.Find(ItemTemplatePath)) _virtualList->SetItemPrefabs({&row->gameObject()});
        _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIGuardCardMessage::OnRequestItem);
    }
}

void UIGuardCardMessage::OnOpen(const std::any&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // Passes the negative of the current notice count as the change: 5 open notices are reported
    // as -5.
    if (mgr) mgr->OnMsgNoticeNumChanged(-mgr->MsgNoticeNum());
    // Shows the messages kept from an earlier request while the new one runs. It must precede the
    // next line, because SetupContent hides the loading mark.
    SetupContent({});
    widgets::Show(_loadingGO, true);
    if (!mgr) return;
    // The answer can arrive after the window is gone, so the callback checks a Ref before using
    // it.
    engine::Ref<UIGuardCardMessage> self(this);
    StartRoutine(mgr->RequestGuardCardMessageList([self](GuardCardMgr::MessageList list) {
        if (self) self->SetupContent(std::move(list));
    }));
}

// An empty list means nothing new, not that the messages are gone: with 4 rows kept and an empty
// answer, the 4 rows are rebuilt. The no-message tip appears only when both the new and the kept
// list are empty.
void UIGuardCardMessage::SetupContent(GuardCardMgr::MessageList list) {
    widgets::Show(_loadingGO, false);
    if (list.empty() && _msgList.empty()) {
        widgets::Show(_noMessageTipsGO, true);
        return;
    }
    if (!list.empty()) _msgList = std::move(list);
    widgets::Show(_noMessageTipsGO, false);
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(_msgList.size()));
}

bool UIGuardCardMessage::LoadingShown() const { return _loadingGO && _loadingGO->activeSelf(); }
bool UIGuardCardMessage::NoMessageShown() const { return _noMessageTipsGO && _noMessageTipsGO->activeSelf(); }

void UIGuardCardMessage::OnRequestItem(VirtualListItem& item) {
    // The index comes from the list widget and is checked against the current messages, so a
    // request outside them leaves the row untouched.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_msgList.size())) return;
    if (auto* row = item.gameObject->GetComponent<GuardCardMsgItem>()) row->SetItem(*_msgList[static_cast<std::size_t>(item.Index)]);
}

// ---- the share dialog ----

engine::Routine GuardCardShareDialog::Show(GuardCardCardPtr cardData) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIGuardCardShareDialog, {}, std::move(cardData));
}

void GuardCardShareDialog::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    _askBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Ask");
    _groupBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Group");
    if (engine::Transform* anchor = root.Find("Container/CardAnchor")) _cardItem = MakeCardItem(*anchor);
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuardCardShareDialog::OnCloseClick));
    if (_askBtn) _askBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuardCardShareDialog::OnAskBtnClick));
    if (_groupBtn)
        _groupBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuardCardShareDialog::OnGroupBtnClick));
}

// A card is required: without one the dialog logs an error and closes itself. SetContent relies on
// this check and dereferences _cardData directly.
void GuardCardShareDialog::OnOpen(const GuardCardCardPtr& card) {
    if (!card) {
        KTDebug::LogError(LogTag, "Wrong openParams to open GuardCardShareDialog");
        CloseWithoutParam();
        return;
    }
    _cardData = card;
    SetContent();
}

void GuardCardShareDialog::SetContent() {
    if (_cardItem) {
        _cardItem->SetItem(_cardData, false, true, true);
        // Must follow SetItem, which turns the exchange icon on for exchangeable gold cards.
        _cardItem->SetExchangeIcon(false);
    }
    // Restricted cards get grey buttons. The click handlers repeat the check themselves, so a
    // click on a grey button is answered with the tip.
    const bool colorful = !_cardData->IsRestrictedSendCardType();
    if (_askBtn) Utils::SetGreyStatusRecursively(&_askBtn->gameObject(), colorful);
    if (_groupBtn) Utils::SetGreyStatusRecursively(&_groupBtn->gameObject(), colorful);
}

// Has a visible side effect, the tip, so it belongs in click handlers and not in plain state
// queries. It also returns true when there is no card, which is why the ask handler tests
// _cardData separately.
bool GuardCardShareDialog::IsCanAskFriendForGuardCard() {
    if (_cardData && _cardData->IsRestrictedSendCardType()) {
        TopTip::ShowTopTip(Language::GetText("GuardCard.Share.TopTip1"), 2);
        return false;
    }
    return true;
}

void GuardCardShareDialog::OnAskBtnClick() {
    // Guests are sent to account binding before the card is even looked at. The new window is
    // started through CoroutineProxy, so its opening does not hang on this dialog, which has just
    // been told to close.
    if (Global::IsGuest()) {
        CloseWithoutParam();
        if (UIManager* windows = UIManager::Instance())
            CoroutineProxy::Start(windows->OpenWin(
                WindowIds::UIGuestAccountBinding, {},
                std::make_shared<const GuestAccountBindingWinParams>(GuestAccountBindingWinParams::InGame())));
        return;
    }
    if (!IsCanAskFriendForGuardCard() || !_cardData) return;
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    if (!social) return;
    // The callback holds its own shared pointer, so the card outlives the dialog if the texts are
    // built after it closes.
    GuardCardCardPtr card = _cardData;
    social->Share(ShareParam(ShareType::GuardCard, ShareOpenType::Initiative, ShareWay::Dialogue, ShareActive::Invite,
                             {}, {}, [card](const ShareParam&, PlatformSocialChannelParam& channel) {
                                 BuildShareTexts(*card, channel);
                             }));
}

// Fills the placeholders in the title and content the channel already carries, then adds picture
// and link. For GroupId 3 the group name comes from the key "GuardCard.GroupName_3"; the title
// gets only the card name.
void GuardCardShareDialog::BuildShareTexts(GuardCardCardData& card, PlatformSocialChannelParam& channelParam) {
    const std::string groupName = Language::GetText(fmt::format("GuardCard.GroupName_{}", card.GroupId));
    const std::string cardName = card.Name();
    const std::string picture = card.PicUrlNoCgi();
    channelParam.title = ReplaceAll(channelParam.title, "{cardName}", cardName);
    channelParam.content =
        ReplaceAll(ReplaceAll(channelParam.content, "{cardName}", cardName), "{groupName}", groupName);
    channelParam.picPath = picture;
    const auto user = Global::userData;
    // Anyone can compute this stamp: it only makes links differ, it is no secret.
    const std::string stamp = Utils::StringToMD5(fmt::format("{}_{}", UtcTicks(), user ? user->uid : 0));
    const auto language = LanguageController::Instance();
    // Every value is escaped: names and the picture path come from language packs and
    // the CDN table and must not add or break query fields.
    channelParam.linkUrl = Global::ShareCgi() + "?type=GuardCard&lang=" +
                           FormEncoding::Escape(language ? language->CurrentLanguage() : std::string()) +
                           "&cardName=" + FormEncoding::Escape(cardName) + "&groupName=" + FormEncoding::Escape(groupName) +
                           "&img=" + FormEncoding::Escape(picture) + "&time=" + stamp;
    // Only the part before the question mark is logged, which keeps the query with its names and
    // stamp out of the log.
    KTDebug::LogInfo(LogTag, "linkUrl: " + channelParam.linkUrl.substr(0, channelParam.linkUrl.find('?')));
}

std::string GuardCardShareDialog::CommunityUrl() {
    auto https = [](const std::string& url) { return url.rfind("https://", 0) == 0; };
    const std::string chosen = Language::GetText(JoinFbGroupPageKey());
    if (https(chosen)) return chosen;
    const std::string web = Language::GetText("JoinFbGroup.FbGroupPage.WebUrl");
    return https(web) ? web : std::string();
}

void GuardCardShareDialog::OnGroupBtnClick() {
    if (!IsCanAskFriendForGuardCard()) return;
    const std::string url = CommunityUrl();
    if (url.empty()) {
        KTDebug::LogWarning(LogTag, "the community address is not https; not opened");
        return;
    }
    Utils::OpenURL(url);
}

}  // namespace game
