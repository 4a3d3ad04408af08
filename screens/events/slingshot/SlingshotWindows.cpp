/*
 * Runs three windows of the slingshot event: one claims the reward of a chosen option, one shows
 * the options with the props held, and one lists friends whose windbells can be visited. They
 * share the AngryBirdData of AngryBirdContext, so a claim first writes its reply there and then
 * raises events that make the exchange window read it again. The exchange window passes an option
 * index to the reward window, while the friend window requests its own rows each time it opens.
 * The builders at the end put the prefabs together and fill the fields that OnAwake and OnOpen
 * rely on; RegisterSlingshotPrefabs makes them known by asset path.
 */
#include "screens/events/slingshot/SlingshotWindows.h"

#include "screens/events/common/EventWindows.h"
#include "screens/events/slingshot/AngryBirdMessagePanel.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "engine/assets/Asset.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/INotices.h"
#include "core/ReplyFields.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/Utils.Scene.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Remap.h"
#include "engine/assets/Prefab.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/NewDays.h"
#include "report.pb.h"
#include "assets/GlobalAssets.h"
#include "core/PlayerBaseData.h"
#include "core/LanguageController.h"
#include "core/Utils.Text.h"
#include "engine/ui/Graphic.h"
#include "state/Global.h"
#include "ui/HangTagAnchor.h"
#include "ui/IInvites.h"
#include "ui/ISocial.h"
#include "ui/MarkupText.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/ShareTypes.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::slingshot {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::ButtonOf;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::TextChild;
using HasMsgStatus = AngryBirdData::HasMsgStatus;

// Instance() is dereferenced without a test, so the context must exist before any of these windows
// opens. The reference is to shared state: a change made through it is seen by the other windows.
AngryBirdData& Data() { return AngryBirdContext::Instance()->Data; }

// A code without a message shows an empty tip, not an error.
void ErrorTip(std::int32_t code) {
    TopTip::ShowTopTip(ErrorCodeHelper::GetErrorMessage(code, true).value_or(""), AngryBirdContext::TipSeconds);
}

// Without an activity centre this is false, so callers treat that case like an event that is over.
bool EventShown() {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->IsActivityShow(activity::ActivityName::AngryBird);
}

// Turns the operation into a routine, the form in which Reward hands it to the loading cover. The
// pointer is taken by value, so the coroutine frame keeps the operation alive until it finishes.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

// ---- AngryBirdRewardPanel ----

void AngryBirdRewardPanel::OnAwake() {
    // The listeners hold a Ref and test it on each click, so a click that arrives after the window
    // is gone does nothing.
    engine::Ref<AngryBirdRewardPanel> self(this);
    if (_rewardBtn) _rewardBtn->onClick().AddListener([self] {
        // The plain claim goes straight to Reward; the paid one goes through ExtraReward, which
        // first checks that paid claims remain.
        if (self) CoroutineProxy::Start(self->Reward(false));
    });
    if (_extraRewardBtn) _extraRewardBtn->onClick().AddListener([self] {
        if (self) self->ExtraReward();
    });
    if (_closeBtn) _closeBtn->onClick().AddListener([self] {
        if (self) self->CloseWithoutParam();
    });
}

// References set on the template have to be passed through here, so that a clone uses its own
// children. A new reference field needs a line of its own.
void AngryBirdRewardPanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _rewardBtn);
    engine::Remap(map, _extraRewardBtn);
    engine::Remap(map, _closeBtn);
    engine::Remap(map, _extraRewardNodeGo);
    engine::Remap(map, _extraRewardPriceText);
    engine::Remap(map, rewardItemGo);
    engine::Remap(map, _layoutGroup);
}

// The gap shrinks as cells are added, so the row grows slowly. With the 140-wide cell built below,
// two cells take 2*140 + 64 = 344, four take 4*140 + 3*12 = 596 and five take 700, all within the
// 860-wide row. Any other count returns the spacing passed in.
float AngryBirdRewardPanel::SpacingFor(std::size_t cells, float assetSpacing) {
    switch (cells) {
        case 2: return 64;
        case 3: return 32;
        case 4: return 12;
        case 5: return 0;
        default: return assetSpacing;
    }
}

