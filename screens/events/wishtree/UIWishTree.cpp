/*
 * Runs the wish tree event window: wish buttons paid in wish balls, a scrolling ticker, a
 * countdown, and two target bars loaded after opening. OnAwake binds the children, and OnOpen
 * fills the ticker and starts the routines, with input held until the bars are set up. A wish
 * leaves through Wish as a request and comes back as an event to OnWishResult, which feeds the
 * ticker and waits for the tree's shake before showing the reward. The manager's data is shared by
 * the bars, the ticker and the countdown. Routines hold a Ref to the window and test it after
 * their waits.
 */
#include "screens/events/wishtree/UIWishTree.h"

#include <algorithm>
#include <exception>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardWinParams.h"
#include "report.pb.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/wishtree/WishTreeTargetItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "screens/shop/QuickBuyProp.h"
#include "state/GameStateUtils.h"
#include "ui/ConfirmDialogs.h"
#include "ui/MarkupText.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::wishtree {

namespace {

using namespace widgets;


// UTC wall clock cut to whole seconds. CountDown compares it with the time SetEntireContent noted,
// so both must use this same clock.
std::int64_t NowSeconds() { return engine::Clock::Current().UtcNowMicros() / 1'000'000; }

// May be null, so the callers test the result before using it.
WishTreeMgr* Mgr() { return WishTreeMgr::Instance(); }

// The tree window is the top window: nothing opened over it.
bool IsTopWindow() {
    // The last entry of the open list is taken as the top window. With no manager or an empty list
    // the answer is false, and the ticker then leaves its effect off.
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    const std::vector<UIWin*> open = ui->OpenWindows();
    return !open.empty() && open.back() && open.back()->ID == WinID::UIWishTree;
}

void QuickBuyWishBall() {
    QuickBuyProp::Buy(WishTreeMgr::WishBallKey, ReportModules(pb::ReportMod1Action, pb::ReportMod2WishTree), QuickBuyProp::SkinType::Orange);
}

// The bars draw the ladders' boxes as milestones.
class TargetMilestone : public RewardTargetData {
public:
    // The box's value becomes the milestone's position on the bar through the base constructor;
    // the reward has to be set separately because the base takes only the value.
    explicit TargetMilestone(const WishTreeTargetData& box) : RewardTargetData(box.Value()) { reward = box.reward; }
};

// Keeps one milestone per box in the ladder's order, because the item callbacks later use the
// slider's index to look up the same ladder. A missing ladder gives an empty list.
std::vector<std::shared_ptr<TargetMilestone>> Milestones(const std::shared_ptr<WishTreeTargetInfo>& info) {
    std::vector<std::shared_ptr<TargetMilestone>> list;
    if (info)
        for (const WishTreeTargetPtr& box : info->targetList) list.push_back(std::make_shared<TargetMilestone>(*box));
    return list;
}

}  // namespace

// ---- buttons ----

bool UIWishTree::WishButton::IsEnough() const {
    // A button without a config, or without a manager to ask, counts as not affordable. Holding
    // exactly the cost is enough: 10 balls pay for a cost of 10, 9 do not.
    const WishTreeMgr* mgr = Mgr();
    return _config && mgr && mgr->WishPropNum() >= _config->Cost;
}

// Only the tint changes: a grey button still takes clicks, and OnClickWishButton then offers the
// quick purchase. Slots without a config are left alone.
void UIWishTree::WishButton::Refresh() {
    if (!_config || !go) return;
    _grey = !IsEnough();
    const engine::Color colour = _grey ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white();
    for (auto* graphic : go->GetComponentsInChildren<engine::ui::Graphic>(true)) graphic->set_color(colour);
}

// ---- ticker ----

void WishTopTips::Init(engine::GameObject& go) {
    _gameObject = &go;
    _entireBgGO = FindGo(&go, "Great");
    _entireEffectGO = FindGo(&go, "Great/Effect");
    _selfBgGO = FindGo(&go, "Normal");
    // The visible width decides in Play whether a line stands still or has to scroll.
    if (auto* content = Find<engine::ui::RectTransform>(&go, "Content")) ShowTextWidth = content->rect().width;
    _moveTextRectTrans = Find<engine::ui::RectTransform>(&go, "Content/Current");
    _currentText = Find<engine::ui::Text>(&go, "Content/Current");
    _nextText = Find<engine::ui::Text>(&go, "Content/Current/Next");
    // The resting position is noted once, before any tween moves the text; Play returns to it at
    // the start of each line.
    if (_moveTextRectTrans) {
        _textOriginX = _moveTextRectTrans->anchoredPosition().x;
        _textOriginY = _moveTextRectTrans->anchoredPosition().y;
    }
}

