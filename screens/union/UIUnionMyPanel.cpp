/*
 * Runs the union home tab: the union's flag, name, stars, rank, level and contribution, the sign
 * panel and the chat area. Init wires the buttons and blanks the labels, then Show binds the
 * events, takes the union's information object and draws from the own union's data. Later changes
 * come in through events and redraw from that same data, not from the event's arguments. The chat
 * area is loaded on first need by a coroutine that can outlive the page, so it checks the page
 * after every wait. Hide drops the borrowed pointers, which also stops late refreshes.
 */
#include "screens/union/UIUnionMyPanel.h"

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/card/GuardCardMgr.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/chat/MyChatMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionText.h"
#include "features/union/rank/UnionRank.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/union/ISlingshotData.h"
#include "screens/union/UIUnionChatArea.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionSign.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {


using widgets::OnClick;
using widgets::SetText;

// Null while the union manager or its controller does not exist, so callers test the result before
// use.
UnionRedController* Red() {
    UnionManager* mgr = UnionManager::Instance();
    return mgr ? mgr->RedController.get() : nullptr;
}

}  // namespace

// A rank of -1 and a rank past the cap read the same, the cap with a plus sign. The cap itself
// still prints as a plain number, and RankCap + 1 is the first to get the plus.
std::string UIUnionMyPanel::RankPlace(std::int32_t rank) {
    return rank == -1 || rank > RankCap ? StringUtils::Format("{0}+", RankCap) : std::to_string(rank);
}

// A negative maximum means there is no target: the bare number with a full bar. Otherwise the text
// is own/maximum, with the own part cut to the cap and a plus. The cap touches the text alone, as
// the bar value uses the real contribution: 50 of 200 gives 0.25, and a contribution above the
// maximum gives more than 1.
UIUnionMyPanel::ContributionBar UIUnionMyPanel::ContributionBarFor(std::int64_t contribution, std::int32_t maxContribution) {
    if (maxContribution < 0) return {std::to_string(contribution), 1.0f};
    const std::string own = contribution <= ContributionCap ? std::to_string(contribution)
                                                            : StringUtils::Format("{0}+", ContributionCap);
    ContributionBar bar;
    bar.text = StringUtils::Format("{0}/{1}", own, Utils::ShortenMoney(maxContribution));
    // A zero maximum gives a full bar and avoids dividing by zero.
    bar.value = maxContribution == 0 ? 1.0f : static_cast<float>(contribution) / static_cast<float>(maxContribution);
    return bar;
}

void UIUnionMyPanel::RemapReferences(const engine::CloneMap& map) {
    TabSelectItem::RemapReferences(map);
    Remap(map, _redMemberObj);
    Remap(map, _memberButton);
    Remap(map, _memberInfoButton);
    Remap(map, _rankButton);
    Remap(map, _closeChatTipBtn);
    Remap(map, _starBtn);
    Remap(map, _flagImage);
    Remap(map, _nameLabel);
    Remap(map, _rankLabel);
    Remap(map, _starLabel);
    Remap(map, _chatTips);
    Remap(map, _chatTipsLabel);
    Remap(map, _levelText);
    Remap(map, _contributionText);
    Remap(map, _contriSlider);
    Remap(map, _signPanel);
    Remap(map, _specialTips);
    Remap(map, _chatArea);
}

void UIUnionMyPanel::Init() {
    TabSelectItem::Init();
    // Each page its own token: a copy of the asset must not share the forwarder's life.
    _alive = std::make_shared<char>();
    OnClick(_rankButton.get(), [] {
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UnionRankPanel));
    });
    OnClick(_closeChatTipBtn.get(), [this] { widgets::Show(_chatTips.get(), false); });
    OnClick(_memberButton.get(), [this] { OnClickMember(); });
    OnClick(_memberInfoButton.get(), [this] { OnClickMember(); });
    OnClick(_starBtn.get(), [this] { OnClickStar(); });
    // The flag stays hidden until RefreshUnionInfo has a sprite for it.
    if (_flagImage) _flagImage->gameObject().SetActive(false);
    widgets::Show(_chatTips.get(), false);
    ResetData();
    if (UnionRedController* red = Red()) widgets::Show(_redMemberObj.get(), red->GetUnionRedByType(UnionRedType::ApplyMessage));
    if (_specialTips) _specialTips->Hide();
}