void AngryBirdRewardPanel::OnOpen(const std::optional<int>& index) {
    // The index must be from 0 to OptionCount - 1, since it subscripts rewardKeys below. A missing
    // or wrong index returns before any member is changed.
    if (!index || *index < 0 || *index >= AngryBirdData::OptionCount) {
        LogWrongOpenParams();
        return;
    }
    AngryBirdData& data = Data();
    _rewardIndex = *index;
    _rewardKey = AngryBirdData::rewardKeys[static_cast<std::size_t>(_rewardIndex)];
    // The reward list may be shorter than the number of options; the option then has no cells,
    // where a plain subscript would read past the end.
    const std::size_t count = static_cast<std::size_t>(_rewardIndex) < data.rewardList.size()
                                  ? data.rewardList[static_cast<std::size_t>(_rewardIndex)].DetailRwardList.size()
                                  : 0;
    for (std::size_t i = 0; i < count && rewardItemGo && _layoutGroup; ++i) {
        GameObject* cell = engine::Instantiate(*rewardItemGo, &_layoutGroup->transform(), false);
        // The template cell is kept inactive, so each copy has to be switched on.
        cell->SetActive(true);
        _cells.emplace_back(cell);
    }
    auto* layout = _layoutGroup ? _layoutGroup->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
    _spacing = SpacingFor(count, layout ? layout->spacing() : _spacing);
    if (layout) layout->set_spacing(_spacing);
    // One test locks both buttons, so the paid claim is never open while the plain one is locked.
    // The exchange limit is checked later, in Reward, when a claim is made.
    const bool locked = !data.IsCanExchange(_rewardIndex);
    Utils::SetButtonLocked(_rewardBtn.get(), locked, true);
    Utils::SetButtonLocked(_extraRewardBtn.get(), locked, true);
    const auto extra = data.extraRewardDict.find(_rewardKey);
    // The paid offer shows only if this option has one and paid claims remain. The price below is
    // read only when this is true, because the end iterator must not be dereferenced.
    const bool showExtra = extra != data.extraRewardDict.end() && data.ExtraRewardRemainCount > 0;
    if (_extraRewardNodeGo) _extraRewardNodeGo->SetActive(showExtra);
    if (showExtra && _extraRewardPriceText) _extraRewardPriceText->set_text(std::to_string(extra->second.price));
    // The three larger options' extra offers are reported as shown.
    if (_rewardIndex >= 2 && data.ExtraRewardRemainCount > 0) {
        auto record = std::make_shared<ReportOptionalData>(
            ReportAction::ClickTrade, ReportOperationType::Active,
            ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3AdditionalGiftBag, ""), 0);
        // Option 2 takes the first id, option 3 the second and option 4 the third. The test for >=
        // 2 above is needed: for option 1 the subtraction gives -1, which as a size_t is a huge
        // index.
        record->PropId = ExtraReportPropIds[static_cast<std::size_t>(_rewardIndex - 2)];
        ReportHelper::ReportToDataCenter(std::move(record));
    }
}

// OnOpen appends to _cells without clearing it, so the cells have to go here; otherwise a window
// opened again would show the old rewards beside the new ones. The Ref test skips a cell that has
// already been destroyed.
void AngryBirdRewardPanel::OnWinDisable() {
    for (const auto& cell : _cells)
        if (cell) engine::Destroy(cell.get());
    _cells.clear();
}

// Claims the chosen option, with isExtra adding the paid reward. An event that is over or a
// reached limit ends it with a tip before anything is sent. After the reply it works from locals
// and the shared data, and touches the window only through self, because the window may be gone by
// then.
engine::Routine AngryBirdRewardPanel::Reward(bool isExtra) {
    if (!EventShown()) {
        ErrorTip(OutOfTimeCode);
        co_return;
    }
    auto context = AngryBirdContext::Instance();
    AngryBirdData& data = context->Data;
    if (data.IsReachExchangeGiftLimit()) {
        ErrorTip(LimitCode);
        co_return;
    }
    engine::Ref<AngryBirdRewardPanel> self(this);
    // The key is copied from the window into the coroutine, so the request does not depend on the
    // member keeping its value.
    const std::string key = _rewardKey;
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", activity::ActivityName::AngryBird);
    form->AddField("options", key);
    form->AddField("isPay", isExtra ? "1" : "0");
    auto operation = HTTP::Submit(URLs::ActionReward, form, true);
    // The cover waits for the operation through Await, and this routine waits for the cover. The
    // operation is still held here because its reply is read afterwards.
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    const Json* reply = AngryBirdContext::SucceededReply(operation);
    if (!reply) co_return;  // the request layer showed it; the window stays
    const Json& d = JsonUtils::GetJson(*reply, "data");
    // The shared data has to be updated, and the red point cleared, before the two events below:
    // UpdateProps and ShowRedPoint read that data as soon as they are called and would otherwise
    // show the old state.
    data.OnExchange(d);
    data.SetRedPoint(HasMsgStatus::HasReward, false);
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
    const std::string title = Language::GetText("UI.AngryBird.RewardTitle");
    if (isExtra) {
        // A reply without this field counts as 0, which hides the offer at the next opening and
        // makes ExtraReward refuse.
        data.ExtraRewardRemainCount = JsonUtils::GetInt(d, "payRewardLimit", 0);
        // The paid reward shows once the first has: the copy kept for it reads as the reply's.
        const Json& paid = JsonUtils::GetJson(d, "payReward");
        // The paid part is copied under a "reward" key of its own, so that the second display can
        // be built by the same call as the first. The copy is on the heap because the callback
        // below runs later and needs it then.
        auto shown = std::make_shared<Json>(Json{{"reward", paid}});
        // The pointer passed here addresses the inner "reward" value but shares ownership of the
        // whole object, so the object lives as long as that pointer does.
        ReplyFields::Follow(std::shared_ptr<const Json>(shown, &(*shown)["reward"]), paid);
        auto first = RewardMgr::GetRewardDisplayInfo(d);
        // The second display is built only when the first completes. The callback captures the
        // copy and the title by value, so it needs neither this coroutine nor the window.
        first->MultipleWithBox(title).SetBottomText("1/2").SetCompleteCallback([shown, title] {
            auto second = RewardMgr::GetRewardDisplayInfo(*shown);
            second->MultipleWithBox(title).SetBottomText("2/2");
            RewardMgr::DisplayRewardOf(second);
        });
        RewardMgr::DisplayRewardOf(first);
    } else {
        auto info = RewardMgr::GetRewardDisplayInfo(d);
        info->MultipleWithBox(title);
        RewardMgr::DisplayRewardOf(info);
    }
    // Reached only after a successful reply. If the player closed the window during the wait, self
    // is empty and there is nothing to close.
    if (self) self->CloseWithoutParam();
}

