/*
 * Deals reward cards one after another, then runs a plain claim or a claim-all, and builds the
 * rows of the score rule list. OnOpen stores the display info, BeginDisplay prepares the layout,
 * and ShowRewards deals the cards while input is off. The buttons then start CollectReward or
 * ClaimAllReward, which both go through PlayReward before closing the window. The routines keep a
 * Ref to the window and test it after a wait, because the window can be destroyed in between. The
 * introduction builds its rows when it opens and keeps them for later opens.
 */
#include "screens/events/pass/UIPassSmallWins.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/FadeImage.h"
#include "assets/GlobalAssets.h"
#include "state/Global.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityData.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/ScoreTypeIcon.h"
#include "interface.pb.h"
#include "screens/events/pass/PassUi.h"
#include "screens/reward/RewardCard.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "state/GameStateUtils.h"
#include "ui/Widgets.h"

namespace game::pass {

using namespace ui;
using namespace widgets;

// ---- 160: the claim ----

void UIPassDisplayReward::OnAwake() {
    _posTemplate = FindGo(*this, "Templates/CardPos");
    _cardTemplate = FindGo(*this, "Templates/Card");
    _content = FindGo(*this, "Content");
    _mask = Find<FadeImage>(*this, "Mask");
    _tipText = Find<engine::ui::Text>(*this, "Content/Tip");
    // The pool is sized to the most cards one display deals, so ShowRewards never needs more than
    // it holds.
    if (_cardTemplate) _cardPool = std::make_unique<ObjectPool>(_cardTemplate.get(), MaxShowRewardCount, true);
    engine::Ref<UIPassDisplayReward> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Content/Claim"), [self] {
        if (self) self->_running = self->StartRoutine(self->CollectReward());
    });
    // The claim-all request and its rewards outlive the window.
    OnClick(Find<engine::ui::Button>(*this, "Content/ClaimAll"), [self] {
        if (self) self->_running = CoroutineProxy::Start(self->ClaimAllReward());
    });
}

// Dropping the pool also ends a deal still in progress, since ShowRewards tests it before taking
// the next card. The card root was created without a parent, so it is destroyed here explicitly.
void UIPassDisplayReward::OnWinDestroy() {
    if (_cardPool) _cardPool->Destroy();
    _cardPool.reset();
    if (_cardPos) engine::Destroy(&_cardPos->gameObject());
    _cardPos = nullptr;
}

void UIPassDisplayReward::OnOpen(const RewardDisplayInfoPtr& info) {
    if (!info) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    BeginDisplay(info);
}

// Made on first use and kept until the window is destroyed. A missing template gives a bare
// object, and a missing component is added, so the returned reference is always valid. The
// template is inactive, hence the activation.
UIDisplayRewardPos& UIPassDisplayReward::CardPos() {
    if (!_cardPos) {
        engine::GameObject* layout = _posTemplate ? engine::Instantiate(*_posTemplate) : engine::GameObject::Create("CardPos");
        UIDisplayRewardPos* pos = layout->GetComponent<UIDisplayRewardPos>();
        if (!pos) pos = layout->AddComponent<UIDisplayRewardPos>();
        layout->SetActive(true);
        _cardPos = pos;
    }
    return *_cardPos;
}

// The info must be stored and the card root initialised before ShowRewards starts, because that
// routine reads both. Without a manager the tip shows 0.
void UIPassDisplayReward::BeginDisplay(RewardDisplayInfoPtr displayParams) {
    _displayParams = std::move(displayParams);
    if (_mask) _mask->maxAlpha = _displayParams->maskAlpha;
    CardPos().Init(*_displayParams);
    const PassMgr* mgr = Mgr();
    SetText(_tipText.get(),
            TextFmt("UIPass.UIPassDisplayReward.CalimAllTip", mgr ? mgr->Data().RewardsNumToCliam() : 0));
    // The buttons stay hidden until the last card is dealt; ShowRewards turns them on again.
    Show(_content.get(), false);
    GameStateUtils::DisableInputUntil(ShowRewards());
}

