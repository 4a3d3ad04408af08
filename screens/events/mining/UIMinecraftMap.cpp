/*
 * Draws the mining board and turns drags from its prop buttons into digs. A button reports press,
 * move and release to the map, which converts the pointer to a cell, lights the cells the prop
 * would hit and, on release, asks the manager to dig. The dig result is kept on the map while the
 * button's animation calls back to open blocks one by one; each opening hands out its reward, sets
 * off waiting neighbours and relights the cells around it. When that ends the map adds rows and
 * scrolls until no further row is called for, and then passes on the reward response. Blocks are
 * pooled, so a block's state comes from its latest Init and not from its creation.
 */
#include "screens/events/mining/UIMinecraftMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "screens/events/mining/MiningUi.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/reward/RewardDisplayInfo.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/QuickBuyProp.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Widgets.h"

namespace game::mining {

namespace {

using namespace widgets;
using ui::Mgr;
using ui::RewardLine;

// Can give null when the transform is not a rect, so callers test the result before they move
// anything.
engine::ui::RectTransform* RectOf(engine::Component& c) {
    return const_cast<engine::ui::RectTransform*>(engine::ui::AsRectTransform(&c.transform()));
}

void Play(const char* sound) {
    AudioPlayer::Instance().PlayWithoutCover(sound);
}

// A label with nothing to say is hidden, not left showing a blank.
void ShowText(engine::ui::Text* label, const std::string& value) {
    // Lets callers pass labels that their prefab may not have.
    if (!label) return;
    label->set_text(value);
    label->gameObject().SetActive(!value.empty());
}

void ShowText(const engine::Ref<engine::ui::Text>& label, const std::string& value) { ShowText(label.get(), value); }

}  // namespace

// ---- one block ----

void UIMinecraftBlock::Awake() {
    _barrier = Find<engine::ui::Image>(*this, "Barrier");
    _focus = FindGo(*this, "Focus");
    _rewardSeal = FindGo(*this, "RewardSeal");
    _effectBreak = FindGo(*this, "EffectBreak");
    _rewardText = Find<engine::ui::Text>(*this, "Reward");
}

// Blocks go back to the pool by being deactivated, so the break effect is switched off here;
// otherwise a reused block would come back with it still on.
void UIMinecraftBlock::OnDisable() {
    if (_effectBreak) _effectBreak->SetActive(false);
}

// Serves new blocks, pooled ones and a block already on the board whose cell has just been dug.
// The cell must not be null. Activation comes first because pooled blocks are inactive.
void UIMinecraftBlock::Init(BlockPtr cell) {
    gameObject().SetActive(true);
    _data = std::move(cell);
    // Named by its column in its row's container, so a finger's path finds the cell.
    gameObject().set_name("Block" + std::to_string(_data->Col()));
    // Replaces whatever reward the block held before, so a caller that needs the old reward has to
    // read it before calling Init.
    Reward.DetailRwardList = RewardData(_data->Reward).DetailRwardList;
    // Rows run downwards from one cell above the origin: row 0 sits at y = CellSize, row 1 at 0,
    // row 2 at -CellSize. The map's scroll offset and CellToScreen use the same formula, so all of
    // them must change together.
    if (engine::ui::RectTransform* rect = RectOf(*this))
        rect->set_anchoredPosition({UIMinecraftMap::CellSize * static_cast<float>(_data->Col()),
                                    UIMinecraftMap::CellSize - UIMinecraftMap::CellSize * static_cast<float>(_data->Row())});
    LoseFouus();
    RefreshContent();
}

void UIMinecraftBlock::SetVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    // A visible block of type Empty still shows no barrier.
    if (_barrier) _barrier->gameObject().SetActive(visible && Type() != MinecraftBlockType::Empty);
    if (!visible) {
        Reward.Clear();
        ShowText(_rewardText, "");
        LoseFouus();
    }
}