void AngryBirdRewardPanel::ExtraReward() {
    // With no paid claims left the player gets a notice and no request is sent.
    if (Data().ExtraRewardRemainCount <= 0) {
        Services::Get<IConfirmNotice>().ShowConfirmNotice(Language::GetText("UI.AngryBird.DoubleReward.noExchangeCount"));
        return;
    }
    // The claim outlives the window it came from.
    auto routine = Reward(true);
    CoroutineProxy::Start(std::move(routine));
}

// ---- AngryBirdExchangePanel ----

void AngryBirdExchangePanel::OnAwake() {
    engine::Ref<AngryBirdExchangePanel> self(this);
    if (_tradeBtn) _tradeBtn->onClick().AddListener([self] {
        if (self) self->TradeBtnClick();
    });
    if (_tradeMsgBtn) _tradeMsgBtn->onClick().AddListener([self] {
        if (self) self->TradeMsgBtnClick();
    });
    // The tag is given the popup's rectangle and its click handler here. If the popup or its
    // RectTransform is absent, Init is not called.
    if (_sceneSubsidyHangTag && _containerPopup)
        if (auto* rect = _containerPopup->GetComponent<engine::ui::RectTransform>())
            _sceneSubsidyHangTag->Init(rect->rect(), [self] {
                if (self) self->OnClickSceneSubsidy();
            });
    // Each listener captures its own copy of i, so the position in items is the option index: the
    // button at items[3] opens the reward window with 3.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->onClick().AddListener([self, i] {
            if (self) self->OnExchangeBtnClick(static_cast<int>(i));
        });
    if (_closeBtn) _closeBtn->onClick().AddListener([self] {
        if (self) self->CloseWithoutParam();
    });
}

void AngryBirdExchangePanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, exchangeCountText);
    engine::Remap(map, propCounts);
    engine::Remap(map, friendSendSprites);
    engine::Remap(map, items);
    engine::Remap(map, _closeBtn);
    engine::Remap(map, _tradeBtn);
    engine::Remap(map, _tradeMsgBtn);
    engine::Remap(map, msgRedPoint);
    engine::Remap(map, _containerPopup);
    engine::Remap(map, _sceneSubsidyHangTag);
}

// Reward raises the first two events, so this window follows a claim made in the reward window
// above it. The handlers capture a plain this and rely on WhileEnabled() to end them with the
// window's enabled state.
void AngryBirdExchangePanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::AngryBirdUpdateProp, {this, &AngryBirdExchangePanel::UpdateProps},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshAngryBirdMsgRedPoint, [this] {
        if (msgRedPoint) msgRedPoint->SetActive(ShowRedPoint());
    }, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, [this] { ShowSubsidyTag(0); }, WhileEnabled());
    // The event carries the offer type; a reward of another type leaves the count alone.
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, [this](const std::string& type) {
        if (type == SubsidyType) PulseCount();
    }, WhileEnabled());
}

// Either kind of message is enough to show the point, but isOpenMsgPanel hides it whatever the two
// flags say. TradeMsgBtnClick sets that flag.
bool AngryBirdExchangePanel::ShowRedPoint() const {
    const AngryBirdData& data = Data();
    return (data.RedPoint(HasMsgStatus::TradeMsg) || data.RedPoint(HasMsgStatus::SendMsg)) && !data.isOpenMsgPanel;
}

void AngryBirdExchangePanel::TradeBtnClick() {
    // Counts the clicks since the window opened: OnOpen sets it to 0, so the first click passes 1
    // and the second passes 2.
    ++_triggerTradeTimes;
    if (TradeSystemMgr* trades = TradeSystemMgr::Instance())
        trades->ShowTradeFriendList(TradeSource::AngryBird, {}, 0, _triggerTradeTimes);
}

