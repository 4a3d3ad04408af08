/*
 * Drives a card widget with two faces, locked and owned, and switches between them from the card
 * data it holds. Bind finds the child objects once; SetItem, ShowUnlockContent and Reveal call it
 * before they use them. ShowUnlockContent picks the face and the style, ApplyStyle paints both
 * faces, and SetContent or SetLockContent fills in the details. A reveal is a coroutine that swaps
 * in the reward's card, waits for its picture, updates the count and turns up the owned face.
 * Clicks go to a handler if one is set, otherwise to a dialog.
 */
#include "screens/card/GuardCardCardItem.h"

#include "assets/AudioPlayer.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/TextEffect.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardMgr.h"
#include "features/reward/RewardDetailData.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardUi.h"
#include "screens/card/GuardCardWindows.h"
#include "screens/card/ICardVibration.h"
#include "ui/UICdnImage.h"

namespace game {

namespace {

class NullVibration final : public ICardVibration {
public:
    void Vibrate() override { Services::LogMissing(ServiceName, "Vibrate"); }
};

using card_ui::IsShown;
// A style without a sprite for some part leaves the image that is already there, so a partly
// filled style never blanks the widget.
void SetSprite(engine::ui::Image* image, const std::shared_ptr<engine::assets::Sprite>& sprite) {
    if (image && sprite) image->set_sprite(sprite);
}

}  // namespace

void Outline(engine::ui::Text* text, engine::Color color) {
    if (!text) return;
    if (auto* language = text->gameObject().GetComponent<Language>())
        language->SetOutlineEffect(TextEffect::OutlineEffectType::Custom, color);
}

ICardVibration& ICardVibration::Null() {
    static NullVibration null;
    // The initializer of a function-local static runs once, so the reset callback is registered a
    // single time however often Null is called. The callback assigns a fresh object in place,
    // which keeps references handed out earlier valid.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ICardVibration::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ICardVibration);

GuardCardCardItem::GuardCardCardItem() = default;

// Copies only the configured styles and the star prefab. The child pointers, the _bound flag and
// _cardStyeInfo keep their defaults, because they would otherwise point into the original widget;
// the copy finds its own children when Bind runs on it. Card data and click handler are not
// carried over either, so a copy needs its own SetItem and SetClickHandler.
GuardCardCardItem::GuardCardCardItem(const GuardCardCardItem& o)
    : GameComponent(o),
      _normalCardStyleInfo(o._normalCardStyleInfo),
      _goldCardStyleInfo(o._goldCardStyleInfo),
      _actionCardStyleInfo(o._actionCardStyleInfo),
      _newStarSpinePrefab(o._newStarSpinePrefab) {}

void GuardCardCardItem::Awake() { Bind(); }

void GuardCardCardItem::Bind() {
    // The guard does more than save lookups: a second pass would add the click listeners again and
    // append every star and effect to its list twice.
    if (_bound) return;
    _bound = true;
    engine::Transform& root = transform();
    using engine::ComponentAt;
    using engine::ObjectAt;
    // Three components are read from the same Picture object: the image that is drawn, the loader
    // that fills it and the button over it. A path that is not found leaves a null pointer, which
    // the later code checks for.
    _picture = ComponentAt<engine::ui::Image>(root, "Picture");
    _pictureCdn = ComponentAt<UICdnImage>(root, "Picture");
    _pictureButton = ComponentAt<engine::ui::Button>(root, "Picture");
    _bg = ComponentAt<engine::ui::Image>(root, "BG");
    _locked = ObjectAt(root, "Locked");
    _lockedButton = ComponentAt<engine::ui::Button>(root, "Locked");
    _lockBgLeft = ComponentAt<engine::ui::Image>(root, "Locked/InnerBG/LockBgLeft");
    _lockBgRight = ComponentAt<engine::ui::Image>(root, "Locked/InnerBG/LockBgRight");
    _lockInfo = ObjectAt(root, "Locked/LockInfo");
    _lockIcon = ComponentAt<engine::ui::Image>(root, "Locked/LockInfo/LockIcon");
    _lockTipsBg = ComponentAt<engine::ui::Image>(root, "Locked/LockInfo/LockTips");
    _lockTips = ComponentAt<engine::ui::Text>(root, "Locked/LockInfo/LockTips/Tips");
    _nameBg = ComponentAt<engine::ui::Image>(root, "Locked/NameAndStar/NameBg");
    _lockedName = ComponentAt<engine::ui::Text>(root, "Locked/NameAndStar/NameBg/Name");
    _logo = ObjectAt(root, "Locked/Logo");
    _lockedIndex = ComponentAt<engine::ui::Text>(root, "Locked/CardIndex");
    _unlock = ObjectAt(root, "Unlock");
    _new = ObjectAt(root, "Unlock/New");
    _num = ObjectAt(root, "Unlock/Num");
    _numText = ComponentAt<engine::ui::Text>(root, "Unlock/Num/Text");
    _bestCardEffect = ObjectAt(root, "Unlock/BestCardEffect");
    _friendSendTag = ObjectAt(root, "Unlock/FriendSendTag");
    _guardCardName = ComponentAt<engine::ui::Text>(root, "Unlock/NameAndStar/GuardCardName");
    _actCardName = ComponentAt<engine::ui::Text>(root, "Unlock/NameAndStar/ActCardName");
    _ownedIndex = ComponentAt<engine::ui::Text>(root, "Unlock/CardIndex");
    _starEffect = ObjectAt(root, "StarEffect");
    _exchangeIcon = ObjectAt(root, "ExchangeIcon");
    // Child order is star order: the position in the list is compared with StarNum later. Locked
    // stars are kept as images because their sprite changes with the style, owned stars as plain
    // objects that are only switched on or off.
    if (engine::Transform* stars = root.Find("Locked/NameAndStar/Star"))
        for (int i = 0; i < stars->childCount(); ++i)
            if (auto* image = stars->GetChild(i)->gameObject().GetComponent<engine::ui::Image>()) _lockStars.push_back(image);
    if (engine::Transform* stars = root.Find("Unlock/NameAndStar/Star"))
        for (int i = 0; i < stars->childCount(); ++i) _ownedStars.push_back(&stars->GetChild(i)->gameObject());
    // Several direct children may carry this same name, so they are gathered by a scan; a lookup
    // by path would give just one of them.
    for (int i = 0; i < root.childCount(); ++i)
        if (root.GetChild(i)->gameObject().name() == "GainEffect") _gainEffects.push_back(&root.GetChild(i)->gameObject());
    card_ui::SetShown(_bestCardEffect, false);
    card_ui::SetShown(_starEffect, false);
    for (engine::GameObject* effect : _gainEffects) effect->SetActive(false);
    if (_pictureButton) _pictureButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuardCardCardItem::ClickPicture));
    if (_lockedButton) _lockedButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuardCardCardItem::ClickLocked));
}

