/*
 * Drives the card group window from opening to close, together with the small completion tag it
 * embeds. OnAwake looks up the widgets by path and wires the buttons; OnOpen then stores the
 * parameter and runs SetStyle, SetPaging, SetContent and SetMask on it. Arrows and swipes meet in
 * SwitchGroupData, which moves _data to a neighbour and runs only SetContent again. In a mode
 * other than Normal, paging is off and a tapped card leads through a confirmation to the exchange.
 * Card and reward items are kept and reused between groups.
 */
#include "screens/card/UIGuardCardGroup.h"

#include "assets/GlobalAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/StringUtils.h"
#include "core/TextEffect.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/card/GuardCardMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardUi.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/Global.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::ui::UIEvent;


// Bounds-checked lookup that gives null instead of reading past the list: with two entries, index
// 1 gives the second, while 2 or -1 gives null. The pointer aims into the list itself, so it holds
// only until the list is resized.
template <class T>
const T* ElementAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// ---- completion tag ----

void GuardCardCompleteTips::Awake() {
    engine::Transform& root = transform();
    _icon = engine::ComponentAt<UICdnImage>(root, "Icon");
    _name = engine::ComponentAt<engine::ui::Text>(root, "Name/Text");
    _left = engine::ComponentAt<engine::ui::Image>(root, "Bg/BackgroundLeft");
    _right = engine::ComponentAt<engine::ui::Image>(root, "Bg/BackgroundRight");
    _flag = engine::ComponentAt<engine::ui::Image>(root, "Name");
}

void GuardCardCompleteTips::SetContent(const GuardCardGroupPtr& data) {
    if (!data) return;
    if (_icon) _icon->set_Url(data->IconUrl());
    if (_name) _name->set_text(data->Name());
    // The enum's number is the index into both sprite lists, so their order must follow CardType.
    // A kind with no entry, or with an empty one, keeps the sprite already set.
    const int kind = static_cast<int>(data->GroupType);
    if (const auto* bg = ElementAt(_bgSprites, kind); bg && *bg) {
        if (_left) _left->set_sprite(*bg);
        if (_right) _right->set_sprite(*bg);
    }
    if (const auto* flag = ElementAt(_flagSprites, kind); flag && *flag && _flag) _flag->set_sprite(*flag);
}

std::string GuardCardCompleteTips::NameText() const { return _name ? _name->text() : std::string(); }

// ---- group window ----

engine::Routine UIGuardCardGroup::Show(std::shared_ptr<OpenParam> openParam, CloseCallback onClose) {
    // The download runs as its own routine, so the window opens without waiting for the pictures.
    // This has to come before openParam is moved into OpenWin. A null parameter is still passed
    // on, and OnOpen turns it away.
    if (GuardCardMgr* mgr = GuardCardMgr::Instance(); mgr && openParam && openParam->GroupData)
        CoroutineProxy::Start(mgr->DownloadCardPicture(openParam->GroupData));
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIGuardCardGroup, std::move(onClose), std::move(openParam));
}