// Marks both kinds of message as seen and opens the messages window without a parameter, which
// selects the picture messages. The flags are changed before the main view is told to refresh, so
// it finds the new state.
void AngryBirdExchangePanel::TradeMsgBtnClick() {
    AngryBirdData& data = Data();
    data.SetRedPoint(HasMsgStatus::TradeMsg, false);
    data.SetRedPoint(HasMsgStatus::SendMsg, false);
    data.isOpenMsgPanel = true;
    if (auto context = AngryBirdContext::Instance(); context->View && context->View->mainUI) context->View->mainUI->RefreshRedPoint();
    if (msgRedPoint) msgRedPoint->SetActive(false);
    OpenWinAsync(WinID::AngryBirdMsgPanel);
}

// Without a subsidy manager there is no offer, and the tag stays hidden.
bool AngryBirdExchangePanel::SubsidyTriggerAble() {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    return subsidies && subsidies->IsTriggerAble(SubsidyType);
}

// Shows or hides the tag to match the current offer. OnOpen passes a delay and the refresh event
// passes 0; hiding takes no delay.
void AngryBirdExchangePanel::ShowSubsidyTag(float delay) {
    // Set before the early return, so the flag is right even when the prefab has no tag.
    _subsidyTagShown = SubsidyTriggerAble();
    if (!_sceneSubsidyHangTag) return;
    StartRoutine(_subsidyTagShown ? _sceneSubsidyHangTag->ShowTag(delay) : _sceneSubsidyHangTag->HideTag());
}

void AngryBirdExchangePanel::OnClickSceneSubsidy() {
    if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance()) subsidies->Trigger(SubsidyType);
}

// Grows the count to 1.5 times its size in 0.2 seconds, redraws it in red, shrinks it back in
// another 0.2 seconds and redraws it in white. Each redraw reads the shared data again, so a count
// changed meanwhile appears at the peak.
void AngryBirdExchangePanel::PulseCount() {
    if (!exchangeCountText) return;
    engine::Transform& t = exchangeCountText->transform();
    // Ends a pulse still running, so that two sequences do not scale the same text. This finds the
    // earlier pulse because SetTarget below ties each sequence to this transform.
    engine::anim::Tweens::Kill(&t);
    engine::Ref<AngryBirdExchangePanel> self(this);
    engine::anim::Sequence pulse = engine::anim::Tweens::NewSequence();
    pulse.Append(engine::anim::TweenScale(t, 1.5f, 0.2f).SetEase(engine::anim::Ease::InCubic));
    pulse.AppendCallback([self] {
        if (self) self->SetExchangeCountText(true);
    });
    // The engine has no flash curve: an in-quad stands for it.
    pulse.Append(engine::anim::TweenScale(t, 1.0f, 0.2f).SetEase(engine::anim::Ease::InQuad));
    pulse.AppendCallback([self] {
        if (self) self->SetExchangeCountText(false);
    });
    pulse.SetTarget(&t);
}

// The colour goes into the text as its first argument, before the count used and the maximum.
// UpdateProps asks for red once the limit is reached, and PulseCount at the peak of its pulse.
void AngryBirdExchangePanel::SetExchangeCountText(bool showRedText) {
    const AngryBirdData& data = Data();
    if (exchangeCountText)
        exchangeCountText->set_text(Language::GetText("AngryBird.exchange.Count", showRedText ? "FF0000" : "FFFFFF",
                                                      data.HasExchangeGiftCount, data.MaxExchangeGiftCount));
}

void AngryBirdExchangePanel::OnOpen(const std::any&) {
    UpdateProps();
    if (msgRedPoint) msgRedPoint->SetActive(ShowRedPoint());
    Data().isOpenExchangePanel = true;
    _triggerTradeTimes = 0;
    // The tag drops in once the content has popped up.
    ShowSubsidyTag(SubsidyTagDelay);
}

// Redraws everything that depends on the shared data. It runs at opening and again on each
// AngryBirdUpdateProp, so it has to replace earlier values, not add to them.
void AngryBirdExchangePanel::UpdateProps() {
    AngryBirdData& data = Data();
    const bool limit = data.IsReachExchangeGiftLimit();
    SetExchangeCountText(limit);
    // Cleared first, because the loop appends one entry per option: "box2" if the option can be
    // exchanged and the limit is not reached, "box1" otherwise.
    _boxes.clear();
    for (int i = 0; i < AngryBirdData::OptionCount; ++i)
        _boxes.push_back(data.IsCanExchange(i) && data.HasExchangeGiftCount < data.MaxExchangeGiftCount ? "box2" : "box1");
    for (int k = 1; k <= AngryBirdData::PropCount; ++k) {
        // Props are numbered from 1 but stored from 0, so prop 1 is in slot 0. A prefab with fewer
        // texts or marks than props is allowed; the extra props are skipped.
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (i < propCounts.size() && propCounts[i]) propCounts[i]->set_text(std::to_string(data.selfProps[i]));
        // The mark shows when the number held equals the friend-sent number. Holding 2 with 2 sent
        // shows it, and holding 3 with 2 sent does not. The test for >= 1 keeps it off at 0 and 0.
        if (i < friendSendSprites.size() && friendSendSprites[i])
            friendSendSprites[i]->SetActive(data.selfProps[i] >= 1 && data.selfProps[i] == data.friendSendProps[i]);
    }
}

