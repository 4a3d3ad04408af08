/*
 * Builds a scrolling map with one chest per stage and shows a tapped chest's rewards in a shared
 * preview. OnAwake reads the stage list once, places one piece fewer than there are stages and
 * records each piece's anchors. OnOpen then walks the stages by index, draws path lines that are
 * still empty, creates chests that don't exist yet, refills the others and sets the scroll
 * position. Piece i and chest i both belong to stage index i, and the last stage's chest sits on
 * the last piece. A tap runs from the chest's button through its stored callback to
 * BoxItemClickHandle.
 */
#include "screens/events/treasurehunt/UITreasureHuntMap.h"

#include <algorithm>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Utils.Routines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDetailData.h"
#include "screens/events/common/EventWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/TapShowItem.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::treasurehunt {

namespace {

using namespace widgets;

// May be null, so each user checks the result before reading stage data.
LunaTreasureHuntMgr* Mgr() { return LunaTreasureHuntMgr::Instance(); }

engine::Transform* ChildNamed(engine::Transform& parent, const char* name) { return parent.Find(name); }

}  // namespace

// ---- chest ----

void TreasureItem::Awake() {
    if (engine::Transform* box = transform().Find("BoxContent")) {
        _boxTrans = box;
        _layout = box->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    }
    _boxIcon = Find<engine::ui::Image>(*this, "BoxContent/Box");
    _button = Find<engine::ui::Button>(*this, "BoxContent/Box");
    _icon = Find<engine::ui::Image>(*this, "Icon");
    engine::Ref<TreasureItem> self(this);
    // The handler tests self first, so a click that arrives after the chest is gone does nothing.
    widgets::OnClick(_button.get(), [self] {
        if (self) self->OnClick();
    });
    EventCenter::AddListener(EventNames::OnPropIconBundleLoaded, {this, &TreasureItem::OnBundleLoaded}, this);
}

// Called again on every open of the map, so it must reset everything that depends on the stage
// level. The stage and callback are stored before the early return; a null stage therefore also
// turns off OnBundleLoaded for this chest.
void TreasureItem::SetContent(LunaStageRewardItemData* stage, std::function<void(TreasureItem&)> click) {
    _itemData = stage;
    _clickHander = std::move(click);
    LunaTreasureHuntMgr* mgr = Mgr();
    if (!stage || !mgr) return;
    mgr->SetLuckyBoxIconSprite(_boxIcon.get(), *stage);
    const LunaTreasureHuntData& data = mgr->TreasureHuntData;
    // The big reward's chest is drawn larger, with its own spacing to suit, and its button is
    // switched off because its rewards already have a permanent place in the window.
    const bool big = data.BigRewardData && data.BigRewardData->LevelID == stage->LevelID;
    if (_layout) _layout->set_spacing(big ? -20.0f : -28.0f);
    if (_boxIcon) _boxIcon->transform().set_localScale(big ? engine::Vector3{0.65f, 0.65f, 0.65f} : engine::Vector3{0.5f, 0.5f, 0.5f});
    if (_button) _button->set_interactable(!big);
    // With CurrentStageLevel 3, LevelID 3 and below get marker 2, LevelID 4 gets 1, and LevelID 5
    // and above get 0.
    if (data.CurrentStageLevel >= stage->LevelID)
        _markerIndex = 2;
    else if (stage->LevelID == data.CurrentStageLevel + 1)
        _markerIndex = 1;
    else
        _markerIndex = 0;
    // A sprite array shorter than three leaves the present sprite in place instead of reading past
    // its end.
    if (_icon && _markerIndex < static_cast<int>(_iconSpriteArr.size()))
        _icon->set_sprite(_iconSpriteArr[static_cast<std::size_t>(_markerIndex)]);
}

bool TreasureItem::IsInteractable() const { return _button && _button->interactable(); }

void TreasureItem::OnClick() {
    if (_clickHander) _clickHander(*this);
}

void TreasureItem::OnBundleLoaded(const PropertyItem& prop) {
    // Icons can arrive after SetContent has run. Only the lucky box icon whose SubKey equals this
    // stage's SourceID causes a repaint; a chest with no stage yet ignores the event.
    if (!_itemData || prop.Key != PropertyNames::LuckyBox || prop.SubKey != _itemData->SourceID) return;
    if (LunaTreasureHuntMgr* mgr = Mgr()) mgr->SetLuckyBoxIconSprite(_boxIcon.get(), *_itemData);
}