void WishTopTips::Clear() {
    // With the index at -1, the next Insert puts its lines at the very front.
    topMessageList.clear();
    PlayingIndex = -1;
}

void WishTopTips::Insert(std::vector<TopMessage> batch) {
    if (batch.empty()) return;
    // Play has already written the old successor into the next label, so the label must be changed
    // here or the wrong line would slide in.
    if (_nextText) _nextText->set_text(batch.front().Content);
    // The position is capped at the list's size, so that it can never lie past the end.
    const auto at = topMessageList.begin() + std::min<std::ptrdiff_t>(PlayingIndex + 1, std::ssize(topMessageList));
    topMessageList.insert(at, std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
}

// Plays the lines in a ring for as long as the window exists. Each round puts the text back at
// rest, fills the current and next labels, holds or scrolls the line, then slides it up. The strip
// belongs to the window, so the Ref to the window also tells whether this object's members may
// still be touched after a wait.
engine::Routine WishTopTips::Play(UIWishTree& window) {
    engine::Ref<UIWishTree> self(&window);
    // The strip stays hidden while there is nothing to say; the list is looked at once a second
    // until a first line arrives.
    PlayingIndex = -1;
    if (_gameObject) _gameObject->SetActive(false);
    if (_entireEffectGO) _entireEffectGO->SetActive(false);
    while (self && topMessageList.empty()) co_await engine::Seconds{1};
    if (!self) co_return;
    if (_gameObject) _gameObject->SetActive(true);
    PlayingIndex = 0;
    while (self && !topMessageList.empty()) {
        const std::size_t count = topMessageList.size();
        const TopMessage line = topMessageList[static_cast<std::size_t>(PlayingIndex) % count];
        if (_moveTextRectTrans) _moveTextRectTrans->set_anchoredPosition({_textOriginX, _textOriginY});
        if (_currentText) _currentText->set_text(line.Content);
        if (_nextText) _nextText->set_text(topMessageList[static_cast<std::size_t>(PlayingIndex + 1) % count].Content);
        const double start = engine::Time::timeAsDouble();
        const bool entire = line.Type == WishTreeTargetType::Entire;
        if (_selfBgGO) _selfBgGO->SetActive(!entire);
        if (_entireBgGO) _entireBgGO->SetActive(entire);
        if (entire) {
            // The effect shows only if no other window lies over the tree at this moment. The line
            // is held for two seconds with it before any scrolling starts.
            if (_entireEffectGO) _entireEffectGO->SetActive(IsTopWindow());
            co_await engine::Seconds{2};
            if (!self) co_return;
            if (_entireEffectGO) _entireEffectGO->SetActive(false);
        }
        const float width = _currentText ? _currentText->preferredWidth() : 0;
        if (width > ShowTextWidth && _moveTextRectTrans) {
            // The distance is what the strip cannot show plus the padding. A text 500 wide in a
            // strip of 400 moves 100 plus the padding. The duration grows with the distance, so
            // long and short lines scroll at the same average pace.
            const float over = width + OverflowPadding - ShowTextWidth;
            const float d = over * ScrollSecondsPerUnit;
            engine::anim::Tween out = engine::ui::TweenAnchorPosX(*_moveTextRectTrans, -over, d);
            engine::Until outDone{[out] { return !out.IsActive(); }};
            co_await outDone;
            // Nothing of the window is touched between the two waits, so the one check after them
            // covers both.
            co_await engine::Seconds{0.5f};
            if (!self) co_return;
            engine::anim::Tween back = engine::ui::TweenAnchorPosX(*_moveTextRectTrans, _textOriginX, d);
            engine::Until backDone{[back] { return !back.IsActive(); }};
            co_await backDone;
            co_await engine::Seconds{0.1f};
        } else {
            co_await engine::Seconds{ShowSeconds};
        }
        if (!self) co_return;
        // Measured from when the line was put up to the end of its hold or scroll, effect
        // included; the slide upwards is not counted.
        _lastLineSeconds = engine::Time::timeAsDouble() - start;
        // Uses the size as it is now, not the count taken before the waits, since Insert may have
        // added lines meanwhile. At index 4 of five the next is 0, but if two lines were inserted
        // during that line the size is 7 and the next is 5.
        PlayingIndex = static_cast<int>((static_cast<std::size_t>(PlayingIndex) + 1) % topMessageList.size());
        if (_moveTextRectTrans) {
            // The next label is a child of the moving text, so it rises into view with it. The
            // following round then puts that same line into the current label at the resting
            // position.
            engine::anim::Tween up = engine::ui::TweenAnchorPosY(*_moveTextRectTrans, 50, 1);
            engine::Until upDone{[up] { return !up.IsActive(); }};
            co_await upDone;
        }
    }
}

// ---- life ----

void UIWishTree::OnAwake() {
    // May still be missing here; OnOpen asks again.
    if (WishTreeMgr* mgr = Mgr()) _data = mgr->Data();
    _container = FindGo(&gameObject(), "Container");
    engine::GameObject* container = _container.get();
    if (engine::GameObject* buttons = FindGo(container, "Buttons")) {
        // Without data no button counts as configured. With three configs and four children, the
        // fourth is hidden but still enters the list, so list positions and child positions stay
        // equal.
        const std::size_t configured = _data ? _data->buttonConfigList.size() : 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(buttons->transform().childCount()); ++i) {
            WishButton button;
            button.go = &buttons->transform().GetChild(i)->gameObject();
            button._index = static_cast<int>(i);
            button._button = button.go->GetComponent<engine::ui::Button>();
            if (i >= configured) {
                button.go->SetActive(false);
            } else {
                const WishTreeData::ButtonConfig& config = _data->buttonConfigList[i];
                button._config = config;
                if (auto* count = Find<engine::ui::Text>(button.go.get(), "Count"))
                    count->set_text(Utils::Format(Language::GetText("WishTree.Button.Wish", false), config.Count));
                if (auto* num = Find<engine::ui::Text>(button.go.get(), "Icon/Num"))
                    num->set_text(std::to_string(config.Cost));
                engine::Ref<UIWishTree> self(this);
                // The handler keeps the index rather than a pointer to the button, because the
                // list is still growing and may move its elements.
                const int index = static_cast<int>(i);
                OnClick(button._button.get(), [self, index] {
                    if (self) self->OnClickWishButton(index);
                });
            }
            _wishButtonList.push_back(std::move(button));
        }
    }
    engine::Ref<UIWishTree> self(this);
    OnClick(Find<engine::ui::Button>(container, "NoticeEntrance"), [self] {
        if (self) self->OpenNotice();
    });
    OnClick(Find<engine::ui::Button>(container, "TopTips"), [self] {
        if (self) self->OpenNotice();
    });
    // The ball counter leads straight to the quick purchase, whatever the player holds.
    OnClick(Find<engine::ui::Button>(container, "WishTree"), &QuickBuyWishBall);
    OnClick(Find<engine::ui::Button>(container, "Introduce"), [] {
        CoroutineProxy::Start(UISimpleRuleWin::Show("WishTree.UIRule", false, RuleOpenType::TitleIndex));
    });
    OnClick(Find<engine::ui::Button>(container, "Close"), CloseOf(this));
    OnClick(Find<engine::ui::Button>(container, "Tree"), [self] {
        if (self) self->StartRoutine(self->TreeTap());
    });
    _wishTreeNumText = Find<engine::ui::Text>(container, "WishTree/Num");
    _countDownText = Find<engine::ui::Text>(container, "CountDown");
    _treeSpine = Find<engine::anim::SkeletonGraphic>(container, "Tree");
    if (_treeSpine) {
        _treeSpine->Initialize(false);
        // The animation's own event ends the wait in WishResult, so the reward appears at the
        // moment the animation marks and not when the track runs out.
        if (auto* state = _treeSpine->animationState())
            state->onEvent += [self](engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
                if (self && e.name == TreeSpineName_Active) self->_wishSpineDone = true;
            };
    }
    if (engine::GameObject* tips = FindGo(container, "TopTips")) _topTips.Init(*tips);
}