// Run again whenever the light around the block may have changed, since preview, seal and tint all
// depend on the manager's highlight state. Does nothing before the first Init.
void UIMinecraftBlock::RefreshContent() {
    if (!_data) return;
    _visible = !_visible;  // force the face to follow
    SetVisible(!_data->IsOpen());
    if (!_visible) {
        if (_rewardSeal) _rewardSeal->SetActive(false);
        return;
    }
    MinecraftMgr* mgr = Mgr();
    const bool lit = mgr && mgr->IsHighlight(_data->Pos);
    // Only a lit cell with exactly one reward shows it on its face. A cell with two or more is
    // left without a label here; MakeBlock marks its row with the final reward panel instead.
    const bool preview = lit && Reward.RewardCount() == 1;
    if (_rewardText) {
        const RewardDetailPtr first = preview ? Reward.GetRewardByIndex(0) : nullptr;
        ShowText(_rewardText, first ? RewardLine(*first) : "");
    }
    // The seal needs both the preview and an Ice block; other types show the reward text alone.
    if (_rewardSeal) _rewardSeal->SetActive(preview && Type() == MinecraftBlockType::Ice);
    // Rock keeps full colour whether lit or not, while any other type turns gray out of the light.
    // White is set explicitly so that a block that was gray recovers once it is lit.
    const engine::Color tint = Type() != MinecraftBlockType::Rock && !lit ? colorGray : engine::Color::white();
    for (engine::ui::Graphic* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->set_color(tint);
}

// The map hands the same set to all its blocks, so a block outside the set switches its frame off
// and no separate clearing pass is needed between moves.
void UIMinecraftBlock::SetFocus(const std::set<Position>& positions) {
    const bool on = _data && positions.count(_data->Pos);
    if (_focus) _focus->SetActive(on);
}

void UIMinecraftBlock::LoseFouus() {
    if (_focus) _focus->SetActive(false);
}

bool UIMinecraftBlock::Focused() const { return _focus && _focus->activeSelf(); }

void UIMinecraftBlock::PlayDigAnim() {
    if (_effectBreak) {
        // Switched off and on again so the effect restarts even if it is still active from an
        // earlier dig.
        _effectBreak->SetActive(false);
        _effectBreak->SetActive(true);
    }
    Play("minecraftCrash.mp3");
}

// ---- row counter ----

void UIMinecraftRowIndex::Awake() {
    // Digit labels are gathered in child order, leftmost digit first; Refresh relies on this and
    // fills them from the back.
    _listTxt.clear();
    for (engine::Transform* child : transform().children())
        if (auto* text = child->gameObject().GetComponent<engine::ui::Text>()) _listTxt.emplace_back(text);
    _transFinalReward = FindGo(*this, "FinalReward");
    _rewardContainer = FindGo(*this, "FinalReward/Rewards");
    _rewardPreview = FindGo(*this, "FinalReward/Template");
    _rewardTitle = Find<engine::ui::Text>(*this, "FinalReward/Title");
    if (auto* button = gameObject().GetComponentInChildren<engine::ui::Button>(true)) {
        engine::Ref<UIMinecraftRowIndex> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnClickFinalReward();
        });
    }
}

// Puts the panel back to scale zero and inactive, so the next opening pops up from nothing even if
// the component was disabled with the panel open.
void UIMinecraftRowIndex::OnEnable() {
    _rewardVisible = false;
    if (!_transFinalReward) return;
    _transFinalReward->transform().set_localScale({0, 0, 0});
    _transFinalReward->SetActive(false);
}

// Ignored while the panel is already up. Closing is left to Update, which watches for the next
// press.
void UIMinecraftRowIndex::OnClickFinalReward() {
    MinecraftMgr* mgr = Mgr();
    if (_rewardVisible || !_transFinalReward || !mgr) return;
    // The reward items are made on the first opening and kept, so later openings don't add them a
    // second time.
    if (!_isInitReward && _rewardContainer && _rewardPreview) {
        _isInitReward = true;
        for (int i = 0; i < mgr->FinalReward.RewardCount(); ++i) {
            engine::GameObject* item = engine::Instantiate(*_rewardPreview, &_rewardContainer->transform(), false);
            item->SetActive(true);
            RewardPreviewItem::Of(*item).SetItem(mgr->FinalReward.GetRewardByIndex(i));
        }
    }
    if (_rewardTitle) _rewardTitle->set_text(Fmt(Language::GetText("Minecraft.finalRewardTitle"), _line));
    engine::Transform& panel = _transFinalReward->transform();
    // A hide that is still shrinking the panel has to be stopped first, or its completion would
    // switch off the panel just opened.
    engine::anim::Tweens::Kill(&panel);
    _transFinalReward->SetActive(true);
    engine::anim::TweenScale(panel, 1.0f, PopSeconds).SetEase(engine::anim::Ease::OutBack).SetTarget(&panel);
    _rewardVisible = true;
    // Makes the next Update skip its check once.
    _shownThisFrame = true;
}

void UIMinecraftRowIndex::Update() {
    // The press that opened the panel is not the one that puts it away.
    if (std::exchange(_shownThisFrame, false) || !_rewardVisible) return;
    // Any press closes the panel, wherever it lands.
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) HideFinalReward();
}