void GuardCardCardItem::OnEnable() {
    EventCenter::AddListener(EventNames::GuardCardNumChange, {this, &GuardCardCardItem::OnNumChange}, WhileEnabled());
}
// The changed card is ignored. The text is rebuilt from this widget's own card, so a change to
// another card merely writes the same count again, and with _showNum off the count stays hidden.
void GuardCardCardItem::OnNumChange(const std::shared_ptr<GuardCardCardData>&) { SetNum(NumString()); }

// Resets the widget for a card and chooses the face by ownership: TotalNum 0 gives the locked face
// with name and stars, 1 or more the owned face. With null data the object is still activated and
// shows the locked face, but its texts keep their former values.
void GuardCardCardItem::SetItem(GuardCardCardPtr data, bool enableClick, bool showNum, bool showBestCardEffect) {
    Bind();
    _cardData = std::move(data);
    _showNum = showNum;
    gameObject().SetActive(true);
    if (_pictureButton) _pictureButton->set_interactable(enableClick);
    if (_lockedButton) _lockedButton->set_interactable(enableClick);
    // Only remembered here. The owned face below is filled with the effect off, and
    // ForceShowContent is what later applies this flag.
    _IsShowBestCardEffect = showBestCardEffect;
    // Starts from the locked face in both cases, which also selects the style that SetLockContent
    // needs for its star sprites. SetContent turns the face over afterwards if the card is owned.
    ShowUnlockContent(false, nullptr);
    if (!_cardData) return;
    auto language = LanguageController::Instance();
    // Alphabetic languages get the smaller size, 32 instead of 44; without a language controller
    // the larger one is used.
    const int size = language && language->IsCurrentAlphabeticLanguage() ? AlphabeticNameSize : NameSize;
    if (_guardCardName) _guardCardName->set_fontSize(size);
    if (_lockedName) _lockedName->set_fontSize(size);
    SetExchangeIcon(_cardData->IsExchangeableGoldCard());
    if (_cardData->TotalNum < 1)
        SetLockContent(true);
    else
        SetContent(_cardData->IsNew, NumString(), false);
}

