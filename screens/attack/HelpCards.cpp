/*
 * Drives the cards of a friend help from the stage that FriendHelpAction reports. PlayAnimator
 * reads that stage and passes it to the picked card, the other cards or both, with FriendHelpMgr's
 * SelectIndex telling them apart. A tap travels the other way: the card raises SelectWheelHelpCard
 * with its index, and the cards listening for it stop taking clicks. Over the stages the unpicked
 * cards are first hidden, then destroyed, and the picked one goes last.
 */
#include "screens/attack/HelpCards.h"

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/FriendHelpMgr.h"
#include "state/IGuide.h"

namespace game {

namespace {

// Without an action the stage is none, which PlayAnimator's default case ignores.
FriendHelpActionStage CurrentStage() {
    FriendHelpAction* action = FriendHelpAction::Instance();
    return action ? action->CurrentStage() : FriendHelpActionStage::none;
}

}  // namespace

// ---- the container ----

void HelpCardAniController::RemapReferences(const engine::CloneMap& map) {
    for (auto& item : _items) engine::Remap(map, item);
    engine::Remap(map, _text);
}

void HelpCardAniController::Awake() {
    if (_text) _text->gameObject().SetActive(false);
}

// Null when the index lies outside _items or the card in that slot has been destroyed, so callers
// must test the result.
FriendHelpCardItem* HelpCardAniController::Selected() const {
    const int index = GetSelectIndex();
    if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<std::size_t>(index)].get();
}

// Without a manager this gives 0, so the first card counts as the picked one.
int HelpCardAniController::GetSelectIndex() const {
    FriendHelpMgr* mgr = FriendHelpMgr::Instance();
    return mgr ? mgr->SelectIndex : 0;
}

// Acts once on the current stage, so it has to be called again after a stage change. The rotate
// and useUnpause cases start routines that go on after it returns.
void HelpCardAniController::PlayAnimator() {
    switch (CurrentStage()) {
        case FriendHelpActionStage::show: EnableSelect(); break;
        case FriendHelpActionStage::rotate:
            StartRoutine(OnSelect());
            break;
        case FriendHelpActionStage::prepareToFly:
            SetSelectedAni(FriendHelpActionStage::prepareToFly);
            HideUnSelected();
            break;
        case FriendHelpActionStage::readyToUse:
            SetSelectedAni(FriendHelpActionStage::readyToUse);
            DestroyUnSelected();
            break;
        case FriendHelpActionStage::use: SetSelectedAni(FriendHelpActionStage::use); break;
        case FriendHelpActionStage::usePause: PauseSelectedAni(true); break;
        case FriendHelpActionStage::useUnpause:
            PauseSelectedAni(false);
            // The card stays 0.2 s after its animation resumes, then its object is destroyed.
            StartRoutine(DelayDestroySelected(0.2f));
            break;
        default: break;
    }
}

// A remainder of 5 shows "5s". With 0 or less the label is hidden, though the text is still
// updated, so CountDownText() then holds "0s".
void HelpCardAniController::SetCountDown(int remain) {
    _countDownShown = remain > 0;
    _countDownText = std::to_string(remain) + "s";
    if (_text) {
        _text->set_text(_countDownText);
        _text->gameObject().SetActive(_countDownShown);
    }
}

void HelpCardAniController::InitCardView() {
    for (auto& item : _items)
        if (item) item->SetupUI();
}

void HelpCardAniController::EnableSelect() {
    for (auto& item : _items)
        if (item) {
            item->SetCollider();
            item->EnableClick(true);
        }
}

void HelpCardAniController::SetSelectedAni(FriendHelpActionStage stage) {
    if (FriendHelpCardItem* item = Selected()) item->SetAni(stage);
}

void HelpCardAniController::SetUnSelectedAni(FriendHelpActionStage stage) {
    const int selected = GetSelectIndex();
    // Slots keep their positions when cards are destroyed, so the slot number can be compared with
    // the selected index. With index 2 of four cards, slots 0, 1 and 3 get the stage.
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (static_cast<int>(i) != selected && _items[i]) _items[i]->SetAni(stage);
}

void HelpCardAniController::HideUnSelected() {
    const int selected = GetSelectIndex();
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (static_cast<int>(i) != selected && _items[i]) _items[i]->Hide();
}

void HelpCardAniController::DestroyUnSelected() {
    const int selected = GetSelectIndex();
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (static_cast<int>(i) != selected && _items[i]) {
            engine::Destroy(&_items[i]->gameObject());
            // The slot is emptied rather than erased. Erasing would shift the later cards, and
            // SelectIndex would then point at the wrong one.
            _items[i] = nullptr;
        }
}

void HelpCardAniController::PauseSelectedAni(bool pause) {
    if (FriendHelpCardItem* item = Selected()) item->PauseAni(pause);
}