// The flag drops at once, not when the shrink ends, so a click during the shrink can open the
// panel again.
void UIMinecraftRowIndex::HideFinalReward() {
    _rewardVisible = false;
    if (!_transFinalReward) return;
    engine::Transform& panel = _transFinalReward->transform();
    engine::anim::Tweens::Kill(&panel);
    // The completion runs later, so it holds its own reference to the panel and tests it before
    // use.
    engine::Ref<engine::GameObject> go(_transFinalReward);
    engine::anim::TweenScale(panel, 0.0f, PopSeconds).SetTarget(&panel).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

// Shows how many lines are left, not how many have been passed. Digits are taken from the right:
// with three labels, 105 gives 5, 0 and 1 from last to first, while 7 fills only the last label
// and hides the other two. At zero or below all labels are hidden.
void UIMinecraftRowIndex::Refresh(std::int32_t showingLine) {
    MinecraftMgr* mgr = Mgr();
    _line = (mgr ? mgr->MaxLine : 0) - showingLine;
    std::int32_t value = _line;
    for (auto it = _listTxt.rbegin(); it != _listTxt.rend(); ++it) {
        // A missing label is passed over without using up a digit.
        if (!*it) continue;
        ShowText(*it, value < 1 ? std::string() : std::to_string(value % 10));
        value /= 10;
    }
}

// ---- prop buttons ----

void UIMinecraftPropBtn::Awake() {
    _imgIcon = Find<engine::ui::Image>(*this, "Icon");
    _txtNum = Find<engine::ui::Text>(*this, "Num");
    _iconBuy = FindGo(*this, "Buy");
    _listEndBlock.clear();
}

// The listener lives only while the button is enabled, so changes made in between are missed; the
// direct Refresh catches up with them.
void UIMinecraftPropBtn::OnEnable() {
    EventCenter::AddListener(EventNames::MinecraftRefreshPropNum, [this](const RewardDetailPtr&) { Refresh(); },
                             WhileEnabled());
    Refresh();
}

void UIMinecraftPropBtn::Init(HandleCallback callback) {
    if (MinecraftMgr* mgr = Mgr(); mgr && _imgIcon) {
        _imgIcon->set_sprite(mgr->GetPropIcon(propName));
        _imgIcon->SetNativeSize();
    }
    _handleCallback = std::move(callback);
}

// Leaves the button in one of three states: free by advert, stocked with a number, or empty with
// the buy icon. CheckBuy later reads _needShowAD and the icon's active state instead of counting
// again, so this must run after any change in the prop count.
void UIMinecraftPropBtn::Refresh() {
    MinecraftMgr* mgr = Mgr();
    const std::int32_t count = mgr ? mgr->GetPropNum(propName) : 0;
    // An empty shovel button offers a free shovel for an advert while the scene allows one.
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    _needShowAD = propName == MinecraftData::Shovel && count < 1 && subsidies &&
                  subsidies->IsTriggerAble(SceneSubsidyType::Minecraft);
    if (_needShowAD) {
        ShowText(_txtNum, Language::GetText("SceneSubsidy.Tips.Free"));
        // The buy icon is hidden here although the count is zero, because the press now leads to
        // the advert and not to the shop.
        if (_iconBuy) _iconBuy->SetActive(false);
        return;
    }
    ShowText(_txtNum, count >= 1 ? std::to_string(count) : std::string());
    if (_iconBuy) _iconBuy->SetActive(count < 1);
}

// Returns true when the press was used up by the advert or the shop, which tells OnPointerDown not
// to begin a drag.
bool UIMinecraftPropBtn::CheckBuy() {
    if (_needShowAD) {
        engine::Ref<UIMinecraftPropBtn> self(this);
        if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance())
            subsidies->Trigger(
                SceneSubsidyType::Minecraft,
                [self](bool, bool) {
                    // Refreshes whatever the two results say, so the button reflects the count and
                    // the advert's availability afterwards.
                    if (self) self->Refresh();
                },
                true);
        return true;
    }
    // An empty button takes the press for the shop's quick buy and starts no drag.
    if (!_iconBuy || !_iconBuy->activeSelf()) return false;
    QuickBuyProp::Buy(propName, ReportModules(pb::ReportMod1Action, pb::ReportMod2Minecraft), QuickBuyProp::SkinType::Orange);
    return true;
}

void UIMinecraftPropBtn::OnPointerDown(engine::ui::PointerEventData&) {
    if (CheckBuy()) return;
    _mousePosCache = engine::Input::mousePosition();
    // The press is reported before _isMoving is set, so the map has seen PointerDown before Update
    // can send a Move.
    if (_handleCallback) _handleCallback({propName, HandleType::PointerDown, _mousePosCache});
    _isMoving = true;
}

// Follows the pointer by polling it each frame. A still pointer sends nothing, which spares the
// map from working out the focus again for the same place.
void UIMinecraftPropBtn::Update() {
    if (!_isMoving) return;
    const engine::Vector3 now = engine::Input::mousePosition();
    if (now.x == _mousePosCache.x && now.y == _mousePosCache.y) return;
    _mousePosCache = now;
    if (_handleCallback) _handleCallback({propName, HandleType::Move, now});
}

void UIMinecraftPropBtn::OnPointerUp(engine::ui::PointerEventData&) {
    // A press taken by CheckBuy never set the flag, so its release must not reach the map as a
    // dig.
    if (!_isMoving) return;
    _isMoving = false;
    // The last position the finger was seen at, also when it lifts elsewhere.
    const engine::Vector3 now = engine::Input::mousePosition();
    _mousePosCache = now;
    if (_handleCallback) _handleCallback({propName, HandleType::PointerUp, _mousePosCache});
}

void UIMinecraftPropBtn::OnPointerClick(engine::ui::PointerEventData&) { CheckBuy(); }

void UIMinecraftPropBtn::PlayAudio() {
    if (propName == MinecraftData::Shovel) Play("minecraftShovel.mp3");
    else if (propName == MinecraftData::Bomb) Play("minecraftBombCountdown.mp3");
    else if (propName == MinecraftData::Firework) Play("minecraftFireworkBurn.mp3");
}

// Finishes only when all the target blocks have been opened, so UseProp can go on to scroll the
// board. The blocks are kept as references and not raw pointers because they are used after
// several waits.
engine::Routine UIMinecraftPropBtn::PlayUsePropAnim(UIMinecraftBlock*, OpenBlock onOpenBlock,
                                                    std::vector<UIMinecraftBlock*> listEndBlock) {
    engine::Ref<UIMinecraftPropBtn> self(this);
    _listEndBlock.assign(listEndBlock.begin(), listEndBlock.end());
    _onOpenBlockCallback = std::move(onOpenBlock);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    PlayAudio();
    // The prop's animation breaks the blocks at its one event.
    co_await OnSkeletonEvent();
    if (!self) co_return;
    // Matters for the firework, whose flights outlast the routine that launched them; the shovel
    // and the bomb open their blocks directly and start no flights. A vanished button also ends
    // the wait.
    auto landed = [self] { return !self || self->_playingNum <= 0; };
    co_await engine::Until(landed);
}