void UIWishTree::OnWinEnable() {
    // A wish's answer also arrives this way, as an event, because Wish does not wait for its
    // request.
    EventCenter::AddListener(EventNames::WishTreeRefreshData, {this, &UIWishTree::OnRefreshData}, WhileEnabled());
    EventCenter::AddListener(EventNames::AfterPropertyChanged.With(WishTreeMgr::WishBallKey),
                             {this, &UIWishTree::OnWishBallChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::WishTreeEnireBroadcast, {this, &UIWishTree::OnBroadcast}, WhileEnabled());
    EventCenter::AddListener(EventNames::WishTreeWishResult, {this, &UIWishTree::OnWishResult}, WhileEnabled());
}

void UIWishTree::OnOpen(const std::any&) {
    if (WishTreeMgr* mgr = Mgr()) {
        mgr->SetHasCheckRedPoint(true);
        if (!_data) _data = mgr->Data();
    }
    // The ticker is rebuilt on each opening: first the takers of the shared boxes, then the
    // player's own wish rewards. The list is set before Play starts, so a filled ticker shows
    // without the one-second wait.
    _topTips.Clear();
    std::vector<TopMessage> lines;
    if (_data)
        for (const auto& [id, taker] : _data->entireBoxPlayerDict) lines.push_back({WishTreeTargetType::Entire, EntireLine(taker)});
    if (WishTreeMgr* mgr = Mgr())
        for (const auto& reward : mgr->wishRewardList)
            if (reward)
                for (const RewardDetailPtr& detail : reward->DetailRwardList)
                    if (detail) lines.push_back({WishTreeTargetType::Self, SelfLine(*detail)});
    _topTips.topMessageList = std::move(lines);
    StartRoutine(_topTips.Play(*this));
    StartRoutine(EntryReward());
    StartRoutine(CountDown());
    // Input stays off until the bars are built and filled; on a later opening the bars already
    // exist and only the filling is left.
    GameStateUtils::DisableInputUntil(SetupProgress());
}

void UIWishTree::OnClose() {
    UIWin::OnClose();
    // What was done in the window can change the event's notice, so the activity centre works it
    // out again on leaving.
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::WishTree);
}