// The card faces are filled before the first rotation starts, so that they are ready when a card
// turns. The picked card turns first and the others follow 1.5 s later.
engine::Routine HelpCardAniController::OnSelect() {
    AudioPlayer::Play("FriendHelp_rotate.mp3");
    InitCardView();
    SetSelectedAni(FriendHelpActionStage::rotate);
    co_await engine::Seconds{1.5};
    SetUnSelectedAni(FriendHelpActionStage::rotate);
    AudioPlayer::Play("FriendHelp_rotateAll.mp3");
}

engine::Routine HelpCardAniController::DelayDestroySelected(float delay) {
    co_await engine::Seconds{delay};
    // Looked up after the delay, not before, since the card may have gone in the meantime. A
    // non-null result also proves that the index lies within _items.
    if (FriendHelpCardItem* item = Selected()) {
        const int index = GetSelectIndex();
        engine::Destroy(&item->gameObject());
        _items[static_cast<std::size_t>(index)] = nullptr;
    }
}

// ---- a card ----

void FriendHelpCardItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _btn3D);
    engine::Remap(map, _title);
    engine::Remap(map, _tip0);
    engine::Remap(map, _tip1);
    engine::Remap(map, _icon);
    engine::Remap(map, _rareMarkObj);
}

// The click listener stays attached for the card's life; _clickable decides whether a tap counts.
// It starts false, so taps do nothing until EnableSelect.
void FriendHelpCardItem::Awake() {
    if (_btn3D)
        _btn3D->onClick().AddListener([this] {
            if (_clickable) OnSelect();
        });
    if (_rareMarkObj) _rareMarkObj->SetActive(false);
}

void FriendHelpCardItem::OnEnable() {
    // A one-shot listener is used up by the first pick, so it is added on enabling rather than in
    // Awake.
    EventCenter::AddOneShot(EventNames::SelectWheelHelpCard, {this, &FriendHelpCardItem::OnCardPicked},
                            WhileEnabled());
}

// A pick turns the card's click off, once until the card shows again.
void FriendHelpCardItem::OnCardPicked(const std::int32_t&) {
    // The index is ignored on purpose of the rule that one pick shuts the other cards too, not
    // just the one tapped.
    EnableClick(false);
}

void FriendHelpCardItem::EnableClick(bool enable) { _clickable = enable; }

// The first card is the one the first help's guide points at, before and after the pick.
void FriendHelpCardItem::SetCollider() {
    if (_index != 0) return;
    IGuide& guide = Services::Get<IGuide>();
    guide.SetTarget(GuideTargetID::HelpCard, &transform(), GuideTargetType::Scene);
    guide.SetTarget(GuideTargetID::HelpCardMiddle, &transform(), GuideTargetType::Scene);
}

void FriendHelpCardItem::OnSelect() { EventCenter::Invoke(EventNames::SelectWheelHelpCard, _index); }

// Looks up this card's type by its index and fills the face from it. The texts are kept in members
// as well, so the getters work even where a text object is not assigned.
void FriendHelpCardItem::SetupUI() {
    FriendHelpMgr* mgr = FriendHelpMgr::Instance();
    _type = mgr ? mgr->GetTypeInList(_index) : FriendHelpType::None;
    // The enum's number is part of the language keys: a type numbered 2 reads
    // "WheelHelp.Card.title.2". Renumbering the enum would change which texts appear.
    const std::string number = std::to_string(static_cast<int>(_type));
    _titleText = Language::GetText("WheelHelp.Card.title." + number);
    _tip0Text = Language::GetText("WheelHelp.Card.tip0." + number);
    _tip1Text = Language::GetText("WheelHelp.Card.tip1." + number);
    if (_title) _title->set_text(_titleText);
    if (_tip0) _tip0->set_text(_tip0Text);
    if (_tip1) _tip1->set_text(_tip1Text);
    if (_icon) {
        FriendHelpAction* action = FriendHelpAction::Instance();
        _icon->set_sprite(action ? action->GetSpriteByType(_type) : nullptr);
        // The size is taken from the sprite, so this must follow set_sprite.
        _icon->SetNativeSize();
    }
    // Set both ways, so filling the card again with a common type clears an earlier mark.
    if (_rareMarkObj) _rareMarkObj->SetActive(RareShown());
}

bool FriendHelpCardItem::RareShown() const {
    return _type == FriendHelpType::Minishield || _type == FriendHelpType::Repair;
}

void FriendHelpCardItem::SetAni(FriendHelpActionStage stage) {
    // A new stage lifts the pause, so PauseAni(true) has to come after SetAni to last.
    _paused = false;
    _lastTrigger = StageTrigger(stage);
}

// Switches the object off but leaves it in its slot; DestroyUnSelected removes it later.
void FriendHelpCardItem::Hide() { gameObject().SetActive(false); }

}  // namespace game
