/*
 * Runs the grow box window: OnAwake takes the box data from GrowBoxMgr, finds the asset's nodes
 * and builds the slider markers, and OnOpen starts the countdown and fills the content. The
 * markers have to exist before SetContent runs, because it switches the check marks that
 * OnCreateTargetItem collected. A first opening shows the masked introduction, a later one the
 * progress, the current reward and its tip. Buying hands the purchase to GrowBoxMgr and closes the
 * window without waiting for the outcome.
 */
#include "screens/shop/UIGrowBox.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/UISimpleRuleWin.h"

namespace game {

namespace {


// The slider's milestones for the box's targets.
class GrowBoxSliderTarget final : public RewardTargetData {
public:
    // The reward is assigned in the body because it is an inherited member, which this class's
    // initialiser list can't name.
    explicit GrowBoxSliderTarget(const GrowBoxTargetData& target) : RewardTargetData(target.Value) { reward = target.reward; }
};

// Gives null for a missing root as well as a missing path, so lookups can be chained without a
// check in between.
engine::GameObject* GrowBoxObjectAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// A null object or one without a Button is skipped, so a missing node costs only its click.
void GrowBoxListen(engine::GameObject* go, std::function<void()> action) {
    if (auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr) button->onClick().AddListener(std::move(action));
}

}  // namespace

void UIGrowBox::OnAwake() {
    // Taken first because the price text and the markers below are built from it. When it is null
    // the price reads 0 and the slider is not initialised.
    _data = GrowBoxMgr::Data();
    engine::Transform* container = transform().Find("Container");
    if (container) {
        if (engine::Transform* bottom = container->Find("Bottom")) {
            _progressGO = GrowBoxObjectAt(bottom, "Progress");
            if (_progressGO) {
                _targetSlider = _progressGO->GetComponent<RewardTargetProgressSlider>();
                _progressEffectGO = GrowBoxObjectAt(&_progressGO->transform(), "Foreground/Effect");
            }
            _progressTipsText = engine::ComponentAt<engine::ui::Text>(*bottom, "Tips");
        }
        _titleGO = GrowBoxObjectAt(container, "Title");
        GrowBoxListen(GrowBoxObjectAt(container, "Introduce"), [this] {
            // Worked out at click time; without data the rule key is built from GrowBoxType::None.
            const std::string type = GrowBoxTypeName(_data ? _data->Type : GrowBoxType::None);
            CoroutineProxy::Start(UISimpleRuleWin::Show("GrowBox.Introduce." + type, true, RuleOpenType::SingleIndex));
        });
        if (engine::Transform* reward = container->Find("Reward")) {
            if (engine::Transform* item = reward->Find("Reward")) _rewardItem = &RewardPreviewItem::Of(item->gameObject());
            _rewardTipsGO = GrowBoxObjectAt(reward, "tip");
            _rewardTipsText = engine::ComponentAt<engine::ui::Text>(*reward, "tip/Text");
        }
        if (engine::GameObject* buy = GrowBoxObjectAt(container, "Buy")) {
            _buyButtonRectTrans = dynamic_cast<engine::ui::RectTransform*>(&buy->transform());
            _buyButtonImage = buy->GetComponent<engine::ui::Image>();
            if (auto* text = engine::ComponentAt<engine::ui::Text>(buy->transform(), "Text"))
                text->set_text(Language::GetText("GrowBox.Price", _data ? _data->Price : 0));
            GrowBoxListen(buy, [this] { OnClickBuy(); });
        }
        _closeButtonGO = GrowBoxObjectAt(container, "Close");
        GrowBoxListen(_closeButtonGO, [this] { CloseWithoutParam(); });
        _countDownText = engine::ComponentAt<engine::ui::Text>(*container, "CountDown/Text");
    }
    if (engine::Transform* mask = transform().Find("firstTimeMask")) {
        _firstTimeMaskGO = &mask->gameObject();
        if (auto* button = _firstTimeMaskGO->GetComponentInChildren<engine::ui::Button>(true))
            button->onClick().AddListener([this] { CloseWithoutParam(); });
        _descriptionText = engine::ComponentAt<engine::ui::Text>(*mask, "tip/Description");
    }
    if (_targetSlider && _data) {
        std::vector<std::shared_ptr<GrowBoxSliderTarget>> targets;
        for (const GrowBoxTargetData& target : _data->targetList) targets.push_back(std::make_shared<GrowBoxSliderTarget>(target));
        _targetSlider->Init(targets, [this](engine::Transform& trans, int index) { OnCreateTargetItem(trans, index); }, true);
    }
    // The loop count of -1 makes the glow swing between its own alpha and 0.01 until OnWinDestroy
    // kills it.
    if (_progressEffectGO)
        if (auto* glow = _progressEffectGO->GetComponent<engine::ui::Image>())
            _glow = engine::ui::TweenFade(*glow, 0.01f, 0.8f).SetLoops(-1, engine::anim::LoopType::Yoyo);
}

// The glow tween has no end of its own, so it is stopped here before its image goes away.
void UIGrowBox::OnWinDestroy() { _glow.Kill(); }

// SetContent pairs the collected check marks with targetList by position. Markers must therefore
// arrive in target order and each must have a "Check" child, or the later marks shift by one.
void UIGrowBox::OnCreateTargetItem(engine::Transform& trans, int index) {
    if (engine::Transform* check = trans.Find("Check")) _targetCheckGoList.push_back(&check->gameObject());
    if (_data && index >= 0 && index < static_cast<int>(_data->targetList.size()))
        SetTargetItem(trans, _data->targetList[static_cast<std::size_t>(index)].Value);
}

// Serves both the target markers and the slider's origin item, which is why it takes a plain value
// and not a target.
void UIGrowBox::SetTargetItem(engine::Transform& trans, int value) {
    engine::Transform* target = trans.Find("Target");
    if (!target) return;
    if (auto* text = engine::ComponentAt<engine::ui::Text>(*target, "Value")) text->set_text(std::to_string(value));
    auto* icon = engine::ComponentAt<engine::ui::Image>(*target, "Icon");
    if (!icon || _targetIconSprites.empty() || !_data) return;
    // Types count from 1 and sprites from 0, so type 2 takes sprite 1. The clamp covers types
    // without a sprite: type 0 gives -1 and falls back to 0, and type 3 with two sprites gives 1.
    // It needs a non-empty list, hence the test above.
    const int at = std::clamp(static_cast<int>(_data->Type) - 1, 0, static_cast<int>(_targetIconSprites.size()) - 1);
    icon->set_sprite(_targetIconSprites[static_cast<std::size_t>(at)]);
    // Must follow the sprite change, since the size comes from the sprite.
    icon->SetNativeSize();
}

// Without data the countdown ends before its first pass and SetContent returns at once, so the
// nodes keep the state the asset gave them.
void UIGrowBox::OnOpen(const std::any&) {
    StartRoutine(CountDown());
    SetContent(!_data || !_data->hasCheck());
}

void UIGrowBox::SetContent(bool isFirstTime) {
    if (!_data) return;
    const GrowBoxData& data = *_data;
    if (_targetSlider) {
        _targetSlider->SetValue(data.CurrentValue, false);
        if (engine::GameObject* origin = _targetSlider->OriginItemGO())
            SetTargetItem(origin->transform(), std::min(0, data.CurrentValue));
    }
    // Reaching a target exactly counts: with value 50 and targets 30, 50 and 80, the first two
    // marks show. The loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < _targetCheckGoList.size() && i < data.targetList.size(); ++i)
        _targetCheckGoList[i]->SetActive(data.CurrentValue >= data.targetList[i].Value);
    if (_progressEffectGO) _progressEffectGO->SetActive(data.IsValueEqualAnyTarget());
    if (_firstTimeMaskGO) _firstTimeMaskGO->SetActive(isFirstTime);
    // These parts and the mask exclude each other. The mask has its own close button, so the
    // normal one can be hidden during the introduction.
    for (engine::GameObject* go : {_closeButtonGO, _titleGO, _progressGO, _rewardTipsGO})
        if (go) go->SetActive(!isFirstTime);
    if (_rewardItem) _rewardItem->gameObject().SetActive(!isFirstTime);
    const std::string type = GrowBoxTypeName(data.Type);
    if (isFirstTime) {
        if (_descriptionText) _descriptionText->set_text(Language::GetText("GrowBox.Tips.Description." + type));
        if (_progressTipsText) _progressTipsText->set_text({});
    } else {
        // If there is no current reward, the item keeps what it showed before.
        if (_rewardItem)
            if (RewardDetailPtr reward = data.CurrentReward()) _rewardItem->SetItem(reward);
        if (_rewardTipsText)
            _rewardTipsText->set_text(Language::GetText("GrowBox.Tips.RewardGrow." + type + "." + data.RewardType));
        SetProgressText();
        Utils::SetImageGreyStatus(_buyButtonImage.get(), data.CurrentReachTargetIndex() >= 0);
    }
    StartRoutine(RebuildLayout());
}

// Waits 0.1 seconds before forcing the button's layout, so the rebuild does not happen in the same
// step as the text changes.
engine::Routine UIGrowBox::RebuildLayout() {
    co_await engine::Seconds{0.1f};
    if (_buyButtonRectTrans) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_buyButtonRectTrans);
}