void UIWishTree::OnWinDestroy() {
    // The bars' asset is let go when the window is destroyed, not when it closes, so a window
    // opened again can go on using them. The request may never have been made.
    if (_assetProgress) _assetProgress->Unload();
    _assetProgress.reset();
}

// ---- texts ----

std::string UIWishTree::SelfLine(const RewardDetailData& reward) {
    return Utils::Format(Language::GetText("WishTree.SelfWish.TopTips", false),
               PropertyUtils::GetPropertyNameText(reward.PropertyKey(), reward.SubKey()), reward.Num());
}

std::string UIWishTree::EntireLine(const WishTreeData::EntireBoxPlayerInfo& info) const {
    return WishTreeMgr::EntireLineOf(info);
}

// ---- events ----

void UIWishTree::OnRefreshData() {
    // Before the bars are ready a refresh can be dropped without loss, since SetupProgress draws
    // the latest data itself as its last step.
    if (!_progressReady) return;
    SetEntireContent();
    SetSelfContent();
}

void UIWishTree::OnWishBallChanged(const std::int64_t&) { SetWishBallContent(); }

void UIWishTree::OnBroadcast(const std::shared_ptr<const EntireBoxPlayerInfo>& info) {
    // The broadcast comes up right after the line now playing, ahead of the older ones.
    if (info) _topTips.Insert({{WishTreeTargetType::Entire, EntireLine(*info)}});
}

void UIWishTree::OnWishResult(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info) return;
    std::vector<TopMessage> lines;
    for (const RewardDetailPtr& detail : info->commonRewardData->DetailRwardList)
        if (detail) lines.push_back({WishTreeTargetType::Self, SelfLine(*detail)});
    // The lines go in before the reward window opens. An empty batch changes nothing.
    _topTips.Insert(std::move(lines));
    // The result waits for the tree's shake, which stops with a closed window.
    EndAtClose(GameStateUtils::DisableInputUntil(WishResult(info)));
}

// ---- wishes and the tree ----

