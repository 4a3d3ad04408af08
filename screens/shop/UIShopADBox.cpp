/*
 * Shows the advert gift boxes in the shop, from the group down to the information window. The
 * group asks IShopSubsidies for the box configurations and makes one shop item for each, with the
 * box id in tempKey as the only link back. Each box item looks up its configuration by that key,
 * waits out the remaining time and then passes a click on to the subsidies. OnADBoxFreshed makes
 * the items fill themselves again, and the information button hands a copy of the configuration to
 * the window.
 */
#include "screens/shop/UIShopADBox.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "features/shop/ShopMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/UIShop.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

IShopSubsidies& Subsidies() { return Services::Get<IShopSubsidies>(); }

// Box "shopADGiftBox1" is the first kind of box; every other box is the second.
bool IsFirstBox(const std::string& id) { return id == UIShopItemADBox::FirstBox; }

// The id is part of the text key: "shopADGiftBox1" reads "UIShop.ADBoxUI.shopADGiftBox1.title".
// The shop item and the window share it, so both show the same name.
std::string BoxTitle(const std::string& boxId) {
    return Language::GetText(StringUtils::Format("UIShop.ADBoxUI.{0}.title", boxId));
}

void SetBoxAnimation(engine::anim::SkeletonGraphic* anim, const std::string& boxId) {
    if (!anim) return;
    // Set before Initialize, which builds the skeleton anew and starts it with this animation.
    anim->startingAnimation = IsFirstBox(boxId) ? "1" : "2";
    anim->Initialize(true);
}

}  // namespace

// ---- UIShopGroupADBox ----

void UIShopGroupADBox::OnAwake() {
    UIShopGroupBase::OnAwake();
    Type = ShopGroupType::AdBox;
}

engine::Routine UIShopGroupADBox::FreshContent() {
    // The group can be destroyed while the routine waits, so self is tested after each wait. The
    // conditions also end on a lost self, otherwise they would read a member of a dead object.
    engine::Ref<UIShopGroupADBox> self(this);
    co_await engine::Until{[&self] { return !self || self->_itemParentTranInited; }};
    if (!self) co_return;
    ShopMgr* shop = ShopMgr::Instance();
    // Three things must hold: the subsidies have the boxes open, the shop manager exists and the
    // island limit is reached.
    const bool visible = Subsidies().IsADBoxOpend() && shop && shop->ReachADBoxIslandLimit();
    HideGroup(!visible);
    // The items are made once, on the first refresh that finds the group visible; later refreshes
    // only show or hide the group here.
    if (visible && _uiItems.empty()) {
        for (const ShopADBoxConfig& box : Subsidies().ADCFGDict()) {
            auto item = std::make_shared<ShopListItem>();
            // No product stands behind a box, so tempKey carries the box id that the item later
            // uses for its configuration, title and advert.
            item->tempKey = box.BoxID;
            ShopItems.push_back(std::move(item));
        }
        co_await engine::Until{[&self] { return !self || self->_templateLoaded; }};
        if (!self) co_return;
        // The boxes go into the second item row if there is one, else straight under the group.
        engine::Transform* row = _shopItemParentList.size() > 1 ? _shopItemParentList[1] : &transform();
        CreateItems(*row, ShopItems, *Template());
        // The boxes have no product: each is named by its box.
        for (UIShopItemBase* item : _uiItems) item->gameObject().set_name("Item" + item->Item->tempKey);
        // New items change the group's height and move the groups below, so the page has to redo
        // its layout before the next scroll reads their positions.
        EventCenter::Invoke(EventNames::FreshShopPosition);
    }
    // Reached by a hidden group as well as a shown one.
    Finish();
}

void UIShopGroupADBox::PlayDropAinm() {
    if (gameObject().activeInHierarchy()) StartRoutine(DropIn());
}

