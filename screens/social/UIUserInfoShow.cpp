/*
 * Shows another player's card, loaded from the server each time the window opens. OnOpen stores
 * the parameters, makes an empty card and starts LoadCard, which waits for the request and then
 * calls Fill to write the widgets. The button handlers work from the same stored parameters and
 * card. Visiting or chatting first closes the other windows, then starts the new action and closes
 * this one. The large head is fetched separately and opens in its own window if this one is still
 * up when the picture arrives.
 */
#include "screens/social/UIUserInfoShow.h"

#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/UserCardData.h"
#include "features/social/UserCardMgr.h"
#include "net/DownloadHelper.h"
#include "report.pb.h"
#include "screens/social/UICheckHead.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

std::shared_ptr<engine::assets::Sprite> CardSprite(const std::string& key) {
    ObjectCache* cache = Global::Assets().UserCardAsset();
    return cache ? cache->GetSprite(key) : nullptr;
}

using widgets::SetText;
using widgets::Show;

// A line the card fills in some cases only (a rank, extra tips): shown while it says
// something.
void ShowText(engine::ui::Text* text, const std::string& value) {
    // Empty text hides the whole object, so a line without content leaves nothing visible.
    if (!text) return;
    text->set_text(value);
    text->gameObject().SetActive(!value.empty());
}

// Null in gives null out, as does an object without a RectTransform, so callers need a single
// test.
engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

bool UIUserInfoShow::Alphabetic() { return LanguageController::Instance()->IsCurrentAlphabeticLanguage(); }

void UIUserInfoShow::OnAwake() {
    if (_closeBtn) _closeBtn->onClick().AddListener({this, &UIUserInfoShow::CloseWithoutParam});
    if (_largeHeadBtn) _largeHeadBtn->onClick().AddListener({this, &UIUserInfoShow::OnLargeHead});
    if (_copyUnionBtn) _copyUnionBtn->onClick().AddListener({this, &UIUserInfoShow::OnCopyUnionName});
    if (_visitBtn) _visitBtn->onClick().AddListener({this, &UIUserInfoShow::OnVisitIsland});
    if (_chatBtn) _chatBtn->onClick().AddListener({this, &UIUserInfoShow::OnChat});
    // Loaded once here and handed to ShownSignature on every fill, together with the uid.
    _defaultSigns = Language::GetArray("UserCardData.DefaultSign");
}

void UIUserInfoShow::OnStart() {
    // The spinner is created once under its holder; afterwards only the holder is switched on and
    // off.
    if (_loadingGo)
        if (engine::GameObject* loading = Global::Assets().LoadingPrefab())
            engine::Instantiate(*loading, &_loadingGo->transform())->SetActive(true);
    // Remembers the union block's resting height. Fill works from this value and not from the
    // current one, so repeated openings do not add up the lift.
    if (auto* rect = RectOf(_unionBlock.get())) _unionStartY = rect->anchoredPosition().y;
}

void UIUserInfoShow::OnOpen(const std::optional<UserInfoShow>& show) {
    // Opening without parameters leaves nothing to show: it is logged and the window closes
    // itself.
    if (!show) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _userInfoShow = *show;
    _uid = show->userHeadInfo.Uid();
    // A new card per opening: a late reply for an earlier player goes into the card that request
    // captured, and this one starts without the previous player's data.
    _card = std::make_shared<UserCardData>();
    ReportClick(static_cast<int>(ReportOperationType::Active));
    StartRoutine(LoadCard());
}

engine::Routine UIUserInfoShow::LoadCard() {
    if (_loadingGo) _loadingGo->SetActive(true);
    if (UserCardMgr* cards = UserCardMgr::Instance()) {
        // The reply handler shares ownership of the card, so it can be filled even if the window
        // has moved on or is gone; the window itself is tested before use.
        std::shared_ptr<UserCardData> card = _card;
        engine::Ref<UIUserInfoShow> self(this);
        auto onReply = [self, card](const Json& reply) {
            card->Init(reply);
            // Runs before Fill, so the nameplate is built with the refreshed head info.
            if (self && self->_userInfoShow) self->_userInfoShow->userHeadInfo.Refresh(card->StarNum);
        };
        co_await cards->RequestUserCardInfo(_uid, onReply);
    }
    // Reached with or without a manager or reply. A card that was not filled then shows its
    // defaults, such as the "not set" texts.
    Fill();
    if (_loadingGo) _loadingGo->SetActive(false);
}