void UIWishTree::OnClickWishButton(int index) {
    if (index < 0 || index >= std::ssize(_wishButtonList)) return;
    const WishButton& button = _wishButtonList[static_cast<std::size_t>(index)];
    if (!button._config) return;
    // The reported action is the base value plus the index, so button 2 reports base + 2. The
    // values following the base must stay free for the buttons.
    if (WishTreeMgr* mgr = Mgr()) mgr->Report(static_cast<int>(WishTreeReportAction::ClickWishBase) + index);
    if (button.IsEnough())
        StartRoutine(Wish(*button._config));
    else
        QuickBuyWishBall();
}

// Replaces whatever runs on track 0; without a skeleton it does nothing.
void UIWishTree::PlayTree(const char* name, bool loop) {
    if (_treeSpine && _treeSpine->animationState()) _treeSpine->animationState()->SetAnimation(0, name, loop);
}

// Starts the shake and the request side by side and ends without waiting for either; WishResult
// later brings the two together. The config is taken by value, so the routine does not depend on
// the button list.
engine::Routine UIWishTree::Wish(WishTreeData::ButtonConfig config) {
    // Must be set before the animation starts, or its event could be wiped out. Without a skeleton
    // no event will ever come, so the shake counts as done at once and the result does not wait
    // for it.
    _wishSpineDone = !_treeSpine || !_treeSpine->animationState();
    PlayTree(TreeSpineName_Active, false);
    AudioPlayer::Play(WishSound);
    // Started on the proxy and not on the window, so the request does not hang on the window's own
    // routines.
    if (WishTreeMgr* mgr = Mgr()) CoroutineProxy::Start(mgr->RequestWish(config.Id, config.Cost));
    co_return;
}

// Holds the reward until the tree's shake is done, then hands it to the reward window. Until that
// point a guard in the routine's frame owns the duty to pay it out.
engine::Routine UIWishTree::WishResult(std::shared_ptr<RewardDisplayInfo> info) {
    engine::Ref<UIWishTree> self(this);
    // Cut short before the reward window takes the reward (the tree closed or went while
    // it shook), the reward is still written to the player.
    struct Unshown {
        std::shared_ptr<RewardDisplayInfo> info;
        // Runs on an early return and also when the stopped routine's frame is destroyed. A reward
        // already complete is not finished a second time.
        ~Unshown() {
            // An exception leaving a destructor would end the program, so it is logged here
            // instead.
            try {
                if (info && !info->IsComplete()) info->Finish(0);
            } catch (const std::exception& e) {
                KTDebug::LogException("UIWishTree", e);
            }
        }
    } unshown{info};
    // A window that has gone also ends the wait; the guard then pays the reward on the way out.
    engine::Until shaken{[self] { return !self || self->_wishSpineDone; }};
    co_await shaken;
    if (!self) co_return;
    // From here the reward window is in charge. If the guard stayed armed, stopping this routine
    // while that window is open would finish the reward behind its back.
    unshown.info = nullptr;
    PlayTree(TreeSpineName_Idle, true);
    auto param = std::make_shared<ActivityRewardWinParams>(info);
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UIActivityReward, {}, param);
}

engine::Routine UIWishTree::TreeTap() {
    // Taps during a running shake are ignored, so they neither restart the animation nor repeat
    // the sound.
    if (_isPlayingTree) co_return;
    engine::Ref<UIWishTree> self(this);
    _isPlayingTree = true;
    AudioPlayer::Play(WishSound);
    PlayTree(TreeSpineName_Active, false);
    // Waits for the track itself to finish, unlike a wish, which waits for the animation's event.
    // A missing skeleton or an empty track ends the wait immediately.
    engine::Until done{[self] {
        if (!self) return true;
        auto* state = self->_treeSpine ? self->_treeSpine->animationState() : nullptr;
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return !entry || entry->IsComplete();
    }};
    co_await done;
    if (!self) co_return;
    PlayTree(TreeSpineName_Idle, true);
    _isPlayingTree = false;
}

// ---- routines ----