// The option is not checked for being exchangeable here: the reward window still opens and locks
// its own buttons. Only an event that is over stops the click, and then this window closes too.
void AngryBirdExchangePanel::OnExchangeBtnClick(int index) {
    if (!EventShown()) {
        ErrorTip(AngryBirdRewardPanel::OutOfTimeCode);
        CloseWithoutParam();
        return;
    }
    OpenWinAsync(WindowIds::AngryBirdRewardPanel, index);
}

// ---- AngryBirdFriendPanel ----

AngryBirdFriendItemData::AngryBirdFriendItemData(const Json& row, std::int32_t refreshGap)
    : _refreshSceondGap(refreshGap),
      _lastRefreshGiftTimestamp(JsonUtils::GetInt(row, "lastRefreshTime")),
      isCanShot(JsonUtils::GetInt(row, "canShot") != 0),
      uid(JsonUtils::GetLong(row, "uid")) {
    FriendMgr* friends = FriendMgr::Instance();
    _friendData = friends ? friends->GetFriendByUid(uid) : nullptr;
    // A player the friend list lacks gets a bare record with just the id. _friendData is therefore
    // never null after construction, and the forwarding methods below use it without a test.
    if (!_friendData) _friendData = std::make_shared<FriendData>(uid);
}

// True once strictly more than the gap has passed since the last refresh, and only while the
// friend cannot be shot at. With a gap of 100 and a last refresh at 1000, time 1100 gives false
// and 1101 gives true.
bool AngryBirdFriendItemData::NeedCallback() const {
    return !isCanShot && NewDays::LocalTimeStamp() - _lastRefreshGiftTimestamp > _refreshSceondGap;
}

// Of the friends overdue for a refresh, only those of the platform type are recalled; the others
// keep the normal enter button.
bool AngryBirdFriendItemData::NeedsRecall() const { return IsType({FriendType::FBandTencent}) && NeedCallback(); }

std::shared_ptr<PlayerBaseData> AngryBirdFriendItemData::BaseData() const { return _friendData->BaseData(); }
std::string AngryBirdFriendItemData::Name() const { return _friendData->Name(); }
std::int32_t AngryBirdFriendItemData::StarNum() const { return _friendData->StarNum(); }
bool AngryBirdFriendItemData::IsNewFriend() const { return _friendData->IsNewFriend(); }
bool AngryBirdFriendItemData::isOnline() const { return _friendData->isOnline(); }
std::string AngryBirdFriendItemData::familyName() const { return _friendData->familyName(); }
std::int32_t AngryBirdFriendItemData::familyIcon() const { return _friendData->familyIcon(); }
bool AngryBirdFriendItemData::IsType(std::initializer_list<FriendType> types) const { return _friendData->IsType(types); }
void AngryBirdFriendItemData::RefreshData(std::int32_t starNum, bool invokeRefreshEvent) {
    _friendData->RefreshData(starNum, invokeRefreshEvent);
}

void AngryBirdFriendItem::Awake() {
    if (enterBtn) enterBtn->onClick().AddListener({this, &AngryBirdFriendItem::OnEnterFriend});
}

void AngryBirdFriendItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, nick);
    engine::Remap(map, enterBtn);
    engine::Remap(map, enterBtnText);
    engine::Remap(map, giftIcon);
    engine::Remap(map, unionGo);
    engine::Remap(map, unionName);
    engine::Remap(map, unionFlag);
    engine::Remap(map, _src);
}

// Works on a copy of the player's record, so the shortened and escaped name stays in this row and
// the shared record keeps the full one. A row without a record falls back to the base class.
PlayerInfoUI::PlayerInfoUIParam AngryBirdFriendItem::GetNickData() {
    const auto base = _data ? _data->BaseData() : nullptr;
    if (!base) return FriendsListItem::GetNickData();
    // The name display reads mark-up: shortened here, then escaped, so the escape is not cut.
    auto shown = std::make_shared<PlayerBaseData>(*base);
    // A missing language controller counts as a language that is not alphabetic.
    const bool alphabetic = LanguageController::Instance() && LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    shown->Name = MarkupText::Escape(Utils::ShortenNick(base->Name, NameLimit, alphabetic));
    return PlayerInfoUI::PlayerInfoUIParam(std::move(shown), 0, false);
}