// The first press after a showing begins asks for fresh data, and further presses in that showing
// pass false. Hide sets the flag again. The id -1 stands for the own union.
void UIUnionMyPanel::OnClickMember() {
    UIUnionInfoPanel::ShowUnionInfo(-1, nullptr, _needFreshUnionData);
    _needFreshUnionData = false;
}

void UIUnionMyPanel::OnClickStar() {
    if (_specialTips && _starBtn) _specialTips->Show(&_starBtn->transform(), UnionText("unionSpecialtips.info.star"));
}

void UIUnionMyPanel::ResetData() {
    SetText(_nameLabel.get(), {});
    SetText(_starLabel.get(), {});
    SetText(_rankLabel.get(), UnionText("UI.union.member.rank", std::string()));
    if (_chatArea && _chatArea->_chatComponent) _chatArea->_chatComponent->Hide();
}

// Goes further than ResetData by switching off the whole chat area object, not just the chat
// component inside it.
void UIUnionMyPanel::ClearData() {
    ResetData();
    if (!_chatArea) return;
    _chatArea->gameObject().SetActive(false);
    if (_chatArea->_chatComponent) _chatArea->_chatComponent->Hide();
}

// Runs on every Show, so each registration is tied to the current showing through WhileShown();
// without that bound, reopening the tab would stack up duplicate handlers.
void UIUnionMyPanel::AddListeners() {
    EventCenter::AddListener(EventNames::UnionModify, {this, &UIUnionMyPanel::OnUnionChanged}, WhileShown());
    EventCenter::AddListener(EventNames::UnionInfoUpdate, {this, &UIUnionMyPanel::OnUnionChanged}, WhileShown());
    // The event carries a number, which is dropped because the refresh reads the totals again from
    // the union data.
    EventCenter::AddListener(UnionManager::ContributionChangeEventName(), [this](std::int64_t) { OnUnionChanged(); },
                             WhileShown());
    EventCenter::AddListener(EventNames::UnionRed, {this, &UIUnionMyPanel::OnRed}, WhileShown());
    EventCenter::AddListener(EventNames::UnionTimeLimitTips, {this, &UIUnionMyPanel::OnTimeLimitTips}, WhileShown());
}

void UIUnionMyPanel::Show() {
    TabSelectItem::Show();
    AddListeners();
    UnionManager* mgr = UnionManager::Instance();
    _unionInforamtion = mgr ? &mgr->GetUnionModel().GetUnionInfomation() : nullptr;
    // The forwarder is pushed once per information object. _forwardedInformation is kept through
    // Hide, so opening the tab again with the same object does not add a second one.
    if (_unionInforamtion && _forwardedInformation != _unionInforamtion) {
        _forwardedInformation = _unionInforamtion;
        std::weak_ptr<char> alive = _alive;
        UnionInformation* info = _unionInforamtion;
        _unionInforamtion->OnMyUnionInfoChangedEvent.push_back([this, alive, info] {
            // The token must be tested first: once the page is gone, reading Visible or any other
            // member through this would be invalid. The last test drops calls from an object the
            // page has since left, and Hide makes it fail too by nulling the pointer.
            if (alive.expired() || !Visible || _unionInforamtion != info) return;
            RefreshUnionInfo();
        });
    }
    RefreshUnionInfo();
    RefreshContribution();
    if (UnionRedController* red = Red()) red->AddRed(UnionRedType::SystemMssage, false);
    _pastRankInfo = &GetUnionPastRank();
    _pastRankInfo->RequestPastRankInfo();
    _pastRankInfo->OnPastRankChangedEvent.Add(WhileShown(), [this](const std::string& text) { SetPastRankTip(text); });
    // Draws the text already held, so the tip does not wait for a change event. This also covers
    // an answer that arrived before the listener above was added.
    SetPastRankTip(_pastRankInfo->PastRankMsg);
    CheckDonationEvents();
    if (_chatArea)
        // Lines that came while another tab was shown reached no view: the chat is built again.
        _chatArea->ShowUnionChat();
    else if (!_chatAreaLoading)
        StartRoutine(CreateChatArea());
}