engine::Routine UIWishTree::EntryReward() {
    WishTreeMgr* mgr = Mgr();
    // The manager holds the entry gift only while it has not been handed over, so most of this
    // routine is skipped on an ordinary opening.
    if (!mgr || !mgr->enterReward) co_return;
    const auto balls = mgr->enterReward->commonRewardData->GetRewardNumByType(WishTreeMgr::WishBallKey);
    if (balls <= 0) co_return;
    // Whatever the answer, the balls the check handed out join the count without a
    // reward window once the dialog closes.
    auto apply = [](bool) {
        // The manager is asked afresh and nothing of the window is captured, so the dialog may
        // outlive the tree. The reward is taken out of the manager before it is displayed, so a
        // second call or a later opening finds none and cannot pay it twice.
        WishTreeMgr* owner = Mgr();
        if (!owner || !owner->enterReward) return;
        std::shared_ptr<RewardDisplayInfo> reward = std::move(owner->enterReward);
        owner->enterReward.reset();
        reward->Display(false);
    };
    co_await UIConfirmOptionWithProperty::Show(
        WishTreeMgr::WishBallKey, Utils::Format(Language::GetText("WishTree.Tips.SendBall", false), balls), apply, false,
        Language::GetText("WishTree.Tips.SendBall.Tittle"));
}

// Redraws the time left once a second and, on the same beat, asks for the shared progress when it
// has grown old. The routine ends with the event, and the asking ends with it.
engine::Routine UIWishTree::CountDown() {
    engine::Ref<UIWishTree> self(this);
    bool first = true;
    while (self) {
        WishTreeMgr* mgr = Mgr();
        // The first pass never asks. With a gap of 60 and the bar last drawn at second 1000, the
        // request goes out from second 1060 on.
        if (!first && mgr && NowSeconds() - _lastRefreshEntireTimestamp >= mgr->RequestEntireDataTimeGap) {
            ++_progressRefreshes;
            StartRoutine(mgr->RefreshEntireProgress());
        }
        first = false;
        // Missing data counts as no time left, so the text says the event is over. One remaining
        // second still shows as a countdown.
        const std::int64_t left = _data ? _data->LeftSecond() : 0;
        if (left < 1) {
            if (_countDownText)
                _countDownText->set_text(Utils::Format(Language::GetText("Activity.Tips.HasOver", false),
                                             Language::GetText("ActivityName.Name.wishTree")));
            co_return;
        }
        if (_countDownText)
            _countDownText->set_text(Utils::Format(Language::GetText("Activity.Tips.CountDown", false), Utils::SecondToHMS(left)));
        co_await engine::Seconds{1};
    }
}

engine::Routine UIWishTree::SetupProgress() {
    engine::Ref<UIWishTree> self(this);
    // Built once per window: an opening that finds both bars goes straight to filling them.
    if (!_selfTargetSlider || !_entireTargetSlider) {
        // A request left from an earlier run is used again instead of loading twice.
        if (!_assetProgress) _assetProgress = GameAssets::LoadAsync<engine::assets::Prefab>(TargetsAssetPath);
        // The local pointer keeps the request alive through the wait even if OnWinDestroy drops
        // the member meanwhile.
        const std::shared_ptr<GameAssetRequest> request = _assetProgress;
        co_await request;
        co_await engine::NextFrame{};
        if (!self) co_return;
        auto prefab = request->Get<engine::assets::Prefab>();
        // If the asset did not load, the bars stay null and setup still completes; the content
        // setters test for that.
        if (prefab && prefab->gameObject() && _container) {
            engine::GameObject* targets = engine::Instantiate(*prefab->gameObject(), &_container->transform());
            for (std::size_t i = 0; i < static_cast<std::size_t>(targets->transform().childCount()); ++i) {
                engine::GameObject& child = targets->transform().GetChild(i)->gameObject();
                if (auto* slider = child.GetComponent<RewardTargetProgressSlider>()) {
                    // The slider's parts are bound before Init.
                    slider->_progressSlicedImage = Find<UIFillSlicedImage>(&child, "Fill");
                    slider->_itemParentTrans = Find<engine::ui::RectTransform>(&child, "Items");
                    slider->_originItemGO = FindGo(&child, "Items/Item");
                }
                // The child's name decides which ladder it draws, so renaming it in the asset
                // leaves that bar unset.
                if (child.name() == "SelfTarget") {
                    _selfTargetSlider = child.GetComponent<RewardTargetProgressSlider>();
                    if (_selfTargetSlider && _data)
                        _selfTargetSlider->Init(Milestones(_data->selfTargetInfo), [self](engine::Transform& t, int index) {
                            // The item is filled from the data held at the time of the call, not
                            // from the ladder seen during setup.
                            if (self) self->SetSelfTargetItem(t, index);
                        });
                } else if (child.name() == "EntireTarget") {
                    _entireTargetSlider = child.GetComponent<RewardTargetProgressSlider>();
                    if (_entireTargetSlider && _data)
                        _entireTargetSlider->Init(Milestones(_data->entireTargetInfo), [self](engine::Transform& t, int index) {
                            if (self) self->SetEntireTargetItem(t, index);
                        });
                    if (auto* fill = Find<engine::ui::RectTransform>(&child, "Progress/Foreground"))
                        _entireSliderInnerLength = fill->rect().height;
                    _entireSliderEffectTrans = Find<engine::ui::RectTransform>(&child, "Progress/Effect");
                    _entireValueTrans = Find<engine::ui::RectTransform>(&child, "Progress/CurrentValue");
                    _entireValueText = Find<engine::ui::Text>(&child, "Progress/CurrentValue");
                }
                // One child is handled per frame, which spreads the cost of building. The window
                // may go in between.
                co_await engine::NextFrame{};
                if (!self) co_return;
            }
        }
    }
    // Set before the filling, so that any refresh event from now on is drawn by OnRefreshData.
    _progressReady = true;
    SetEntireContent();
    SetSelfContent();
    SetWishBallContent();
}