void AngryBirdFriendItem::SetData(FriendEntryPtr value) {
    // The cast has to come before the call below, which moves value away. An entry of another type
    // gives null: the row then has no gift icon, shows the normal enter text and ignores clicks on
    // its button.
    _friendItemData = std::dynamic_pointer_cast<AngryBirdFriendItemData>(value);
    FriendsListItem::SetData(std::move(value));
    const bool platform = _friendItemData && _friendItemData->IsType({FriendType::FBandTencent});
    if (_src) Services::Get<ISocial>().SetFriendSrcIcon(*_src, platform);
    if (giftIcon) giftIcon->SetActive(_friendItemData && _friendItemData->isCanShot);
    SetUnion(unionGo.get(), unionName.get(), unionFlag.get());
    if (enterBtnText)
        enterBtnText->set_text(Language::GetText(_friendItemData && _friendItemData->NeedsRecall() ? "AngryBird.friend.callbackBtn"
                                                                                                  : "AngryBird.friend.enterBtn"));
}

void AngryBirdFriendItem::OnEnterFriend() {
    if (!_friendItemData) return;
    // The same test that picked the button's text in SetData, made again against the clock at the
    // moment of the click. A recall sends the message and leaves the panel open.
    if (_friendItemData->NeedsRecall()) {
        QuietMgr::SendQuiet(ShareType::BirdRecall, _friendItemData->_friendData, {}, false, ShareActive::CallBack);
        return;
    }
    // Copied out before the panel closes, because this row and its data belong to that panel.
    const UserId friendUid = _friendItemData->uid;
    if (auto* panel = gameObject().GetComponentInParent<AngryBirdFriendPanel>()) panel->CloseWithoutParam();
    // Input stays off until the routine that enters the friend's scene has finished.
    GameStateUtils::DisableInputUntil(AngryBirdContext::Instance()->EnterFriend(friendUid, false));
}

void AngryBirdFriendPanel::Show() { OpenWinAsync(WinID::AngryBirdFriendPanel); }

// Puts friends who can be shot at first and shuffles each group. For A (no, key 0.1), B (yes, 0.9)
// and C (yes, 0.3) the result is C, B, A: the key decides only between rows of the same group.
void AngryBirdFriendPanel::Order(std::vector<std::shared_ptr<AngryBirdFriendItemData>>& rows) {
    // One random key per row first: the comparator stays a strict weak order.
    for (const auto& row : rows) row->key = engine::Random::value();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->isCanShot != b->isCanShot) return a->isCanShot;
        return a->key < b->key;
    });
}

void AngryBirdFriendPanel::OnAwake() {
    engine::Ref<AngryBirdFriendPanel> self(this);
    if (_closeBtn) _closeBtn->onClick().AddListener([self] {
        if (self) self->CloseWithoutParam();
    });
    if (msgBtn) msgBtn->onClick().AddListener({this, &AngryBirdFriendPanel::OnMessageClick});
    if (_inviteFriendButtonGO)
        if (auto* invite = _inviteFriendButtonGO->GetComponent<engine::ui::Button>())
            invite->onClick().AddListener({this, &AngryBirdFriendPanel::OnClickInviteButton});
    // The list and the empty state both start hidden, so neither shows before the first reply;
    // ShowRows then picks one.
    if (friendList) {
        friendList->SetSerachHorizontalPadding(0, SearchRightInset);
        friendList->gameObject().SetActive(false);
    }
    if (noFriendsGo) noFriendsGo->SetActive(false);
    if (_inviteFriendButtonGO) _inviteFriendButtonGO->SetActive(false);
}

void AngryBirdFriendPanel::OnStart() {
    if (!loading) return;
    if (engine::GameObject* prefab = Global::Assets().LoadingPrefab()) engine::Instantiate(*prefab, &loading->transform());
}

void AngryBirdFriendPanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, loading);
    engine::Remap(map, _closeBtn);
    engine::Remap(map, msgBtn);
    engine::Remap(map, friendList);
    engine::Remap(map, addFriend);
    engine::Remap(map, shotMsgGo);
    engine::Remap(map, noFriendsGo);
    engine::Remap(map, _inviteFriendButtonGO);
}

// The rows are requested at each opening, so a window opened again does not rely on the rows it
// had before.
void AngryBirdFriendPanel::OnOpen(const std::any&) { StartRoutine(RequestList()); }

// Passing a type at all makes the messages window list the shots; the exchange window opens it
// without one for the picture messages.
void AngryBirdFriendPanel::OnMessageClick() { OpenWinAsync(WindowIds::AngryBirdMsgPanel, AngryBirdMsgType::GiftSteal); }

void AngryBirdFriendPanel::OnClickInviteButton() {
    CloseWithoutParam();
    Services::Get<IInvites>().OpenInvitePanel(ShareType::InviteSlingshotHelp, {});
}