// The events whose items members can give each other. The puzzle, slingshot, order and
// mining events load their own data when they exist; the guard cards need nothing.
void UIUnionMyPanel::CheckDonationEvents() {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    // With no activity centre, every event counts as not shown.
    auto shown = [centre](std::string_view id) { return centre && centre->IsActivityShow(id); };
    // The data is passed to the coroutine as a parameter, not a capture: parameters live in the
    // coroutine's frame, while captures would die with the temporary lambda at its first
    // suspension.
    if (shown("pic")) {
        // The request holds the data, whatever the board does with it meanwhile.
        if (std::shared_ptr<puzzle::PuzzleData> data = puzzle::PuzzleBoard::Data; data && !data->IsDataBack && !data->requesting)
            CoroutineProxy::Start([](std::shared_ptr<puzzle::PuzzleData> held) -> engine::Routine { co_await held->Request(); }(data));
    }
    if (shown("slingshot")) {
        ISlingshotData& slingshot = Services::Get<ISlingshotData>();
        if (!slingshot.IsDataBack()) slingshot.RequestData();
    }
    if (shown("fruit"))
        if (ordermission::IndentMissionMgr* orders = ordermission::IndentMissionMgr::Instance(); orders && !orders->IsDataBack)
            CoroutineProxy::Start(orders->RequestData(false));
    if (shown("minecraft"))
        if (mining::MinecraftMgr* mine = mining::MinecraftMgr::Instance(); mine && !mine->IsDataBack)
            CoroutineProxy::Start(mine->Init());
    GuardCardMgr* cards = GuardCardMgr::Instance();
    const bool donatable = shown("pic") || shown("slingshot") || shown("fruit") || (cards && cards->CanShowEntrance());
    GuideMgr* guide = &GuideMgr::Instance();
    // The donation guide starts only if something can be donated, no other guide is running and
    // this one has not been finished.
    if (donatable && guide && !guide->IsGuideing() && !guide->IsGuideFinish(GuideID::UnionDotation))
        guide->ActiveGuide(GuideID::UnionDotation);
}

// A failed load leaves the page without a chat area; the next showing tries again.
engine::Routine UIUnionMyPanel::CreateChatArea() {
    // Becomes null if the page is destroyed during a wait, so it is tested after each one before
    // any member is touched.
    const engine::Ref<UIUnionMyPanel> self(this);
    // Keeps a second Show during the load from starting another coroutine and building two chat
    // areas.
    _chatAreaLoading = true;
    if (!_chatAreaRequest) _chatAreaRequest = GameAssets::LoadAsync<engine::assets::Prefab>(UIUnionChatArea::AssetPath);
    // The local copy keeps the request alive across the wait, even if OnComponentDestroy clears
    // the member meanwhile.
    std::shared_ptr<GameAssetRequest> request = _chatAreaRequest;
    if (request) co_await request;
    if (!self) co_return;
    _chatAreaLoading = false;
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    engine::Transform* container = transform().Find("Container");
    // A missing container is treated like a failed load. The request is released and forgotten,
    // since a kept one would be reused by the next try instead of loading again.
    if (!prefab || !prefab->gameObject() || !container) {
        if (request) request->Unload();
        _chatAreaRequest = nullptr;
        co_return;
    }
    engine::GameObject* area = engine::Instantiate(*prefab->gameObject(), container, false);
    // The area's component sits on the asset's child, not on its root.
    _chatArea = area->GetComponentInChildren<UIUnionChatArea>(true);
    co_await engine::Seconds{0.1};
    // The area has its own lifetime, so it is checked along with the page after the delay.
    if (!self || !_chatArea) co_return;
    _chatArea->ShowUnionChat();
    // The chat area joins the hierarchy late, so the sign panel is put last among its siblings
    // again.
    if (_signPanel) _signPanel->transform().SetAsLastSibling();
}