void UIWishTree::SetSelfTargetItem(engine::Transform& trans, int index) {
    auto* item = trans.gameObject().GetComponentInChildren<WishTreeTargetItemSelf>(true);
    if (item && _data && _data->selfTargetInfo) item->SetItem(_data->selfTargetInfo, index);
}

void UIWishTree::SetEntireTargetItem(engine::Transform& trans, int index) {
    auto* item = trans.gameObject().GetComponentInChildren<WishTreeTargetItemEntire>(true);
    if (item && _data && _data->entireTargetInfo) item->SetItem(_data->entireTargetInfo, index);
}

void UIWishTree::SetSelfContent() {
    if (!_selfTargetSlider || !_data || !_data->selfTargetInfo) return;
    // The items are redrawn as well as the bar, since a new wish count can change a box's state.
    _selfTargetSlider->RefreshItems();
    _selfTargetSlider->SetValue(_data->selfTargetInfo->WishCount, false);
}

void UIWishTree::SetEntireContent() {
    if (!_data || !_data->entireTargetInfo) return;
    const std::int32_t count = _data->entireTargetInfo->WishCount;
    // Noted even when the bar does not exist yet, so CountDown measures its gap from the last time
    // data was handled.
    _lastRefreshEntireTimestamp = NowSeconds();
    if (!_entireTargetSlider) return;
    _entireTargetSlider->RefreshItems();
    _entireTargetSlider->SetValue(count, false);
    // Read after SetValue, because the marker and the effect follow the fill the slider worked out
    // from the new count.
    const float fill = _entireTargetSlider->SliderValue();
    if (_entireValueText) _entireValueText->set_text(Utils::ShortenMoney(count));
    if (_entireValueTrans)
        _entireValueTrans->set_anchoredPosition({_entireValueTrans->anchoredPosition().x, _entireSliderInnerLength * fill});
    if (_entireSliderEffectTrans) {
        // The effect reaches 5 units above the fill but never past the bar. At a length of 400, a
        // fill of 0.25 gives 105 and a full bar gives 400 rather than 405. A count of zero gives
        // 0, not 5.
        const float height = count == 0 ? 0 : std::clamp(_entireSliderInnerLength * fill + 5, 0.f, _entireSliderInnerLength);
        _entireSliderEffectTrans->set_sizeDelta({_entireSliderEffectTrans->sizeDelta().x, height});
        // Below the sprite's least height the effect is hidden instead of being squeezed.
        _entireSliderEffectTrans->gameObject().SetActive(height >= _entireSliderEffectSpriteMinHeight);
    }
}

void UIWishTree::SetWishBallContent() {
    if (WishTreeMgr* mgr = Mgr(); mgr && _wishTreeNumText) _wishTreeNumText->set_text(std::to_string(mgr->WishPropNum()));
    // Each button is tinted again with the count, since a purchase or a wish can change which ones
    // are affordable.
    for (WishButton& button : _wishButtonList) button.Refresh();
}

void UIWishTree::OpenNotice() {
    OpenWinAsync(WinID::UIWishTreeRewardNotice);
}

}  // namespace game::wishtree