void UIGuardCardGroup::OnAwake() {
    engine::Transform& root = transform();
    using engine::ComponentAt;
    using engine::ObjectAt;
    _background = ComponentAt<engine::ui::RawImage>(root, "Background");
    _container = root.Find("Container");
    _mainContent = root.Find("Container/MainContent");
    _cardContent = root.Find("Container/MainContent/Content");
    _titleBg = ComponentAt<engine::ui::Image>(root, "Container/MainContent/Title");
    _title = ComponentAt<engine::ui::Text>(root, "Container/MainContent/Title/Text");
    _right = ObjectAt(root, "Container/Arrow/Right");
    _left = ObjectAt(root, "Container/Arrow/Left");
    _bottom = root.Find("Container/Bottom");
    _bottomBg = ComponentAt<engine::ui::Image>(root, "Container/Bottom/BG");
    _bgTextures = ObjectAt(root, "Container/Bottom/BG/BgTextures");
    _completeTips = ComponentAt<GuardCardCompleteTips>(root, "Container/Bottom/BG/GuardCardCompleteTips");
    _rewardContent = ObjectAt(root, "Container/Bottom/BG/RewardContent");
    _desc = ComponentAt<engine::ui::Text>(root, "Container/Bottom/BG/RewardContent/Desc");
    _rewardArea = root.Find("Container/Bottom/BG/RewardContent/RewardArea");
    _rewardDoneTips = ComponentAt<engine::ui::Text>(root, "Container/Bottom/BG/RewardDoneTips");
    _cardHolderTemplate = ObjectAt(root, "Templates/CardHolder");
    _rewardPreviewTemplate = ObjectAt(root, "Templates/RewardPreviewItem");
    if (auto* close = ComponentAt<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardGroup::OnCloseClick));
    if (auto* friends = ComponentAt<engine::ui::Button>(root, "Container/Bottom/BG/FriendGroup"))
        friends->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardGroup::OnFriendGroup));
    // Both arrows share one setup: the button and the fading image sit on the arrow's first child,
    // not on the arrow object itself. The lookups of _right and _left must already be done here.
    for (auto [arrow, forward] : {std::pair{_right, true}, std::pair{_left, false}}) {
        if (!arrow || arrow->transform().childCount() == 0) continue;
        engine::GameObject& image = arrow->transform().GetChild(0)->gameObject();
        if (auto* button = image.GetComponent<engine::ui::Button>())
            button->onClick().AddListener(forward ? UIEvent<>::Listener(this, &UIGuardCardGroup::OnRight)
                                                  : UIEvent<>::Listener(this, &UIGuardCardGroup::OnLeft));
        if (auto* graphic = image.GetComponent<engine::ui::Image>())
            engine::ui::TweenFade(*graphic, 0.1f, 0.9f).SetLoops(-1, engine::anim::LoopType::Yoyo);
    }
    // Needs _bottom, so it runs after the lookups; later calls come from the RefreshSafeArea
    // event.
    FitSafeArea();
    if (_bottom)
        GuideMgr::Instance().SetTarget(GuideTargetID::GuardCardGroupReward, _bottom, GuideTargetType::UI);
}

void UIGuardCardGroup::FitSafeArea() {
    if (!_bottom) return;
    // The shift is fixed and does not grow with the inset: a SafeArea.y of 20 or 60 gives (0,
    // -30), and 0 gives (0, 0). The value is set outright, not added, so repeated refreshes end in
    // the same place.
    if (auto* rect = _bottom->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->set_offsetMin(SafeAreaAdaptiver::SafeArea.y > 0 ? engine::Vector2{0, -30} : engine::Vector2{0, 0});
}

void UIGuardCardGroup::OnWinEnable() {
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &UIGuardCardGroup::FitSafeArea}, WhileEnabled());
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("guardCardGod"),
                             {this, &UIGuardCardGroup::OnUniversalCardNumChange}, WhileEnabled());
    Listen(engine::Gestures::OnFingerSwipe,
           engine::Event<const engine::Finger&>::Listener(this, &UIGuardCardGroup::OnSwipe), WhileEnabled());
}

void UIGuardCardGroup::OnOpen(const std::shared_ptr<OpenParam>& param) {
    if (!param || !param->GroupData) {
        KTDebug::LogError(LogTag, "Wrong openParams to open UIGuardCardGroup");
        CloseWithoutParam();
        return;
    }
    // SetStyle and SetPaging read _data without a null test, and paging, click handlers and mask
    // depend on the mode in _param, so both are stored before the four calls.
    _param = param;
    _data = _param->GroupData;
    SetStyle();
    SetPaging();
    SetContent();
    SetMask();
}

void UIGuardCardGroup::OnClose() {
    // Covers the group on show at the end; groups left by paging were already marked in
    // SwitchGroupData.
    SetHasCheckNew();
    UIWin::OnClose();
}

void UIGuardCardGroup::SetStyle() {
    // Kinds other than ActionCard get the guard card style. The pointer aims at a member of this
    // window, so it stays valid as long as the window does. A style without a texture or sprite
    // keeps the picture already there.
    _styleInfo = _data->GroupType == CardType::ActionCard ? &_actionCardStyleInfo : &_guardCardStyleInfo;
    const PanelStyleInfo& style = *_styleInfo;
    if (_background && style.bgSprite) _background->set_texture(style.bgSprite);
    if (_titleBg) _titleBg->set_enabled(style.IsTitleTextNeedBg);
    if (_title) {
        Outline(_title, style.titleTextOutlineColor);
        if (auto* language = _title->gameObject().GetComponent<Language>())
            language->SetGradientEffect(TextEffect::GradientEffectType::Custom, engine::Color::white(),
                                        style.titleTextGradientEffColor1);
    }
    if (_bottomBg && style.bottomBgSprite) _bottomBg->set_sprite(style.bottomBgSprite);
    card_ui::SetShown(_bgTextures, style.IsNeedBgSquare);
    Outline(_desc, style.CompleteRewardDescOutlineColor);
    Outline(_rewardDoneTips, style.CompleteRewardDescOutlineColor);
}

