/*
 * Fills and scrolls a small news list. InitTips takes the manager's data and hands the pool to the
 * top line and the wins to InitPlayersRewards, which picks a run of four for InitRewardNews to
 * turn into line objects copied from a template. Roll, started anew by OnEnable, runs apart from
 * this filling: the two meet only in the list's children and in _rollSpeed, so new data is picked
 * up by a later round.
 */
#include "screens/events/scratchcard/SCAutoRollTips.h"

#include <cmath>

#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/reward/PropertyUtils.h"
#include "ui/MarkupText.h"
#include "ui/Widgets.h"

namespace game::scratchcard {

using namespace widgets;

void ScratchReward::Init(const std::any& param) {
    if (!_image) _image = gameObject().GetComponent<engine::ui::Image>();
    // The pointer form of any_cast gives null instead of throwing when param holds another type,
    // so a wrong param, like a null reward, leaves the icon as it is.
    const auto* reward = std::any_cast<RewardDetailPtr>(&param);
    if (reward && *reward && _image) StartRoutine(PropertyUtils::SetRewardIcon(_image.get(), *reward));
}

void SCAutoRollTips::Awake() {
    engine::Transform* max = transform().Find("Max");
    _rewardText = max ? max->gameObject().GetComponent<RichText>() : nullptr;
    _newsRoot = transform().Find("News");
    engine::Transform* line = transform().Find("Templates/Line");
    _newsGameObj = line ? &line->gameObject() : nullptr;
}

void SCAutoRollTips::OnEnable() {
    // Without this, enabling the ticker again could leave two loops moving the same list.
    StopAllRoutines();
    StartRoutine(Roll());
}

void SCAutoRollTips::InitTips() {
    ScratchCardMgr* mgr = ScratchCardMgr::Instance();
    if (!mgr) return;
    InitMaxReward(mgr->Data.bonusPool);
    InitPlayersRewards(mgr->Data.scrollItems);
}

void SCAutoRollTips::InitMaxReward(std::int32_t maxReward) {
    if (!_rewardText) return;
    const std::string icon =
        Fmt(" <quadType=image assetType={0} id=SCEngrgy assetId=tili scale=0.3/> ", std::string("objCache"));
    _rewardText->set_text(Language::GetText("ScratchCard.Roll.RewardMax") + icon +
                          Utils::FormatMoneyString(std::to_string(maxReward)));
}

void SCAutoRollTips::InitPlayersRewards(const std::vector<ScratchCardRewardNews>& list) {
    _news.clear();
    // Fewer than four entries leave _news empty, and InitRewardNews then removes the existing
    // lines.
    if (list.size() >= ShownLines) {
        // With ten entries last is 5 and the draw is Range(0, 6); a start of 5 copies entries 5 to
        // 8, counted from 0. With four or five entries last is not above 0 and the run starts at
        // the first.
        const int last = static_cast<int>(list.size()) - 5;
        // Lines 1 to 4 or a later window of four, never the last four of more than five.
        const std::size_t start = last > 0 ? static_cast<std::size_t>(engine::Random::Range(0, last + 1)) : 0;
        _news.assign(list.begin() + static_cast<std::ptrdiff_t>(start),
                     list.begin() + static_cast<std::ptrdiff_t>(start + ShownLines));
    }
    InitRewardNews();
}

void SCAutoRollTips::InitRewardNews() {
    // Four lines give 20; no lines give 0, which Roll takes as nothing to scroll.
    _rollSpeed = static_cast<float>(_news.size()) * 5;
    const std::string win = Language::GetText("ScratchCard.Roll.Win");
    for (std::size_t i = 0; i < _news.size(); ++i) {
        // Lines from an earlier fill are reused, and a copy is made only for an index that has
        // none yet.
        if (_newsTrans.size() < i + 1 && _newsGameObj && _newsRoot) {
            engine::GameObject* line = engine::Instantiate(*_newsGameObj, _newsRoot.get(), false);
            _newsTrans.emplace_back(&line->transform());
        }
        if (_newsTrans.size() < i + 1 || !_newsTrans[i]) continue;
        engine::GameObject& line = _newsTrans[i]->gameObject();
        line.SetActive(true);
        const ScratchCardRewardNews& news = _news[i];
        const std::string amount = news.Reward ? Utils::ShortenMoney(news.Reward->Num()) : std::string("0");
        const std::string text = MarkupText::Escape(news.Name) +
                                 Fmt(" {0} <quadType={1} assetType={2} id=scratchNewsRwd assetId=reward w=54 h=46/> ",
                                     win, std::string("prefab"), std::string("objCache")) +
                                 amount;
        if (auto* rich = line.GetComponent<RichText>()) {
            rich->set_text(text);
            rich->InitRichTextPrefab("scratchNewsRwd", std::any(news.Reward));
        }
    }
    // Surplus lines go from the back, so index i keeps meaning the same entry in _newsTrans and
    // _news.
    while (_newsTrans.size() > _news.size()) {
        if (_newsTrans.back()) engine::Destroy(&_newsTrans.back()->gameObject());
        _newsTrans.pop_back();
    }
}

std::vector<std::string> SCAutoRollTips::LineTexts() const {
    std::vector<std::string> out;
    for (const auto& line : _newsTrans)
        if (line)
            if (auto* rich = line->gameObject().GetComponent<RichText>()) out.push_back(rich->text());
    return out;
}

std::string SCAutoRollTips::MaxRewardText() const { return _rewardText ? _rewardText->text() : std::string(); }

engine::Routine SCAutoRollTips::Roll() {
    engine::Ref<SCAutoRollTips> self(this);
    while (self && _newsRoot) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(_newsRoot.get());
        if (!rect) co_return;
        // A tween left by a stopped run would go on moving the list while this round resets it.
        engine::anim::Tweens::Kill(rect);
        co_await engine::EndOfFrame{};
        if (!self || !_newsRoot) co_return;
        // The last line's position is read further down to find where the scroll ends, so the
        // layout must be up to date first.
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        rect->set_anchoredPosition({0, 0});
        co_await engine::Seconds{PauseSeconds};
        if (!self || !_newsRoot) co_return;
        const int count = _newsRoot->childCount();
        if (count > 0 && _rollSpeed > 0) {
            const auto* lastChild = dynamic_cast<engine::ui::RectTransform*>(_newsRoot->GetChild(count - 1));
            // A last line at y -170 gives an end of 170 - 50 = 120.
            const float end = lastChild ? std::fabs(lastChild->anchoredPosition().y) - 50 : 0;
            engine::anim::Tween move = engine::ui::TweenAnchorPosY(*rect, end, _rollSpeed);
            // A killed tween counts as finished too, or the loop would wait for ever.
            const engine::Until moved{[move] { return !move.IsActive() || move.IsComplete(); }};
            co_await moved;
        } else {
            // With nothing to scroll the loop still waits and goes round, so lines that arrive
            // later are picked up.
            co_await engine::Seconds{PauseSeconds};
        }
        if (!self) co_return;
        co_await engine::Seconds{RestartSeconds};
    }
}

}  // namespace game::scratchcard