engine::Routine UIMinecraftPropBtn::OnSkeletonEvent() {
    engine::Ref<UIMinecraftPropBtn> self(this);
    // Works on a local copy, because the firework branch sorts the list and waits between its
    // steps.
    std::vector<engine::Ref<UIMinecraftBlock>> blocks = _listEndBlock;
    if (propName == MinecraftData::Firework) {
        // Nearest the top left first, one flight every 0.2 s.
        std::stable_sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
            // The key is row plus column: row 2, column 1 gives 3 and flies before row 2, column 3
            // with 5. Equal keys keep the order they were passed in, and a lost block counts as 0.
            const int ka = a ? a->Pos().row + a->Pos().col : 0;
            const int kb = b ? b->Pos().row + b->Pos().col : 0;
            return ka < kb;
        });
        _playingNum = 0;
        for (const engine::Ref<UIMinecraftBlock>& block : blocks) {
            if (!self) co_return;
            // Counted before the flight starts, and Flight takes it off again when it lands. With
            // three blocks the launches come at 0, 0.2 and 0.4 s and the hits at about 0.3, 0.5
            // and 0.7 s, so this loop ends at about 0.6 s with the last one still in the air.
            ++_playingNum;
            StartRoutine(Flight(block.get()));
            co_await engine::Seconds{0.2f};
        }
        co_return;
    }
    for (const engine::Ref<UIMinecraftBlock>& block : blocks) {
        if (!block) continue;
        block->PlayDigAnim();
        if (_onOpenBlockCallback) _onOpenBlockCallback(block.get());
    }
    // Played once for the whole blast, on top of each block's own crash sound.
    if (propName == MinecraftData::Bomb) Play("minecraftBomb.mp3");
}

engine::Routine UIMinecraftPropBtn::Flight(UIMinecraftBlock* target) {
    engine::Ref<UIMinecraftPropBtn> self(this);
    engine::Ref<UIMinecraftBlock> block(target);
    Play("minecraftFireFly.mp3");
    co_await engine::Seconds{0.3f};
    // Both are tested again after the wait, since the button or the block may have gone during the
    // flight.
    if (self && block) {
        block->PlayDigAnim();
        if (_onOpenBlockCallback) _onOpenBlockCallback(block.get());
        Play("minecraftFireworkHit.mp3");
    }
    // Stands outside the block test on purpose: a flight whose target has vanished must still be
    // counted off, or PlayUsePropAnim would wait for ever.
    if (self) --_playingNum;
}

// ---- the map ----

void UIMinecraftMap::Awake() { FindParts(); }

// Can run more than once, from Init and from Awake, so the lists are emptied before they are
// filled; otherwise each button would be listed twice.
void UIMinecraftMap::FindParts() {
    _rectBlockRoot = const_cast<engine::ui::RectTransform*>(engine::ui::AsRectTransform(transform().Find("BlockRoot")));
    _blockContainer = transform().Find("BlockRoot/Blocks");
    _rectMovingProp = const_cast<engine::ui::RectTransform*>(engine::ui::AsRectTransform(transform().Find("MovingProp")));
    _blockTemplate = FindGo(*this, "Templates/Block");
    _finalReward = FindGo(*this, "BlockRoot/FinalReward");
    _rowIndex = Find<UIMinecraftRowIndex>(*this, "RowIndex");
    _propBtns.clear();
    for (UIMinecraftPropBtn* button : gameObject().GetComponentsInChildren<UIMinecraftPropBtn>(true))
        _propBtns.emplace_back(button);
    _dictBlock.clear();
    _listBlockCache.clear();
}

void UIMinecraftMap::Init(CollectCallback onCollectReward) {
    // The window initialises its map as it wakes, which can be before the map wakes.
    FindParts();
    if (_finalReward) _finalReward->SetActive(false);
    _onCollectReward = std::move(onCollectReward);
    engine::Ref<UIMinecraftMap> self(this);
    for (const engine::Ref<UIMinecraftPropBtn>& button : _propBtns)
        if (button)
            button->Init([self](const UIMinecraftPropBtn::HandleParam& param) {
                // The buttons hold this callback, so it tests that the map still exists before
                // passing a drag on.
                if (self) self->OnPropBtnHandle(param);
            });
}

// Null when no button carries that prop; UseProp then opens the blocks without an animation.
UIMinecraftPropBtn* UIMinecraftMap::PropBtn(const std::string& propName) const {
    for (const engine::Ref<UIMinecraftPropBtn>& button : _propBtns)
        if (button && button->propName == propName) return button.get();
    return nullptr;
}