void GuardCardCardItem::HideItem() { gameObject().SetActive(false); }

// Turns up one face, hides the other and picks the style. A reward replaces the held card with the
// one looked up by its two keys, while a null reward keeps the current card. If no card results,
// the faces are still switched but style and texts stay as they were.
void GuardCardCardItem::ShowUnlockContent(bool show, const RewardDetailData* reward) {
    Bind();
    card_ui::SetShown(_locked, !show);
    card_ui::SetShown(_unlock, show);
    // The picture stays off until the loader set up in SetContent reports back, so the previous
    // card's image is not seen under the new card's name.
    if (_picture) _picture->set_enabled(false);
    if (reward)
        if (GuardCardMgr* mgr = GuardCardMgr::Instance()) _cardData = mgr->GetCardData(reward->SubKey(), reward->PropertyKey());
    if (!_cardData) return;
    // The action type is tested before quality: an action card whose quality is not Normal still
    // gets the action style.
    if (IsActionCard())
        _cardStyeInfo = &_actionCardStyleInfo;
    else if (_cardData->CardQuality != GuardCardQuality::Normal)
        _cardStyeInfo = &_goldCardStyleInfo;
    else
        _cardStyeInfo = &_normalCardStyleInfo;
    if (show) {
        // The face turned up names its card at once, its count waiting for the count it
        // comes to (SetNum): a gained card's face shows while its count still runs up.
        card_ui::SetShown(_guardCardName, !IsActionCard());
        card_ui::SetShown(_actCardName, IsActionCard());
        if (_guardCardName) _guardCardName->set_text(_cardData->Name());
        if (_actCardName) _actCardName->set_text(_cardData->Name());
        if (_numText && _numText->text().empty()) card_ui::SetShown(_num, false);
    }
    ApplyStyle();
}

// Paints both faces, whichever is visible, so that turning the card over later needs no second
// styling. It does nothing until a card and a style have been set.
void GuardCardCardItem::ApplyStyle() {
    if (!_cardStyeInfo || !_cardData) return;
    const CardStyleInfo& style = *_cardStyeInfo;
    SetSprite(_bg, style.picBgSprite);
    if (_guardCardName) _guardCardName->set_color(style.frontNameColor);
    SetSprite(_lockBgLeft, style.lockInnerBgSprite);
    SetSprite(_lockBgRight, style.lockInnerBgSprite);
    SetSprite(_lockIcon, style.lockIconSprite);
    SetSprite(_lockTipsBg, style.lockTipsBgSprite);
    if (_logo) SetSprite(_logo->GetComponent<engine::ui::Image>(), style.logoSprite);
    if (_lockedName) _lockedName->set_color(style.behindNameColor);
    if (_lockTips) _lockTips->set_color(style.lockTipsColor);
    // Index counts from zero and is shown from one: group 3 with Index 0 reads "3-1".
    const std::string index = StringUtils::Format("{0}-{1}", _cardData->GroupId, _cardData->Index + 1);
    if (_ownedIndex) {
        _ownedIndex->set_text(index);
        _ownedIndex->set_color(style.frontCardIndexColor);
        Outline(_ownedIndex, style.frontCardIndexOutlineColor);
    }
    if (_lockedIndex) {
        _lockedIndex->set_text(index);
        _lockedIndex->set_color(style.behindCardIndexColor);
        Outline(_lockedIndex, style.behindCardIndexOutlineColor);
    }
    // The new mark and the count badge share one position, which depends on the style.
    for (engine::GameObject* flag : {_new, _num})
        if (flag)
            if (auto* rect = flag->GetComponent<engine::ui::RectTransform>()) rect->set_anchoredPosition(style.flagPos);
}

// Turns up the owned face without looking at TotalNum, so a card with no copies can be shown this
// way too. The second call clears the name and stars on the locked face, which is hidden by then,
// so it reveals nothing if it is turned up again.
void GuardCardCardItem::ForceShowContent() {
    if (!_cardData) return;
    SetContent(_cardData->IsNew, NumString(), _IsShowBestCardEffect);
    SetLockContent(false);
}