bool UIGuardCardGroup::IsCanSwitchGroup() const {
    return _param && _param->IsNormalMode() && _hasUnlockGroupCount > 1;
}

void UIGuardCardGroup::SetPaging() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // The count comes first because IsCanSwitchGroup and FindGroup both read it. With one unlocked
    // group it is 1, so the arrows are hidden and no neighbour is looked up.
    _hasUnlockGroupCount = mgr ? mgr->GetHasUnlockGroupCount(_data->GroupType) : 0;
    // Cleared before the early return, so neighbours from an earlier opening do not linger when
    // paging is off.
    _nextData = _previousData = nullptr;
    const bool paging = IsCanSwitchGroup();
    card_ui::SetShown(_right, paging);
    card_ui::SetShown(_left, paging);
    if (!paging) return;
    _nextData = FindGroup(_data->Id, true);
    _previousData = FindGroup(_data->Id, false);
}

GuardCardGroupPtr UIGuardCardGroup::FindGroup(int id, bool forward) const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || !_data) return nullptr;
    const CardType type = _data->GroupType;
    // Ids are taken to run from 1 to the unlocked count. With three unlocked, going forward from 3
    // makes 4, which wraps to 1; going back from 1 makes 0, which wraps to 3. The number of steps
    // is capped by the same count, so the loop ends even if no id passes, and its last step can
    // come back to the starting id.
    for (int step = 0; step < _hasUnlockGroupCount; ++step) {
        id += forward ? 1 : -1;
        if (id > _hasUnlockGroupCount) id = 1;
        if (id < 1) id = _hasUnlockGroupCount;
        if (!mgr->IsGroupUnlock(id, type)) continue;
        // If the lookup throws out_of_range, the search ends with no neighbour; it does not go on
        // to the next id.
        try {
            return mgr->GetGuardCardGroupData(id, type);
        } catch (const std::out_of_range&) {
            return nullptr;
        }
    }
    return nullptr;
}

void UIGuardCardGroup::SwitchGroupData(bool forward) {
    if (!IsCanSwitchGroup()) return;
    GuardCardGroupPtr target = forward ? _nextData : _previousData;
    if (!target) return;
    // Must run while _data is still the group being left, since it marks that group's cards.
    SetHasCheckNew();
    if (forward) {
        // The group being left becomes the neighbour on the other side, so only one search is
        // needed. Going forward from group 1 of 3, previous becomes 1, the shown group is 2 and
        // FindGroup gives 3 as next.
        _previousData = _data;
        _data = target;
        _nextData = FindGroup(_data->Id, true);
    } else {
        _nextData = _data;
        _data = target;
        _previousData = FindGroup(_data->Id, false);
    }
    // FindGroup stays within the current kind, so the style still fits and only the content is
    // redone.
    SetContent();
}

void UIGuardCardGroup::OnSwipe(const engine::Finger& finger) {
    UIManager* ui = UIManager::Instance();
    // The swipe event is shared and not bound to this window, so swipes made while another window
    // is current are dropped here.
    if (!ui || ui->CurrentWinId() != WinID::UIGuardCardGroup || !IsCanSwitchGroup()) return;
    // Swiping left brings the next group, like the right arrow; directions other than left and
    // right do nothing.
    if (finger.swipeDirection == engine::SwipeDirection::Left)
        SwitchGroupData(true);
    else if (finger.swipeDirection == engine::SwipeDirection::Right)
        SwitchGroupData(false);
}