engine::Routine UIPassDisplayReward::ShowRewards() {
    engine::Ref<UIPassDisplayReward> self(this);
    _listCard.clear();
    if (_cardPool) _cardPool->Recycle();
    if (_mask) _mask->FadeIn();
    // This copy keeps the reward alive across the waits, even if the window goes away or takes
    // another info.
    const std::shared_ptr<RewardData> reward = _displayParams ? _displayParams->commonRewardData : nullptr;
    // With 8 rewards the count is 6, so indexes 0 to 5 are dealt and the last wait ends after
    // about 0.6 seconds. With no reward data the count is 0 and the buttons appear at once.
    const int count = std::min(MaxShowRewardCount, reward ? reward->RewardCount() : 0);
    for (int i = 0; i < count; ++i) {
        if (!self || !_cardPool) co_return;
        engine::GameObject* object = _cardPool->Retrive();
        if (object) object->SetActive(true);
        RewardCard* card = object ? object->GetComponent<RewardCard>() : nullptr;
        if (card) {
            _listCard.emplace_back(card);
            // The target place depends on the total as well as the index, so the count has to be
            // fixed before the first card.
            card->Show(RewardCard::Param(reward->GetRewardByIndex(i), CardPos().GetTarTrans(count, i)));
        }
        co_await engine::Seconds{CardGap};
    }
    if (!self) co_return;
    AudioPlayer::Play("Reward_Show.mp3");
    Show(_content.get(), true);
}

// Clears the cards and hands the stored reward on to the special reward display. Members are
// touched only before the wait, and the finish callback owns its own copy of the info, so neither
// needs the window afterwards.
engine::Routine UIPassDisplayReward::PlayReward() {
    Show(_content.get(), false);
    if (_cardPool) _cardPool->Recycle();
    _listCard.clear();
    RewardDisplayInfoPtr info = _displayParams;
    std::function<void()> finish = [info] {
        if (info) info->Finish(0);
    };
    // The routine made before the wait: no temporary lives inside the co_await.
    engine::Routine show = RewardMgr::TryShowSpecialRewardDisplay(info ? info->commonRewardData : nullptr, std::move(finish));
    co_await std::move(show);
}

engine::Routine UIPassDisplayReward::CollectReward() {
    engine::Ref<UIPassDisplayReward> self(this);
    co_await PlayReward();
    if (self) CloseWithoutParam();
}

// Sends the request first and plays the single reward while the answer is on its way. The loading
// cover then lasts until the answer is in, the window closes, and the answered rewards are
// displayed. An answer without data closes the window and shows nothing more.
engine::Routine UIPassDisplayReward::ClaimAllReward() {
    engine::Ref<UIPassDisplayReward> self(this);
    PassMgr* mgr = Mgr();
    if (!mgr) co_return;
    struct Reply {
        bool back = false;
        std::shared_ptr<const pb::CommonRewardData> data;
    };
    // Shared by the request callback and this routine, so it outlives whichever ends first. The
    // data is stored before the flag is raised, so a raised flag means the data can be read.
    auto reply = std::make_shared<Reply>();
    CoroutineProxy::Start(mgr->ReqGetReward(0, false, true, [reply](std::shared_ptr<const pb::CommonRewardData> data) {
        reply->data = std::move(data);
        reply->back = true;
    }));
    co_await PlayReward();
    if (self && _mask) _mask->gameObject().SetActive(false);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(std::function<bool()>([reply] { return reply->back; }));
    co_await cover;
    if (self) CloseWithoutParam();
    if (!reply->data) co_return;
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(reply->data.get());
    if (!info) co_return;
    // Runs after the window has closed, so it captures nothing and looks the manager up again. The
    // notice status is refreshed last, once the data has taken in the claim.
    info->SetCompleteCallback([] {
        EventCenter::Invoke(EventNames::PassClaimAllRewards, PassGetRewardParam(true, false, 1));
        PassMgr* m = Mgr();
        if (!m) return;
        m->Data().ClaimAllRewards();
        if (m->ActData()) m->ActData()->RefreshNoticeStatus();
    });
    info->Display();
}

// ---- 159: the introduction ----

PassEventIntroduceItem::OperationItem::OperationItem(engine::GameObject& go) : _go(&go) {
    if (engine::Transform* t = go.transform().Find("Description"))
        _description = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = go.transform().Find("ScoreInfo/LoadingAnchor")) _loadingAnchor = &t->gameObject();
    if (engine::Transform* t = go.transform().Find("ScoreInfo/Num")) _num = t->gameObject().GetComponent<engine::ui::Text>();
}