void UIUserInfoShow::Fill() {
    if (!_userInfoShow || !_card) return;
    const UserCardData& card = *_card;
    const bool alphabetic = Alphabetic();
    const std::string notSet = Language::GetText("UI.UserCardShow.NotSettong");
    // May be null: the nameplate is then left alone and the gender icon falls to male.
    const auto base = _userInfoShow->userHeadInfo.BaseData;
    if (_nickInfo && base) _nickInfo->Init(PlayerInfoUI::PlayerInfoUIParam(base, ShownNameLimit, false));
    if (_genderIcon)
        _genderIcon->set_sprite(CardSprite(base && base->Sex == PlayerBaseData::WoMan ? "Female" : "Male"));
    SetText(_uidText.get(), Language::GetText("UI.UserCardShow.UID") + std::to_string(_uid));
    SetText(_placeText.get(), Utils::ShortenNick(card.address.empty() ? notSet : card.address,
                                                 UserCardRules::ShownPlaceLimit, alphabetic));
    // Stays empty unless the card has a province or country rank, and that emptiness drives both
    // the hidden line and the union block's height below.
    std::string rank;
    switch (card.HaveRank()) {
        case UserCardData::UserRank::Province: rank = Language::GetText("UI.UserCardShow.ProvinceRank", card.Rank()); break;
        case UserCardData::UserRank::Country: rank = Language::GetText("UI.UserCardShow.CountryRank", card.Rank()); break;
        default: break;
    }
    ShowText(_rankText.get(), rank);
    if (auto* rect = RectOf(_unionBlock.get())) {
        // Makes room for the rank line. With a resting y of -100 and a lift of 18, a ranked
        // player's block sits at -82 and an unranked one's at -100.
        rect->set_anchoredPosition({rect->anchoredPosition().x, _unionStartY + (rank.empty() ? 0 : RankedUnionLift)});
        engine::Ref<engine::ui::RectTransform> block(rect);
        // The reference is passed as a parameter, not captured. Parameters are copied into the
        // coroutine's frame, whereas captures live in the lambda object, which is gone once this
        // block ends and before the routine resumes.
        auto relayout = [](engine::Ref<engine::ui::RectTransform> target) -> engine::Routine {
            // Waits a frame so that the texts set during this fill are in place when the layout is
            // rebuilt; the block may have been destroyed meanwhile, hence the test after it.
            co_await engine::NextFrame{};
            if (target) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
        };
        StartRoutine(relayout(block));
    }
    const bool hasUnion = !card.unionName.empty();
    SetText(_unionName.get(), hasUnion ? Utils::ShortenNick(card.unionName, ShownUnionLimit, alphabetic)
                                       : Language::GetText("UI.UserCardShow.NotJoin"));
    Show(_copyUnionBtn.get(), hasUnion);
    if (_unionFlag) _unionFlag->set_sprite(Global::GetUnionFlag(card.unionFlag));
    SetText(_socialCountText.get(), Utils::ShortenNick(card.socialCount.empty() ? notSet : card.socialCount,
                                                       UserCardRules::ShownSocialNumberLimit, alphabetic));
    // Values below 1 mean no choice: 0 shows the "not set" text, while 4 looks up
    // "UserCardData.Constellation.4". The icon key below uses the raw number in both cases.
    SetText(_constellationText.get(),
            card.constellation < 1 ? notSet : Language::GetText("UserCardData.Constellation." + std::to_string(card.constellation)));
    if (_constellationIcon) _constellationIcon->set_sprite(CardSprite("ConstellationIcon" + std::to_string(card.constellation)));
    SetText(_signatureText.get(), UserCardRules::ShownSignature(card.signature, _uid, _defaultSigns, alphabetic));
    const auto user = Global::userData;
    FriendMgr* friends = FriendMgr::Instance();
    // With no user data the own uid is passed as 0. The rules decide from both uids, the
    // friendship and the scene.
    const auto buttons = UserCardRules::Buttons(_uid, user ? user->uid : 0,
                                                friends && friends->HasFriendExceptUnion(_uid),
                                                _userInfoShow->userCardSence);
    Show(_visitBtn.get(), buttons.visit);
    Show(_chatBtn.get(), buttons.chat);
    // A locked chat button keeps the visibility chosen above but is greyed and does not react;
    // true in the grey call means coloured.
    if (_chatBtn) {
        _chatBtn->set_interactable(!buttons.chatLocked);
        Utils::SetImageGreyStatus(&_chatBtn->gameObject(), !buttons.chatLocked);
    }
    ShowText(_extraTipsText.get(), _userInfoShow->ExtraTips);
}