engine::Routine UIShopGroupADBox::DropIn() {
    // The delays add up: the first box drops after 0.1 s, the third after 0.1 + 2 * 0.08 = 0.26 s.
    co_await engine::Seconds{DropDelay};
    // A copy, so that a change to _uiItems during the waits does not invalidate the loop.
    const std::vector<UIShopItemBase*> items = _uiItems;
    for (UIShopItemBase* item : items) {
        item->PlayDropAnim();
        co_await engine::Seconds{DropInterval};
    }
}

// ---- UIShopItemADBox ----

void UIShopItemADBox::OnItemAwake() {
    engine::Transform& root = transform();
    _nameText = engine::ComponentAt<engine::ui::Text>(root, "Name");
    _priceText = engine::ComponentAt<engine::ui::Text>(root, "BuyBtn/Price");
    _boxAnim = engine::ComponentAt<engine::anim::SkeletonGraphic>(root, "Box");
    if (engine::Transform* icon = root.Find("BuyBtn/AdIcon")) _adIconGo = &icon->gameObject();
    _infoBtn = engine::ComponentAt<engine::ui::Button>(root, "InfoBtn");
    _adBackImg = engine::ComponentAt<engine::ui::Image>(root, "AdBack");
    EventCenter::AddListener(EventNames::OnADBoxFreshed, {this, &UIShopItemADBox::FreshContent},
                             this);
    if (_infoBtn) _infoBtn->onClick().AddListener([this] { OpenInfo(); });
}

void UIShopItemADBox::OpenInfo() {
    UIManager* windows = UIManager::Instance();
    if (!windows) return;
    // Without a configuration the window still opens, with an empty parameter, and answers with a
    // tip before closing itself.
    std::optional<ShopADBoxConfig> params;
    if (_boxCFG) params = *_boxCFG;
    CoroutineProxy::Start(windows->OpenWin(WindowIds::UIShopADBox, {}, std::move(params)));
}

void UIShopItemADBox::SetBg() {
    // Besides the background this finds the box's configuration, which SetPrice and OpenInfo
    // depend on; until it has run, SetPrice does nothing. With no matching id the former
    // configuration stays.
    for (const ShopADBoxConfig& box : Subsidies().ADCFGDict())
        if (box.BoxID == Item->tempKey) _boxCFG = box;
    if (_idelAnim) _idelAnim->gameObject().SetActive(false);
    // Both lists need a sprite for each of the two kinds; with fewer, the images stay as they are
    // and no idle animation starts.
    if (_bgTypeList.size() < 2 || _adBackSpritsList.size() < 2) return;
    const bool first = IsFirstBox(Item->tempKey);
    if (_bgImg) _bgImg->set_sprite(_bgTypeList[first ? 0 : 1]);
    if (_adBackImg) _adBackImg->set_sprite(_adBackSpritsList[first ? 0 : 1]);
    // Only boxes of the second kind play the random idle animation, and the running check keeps a
    // repeated refresh from starting a second loop.
    if (!first && gameObject().activeInHierarchy() && !_idleLoop.IsRunning()) _idleLoop = StartRoutine(RandomSetIdelAnim());
}

void UIShopItemADBox::SetReward() { SetBoxAnimation(_boxAnim, Item->tempKey); }

void UIShopItemADBox::SetNum() {
    if (_nameText) _nameText->set_text(BoxTitle(Item->tempKey));
}

// Chooses between the two states of the button: a wait still to run starts the countdown,
// otherwise the box can be claimed at once.
void UIShopItemADBox::SetPrice() {
    if (!_boxCFG) return;
    if (_boxCFG->RemainWaitTime() > 0) {
        if (gameObject().activeInHierarchy()) StartRoutine(TimeCountDown());
        return;
    }
    ShowClaim();
}

// The one place that allows the click, reached with no wait left or at the end of the countdown.
void UIShopItemADBox::ShowClaim() {
    _canWatchVideo = true;
    if (_adIconGo) _adIconGo->SetActive(false);
    if (_priceText) _priceText->set_text(Language::GetText("UIShop.ADBoxUI.Claim"));
}