void PassEventIntroduceItem::OperationItem::SetItem(const activity::ScoreItem& config) {
    SetText(_description.get(), Language::GetText(config.DescriptionKey()));
    SetText(_num.get(), std::to_string(config.Score()));
    if (!_loadingAnchor) return;
    // The prefab is added only to an empty anchor, so filling the same line again does not stack
    // copies.
    if (_loadingAnchor->transform().childCount() == 0)
        if (engine::GameObject* loading = Global::Assets().LoadingPrefab())
            engine::Instantiate(*loading, &_loadingAnchor->transform(), false);
    _loadingAnchor->SetActive(true);
}

void PassEventIntroduceItem::Awake() {
    _icon = Find<engine::ui::Image>(*this, "TypeIcon/Icon");
    if (engine::GameObject* single = FindGo(*this, "SingleOperation")) _single.emplace(*single);
    _multipleGo = FindGo(*this, "MultipleOperation");
    // The asset's children become the operation lines, so their number limits how many rules a
    // group can show.
    if (_multipleGo)
        for (engine::Transform* line : _multipleGo->transform().children()) _multiple.emplace_back(line->gameObject());
}

void PassEventIntroduceItem::Show(bool shown) { gameObject().SetActive(shown); }

void PassEventIntroduceItem::SetItem(const activity::WheelEventScoreItemConfig& scoreConfig) {
    // Copies come from an inactive template, so the row is switched on before it is filled.
    Show(true);
    const std::string& group = scoreConfig.WheelType();
    if (_icon) {
        std::shared_ptr<engine::assets::Sprite> sprite;
        float scale = 1;
        if (group == "score") {
            activity::WheelEventMgr* wheel = activity::WheelEventMgr::Instance();
            sprite = wheel ? wheel->EntranceIconSprite() : nullptr;
        } else {
            const slot::TypeIcon icon = slot::GetTypeIconSprite(group);
            sprite = icon.sprite;
            scale = icon.scale;
        }
        _icon->set_sprite(sprite);
        if (sprite) _icon->SetNativeSize();
        // Set for every group, so a refilled row does not keep the scale of its former icon.
        _icon->transform().set_localScale({scale, scale, scale});
        _icon->gameObject().set_name(group);
    }
    const auto& rules = scoreConfig.itemList;
    if (rules.empty()) return;
    if (rules.size() == 1) {
        if (_single) {
            // Qualified because the member Show(bool) hides the widget helper of the same name.
            widgets::Show(_single->gameObject(), true);
            _single->SetItem(rules.front());
        }
        widgets::Show(_multipleGo.get(), false);
        return;
    }
    if (_single) widgets::Show(_single->gameObject(), false);
    widgets::Show(_multipleGo.get(), true);
    for (std::size_t k = 0; k < _multiple.size(); ++k) {
        widgets::Show(_multiple[k].gameObject(), k < rules.size());
        if (k < rules.size()) _multiple[k].SetItem(rules[k]);
    }
}

void UIPassEventIntroduce::OnAwake() {
    _container = FindGo(*this, "Container");
    _itemTemplate = FindGo(*this, "Templates/Item");
    OnClick(Find<engine::ui::Button>(*this, "Container/Close"), CloseOf(this));
}

void UIPassEventIntroduce::OnWinEnable() {
    if (!_container) return;
    engine::Transform& t = _container->transform();
    // A tween left from an earlier opening would keep writing the scale, so it is stopped before
    // the reset to zero. It is found by the transform, which SetTarget registers below.
    engine::anim::Tweens::Kill(&t);
    t.set_localScale({0, 0, 0});
    engine::anim::TweenScale(t, 1.0f, 0.2f).SetEase(engine::anim::Ease::OutBack).SetTarget(&t);
}

void UIPassEventIntroduce::OnOpen(const std::any&) { SetScoreItems(); }

// Existing rows end the call early, so reopening adds no duplicates. If the rules are still empty
// nothing is built, and the next opening tries again.
void UIPassEventIntroduce::SetScoreItems() {
    const PassMgr* mgr = Mgr();
    if (!mgr || !_items.empty() || mgr->Data().ScoreConfigDict.Empty() || !_itemTemplate || !_container) return;
    engine::Transform* list = _container->transform().Find("List");
    engine::Transform* parent = list ? list : &_container->transform();
    for (const activity::WheelEventScoreItemConfig& group : mgr->Data().ScoreConfigDict.Groups()) {
        engine::GameObject* made = engine::Instantiate(*_itemTemplate, parent, false);
        auto* item = made->GetComponent<PassEventIntroduceItem>();
        if (!item) continue;
        item->SetItem(group);
        _items.emplace_back(item);
    }
}

}  // namespace game::pass