void UIUserInfoShow::OnLargeHead() {
    if (!_userInfoShow || !_userInfoShow->userHeadInfo.BaseData) return;
    // Only a social-network picture address names a social-network user: any other
    // address (a CDN path with digits) would fetch a stranger's picture.
    const auto socialId =
        UserCardRules::SocialIdOfHeadUrl(_userInfoShow->userHeadInfo.BaseData->HeadUrl(), Global::HeadUrlFormat);
    // An address without a social id, or a missing social layer, ends here before the spinner is
    // shown.
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    if (!socialId || !social) return;
    if (_loadingGo) _loadingGo->SetActive(true);
    // Noted before the request is made, so the list also holds asks that fail.
    _headRequests.push_back(*socialId);
    engine::Ref<UIUserInfoShow> self(this);
    social->RequestHeadTexture(
        *socialId,
        [self](std::optional<std::string> picture) {
            if (!self) return;
            // The spinner goes off before the other tests, so a failed fetch does not leave it
            // turning.
            if (self->_loadingGo) self->_loadingGo->SetActive(false);
            // No picture means the fetch failed. The window may also have been closed or hidden
            // during the wait, and then the large view must not pop up over something else.
            if (!picture || !self->IsOpened() || !self->gameObject().activeInHierarchy()) return;
            auto texture = DownloadHelper::TextureFromBytes("LargeHead", *picture);
            // Bytes that do not decode to a texture open nothing.
            if (!texture) return;
            if (UIManager* ui = UIManager::Instance())
                CoroutineProxy::Start(ui->OpenWin(WindowIds::UICheckHeadPic, {}, CheckHeadImgData(texture, true)));
        },
        UserCardRules::LargeHeadSize);
}

void UIUserInfoShow::OnVisitIsland() {
    if (!_userInfoShow) return;
    // Copied before the windows are closed, so the handler and scene used below do not depend on
    // this window's state afterwards.
    const UserInfoShow show = *_userInfoShow;
    if (UIManager* ui = UIManager::Instance()) {
        // Must come before OpenWin, or the island window would be among those closed.
        ui->CloseAllWinNotBottom();
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UICheckIsland, {}, show.checkIslandInfoHander));
    }
    // The operation type carries the scene: a scene value of 3 reports 203 for a visit and 303 for
    // a chat, so scene values have to stay below 100 to keep the two ranges apart.
    ReportClick(static_cast<int>(show.userCardSence) + 200);
    CloseWithoutParam();
}

void UIUserInfoShow::OnChat() {
    if (!_userInfoShow) return;
    const UserInfoShow show = *_userInfoShow;
    // Closed before the callback runs, so a window the callback opens is not closed along with the
    // rest.
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom();
    // Without a callback no chat starts and no click is reported, but the windows still close.
    if (show.headClickHander.CallBack) {
        show.headClickHander.CallBack();
        ReportClick(static_cast<int>(show.userCardSence) + 300);
    }
    CloseWithoutParam();
}

void UIUserInfoShow::OnCopyUnionName() {
    // Copies the full name from the card, not the shortened one on screen.
    if (_card) Utils::CopyStrToClipboard(_card->unionName);
}

void UIUserInfoShow::ReportClick(int operationType) const {
    // The number is cast to the enum as it is, so the sums built by the visit and chat handlers
    // need not be named enumerators.
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Click, static_cast<ReportOperationType>(operationType),
        ReportModules(pb::ReportMod1Friend, pb::ReportMod2FriendCard), 0));
}

void UIUserInfoShow::OnClose() {
    if (_loadingGo) _loadingGo->SetActive(false);
    // Hidden at close because the next opening shows the window while its card is still loading,
    // and the buttons would otherwise still be those of the previous player.
    Show(_chatBtn.get(), false);
    Show(_visitBtn.get(), false);
    UIWin::OnClose();
}

void UIUserInfoShow::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _nickInfo);
    // The loops go over pointers to the members, so Remap changes the fields themselves and not
    // copies; a new reference has to join the list of its type.
    for (auto* text : {&_uidText, &_rankText, &_unionName, &_placeText, &_socialCountText, &_constellationText,
                       &_signatureText, &_extraTipsText})
        Remap(map, *text);
    for (auto* image : {&_genderIcon, &_unionFlag, &_constellationIcon}) Remap(map, *image);
    for (auto* button : {&_largeHeadBtn, &_copyUnionBtn, &_visitBtn, &_chatBtn, &_closeBtn}) Remap(map, *button);
    Remap(map, _loadingGo);
    Remap(map, _unionBlock);
}

}  // namespace game