// Rebuilds the board from the manager's current data with no animation. Used for a first showing
// and again when a dig result asks for a fresh map.
void UIMinecraftMap::Show() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !_rectBlockRoot || !_blockContainer) return;
    _blockContainer->gameObject().SetActive(true);
    if (_finalReward) _finalReward->SetActive(false);
    if (_rectMovingProp) _rectMovingProp->gameObject().SetActive(false);
    _showingLine = mgr->CurLine();
    if (_rowIndex) _rowIndex->Refresh(_showingLine);
    _rectBlockRoot->set_anchoredPosition({0, CellSize * static_cast<float>(_showingLine) - CellSize});
    // Old blocks go to the pool before new ones are made, so MakeBlock can reuse them instead of
    // creating more.
    for (auto& [row, blocks] : _dictBlock)
        for (UIMinecraftBlock* block : blocks) {
            block->gameObject().SetActive(false);
            _listBlockCache.push_back(block);
        }
    _dictBlock.clear();
    for (const BlockPtr& cell : mgr->GetShowingData()) MakeBlock(cell);
}

void UIMinecraftMap::Hide() {
    if (_rectBlockRoot) _rectBlockRoot->set_anchoredPosition({0, -CellSize});
    if (_finalReward) _finalReward->SetActive(false);
    if (_rectMovingProp) _rectMovingProp->gameObject().SetActive(false);
    if (_blockContainer) _blockContainer->gameObject().SetActive(false);
}

// Show places the board at its final height first, then the root is set back to the top and
// scrolled down to the showing line over 3 seconds. Input stays off during the scroll.
engine::Routine UIMinecraftMap::ShowWithNewAnim() {
    Show();
    if (_rectBlockRoot) _rectBlockRoot->set_anchoredPosition({0, -CellSize});
    engine::RoutineHandle scroll = GameStateUtils::DisableInputUntil(MoveUpMap(3));
    co_await scroll;
}

// Takes the oldest pooled block, or copies the template when the pool is empty. Returns null if
// neither can supply one.
UIMinecraftBlock* UIMinecraftMap::MakeBlock(const BlockPtr& cell) {
    UIMinecraftBlock* block = nullptr;
    if (!_listBlockCache.empty()) {
        block = _listBlockCache.front();
        _listBlockCache.erase(_listBlockCache.begin());
    } else if (_blockTemplate && _blockContainer) {
        engine::GameObject* go = engine::Instantiate(*_blockTemplate, _blockContainer.get());
        block = go->GetComponent<UIMinecraftBlock>();
    }
    if (!block) return nullptr;
    // Init must come before SetLayer, which reads the block's position and type from the cell to
    // choose its parent and its place there.
    block->Init(cell);
    _dictBlock[cell->Row()].push_back(block);
    SetLayer(block);
    // Two or more rewards mark the final prize. Its panel moves to the height of that row and
    // keeps its own x.
    if (block->Reward.RewardCount() >= 2 && _finalReward)
        if (auto* rect = const_cast<engine::ui::RectTransform*>(engine::ui::AsRectTransform(&_finalReward->transform()))) {
            _finalReward->SetActive(true);
            rect->set_anchoredPosition({rect->anchoredPosition().x, CellSize - CellSize * static_cast<float>(cell->Row())});
        }
    return block;
}

// The row's container stays behind, empty, and RowContainer finds it again by name if the row is
// ever needed.
void UIMinecraftMap::ReleaseRow(std::int32_t row) {
    auto it = _dictBlock.find(row);
    if (it == _dictBlock.end()) return;
    for (UIMinecraftBlock* block : it->second) {
        block->gameObject().SetActive(false);
        _listBlockCache.push_back(block);
    }
    _dictBlock.erase(it);
}

// Finds the row's container by its number as name, or makes it with a "bottom" and a "top" layer.
// The caller must have checked _blockContainer.
engine::Transform* UIMinecraftMap::RowContainer(std::int32_t row) {
    const std::string name = std::to_string(row);
    if (engine::Transform* found = _blockContainer->Find(name)) return found;
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetParent(_blockContainer.get(), false);
    // The container itself stays at zero with no size, because each block's anchored position
    // already includes its row's offset.
    rect->set_anchoredPosition({0, 0});
    rect->set_sizeDelta({0, 0});
    for (const char* layer : {"bottom", "top"}) {
        engine::GameObject* part = engine::GameObject::Create(layer);
        part->AddComponent<engine::ui::RectTransform>()->SetParent(rect, false);
    }
    // Containers stand in descending row order.
    int index = 0;
    for (engine::Transform* child : _blockContainer->children()) {
        if (child == rect) break;
        const std::string& other = child->gameObject().name();
        // Stops at the first container with a smaller row: with 5, 4 and 2 present, row 3 passes
        // two and goes in at index 2. The digit test is needed because a block fresh from the
        // template is still a direct child here under a name such as "Block0", on which stoi would
        // throw.
        if (!other.empty() && std::all_of(other.begin(), other.end(), ::isdigit) && std::stoi(other) < row) break;
        ++index;
    }
    rect->SetSiblingIndex(index);
    return rect;
}

// Has to be repeated whenever a block's light or type changes. Lit blocks go to the "top" layer
// and unlit ones to "bottom"; within a layer rock goes last and anything else first.
void UIMinecraftMap::SetLayer(UIMinecraftBlock* block) {
    MinecraftMgr* mgr = Mgr();
    if (!block || !mgr || !_blockContainer) return;
    engine::Transform* row = RowContainer(block->Pos().row);
    engine::Transform* layer = row->Find(mgr->IsHighlight(block->Pos()) ? "top" : "bottom");
    if (!layer) return;
    block->transform().SetParent(layer, false);
    if (block->Type() == MinecraftBlockType::Rock)
        block->transform().SetAsLastSibling();
    else
        block->transform().SetAsFirstSibling();
}