// ---- map ----

engine::Routine UITreasureHuntMap::Show() {
    // The opening is started but not awaited, so this routine finishes without telling the caller
    // that the window is ready.
    OpenWinAsync(WinID::UITreasureHuntMap);
    co_return;
}

// Runs the one-time setup: finds the parts, then builds the map from the stage count known at this
// moment. Nothing later adds pieces, so the manager's stage list has to be filled before the
// window is created; with no manager the count is 0 and the map stays empty.
void UITreasureHuntMap::OnAwake() {
    _chestTemplate = FindGo(*this, "Templates/TreasureItem");
    if (engine::Transform* pieces = transform().Find("Templates/MapPieces"))
        for (engine::Transform* piece : pieces->children()) _mapPieces.emplace_back(&piece->gameObject());
    _mapPieceCount = static_cast<int>(_mapPieces.size());
    engine::ui::Button* close = Find<engine::ui::Button>(*this, "Content/CloseBtn");
    // Added only when the prefab has no such component, and its fields are filled before
    // RegisterTarget receives it.
    if (close && !close->gameObject().GetComponent<GuideTargetRegister>()) {
        auto* target = close->gameObject().AddComponent<GuideTargetRegister>();
        target->targetid = GuideTargetID::LunaTreasureHuntMapCloseBtn;
        target->targetType = GuideTargetType::UI;
        target->trans = &close->transform();
        if (close->gameObject().activeInHierarchy()) GuideMgr::Instance().RegisterTarget(*target);
    }
    engine::Ref<UITreasureHuntMap> self(this);
    widgets::OnClick(close, CloseOf(this));
    if (engine::GameObject* content = FindGo(*this, "Content/Scroll/Viewport/MapContent")) _mapContent = &content->transform();
    _scrollbar = Find<engine::ui::Scrollbar>(*this, "Content/Scroll/Scrollbar");
    if (engine::GameObject* rewards = FindGo(*this, "Content/BigRewardsPreview/RewardContent")) {
        _rewardTrans = &rewards->transform();
        if (!rewards->transform().children().empty()) _rewardTemplate = &rewards->transform().children().front()->gameObject();
        // The template is itself the first visible item, so it goes into the list that
        // ShowByAutoLoadPreviewItem is given.
        if (_rewardTemplate)
            if (auto* first = _rewardTemplate->GetComponent<RewardPreviewItem>()) _rewardItemList.push_back(first);
    }
    _arrowItem = FindGo(*this, "Content/BigRewardsPreview/Arrow");
    widgets::Show(_arrowItem.get(), false);
    _dotTemplate = FindGo(*this, "Content/PathDot");
    _tapShowItem = Find<TapShowItem>(*this, "Content/RewardPreview");
    if (engine::GameObject* box = FindGo(*this, "Content/RewardPreview/Rewards/RewardContainer")) {
        _boxRewardPreviewTrans = &box->transform();
        if (!box->transform().children().empty()) _boxPreviewTemplate = &box->transform().children().front()->gameObject();
        if (_boxPreviewTemplate)
            if (auto* first = _boxPreviewTemplate->GetComponent<RewardPreviewItem>()) _boxRewardItemList.push_back(first);
    }
    _tips = Find<engine::ui::Text>(*this, "Content/RewardPreview/Rewards/Tips");
    _scoreNum = Find<engine::ui::Text>(*this, "Content/RewardPreview/Rewards/Desc/ScoreContainer/Score");
    _bigPrizeScoreNum = Find<engine::ui::Text>(*this, "Content/BigRewardsPreview/PrizeDesc/Desc/ScoreContainer/Score");
    if (_tapShowItem) _tapShowItem->HideImmediately();

    // The map: one piece per stage but the big reward, each further cycle through the
    // templates shifted up.
    const LunaTreasureHuntMgr* mgr = Mgr();
    const int stages = mgr ? static_cast<int>(mgr->TreasureHuntData.LunaStageRewardDataList.size()) : 0;
    int grow = 0;
    // Five stages give four pieces, because the last piece carries two chests. Testing
    // _mapPieceCount here also keeps the modulo and division below from dividing by zero.
    for (int i = 0; _mapContent && _mapPieceCount > 0 && i + 1 < stages; ++i) {
        engine::GameObject& source = *_mapPieces[static_cast<std::size_t>(i % _mapPieceCount)];
        engine::GameObject* piece = engine::Instantiate(source, _mapContent.get(), false);
        piece->SetActive(true);
        const engine::Vector3 at = source.transform().localPosition();
        // The integer division counts full cycles. With 9 templates, i = 10 uses template 1 and is
        // raised by 1 * 465, while i = 0 to 8 keep their template's own height.
        piece->transform().set_localPosition({at.x, at.y + static_cast<float>((i / _mapPieceCount) * OffsetY), at.z});
        engine::Transform& t = piece->transform();
        ItemAnchor anchor;
        anchor.FirstAnchor = ChildNamed(t, "FirstReward");
        anchor.LastAnchor = ChildNamed(t, "LastReward");
        anchor.LineAnchor = ChildNamed(t, "LineAnchor");
        anchor.Curve = piece->GetComponentInChildren<MapPathCurve>(true);
        // Filled in step with _placedPieces, so one index is valid for both lists; OnOpen relies
        // on this when it picks the piece to scroll to.
        _itemAnchorList.push_back(anchor);
        _placedPieces.emplace_back(piece);
        // The second modulo keeps the index within the nine offsets even if there are more
        // templates than that.
        grow += _contentOffset[static_cast<std::size_t>((i % _mapPieceCount) % static_cast<int>(_contentOffset.size()))];
    }
    // Added to the height the prefab already has, so it must run only once. With nine templates
    // and four pieces the growth is 110 + 30 + 0 + 80 = 220, plus 110 for the reward, 330 in all.
    if (auto* rect = _mapContent ? _mapContent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->set_sizeDelta({rect->sizeDelta().x, rect->sizeDelta().y + static_cast<float>(grow + OffsetReward)});
    // The arrow starts hidden and appears only while the bar is at its far end, value 1.
    if (_scrollbar)
        _scrollbar->onValueChanged().AddListener([self](float value) {
            if (self) widgets::Show(self->_arrowItem.get(), value >= 1);
        });
}

// Lines the arrow up with the last chest's anchor horizontally and keeps its own y and z. It needs
// the pieces that OnAwake placed; without them the arrow stays where the prefab has it.
void UITreasureHuntMap::OnStart() {
    if (!_arrowItem || _itemAnchorList.empty() || !_itemAnchorList.back().LastAnchor) return;
    const engine::Vector3 arrow = _arrowItem->transform().position();
    _arrowItem->transform().set_position({_itemAnchorList.back().LastAnchor->position().x, arrow.y, arrow.z});
}

float UITreasureHuntMap::ScrollValue() const { return _scrollbar ? _scrollbar->value() : 0; }

void UITreasureHuntMap::OnOpen(const std::any&) {
    LunaTreasureHuntMgr* mgr = Mgr();
    if (!mgr) return;
    const LunaTreasureHuntData& data = mgr->TreasureHuntData;
    const int pieces = static_cast<int>(_itemAnchorList.size());
    engine::Ref<UITreasureHuntMap> self(this);
    auto click = [self](TreasureItem& chest) {
        if (self) self->BoxItemClickHandle(chest);
    };
    // The bound is inclusive because there is one more stage than pieces: with 4 pieces, indexes 0
    // to 3 use each piece's FirstAnchor and index 4 uses the last piece's LastAnchor.
    for (int index = 0; index <= pieces; ++index) {
        LunaStageRewardItemData* stage = data.StageAt(index);
        if (!stage) break;
        if (index < pieces) {
            const ItemAnchor& anchor = _itemAnchorList[static_cast<std::size_t>(index)];
            // A line is drawn only into an empty LineAnchor, so reopening the window doesn't lay a
            // second row of dots over the first, while a stage claimed since then still gets its
            // line.
            if (data.CurrentStageLevel >= stage->LevelID && anchor.LineAnchor && anchor.LineAnchor->children().empty() &&
                anchor.Curve && _dotTemplate)
                StartRoutine(Utils::DrawLineRoutine(anchor.Curve.get(), anchor.LineAnchor.get(), _dotTemplate.get(), 0.1f, 0.15f));
        }
        if (index >= static_cast<int>(_treasureItemList.size())) {
            // A single stage has no piece to hold its chest.
            engine::Transform* parent = nullptr;
            if (index < pieces)
                parent = _itemAnchorList[static_cast<std::size_t>(index)].FirstAnchor.get();
            else if (pieces > 0)
                parent = _itemAnchorList.back().LastAnchor.get();
            // Leaving the loop, rather than skipping one stage, keeps a chest's position in the
            // list equal to its stage index.
            if (!parent || !_chestTemplate) break;
            engine::GameObject* copy = engine::Instantiate(*_chestTemplate, parent, false);
            // SetContent uses the references that Awake looks up, so the copy is made active
            // before it is filled.
            copy->SetActive(true);
            auto* chest = copy->GetComponent<TreasureItem>();
            if (!chest) break;
            _treasureItemList.push_back(chest);
        }
        _treasureItemList[static_cast<std::size_t>(index)]->SetContent(stage, click);
    }
    if (data.BigRewardData) {
        if (_rewardTemplate && _rewardTrans && data.BigRewardData->Reward)
            data.BigRewardData->Reward->ShowByAutoLoadPreviewItem(*_rewardTemplate, *_rewardTrans, _rewardItemList);
        // Stage scores are running totals, not amounts per stage: a threshold of 500 with a total
        // of 320 shows 180.
        SetText(_bigPrizeScoreNum.get(), std::to_string(data.BigRewardData->Score - data.Score()));
    }
    // Without pieces the clamp below would have an upper bound of -1 and there would be no piece
    // to index.
    if (!_scrollbar || pieces == 0) return;
    const auto* content = _mapContent ? _mapContent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const float h = content ? content->sizeDelta().y : 0;
    // Level 0 gives -1 and is raised to piece 0; with 4 pieces and all 5 stages claimed, 4 is
    // lowered to piece 3.
    const float y = _placedPieces[static_cast<std::size_t>(std::clamp(data.CurrentStageLevel - 1, 0, pieces - 1))]
                        ->transform()
                        .localPosition()
                        .y;
    float value = 0;
    // If at most 600 units remain above the current piece, the bar goes to its end. With a height
    // of 2000, y = 1300 leaves 590 and gives 1, while y = 500 leaves 1390 and gives 720 / 2000 =
    // 0.36. Level 0 on a longer map stays at 0.
    if (h - (y + OffsetReward) <= MaxMapHeight)
        value = 1;
    else if (data.CurrentStageLevel != 0 && h > 0)
        value = (y + OffsetReward + OffsetReward) / h;
    _scrollbar->set_value(value);
}

void UITreasureHuntMap::BoxItemClickHandle(TreasureItem& chest) {
    LunaTreasureHuntMgr* mgr = Mgr();
    LunaStageRewardItemData* stage = chest.itemData();
    if (!mgr || !stage || !_tapShowItem) return;
    const LunaTreasureHuntData& data = mgr->TreasureHuntData;
    // Claimed stages and the big reward have no tap preview; a preview that is already open is
    // left as it is.
    if ((data.BigRewardData && data.BigRewardData->LevelID == stage->LevelID) || data.CurrentStageLevel >= stage->LevelID)
        return;
    if (engine::Transform* parent = chest.transform().parent()) {
        const engine::Vector3 local = chest.transform().localPosition();
        // The preview has a different parent from the chest, so the point 20 units below the chest
        // is converted to world space first.
        const engine::Vector3 world = parent->TransformPoint({local.x, local.y - 20, local.z});
        _tapShowItem->transform().set_position(world);
    }
    SetText(_tips.get(), Fmt(Language::GetText("LunaTreasureHunt.UnlockBetTips", false), stage->MaxOpenBet));
    // The text is filled in either case, but the tip is visible only for a stage that opens a new
    // bet.
    if (_tips) _tips->gameObject().SetActive(data.IsUnlockNewBetStage(*stage));
    SetText(_scoreNum.get(), std::to_string(stage->Score - data.Score()));
    if (_boxPreviewTemplate && _boxRewardPreviewTrans && stage->Reward)
        stage->Reward->ShowByAutoLoadPreviewItem(*_boxPreviewTemplate, *_boxRewardPreviewTrans, _boxRewardItemList);
    // Hidden first so that Show starts afresh when the preview is still open for another chest.
    _tapShowItem->HideImmediately();
    _tapShowItem->Show();
}

}  // namespace game::treasurehunt