// Fills the locked face but does not make it visible; that is the task of ShowUnlockContent. A
// card whose island is still locked shows the island tip in place of the logo and name. Without
// detail info the name is emptied and the stars are hidden, leaving a card back that gives nothing
// away.
void GuardCardCardItem::SetLockContent(bool showDetailInfo) {
    if (!_cardData) return;
    const bool locking = _cardData->IsLocking();
    card_ui::SetShown(_lockInfo, locking);
    card_ui::SetShown(_logo, !locking);
    if (locking && _lockTips)
        _lockTips->set_text(Language::GetText("GuardCard.Tips.CardUnlockIsland", _cardData->UnlockIslandId));
    if (_lockedName) {
        _lockedName->gameObject().SetActive(!locking);
        _lockedName->set_text(showDetailInfo ? _cardData->Name() : std::string());
    }
    if (_nameBg) _nameBg->set_enabled(IsActionCard());
    for (std::size_t k = 0; k < _lockStars.size(); ++k) {
        // With StarNum 3 and five star images, positions 0 to 2 are shown and 3 and 4 are hidden.
        _lockStars[k]->gameObject().SetActive(showDetailInfo && static_cast<int>(k) < _cardData->StarNum);
        if (_cardStyeInfo) SetSprite(_lockStars[k], _cardStyeInfo->lockStarSprite);
    }
}

// Fills and turns up the owned face for the current card. The caller supplies the new mark and the
// count text, since a reveal needs values other than those in the card data: there the mark
// depends on the count before the gain.
void GuardCardCardItem::SetContent(bool isNew, const std::string& numString, bool showBestCardEffect) {
    if (!_cardData) return;
    ShowUnlockContent(true, nullptr);
    if (_pictureCdn) {
        // The download may finish after the widget is gone, so the callback holds a Ref and tests
        // it instead of capturing this.
        engine::Ref<GuardCardCardItem> self(this);
        // Registered before the URL is set, so a completion reported during set_Url still finds
        // the callback. It switches the picture on whatever the bool argument says.
        _pictureCdn->SetDownloadCompleteCallback([self](bool) {
            if (self && self->_picture) self->_picture->set_enabled(true);
        });
        _pictureCdn->set_Url(_cardData->PictureUrl());
    }
    card_ui::SetShown(_friendSendTag, _cardData->IsAllReceiveCard());
    card_ui::SetShown(_new, isNew);
    SetNum(numString);
    card_ui::SetShown(_guardCardName, !IsActionCard());
    card_ui::SetShown(_actCardName, IsActionCard());
    if (_guardCardName) _guardCardName->set_text(_cardData->Name());
    if (_actCardName) _actCardName->set_text(_cardData->Name());
    for (std::size_t k = 0; k < _ownedStars.size(); ++k) _ownedStars[k]->SetActive(static_cast<int>(k) < _cardData->StarNum);
    // The caller's wish is not enough: the effect is limited to gold cards.
    card_ui::SetShown(_bestCardEffect, showBestCardEffect && _cardData->IsGoldCard());
    ApplyStyle();
}

void GuardCardCardItem::SetExchangeIcon(bool show) { card_ui::SetShown(_exchangeIcon, show); }

// Counts the spare copies, not all of them: TotalNum 4 gives "+3", while 1 or 0 gives an empty
// string, which SetNum takes as the order to hide the badge.
std::string GuardCardCardItem::NumString() const {
    if (!_showNum || !_cardData || _cardData->TotalNum <= 1) return {};
    return StringUtils::Format("+{0}", _cardData->TotalNum - 1);
}

void GuardCardCardItem::SetNum(const std::string& numString) {
    card_ui::SetShown(_num, !numString.empty());
    if (_numText) _numText->set_text(numString);
}

// Shows the reward's card face down. ShowUnlockContent has to run first, as it replaces the held
// card that SetLockContent then reads.
void GuardCardCardItem::SetLockContentInfo(const RewardDetailData& reward) {
    ShowUnlockContent(false, &reward);
    SetLockContent(false);
}