// Null means that the cell is not on the board at present, which is normal for rows already
// released or not yet made.
UIMinecraftBlock* UIMinecraftMap::BlockAt(Position pos) const {
    auto it = _dictBlock.find(pos.row);
    if (it == _dictBlock.end()) return nullptr;
    for (UIMinecraftBlock* block : it->second)
        if (block->Pos() == pos) return block;
    return nullptr;
}

// The camera the board's canvas sees the pointer through; none for an overlay canvas.
const engine::Camera* UIMinecraftMap::EventCamera() const {
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::ui::Canvas>()) {
            engine::ui::Canvas* root = canvas->rootCanvas();
            // The nearest canvas above may be nested, so the camera is taken from its root canvas
            // when there is one.
            return root ? root->eventCamera() : canvas->eventCamera();
        }
    return nullptr;
}

// May give a cell outside the board, so callers check it with IsValid. Without a root it gives a
// negative column, which IsValid turns down.
Position UIMinecraftMap::ScreenToCell(engine::Vector3 screen) const {
    engine::Vector2 local;
    if (!_rectBlockRoot) return {-100, -100};
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectBlockRoot, {screen.x, screen.y},
                                                                        EventCamera(), local);
    return MinecraftData::PointToCell(local.x, local.y);
}

// Aims at the middle of the column's width, at the height used for placing the row: column 2 in
// row 1 becomes 2.5 cells across and 0 up, before the conversion to screen.
engine::Vector2 UIMinecraftMap::CellToScreen(Position pos) const {
    if (!_rectBlockRoot) return {};
    const engine::Vector3 world = _rectBlockRoot->TransformPoint(
        {CellSize * static_cast<float>(pos.col) + CellSize / 2, CellSize - CellSize * static_cast<float>(pos.row), 0});
    return engine::ui::RectTransformUtility::WorldToScreenPoint(EventCamera(), world);
}

// Compares the column with the number of blocks in the row, so it relies on a row holding columns
// 0 to n-1 without gaps: a row of six accepts 0 to 5.
bool UIMinecraftMap::IsValid(Position pos) const {
    auto it = _dictBlock.find(pos.row);
    return it != _dictBlock.end() && pos.col >= 0 && pos.col < static_cast<std::int32_t>(it->second.size());
}

// Only a preview for the frames; what is really hit comes from the manager's Dig. The shovel marks
// the cell itself if it can be dug, while bomb and firework must be held over an opened cell.
std::set<Position> UIMinecraftMap::FocusList(const std::string& propName, Position pos) const {
    std::set<Position> focus;
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !IsValid(pos)) return focus;
    if (propName == MinecraftData::Shovel) {
        if (mgr->CanDig(pos)) focus.insert(pos);
        return focus;
    }
    if (!mgr->GetBlockData(pos)->IsOpen()) return focus;
    if (propName == MinecraftData::Bomb) {
        // May include cells that are not on the board. They light nothing, because only blocks
        // look themselves up in the set.
        for (const Position& next : pos.Around())
            if (mgr->GetBlockData(next)->Type != MinecraftBlockType::Rock) focus.insert(next);
    } else if (propName == MinecraftData::Firework) {
        // The firework reaches all diggable cells on the board, wherever it is dropped.
        for (const auto& [row, blocks] : _dictBlock)
            for (UIMinecraftBlock* block : blocks)
                if (mgr->CanDig(block->Pos())) focus.insert(block->Pos());
    }
    return focus;
}

void UIMinecraftMap::OnPropBtnHandle(const UIMinecraftPropBtn::HandleParam& param) {
    const Position cell = ScreenToCell(param.MousePos);
    switch (param.Type) {
        case UIMinecraftPropBtn::HandleType::PointerDown:
            if (_rectMovingProp) _rectMovingProp->gameObject().SetActive(true);
            break;
        case UIMinecraftPropBtn::HandleType::Move: {
            const std::set<Position> focus = FocusList(param.PropName, cell);
            for (auto& [row, blocks] : _dictBlock)
                for (UIMinecraftBlock* block : blocks) block->SetFocus(focus);
            break;
        }
        case UIMinecraftPropBtn::HandleType::PointerUp: {
            if (_rectMovingProp) _rectMovingProp->gameObject().SetActive(false);
            for (auto& [row, blocks] : _dictBlock)
                for (UIMinecraftBlock* block : blocks) block->LoseFouus();
            // Input stays off until the whole dig has played out, so a second prop can't start
            // while the current _digResult is still being worked through. A release outside the
            // board ends at once in UseProp.
            GameStateUtils::DisableInputUntil(UseProp({param.PropName, cell, 1}));
            break;
        }
    }
}