void UIGuardCardGroup::SetContent() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || !_data) return;
    if (_title) _title->set_text(_data->Name());
    const bool received = mgr->HasGetReward(_data->Id, _data->GroupType);
    const std::string kind = _data->GroupType == CardType::ActionCard ? "ActionCard" : "GuardCard";
    // An unreceived ActionCard group gives "ActionCard.TipsNew.GroupReward". Both labels get the
    // same text, but only one is shown: _desc inside the reward block, or the done note once the
    // reward is received.
    const std::string key = StringUtils::Format("{0}.{1}", kind, received ? "TipsNew.GroupRewardHasGet" : "TipsNew.GroupReward");
    const std::string text = Language::GetText(key);
    if (_desc) _desc->set_text(text);
    if (_rewardDoneTips) _rewardDoneTips->set_text(text);
    card_ui::SetShown(_rewardContent, !received);
    if (_rewardDoneTips) _rewardDoneTips->gameObject().SetActive(received);
    if (_completeTips) _completeTips->SetContent(_data);

    // Holders form a pool that grows on demand and never shrinks. After a group of nine cards, one
    // of six reuses the first six, and the loop below hides items 6 to 8. If a holder cannot be
    // made, the cards placed so far stay.
    std::size_t shown = 0;
    for (const GuardCardCardPtr& card : _data->CardList) {
        if (shown == _cardItemList.size()) {
            if (!_cardHolderTemplate || !_cardContent) break;
            engine::GameObject* holder = engine::Instantiate(*_cardHolderTemplate, _cardContent);
            holder->SetActive(true);
            GuardCardCardItem* item = nullptr;
            if (engine::Transform* slot = holder->transform().Find("GuardCardItem"))
                item = slot->gameObject().GetComponent<GuardCardCardItem>();
            // Falls back to building the item when the template's GuardCardItem child is absent or
            // lacks the component.
            if (!item) item = MakeCardItem(holder->transform());
            if (!item) break;
            _cardItemList.push_back(item);
        }
        GuardCardCardItem* item = _cardItemList[shown++];
        // The holder is switched rather than the item, and a reused one may have been hidden by a
        // smaller group.
        item->transform().parent()->gameObject().SetActive(true);
        item->SetItem(card, true, true, true);
        // The handler is set or cleared on every pass because items are reused: one left from a
        // selection opening would otherwise still offer the exchange in Normal mode.
        if (_param && !_param->IsNormalMode())
            item->SetClickHandler([this](GuardCardCardItem& chosen) { OnChooseCard(chosen); });
        else
            item->SetClickHandler(nullptr);
    }
    for (std::size_t i = shown; i < _cardItemList.size(); ++i) _cardItemList[i]->transform().parent()->gameObject().SetActive(false);

    // Once the reward is received, RewardContent is already hidden, so the rows inside it need no
    // refresh.
    if (received || !_data->CompleteReward || !_rewardArea) return;
    // Same pool scheme as the cards, except that the row itself is switched on and off instead of
    // a holder.
    std::size_t items = 0;
    for (const RewardDetailPtr& detail : _data->CompleteReward->DetailRwardList) {
        if (items == _rewardItemList.size()) {
            if (!_rewardPreviewTemplate) break;
            engine::GameObject* made = engine::Instantiate(*_rewardPreviewTemplate, _rewardArea);
            auto* preview = made->GetComponent<RewardPreviewItem>();
            if (!preview) break;
            _rewardItemList.push_back(preview);
        }
        RewardPreviewItem* preview = _rewardItemList[items++];
        preview->gameObject().SetActive(true);
        preview->SetItem(detail);
    }
    for (std::size_t i = items; i < _rewardItemList.size(); ++i) _rewardItemList[i]->gameObject().SetActive(false);
    StartRoutine(RebuildRewardLayout());
}