void UIUnionMyPanel::Hide() {
    TabSelectItem::Hide();
    if (_specialTips) _specialTips->Hide();
    _unionInforamtion = nullptr;
    _pastRankInfo = nullptr;
    _needFreshUnionData = true;
}

// A page destroyed while shown (the union page goes at logout) leaves nothing behind.
void UIUnionMyPanel::OnComponentDestroy() {
    // A loaded asset stays held through hiding and showing, and is released here.
    if (_chatAreaRequest) _chatAreaRequest->Unload();
    _chatAreaRequest = nullptr;
}

// Does nothing between Hide and the next Show, as the information pointer is null then. MyData is
// fetched anew each time, so a replaced object is picked up.
void UIUnionMyPanel::RefreshUnionInfo() {
    if (!_unionInforamtion) return;
    _unionData = UnionData::Instance()->MyData;
    if (!_unionData) return;
    if (_flagImage) {
        // The sprite is set before the image is switched on, so no empty flag appears.
        _flagImage->set_sprite(Global::GetUnionFlag(_unionData->Flag));
        _flagImage->gameObject().SetActive(true);
    }
    SetText(_nameLabel.get(), _unionData->Name);
    SetText(_starLabel.get(), std::to_string(_unionData->TotalStars));
    SetText(_rankLabel.get(), UnionText("UI.union.member.rank", RankPlace(_unionData->Rank)));
    RefreshContribution();
    if (_signPanel) _signPanel->Init();
}

// Does not depend on the information pointer, so Show can call it even when RefreshUnionInfo
// returned early. A level without a config entry still updates the level label but leaves the bar
// and its text as they were.
void UIUnionMyPanel::RefreshContribution() {
    _unionData = UnionData::Instance()->MyData;
    if (!_unionData) return;
    if (_contriSlider) _contriSlider->gameObject().SetActive(true);
    if (_levelText) {
        _levelText->set_text(StringUtils::Format("LV{0}", _unionData->Level));
        _levelText->set_fontSize(LevelFontSize(_unionData->Level));
    }
    const pb::FamilyLevelConfig* config = UnionConfig::Instance()->GetUnionLevelConfigByLevel(_unionData->Level);
    if (!config) return;
    const ContributionBar bar = ContributionBarFor(_unionData->Contribution, config->maxcontribution());
    SetText(_contributionText.get(), bar.text);
    if (_contriSlider) _contriSlider->set_value(bar.value);
}

// An empty text hides the tip. A tip closed by its button comes back with the next non-empty text.
void UIUnionMyPanel::SetPastRankTip(const std::string& text) {
    SetText(_chatTipsLabel.get(), text);
    widgets::Show(_chatTips.get(), !text.empty());
}

void UIUnionMyPanel::OnUnionChanged() { RefreshUnionInfo(); }

void UIUnionMyPanel::OnRed(const UnionRedPair& red) {
    if (red.first == UnionRedType::ApplyMessage) widgets::Show(_redMemberObj.get(), red.second);
}

// Posts the season's remaining time into the union chat as a system message. The countdown is
// turned into text once, when the event arrives, so the posted line does not tick down.
void UIUnionMyPanel::OnTimeLimitTips() {
    UnionManager* mgr = UnionManager::Instance();
    if (!mgr) return;
    const std::string notice = UnionText("ui.UnionRankSeaon.comeToEnd", Utils::GetCountDownLongString(mgr->SeasonExpireTime()));
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->ExternalAddUnionSystemMsg(ChatRoomType::Union, notice);
    mgr->ShowTimeLimitTips = false;
}

}  // namespace game