// Fetches, orders and shows the rows. A failed request ends like an empty list, since the old rows
// are cleared either way, and the loading sign goes off in both cases.
engine::Routine AngryBirdFriendPanel::RequestList() {
    engine::Ref<AngryBirdFriendPanel> self(this);
    _busy = true;
    if (loading) loading->SetActive(true);
    auto operation = HTTP::Submit(URLs::AngryBirdFriend, std::make_shared<WWWForm>(), true);
    co_await operation;
    // The window may be destroyed during the wait. This test has to come before the first use of a
    // member.
    if (!self) co_return;
    _friendItemDataList.clear();
    if (const Json* reply = AngryBirdContext::SucceededReply(operation)) {
        // The gap stands once at the top of the reply, beside the rows, and is handed to each row
        // for NeedCallback.
        const std::int32_t gap = JsonUtils::GetInt(*reply, "tipTime");
        for (const Json& row : JsonUtils::GetArray(*reply, "data"))
            _friendItemDataList.push_back(std::make_shared<AngryBirdFriendItemData>(row, gap));
        Order(_friendItemDataList);
    }
    ShowRows();
    if (loading) loading->SetActive(false);
    _busy = false;
}

// Sets both sides of each choice, the list with its message button against the empty notes.
void AngryBirdFriendPanel::ShowRows() {
    const bool any = !_friendItemDataList.empty();
    noAngryBirdFriend = !any;
    // A window opened again may have shown the other case before.
    if (friendList) {
        friendList->gameObject().SetActive(any);
        friendList->SetData(_friendItemDataList, false);
    }
    if (shotMsgGo) shotMsgGo->SetActive(any);
    if (addFriend) addFriend->SetActive(!any);
    if (noFriendsGo) noFriendsGo->SetActive(!any);
    // The invite button needs an empty list and the invite service's consent; the service is asked
    // only when the list is empty.
    if (_inviteFriendButtonGO)
        _inviteFriendButtonGO->SetActive(!any && Services::Get<IInvites>().CanShowInviteEntrance(ShareType::InviteSlingshotHelp));
}

// ---- prefabs ----

namespace {

void BuildReward(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 900});
    GameObject& row = Child(content, "Row", {860, 200});
    row.AddComponent<engine::ui::HorizontalLayoutGroup>()->set_spacing(20);
    // The template hangs under the root and not in the row, so the row's layout does not count it.
    // It is inactive and OnOpen copies it.
    GameObject& cell = Child(root, "Cell", {140, 140});
    TextChild(cell, "Num", {140, 40});
    cell.SetActive(false);
    At(ButtonChild(content, "Claim", {300, 100}), {-180, -300});
    GameObject& extra = At(Child(content, "Extra", {360, 200}), {180, -300});
    ButtonChild(extra, "Button", {300, 100});
    TextChild(extra, "Price", {200, 50});
    At(LabelledButton(content, "Close", "X", {90, 90}), {400, 400});
    PrefabBuilder::ScalePopup(root);
    auto* panel = root.AddComponent<AngryBirdRewardPanel>();
    // The lookups here go by name and their results are used untested, so "Claim", "Button",
    // "Close" and "Price" must match the names given above.
    panel->_rewardBtn = &ButtonOf(content.transform().Find("Claim")->gameObject());
    panel->_extraRewardBtn = &ButtonOf(extra.transform().Find("Button")->gameObject());
    panel->_closeBtn = &ButtonOf(content.transform().Find("Close")->gameObject());
    panel->_extraRewardNodeGo = &extra;
    panel->_extraRewardPriceText = extra.transform().Find("Price")->gameObject().GetComponent<engine::ui::Text>();
    panel->rewardItemGo = &cell;
    panel->_layoutGroup = &row;
}

void BuildExchange(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1400});
    auto* panel = root.AddComponent<AngryBirdExchangePanel>();
    panel->exchangeCountText = &TextChild(content, "Count", {600, 60});
    for (int k = 1; k <= AngryBirdData::PropCount; ++k) {
        // The props stand 150 apart: prop 1 at x = -300, prop 2 at -150. Texts and marks are added
        // in this order, which UpdateProps relies on when it pairs slot k - 1 with prop k.
        GameObject& prop = At(Child(content, "Prop" + std::to_string(k), {140, 160}), {-450.0f + 150 * k, 400});
        panel->propCounts.emplace_back(&TextChild(prop, "Count", {140, 40}));
        GameObject& mark = Child(prop, "FriendSend", {40, 40});
        mark.SetActive(false);
        panel->friendSendSprites.emplace_back(&mark);
    }
    // Each option is its gift box's picture.
    const auto boxPicture = engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("box1", 180, 180),
                                                           {0, 0, 180, 180});
    for (int i = 0; i < AngryBirdData::OptionCount; ++i) {
        // The options stand 200 apart, from x = -400 for option 0 to 0 for option 2. Their order
        // in items is the index that a click sends on.
        GameObject& option = At(ButtonChild(content, "Option" + std::to_string(i), {180, 180}), {-400.0f + 200 * i, 0});
        option.GetComponent<engine::ui::Image>()->set_sprite(boxPicture);
        panel->items.emplace_back(&ButtonOf(option));
    }
    panel->_closeBtn = &ButtonOf(At(LabelledButton(content, "Close", "X", {90, 90}), {450, 650}));
    panel->_tradeBtn = &ButtonOf(At(LabelledButton(content, "Trade", "Trade", {200, 90}), {-200, -600}));
    GameObject& messages = At(LabelledButton(content, "TradeMsg", "Messages", {200, 90}), {200, -600});
    panel->_tradeMsgBtn = &ButtonOf(messages);
    panel->msgRedPoint = &Child(messages, "RedPoint", {30, 30});
    panel->_containerPopup = &content;
    // The advert offer's tag, on its rope above the panel's top left.
    GameObject& templates = Child(root, "Templates", {200, 300});
    GameObject& hung = Child(templates, "HangItem", {120, 0});
    ImageChild(hung, "Rope", {8, 200});
    // The tag is the advert offer's picture.
    ButtonChild(hung, "Tag", {120, 160})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("subsidyTag", 120, 160),
                                                    {0, 0, 120, 160}));
    // Switching off the parent hides the template while its own active flag stays set.
    templates.SetActive(false);
    GameObject& tag = At(Child(content, "SubsidyTag", {120, 0}), {-380, 650});
    panel->_sceneSubsidyHangTag = tag.AddComponent<HangTagAnchor>();
    panel->_sceneSubsidyHangTag->_prefab = &hung;
    PrefabBuilder::ScalePopup(root);
}