engine::Routine UIShopItemADBox::TimeCountDown() {
    _canWatchVideo = false;
    if (_adIconGo) _adIconGo->SetActive(true);
    while (_boxCFG && _boxCFG->RemainWaitTime() > 0) {
        co_await engine::Seconds{1};
        // The configuration is checked again because the item may have changed during the second
        // waited.
        if (!_boxCFG) co_return;
        // The wait can run out during that second; the lower bound of 0 keeps a negative time off
        // the button.
        const std::int64_t left = std::max<std::int64_t>(0, _boxCFG->RemainWaitTime());
        if (_priceText) _priceText->set_text(Utils::GetCountdownString(left, "hh:mm:ss"));
    }
    ShowClaim();
}

void UIShopItemADBox::OnShopBtnClicked() {
    if (!_canWatchVideo || !Item) return;
    IShopSubsidies& subsidies = Subsidies();
    // A click after the wait can still find no advert ready, and then the player gets a tip and
    // the box stays claimable.
    if (!subsidies.IsTriggerAble(Item->tempKey)) {
        subsidies.ShowNoAdTips();
        return;
    }
    subsidies.Trigger(Item->tempKey);
}

void UIShopItemADBox::PlayDropAnim() {
    auto* animator = gameObject().GetComponent<engine::anim::Animator>();
    // An asset whose animator lacks the trigger simply appears without the drop.
    if (animator && animator->HasParameter("show")) animator->SetTrigger("show");
}

void UIShopItemADBox::PlayDropAudio() { AudioPlayer::Play("ShopADBoxDrop.mp3"); }

// ---- UIShopADBox ----

void UIShopADBox::OnAwake() {
    engine::Transform& root = transform();
    _titleText = engine::ComponentAt<engine::ui::Text>(root, "Title");
    _descText = engine::ComponentAt<engine::ui::Text>(root, "Desc");
    _boxAnim = engine::ComponentAt<engine::anim::SkeletonGraphic>(root, "Box");
    // Every child of "Rewards" becomes a preview item, in order, so the first one is the template
    // that Fill passes on.
    if (engine::Transform* rewards = root.Find("Rewards"))
        for (int i = 0; i < rewards->childCount(); ++i)
            _previewItemList.push_back(&RewardPreviewItem::Of(rewards->GetChild(i)->gameObject()));
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "CloseBtn");
    _confirmBtn = engine::ComponentAt<engine::ui::Button>(root, "ConfirmBtn");
    // Both buttons only close the window; confirming does not start the advert.
    for (engine::ui::Button* button : {_closeBtn, _confirmBtn})
        if (button) button->onClick().AddListener([this] { CloseWithoutParam(); });
}

void UIShopADBox::OnOpen(const std::optional<ShopADBoxConfig>& box) {
    if (box) {
        _boxCFG = box;
        Fill();
        return;
    }
    // Clears what an earlier opening left, then tells the player and closes, so Fill never runs
    // without a box.
    _boxCFG.reset();
    TopTip::ShowTopTip(Language::GetText("UIShop.ADBoxUI.NoConfig"), 2);
    CloseWithoutParam();
}

// Reads _boxCFG unchecked, so it must be set first, as OnOpen does.
void UIShopADBox::Fill() {
    if (_titleText) _titleText->set_text(BoxTitle(_boxCFG->BoxID));
    SetBoxAnimation(_boxAnim, _boxCFG->BoxID);
    // Needs both a reward and at least one child to serve as template; otherwise the reward row is
    // left alone while the title, box and description are still filled.
    if (_boxCFG->Reward && !_previewItemList.empty()) {
        RewardPreviewItem* first = _previewItemList.front();
        if (engine::Transform* parent = first->transform().parent())
            _boxCFG->Reward->ShowByAutoLoadPreviewItem(first->gameObject(), *parent, _previewItemList);
    }
    if (_descText) _descText->set_text(Language::GetText("UIShop.ADBoxUI.Tip", _boxCFG->RewardNum));
}

}  // namespace game