engine::Routine UIGuardCardGroup::RebuildRewardLayout() {
    // The rebuild waits a frame after the rows have changed, and the object may be gone by then.
    // Only this local Ref is used after the wait, and it is tested first.
    engine::Ref<engine::GameObject> content(_rewardContent);
    co_await engine::NextFrame{};
    if (!content) co_return;
    if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIGuardCardGroup::OnChooseCard(GuardCardCardItem& item) {
    GuardCardCardPtr card = item.CardData();
    if (!card) return;
    // The answer and the exchange's reply can arrive after this window is destroyed, so the
    // callbacks hold a Ref that is tested before use. The captured card pointer keeps the card's
    // data alive meanwhile.
    engine::Ref<UIGuardCardGroup> self(this);
    auto answer = [self, card](bool yes) {
        if (!yes) return;
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        if (!mgr) return;
        // The window closes only from the exchange's callback, not on the answer itself; answering
        // no leaves it open for another choice.
        CoroutineProxy::Start(mgr->ExchangeUniversalCard(card, [self] {
            if (self) self->CloseWithoutParam();
        }));
    };
    auto param = std::make_shared<GuardCardTipsConfirmParam>(
        Language::GetText("GuardCard.UCardExchange.Content", card->Name()), Language::GetText("GuardCard.UCardExchange.Title"),
        std::move(answer), true, card);
    CoroutineProxy::Start(UIGuardCardTipsConfirm::Show(std::move(param)));
}

void UIGuardCardGroup::SetMask() {
    if (!_container) return;
    engine::Transform* mask = _container->Find("BlackMask");
    const bool dim = _param && !_param->IsNormalMode();
    if (!dim) {
        if (mask) mask->gameObject().SetActive(false);
        return;
    }
    // Built on the first opening that needs it and found by name afterwards. The click listener is
    // added only in this block, so showing the mask again does not add a second one.
    if (!mask) {
        engine::GameObject* templ = Global::Assets().BlackMaskPrefab();
        engine::GameObject* made = templ ? engine::Instantiate(*templ, _container) : engine::GameObject::Create("BlackMask", _container);
        // SetMask and MaskShown both find the mask by this name, which a copy of the prefab need
        // not carry by itself.
        made->set_name("BlackMask");
        if (!made->GetComponent<engine::ui::RectTransform>()) made->AddComponent<engine::ui::RectTransform>();
        // Takes MainContent's index among the siblings, which puts the mask directly before
        // MainContent and leaves the cards later in the order.
        if (_mainContent) made->transform().SetSiblingIndex(_mainContent->GetSiblingIndex());
        made->transform().set_localScale(engine::Vector3::one());
        made->transform().set_localPosition(engine::Vector3::zero());
        if (auto* rect = made->GetComponent<engine::ui::RectTransform>())
            if (auto* parent = transform().gameObject().GetComponent<engine::ui::RectTransform>()) rect->set_sizeDelta(parent->rect().size());
        auto* image = made->GetComponent<engine::ui::Image>();
        if (!image) image = made->AddComponent<engine::ui::Image>();
        engine::ui::TweenFade(*image, 0.8f, 0.1f);
        auto* button = made->GetComponent<engine::ui::Button>();
        if (!button) button = made->AddComponent<engine::ui::Button>();
        button->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardGroup::OnCloseClick));
        mask = &made->transform();
    }
    mask->gameObject().SetActive(true);
}

void UIGuardCardGroup::SetHasCheckNew() {
    if (!_data) return;
    // Entries of CardList must not be null here. The event goes out after the loop, so listeners
    // see the whole group marked.
    for (const GuardCardCardPtr& card : _data->CardList) card->SetHasCheckNew();
    EventCenter::Invoke(EventNames::GuardCardRefreshGroupNewStatus, _data);
}

void UIGuardCardGroup::OnFriendGroup() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIJoinFbGroup));
}

void UIGuardCardGroup::OnUniversalCardNumChange(const std::int64_t&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // The count is read from the manager, not from the event's argument. At zero no universal card
    // is left to spend, so the window closes.
    if (mgr && mgr->UniversalCardNum() == 0) CloseWithoutParam();
}

bool UIGuardCardGroup::ArrowsShown() const { return _right && _right->activeSelf() && _left && _left->activeSelf(); }
bool UIGuardCardGroup::MaskShown() const {
    engine::Transform* mask = _container ? _container->Find("BlackMask") : nullptr;
    return mask && mask->gameObject().activeSelf();
}
bool UIGuardCardGroup::RewardContentShown() const { return _rewardContent && _rewardContent->activeSelf(); }
bool UIGuardCardGroup::RewardDoneShown() const { return _rewardDoneTips && _rewardDoneTips->gameObject().activeSelf(); }
std::string UIGuardCardGroup::DescText() const { return _desc ? _desc->text() : std::string(); }
// Counts each row's own flag, so pooled but hidden rows are left out: five made and three in use
// gives 3. SetContent does not touch the rows of a received group, so the earlier count remains
// while RewardContent is hidden.
int UIGuardCardGroup::ShownRewardItems() const {
    int n = 0;
    for (RewardPreviewItem* item : _rewardItemList) n += item->gameObject().activeSelf() ? 1 : 0;
    return n;
}

}  // namespace game