void GuardCardCardItem::ClickPicture() {
    if (!_cardData) return;
    // The card itself is marked as seen, not only the widget, and this happens before the handler
    // runs, so a custom handler need not do it.
    _cardData->SetHasCheckNew();
    card_ui::SetShown(_new, false);
    if (_clickHandler) {
        _clickHandler(*this);
        return;
    }
    CoroutineProxy::Start(UIGuardCardDetail::Show(_cardData, false));
}

void GuardCardCardItem::ClickLocked() {
    // A card whose island is still locked ignores the click entirely, so even a custom handler is
    // not called for it.
    if (!_cardData || _cardData->IsLocking()) return;
    if (_clickHandler) {
        _clickHandler(*this);
        return;
    }
    CoroutineProxy::Start(GuardCardShareDialog::Show(_cardData));
}

// The staged reveal, with sound and gain handling, which always refreshes the count. Pass a real
// std::string: a literal or a RewardSource constant would pick the bool overload, because pointer
// to bool is a standard conversion and ranks above a user-defined one.
engine::Routine GuardCardCardItem::ShowRewardAndRefreshData(std::shared_ptr<RewardDetailData> reward, std::string rewardSource) {
    return Reveal(std::move(reward), &rewardSource, true);
}

// The quiet variant: no source means no sound, no vibration and no change to _showNum, and the
// caller decides whether the count is refreshed.
engine::Routine GuardCardCardItem::ShowRewardAndRefreshData(std::shared_ptr<RewardDetailData> reward, bool needRefreshNum) {
    return Reveal(std::move(reward), nullptr, needRefreshNum);
}

engine::Routine GuardCardCardItem::Reveal(std::shared_ptr<RewardDetailData> reward, const std::string* source, bool refreshNum) {
    // The source is read before the first wait: the caller's string may be gone after it.
    const std::optional<std::string> from = source ? std::optional<std::string>(*source) : std::nullopt;
    if (!reward) co_return;
    engine::Ref<GuardCardCardItem> self(this);
    Bind();
    // Clicks are switched off for the reveal and not restored here; the next SetItem decides about
    // them again.
    if (_pictureButton) _pictureButton->set_interactable(false);
    if (_lockedButton) _lockedButton->set_interactable(false);
    // Keeps whichever face is up while the held card is replaced by the reward's, so the card does
    // not turn over before its picture has been waited for.
    ShowUnlockContent(_unlock && _unlock->activeSelf(), reward.get());
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && _cardData) co_await mgr->WaitForLoadPictureWithLoading(_cardData, 10);
    // Both can change during the wait: the widget may be destroyed, and its card may be replaced
    // or cleared.
    if (!self || !_cardData) co_return;
    if (from) {
        // With this off NumString is empty, so a count change heard during the staging cannot
        // bring the badge back.
        _showNum = false;
        gameObject().SetActive(true);
        ShowGainEffect(false);
        SetLockContent(false);
    }
    // Has to be read before RefreshNum, because the new mark below means that no copy was owned
    // before: 0 gives the mark, 2 does not.
    const int previous = _cardData->TotalNum;
    if (refreshNum) _cardData->RefreshNum(static_cast<int>(reward->Num()), 0);
    if (from) {
        AudioPlayer& audio = AudioPlayer::Instance();
        if (_cardData->IsGoldCard()) {
            audio.PlayWithoutCover("GuardCardStar3.mp3");
            Services::Get<ICardVibration>().Vibrate();
        } else {
            audio.PlayWithoutCover(*from == RewardSource::OpenBox ? "GuardCardFromBox.mp3" : "GuardCardStar2.mp3");
        }
    }
    // The count is left empty, so the badge stays hidden until someone calls SetNum with a text.
    SetContent(previous == 0, std::string(), false);
}

void GuardCardCardItem::TriggerPlayStarEffect() { StartRoutine(PlayStarEffect()); }

// Shows the star effect for one run of its animation and hides it again. If no animation is found
// on track 0 there is nothing to wait for, and the effect is hidden at once.
engine::Routine GuardCardCardItem::PlayStarEffect() {
    if (!_starEffect) co_return;
    engine::Ref<engine::GameObject> effect(_starEffect);
    effect->SetActive(true);
    auto* graphic = effect->GetComponent<SkeletonGraphic>();
    if (graphic) graphic->Initialize(true);
    engine::anim::TrackEntry* entry =
        graphic && graphic->animationState() ? graphic->animationState()->GetCurrent(0) : nullptr;
    if (entry) {
        bool complete = false;
        entry->onComplete += [&complete](engine::anim::TrackEntry&) { complete = true; };
        // Waiting also ends when the effect object is destroyed, since its completion event would
        // then never come.
        const engine::Until ended{[&complete, effect] { return complete || !effect; }};
        co_await ended;
    }
    if (effect) effect->SetActive(false);
}