// Sized to the shared list's column.
GameObject& FriendRow(GameObject& parent) {
    // Builds the template row that the friend list uses for its items. It is switched off at the
    // end so that it does not appear as a row itself.
    GameObject& row = Child(parent, "Item", {640, 120});
    auto* item = row.AddComponent<AngryBirdFriendItem>();
    item->_src = &At(Child(row, "Src", {40, 40}), {-290, 30});
    item->nick = At(TextChild(row, "Name", {240, 50}), {-160, 20}).gameObject().AddComponent<PlayerInfoUI>();
    item->giftIcon = &At(ImageChild(row, "Gift", {60, 60}), {60, 0});
    GameObject& group = At(Child(row, "Union", {240, 50}), {-160, -30});
    item->unionGo = &group;
    item->unionName = &TextChild(group, "UnionName", {190, 40});
    item->unionName->set_supportRichText(false);  // a union's name is the players' own text
    item->unionFlag = ImageChild(group, "UnionFlag", {40, 40}).GetComponent<engine::ui::Image>();
    GameObject& enter = At(ButtonChild(row, "EnterBtn", {200, 90}), {200, 0});
    item->enterBtn = &ButtonOf(enter);
    item->enterBtnText = &TextChild(enter, "Text", {200, 90});
    item->enterBtnText->set_raycastTarget(false);  // the button takes the finger
    row.SetActive(false);
    return row;
}

void BuildFriends(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1400});
    auto* panel = root.AddComponent<AngryBirdFriendPanel>();
    GameObject& list = At(Child(content, "List", {960, 1100}), {0, 20});
    auto* wrapper = list.AddComponent<FriendsListWrapper>();
    wrapper->itemPrefab = &FriendRow(root);
    panel->friendList = wrapper;
    panel->loading = &Child(content, "Loading", {100, 100});
    panel->addFriend = &At(TextChild(content, "AddFriend", {600, 60}, {.text = "Add friends to visit their windbells."}), {0, 100})
                            .gameObject();
    panel->addFriend->SetActive(false);
    panel->noFriendsGo = &TextChild(content, "NoFriends", {600, 60}, {.text = "No friend has a windbell to visit yet."}).gameObject();
    GameObject& invite = At(LabelledButton(content, "InviteBtn", "Invite friends", {300, 100}), {0, -200});
    ButtonOf(invite);
    // The panel keeps the object and not its button: ShowRows switches the object on and off, and
    // OnAwake looks up the Button on it to add the listener.
    panel->_inviteFriendButtonGO = &invite;
    GameObject& shots = At(Child(content, "ShotMsg", {300, 100}), {0, -600});
    panel->msgBtn = &ButtonOf(LabelledButton(shots, "MsgBtn", "Messages", {300, 100}));
    shots.SetActive(false);
    panel->shotMsgGo = &shots;
    panel->_closeBtn = &ButtonOf(At(LabelledButton(content, "Close", "X", {90, 90}), {450, 650}));
    PrefabBuilder::ScalePopup(root);
}

}  // namespace

// Stops the build if the reward window's type no longer fits its id, which OnExchangeBtnClick
// opens with an int.
static_assert(WindowFitsIdV<AngryBirdRewardPanel, WinID::AngryBirdRewardPanel>);

// Has to run before one of these windows is opened by its path. The messages window registers
// through its own function, so this one call covers all four.
void RegisterSlingshotPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(AngryBirdRewardPanel::AssetPath, &BuildReward);
    PrefabRegistry::Register(AngryBirdExchangePanel::AssetPath, &BuildExchange);
    PrefabRegistry::Register(AngryBirdFriendPanel::AssetPath, &BuildFriends);
    RegisterMessagePanelPrefab();
}

}  // namespace game::slingshot