// Runs one dig from request to reward: ask the manager, play the prop, open the blocks, scroll,
// then pass on the response. The map is tested after each wait because it may have been destroyed
// meanwhile.
engine::Routine UIMinecraftMap::UseProp(DigParam param) {
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !IsValid(param.pos)) co_return;
    engine::Ref<UIMinecraftMap> self(this);
    std::shared_ptr<DigResult> result;
    // Writes into this routine's own local, which stays alive while the routine waits for Dig to
    // finish.
    std::function<void(std::shared_ptr<DigResult>)> onDig = [&result](std::shared_ptr<DigResult> r) { result = std::move(r); };
    co_await mgr->Dig(param, std::move(onDig));
    if (!self || !result) co_return;
    _digResult = result;
    // The board is out of step with the manager's data, so it is rebuilt at once and nothing is
    // animated.
    if (result->needRefreshMap) {
        Show();
        co_return;
    }
    // Nothing was dug, so the player gets a hint about why this prop doesn't work on this cell.
    if (result->dictDig.empty()) {
        ShowDisableTip(param);
        co_return;
    }
    UIMinecraftPropBtn* button = PropBtn(param.propName);
    if (button) button->Refresh();
    IsPlayingAim = true;
    std::vector<UIMinecraftBlock*> hit;
    // Dug cells without a block on the board are left out, as there is nothing to animate.
    for (const auto& [pos, cell] : result->dictDig)
        if (UIMinecraftBlock* block = BlockAt(pos)) hit.push_back(block);
    if (button) {
        UIMinecraftPropBtn::OpenBlock open = [self](UIMinecraftBlock* block) {
            if (self) self->OpenBlock(block);
        };
        co_await button->PlayUsePropAnim(BlockAt(param.pos), std::move(open), std::move(hit));
    } else {
        for (UIMinecraftBlock* block : hit) OpenBlock(block);
    }
    if (!self) co_return;
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    // Relight skips cells still listed here because their opening is yet to come. By now the
    // animation has opened them, so the list is emptied and the openings during Move can relight
    // them as usual.
    _digResult->dictDig.clear();
    co_await Move();
    if (!self) co_return;
    IsPlayingAim = false;
    // Left until the digging and scrolling have ended, so the response is not handled in the
    // middle of the animation.
    SetRewardRsp();
}

// The response is dropped once its parsing has started, so calling this again for the same dig
// does nothing. The parsing runs on CoroutineProxy and not as one of the map's own routines.
void UIMinecraftMap::SetRewardRsp() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr || !_digResult || !_digResult->rsp) return;
    CoroutineProxy::Start(mgr->ParseRewardRsp(_digResult->rsp));
    _digResult->rsp.reset();
}

void UIMinecraftMap::OpenBlock(UIMinecraftBlock* block) {
    MinecraftMgr* mgr = Mgr();
    if (!block || !mgr || !_digResult) return;
    const Position pos = block->Pos();
    // Must come before Init below, which overwrites the block's reward. The callback gets a copy,
    // so it doesn't depend on the block afterwards.
    if (_onCollectReward && block->Reward.RewardCount() > 0) {
        auto reward = std::make_shared<RewardData>(block->Reward);
        _onCollectReward({pos, block->transform().position(), RewardDisplayInfo::Make(reward)});
    }
    block->Init(mgr->GetBlockData(pos));
    SetLayer(block);
    for (const Position& next : pos.Neighbor()) {
        auto it = _digResult->dictTriggerOpen.find(next);
        if (it == _digResult->dictTriggerOpen.end()) continue;
        UIMinecraftBlock* neighbour = BlockAt(next);
        // A triggered cell whose row has not been made yet stays in the list; NeedMove sees it
        // there and brings up further rows.
        if (!neighbour) continue;
        // Removed before the recursion, so two neighbouring cells can't keep opening each other
        // and the chain is sure to end.
        _digResult->dictTriggerOpen.erase(it);
        OpenBlock(neighbour);
    }
    Relight(pos);
}

// Redraws the cells up to two steps from an opened one: first its neighbours, then the four sides
// of each of those. The set of visited cells keeps any of them from being handled twice.
void UIMinecraftMap::Relight(Position from) {
    std::set<Position> done{from};
    std::vector<Position> ring = from.Neighbor();
    for (int depth = 0; depth < 2; ++depth) {
        std::vector<Position> next;
        for (const Position& pos : ring) {
            if (!done.insert(pos).second) continue;
            // Collected before the skips below, so the second step also reaches past cells that
            // are not redrawn themselves.
            next.insert(next.end(), {pos.Left(), pos.Right(), pos.Top(), pos.Bottom()});
            // Cells still waiting to open are left as they are; their own OpenBlock redraws them
            // when their turn comes.
            if (_digResult->dictDig.count(pos) || _digResult->dictTriggerOpen.count(pos)) continue;
            UIMinecraftBlock* block = BlockAt(pos);
            if (!block) continue;
            block->RefreshContent();
            SetLayer(block);
        }
        ring = std::move(next);
    }
}

// Each round adds one line, scrolls to it and opens the triggered cells lying on it. Those
// openings can clear the way for another line, so the loop asks NeedMove again until it says no.
engine::Routine UIMinecraftMap::Move() {
    engine::Ref<UIMinecraftMap> self(this);
    while (self && NeedMove()) {
        co_await MoveUpMap(1.3f);
        if (!self) co_return;
        auto row = _dictBlock.find(_showingLine);
        if (row == _dictBlock.end()) continue;
        const std::vector<UIMinecraftBlock*> blocks = row->second;
        for (UIMinecraftBlock* block : blocks) {
            // Looked up afresh for each block, because opening an earlier one may already have
            // opened this one through the neighbour chain.
            auto it = _digResult->dictTriggerOpen.find(block->Pos());
            if (it == _digResult->dictTriggerOpen.end()) continue;
            _digResult->dictTriggerOpen.erase(it);
            OpenBlock(block);
        }
    }
}