void GuardCardCardItem::TriggerPlayGainEffect() { ShowGainEffect(true); }

void GuardCardCardItem::ShowGainEffect(bool show) {
    for (engine::GameObject* effect : _gainEffects) effect->SetActive(show);
}

// Plays the jump sound and a one-shot animation on one owned star. The index counts from zero, so
// 2 means the third star and "guardCardStarJump2.mp3". The sound comes before the checks and is
// therefore heard even when the prefab is missing or the index is out of range.
engine::Routine GuardCardCardItem::PlayNewStarSpine(int index) {
    AudioPlayer::Play(StringUtils::Format("guardCardStarJump{0}.mp3", index));
    if (!_newStarSpinePrefab || index < 0 || index >= static_cast<int>(_ownedStars.size())) co_return;
    engine::GameObject* spine = engine::Instantiate(*_newStarSpinePrefab, &_ownedStars[static_cast<std::size_t>(index)]->transform());
    engine::Ref<engine::GameObject> instance(spine);
    spine->transform().set_localPosition(engine::Vector3::zero());
    spine->transform().set_localScale({0.95f, 0.95f, 1});
    spine->SetActive(true);
    auto* graphic = spine->GetComponent<SkeletonGraphic>();
    engine::anim::TrackEntry* entry =
        graphic && graphic->animationState() ? graphic->animationState()->SetAnimation(0, "animation", false) : nullptr;
    if (entry) {
        entry->set_timeScale(1);
        bool complete = false;
        entry->onComplete += [&complete](engine::anim::TrackEntry&) { complete = true; };
        const engine::Until ended{[&complete, instance] { return complete || !instance; }};
        co_await ended;
    }
    if (instance) instance->SetActive(false);
}

// Lists world positions in star order. Only each star's own active flag counts, so SetContent must
// have run for the current card first.
std::vector<engine::Vector3> GuardCardCardItem::GetShowingStarPositionList() const {
    std::vector<engine::Vector3> list;
    for (engine::GameObject* star : _ownedStars)
        if (star->activeSelf()) list.push_back(star->transform().position());
    return list;
}

bool GuardCardCardItem::OwnedFaceShown() const { return IsShown(_unlock); }
bool GuardCardCardItem::LockedFaceShown() const { return IsShown(_locked); }
bool GuardCardCardItem::NewShown() const { return IsShown(_new); }
bool GuardCardCardItem::NumShown() const { return IsShown(_num); }
std::string GuardCardCardItem::NumText() const { return _numText ? _numText->text() : std::string(); }
std::string GuardCardCardItem::CardIndexText() const { return _ownedIndex ? _ownedIndex->text() : std::string(); }
bool GuardCardCardItem::LockTipsShown() const { return IsShown(_lockInfo); }
std::string GuardCardCardItem::LockTipsText() const { return _lockTips ? _lockTips->text() : std::string(); }
std::string GuardCardCardItem::LockedNameText() const { return _lockedName ? _lockedName->text() : std::string(); }
bool GuardCardCardItem::LockedNameShown() const { return _lockedName && _lockedName->gameObject().activeSelf(); }
bool GuardCardCardItem::ExchangeIconShown() const { return IsShown(_exchangeIcon); }

// ---- slots and holders ----

engine::Transform* UIGuardCardItemPos::GetTarTrans(int count, int index) const {
    if (engine::Transform* slot = transform().Find(StringUtils::Format("{0}/{1}", count, index))) return slot;
    return transform().Find("1/0");
}

// The widget is always looked up: a copied holder must not keep its original's.
void UIGuardCardRewardItem::Awake() { CardItem = gameObject().GetComponentInChildren<GuardCardCardItem>(true); }

// Puts a holder back at its start, 300 units below its parent's origin and with the card
// unrotated, so one that is enabled again does not begin where its last flight ended.
void UIGuardCardRewardItem::OnEnable() {
    transform().set_localPosition({0, -300, 0});
    if (CardItem) CardItem->transform().set_localRotation(engine::Quaternion::identity());
}

}  // namespace game