// The empty list is handled first because front() and back() need an element. The rest relies on
// targets in ascending order: with 30 and 80, a value of 29 gives NoReward, 30 to 79 CanReward,
// and 80 or more MaxReward.
void UIGrowBox::SetProgressText() {
    if (!_progressTipsText || !_data) return;
    const GrowBoxData& data = *_data;
    if (data.targetList.empty()) {
        _progressTipsText->set_text({});
    } else if (data.CurrentValue >= data.targetList.back().Value) {
        _progressTipsText->set_text(Language::GetText("GrowBox.Tips.MaxReward"));
    } else if (data.CurrentValue < data.targetList.front().Value) {
        _progressTipsText->set_text(Language::GetText("GrowBox.Tips.NoReward"));
    } else {
        _progressTipsText->set_text(Language::GetText("GrowBox.Tips.CanReward"));
    }
}

// The text is written before the end test, so the last pass shows zero, and a negative remainder
// is shown as zero too. Running out does not close the window; OnClickBuy checks the time for
// itself.
engine::Routine UIGrowBox::CountDown() {
    while (_data) {
        const std::int64_t left = _data->LeftSecond();
        if (_countDownText) _countDownText->set_text(Utils::GetCountdownString(std::max<std::int64_t>(0, left), "hh:mm:ss"));
        if (left <= 0) co_return;
        co_await engine::Seconds{1};
    }
}

void UIGrowBox::OnClickBuy() {
    // Reported ahead of the checks, so refused clicks are counted as well.
    GrowBoxMgr::ReportHandle(static_cast<std::int32_t>(ReportAction::ClickTrade));
    if (!_data || _data->LeftSecond() < 1) {
        TopTip::ShowTopTip(Language::GetText("Activity.Tips.HasOver", std::string()), 2);
        return;
    }
    // A negative index means that no target has been reached, so there is nothing to buy yet.
    if (_data->CurrentReachTargetIndex() < 0) {
        TopTip::ShowTopTip(Language::GetText("GrowBox.Tips.NotEnoughProgress"), 2);
        return;
    }
    // Started through CoroutineProxy and not as a routine of this window, which closes on the next
    // line.
    if (GrowBoxMgr* mgr = GrowBoxMgr::Instance()) CoroutineProxy::Start(mgr->BuyReward());
    CloseWithoutParam();
}

}  // namespace game