// More than a question: it prunes the trigger list and, when a move is due, already creates the
// new line. True therefore means that _showingLine has advanced and the caller must scroll.
bool UIMinecraftMap::NeedMove() {
    if (!_digResult) return false;
    std::erase_if(_digResult->dictTriggerOpen, [this](const auto& entry) { return entry.first.row <= _showingLine; });
    auto row = _dictBlock.find(_showingLine);
    // One opened block in the showing line is enough to bring up the next one.
    if (row != _dictBlock.end() &&
        std::any_of(row->second.begin(), row->second.end(), [](UIMinecraftBlock* b) { return !b->Visible(); }))
        return MakeNewLine();
    if (!_digResult->dictTriggerOpen.empty()) return MakeNewLine();
    return false;
}

// Returns false when the manager has no further row, which ends Move at the bottom of the map.
bool UIMinecraftMap::MakeNewLine() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr) return false;
    std::vector<BlockPtr> cells = mgr->GetBlockDataRow(_showingLine + 1);
    if (cells.empty()) return false;
    const std::vector<BlockPtr> below = mgr->GetBlockDataRow(_showingLine + 2);
    cells.insert(cells.end(), below.begin(), below.end());
    ++_showingLine;
    if (_rowIndex) _rowIndex->Refresh(_showingLine);
    for (const BlockPtr& cell : cells) {
        if (BlockAt(cell->Pos)) continue;
        // A cell due to be triggered is built from the copy in the dig result, not from the
        // manager's data. Move then opens it after the scroll, and OpenBlock switches it to the
        // manager's cell.
        auto copy = _digResult->dictTriggerOpen.find(cell->Pos);
        MakeBlock(copy != _digResult->dictTriggerOpen.end() ? copy->second : cell);
    }
    // Keeps ShowingRows rows up to and including the showing line. One row is released for each
    // line added, so the board doesn't grow.
    ReleaseRow(_showingLine - ShowingRows);
    return true;
}

// Scrolls from wherever the root is now to the height of _showingLine, so the line has to be set
// before the call.
engine::Routine UIMinecraftMap::MoveUpMap(float duration) {
    engine::Ref<UIMinecraftMap> self(this);
    if (!_rectBlockRoot) co_return;
    const int sound = AudioPlayer::Play("minecraftMapMove.mp3");
    const float from = _rectBlockRoot->anchoredPosition().y;
    const float to = CellSize * static_cast<float>(_showingLine) - CellSize;
    float elapsed = 0;
    while (self && elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Held at 1 so that a long last frame can't carry the board past its target.
        const float t = std::min(elapsed / duration, 1.0f);
        // The random x offset shakes the board as it moves; the row counter shakes separately and
        // less.
        _rectBlockRoot->set_anchoredPosition({engine::Random::Range(0.0f, 8.0f), from + (to - from) * t});
        if (_rowIndex)
            if (engine::ui::RectTransform* rect = RectOf(*_rowIndex))
                rect->set_anchoredPosition({engine::Random::Range(0.0f, 5.0f), CellSize});
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // Removes the last random offset and sets the exact height, from which the next scroll starts.
    _rectBlockRoot->set_anchoredPosition({0, to});
    if (_rowIndex)
        if (engine::ui::RectTransform* rect = RectOf(*_rowIndex)) rect->set_anchoredPosition({0, CellSize});
    AudioPlayer::Instance().Stop(sound);
}

// Builds the text key from the prop and, for the shovel, the first reason that fits: already open,
// out of the light, or rock. A lit block that is not rock gets no hint. Other props get their
// plain key, and only over a block that is still covered.
void UIMinecraftMap::ShowDisableTip(const DigParam& param) {
    UIMinecraftBlock* block = BlockAt(param.pos);
    MinecraftMgr* mgr = Mgr();
    if (!block || !mgr) return;
    std::string key = std::string("Minecraft.DisableTip.") + param.propName;
    if (param.propName == MinecraftData::Shovel) {
        if (!block->Visible())
            key += ".empty";
        else if (!mgr->IsHighlight(param.pos))
            key += ".mask";
        else if (block->Type() == MinecraftBlockType::Rock)
            key += ".rock";
        else
            return;
    } else if (!block->Visible()) {
        return;
    }
    TopTip::ShowTopTip(Language::GetText(key), 2);
}

// Searches from the showing line back through the rows kept on the board and picks a random lit
// block from the first row that has one. Null if no row does.
engine::ui::RectTransform* UIMinecraftMap::FindGuideBlock() {
    MinecraftMgr* mgr = Mgr();
    if (!mgr) return nullptr;
    for (std::int32_t row = _showingLine; row > _showingLine - ShowingRows; --row) {
        auto it = _dictBlock.find(row);
        if (it == _dictBlock.end()) continue;
        std::vector<UIMinecraftBlock*> lit;
        for (UIMinecraftBlock* block : it->second)
            if (mgr->IsHighlight(block->Pos())) lit.push_back(block);
        // Relies on the integer Range leaving out its upper bound; otherwise the index could run
        // past the end of the list.
        if (!lit.empty()) return RectOf(*lit[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lit.size())))]);
    }
    return nullptr;
}

}  // namespace game::mining
