/*
 * Draws one building's level, price, icon and shield, and turns taps into upgrades. SetItem picks
 * the building, and SetContent then draws it from the shared island, user and shield data. A tap
 * starts the highlight animation and sends the upgrade; until the animation raises "ChangeIndex",
 * redraws are held back so that the number changes at the right moment. The button is locked from
 * the request to its reply.
 */
#include "screens/island/UIBuildPartItem.h"

#include <string>

#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildHost.h"
#include "ui/LongPressButton.h"
#include "state/Global.h"
#include "state/MiniShieldData.h"
#include "ui/Widgets.h"

namespace game::island {

namespace {

// Takes the 1-based number; an item whose number is not yet set to a valid building gets null, and
// callers then draw or allow nothing.
const IslandBuildingData* BuildingOf(int index) {
    const IslandData* island = Global::islandData.get();
    if (!island || index < 1 || static_cast<std::size_t>(index) > island->buildingDataList.size()) return nullptr;
    return &island->buildingDataList[static_cast<std::size_t>(index - 1)];
}

int MaxLevel() {
    const IslandData* island = Global::islandData.get();
    return island && island->config ? island->config->BuildingMaxLevel() : 0;
}

}  // namespace

// The listeners are added here and not in FindParts, which may run before this on a copy.
void UIBuildPartItem::Awake() {
    FindParts();
    EventCenter::AddListener(EventNames::InsetMiniShield,
                             {this, &UIBuildPartItem::OnInsetMiniShield}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &UIBuildPartItem::OnNewIsland}, this);
}

// A copy made while its original wakes may be drawn before it wakes itself, so the parts
// are found on first use too; a copy's fields still name the original's parts until then.
void UIBuildPartItem::FindParts() {
    engine::GameObject& root = gameObject();
    // Besides saving the search, this keeps the button and animator listeners below from being
    // added twice to the same object.
    if (_partsOwner == &root) return;
    _partsOwner = &root;
    _itemTrans = widgets::FindGo(&root, "ItemContainer");
    _buildBtn = root.GetComponent<LongPressButton>();
    _containerGO = widgets::FindGo(&root, "ItemContainer/Container");
    _buildPartIcon = widgets::Find<engine::ui::Image>(&root, "ItemContainer/Container/Icon");
    _bg = widgets::FindGo(&root, "ItemContainer/Container/bg");
    _completeGo = widgets::FindGo(&root, "ItemContainer/Container/Complete");
    _buildIndexText = widgets::Find<engine::ui::Text>(&root, "ItemContainer/Container/BuildIndex");
    _buildIndexTextEffect = widgets::Find<engine::ui::Text>(&root, "ItemContainer/Container/BuildIndex/index");
    _priceText = widgets::Find<engine::ui::Text>(&root, "ItemContainer/Container/Price");
    _originPriceText = widgets::Find<engine::ui::Text>(&root, "ItemContainer/Container/OriginPrice");
    _miniShieldGO = widgets::FindGo(&root, "ItemContainer/Container/MiniShield");
    _fixStateGO = widgets::FindGo(&root, "ItemContainer/Container/Fix");
    _emptyRaycastGO = widgets::FindGo(&root, "ItemContainer/Container/EmptyRaycast");
    widgets::Show(_emptyRaycastGO, false);
    if (_buildBtn) {
        _buildBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBuildPartItem::TryBuild));
        _buildBtn->OnFingerDown.Add(engine::Event<>::Listener(this, &UIBuildPartItem::OnFingerDown));
        _buildBtn->OnFingerUp.Add(engine::Event<>::Listener(this, &UIBuildPartItem::OnFingerUp));
    }
    if (_itemTrans) {
        if (auto* animator = _itemTrans->GetComponent<engine::anim::Animator>())
            animator->animationEvent.Add(
                engine::Event<const engine::anim::AnimationEvent&>::Listener(this, &UIBuildPartItem::OnAnimationEvent));
    }
}

// Only stores the number; SetContent must follow to show the building.
void UIBuildPartItem::SetItem(int index) {
    FindParts();
    _buildIndex = index;
}

void UIBuildPartItem::ShowHideItemTrans(bool show) {
    FindParts();
    widgets::Show(_itemTrans, show);
}

// A building needs at least level 1 and no current shield. Missing shield data counts as
// unprotected.
bool UIBuildPartItem::IsArrowToUseMiniShield() const {
    const IslandBuildingData* building = BuildingOf(_buildIndex);
    return building && building->level >= 1 && !(Global::miniShieldData && Global::miniShieldData->IsProtected(_buildIndex));
}

// Money equal to the price is enough. Missing data counts as unable to pay.
bool UIBuildPartItem::CanPayNext() const {
    const IslandData* island = Global::islandData.get();
    const IslandBuildingData* building = BuildingOf(_buildIndex);
    if (!island || !building || !Global::userData) return false;
    return Global::userData->Money()->Value() >=
           island->GetBuildingPrice(_buildIndex - 1, building->level, IslandBuildingStatus::None, false);
}

void UIBuildPartItem::SetContent() {
    FindParts();
    // A money event during the animation would otherwise show the new level too early; the skipped
    // draw is made up for when the wait ends.
    if (_isWaiting4ChangeNumAnim) return;
    const IslandData* island = Global::islandData.get();
    const IslandBuildingData* building = BuildingOf(_buildIndex);
    if (!island || !building) return;
    const int level = building->level;
    const int maxLevel = MaxLevel();
    const bool top = level >= maxLevel;
    if (_buildIndexText) {
        // The level and the maximum are separate texts: level 2 of 5 reads "2" and "/5". At the
        // maximum the second part is hidden and the level stands alone.
        _buildIndexText->set_text("/" + std::to_string(maxLevel));
        _buildIndexText->gameObject().SetActive(!top);
    }
    if (_buildIndexTextEffect) _buildIndexTextEffect->set_text(std::to_string(level));
    widgets::Show(_fixStateGO, building->IsDamaged() || building->IsDestroy());
    if (_containerGO) Utils::SetGreyStatusRecursively(_containerGO, CanPayNext());
    // The background lies inside the container, so the call above has already changed it. This one
    // must come second to give it the same look whether or not the player can pay.
    if (_bg) Utils::SetGreyStatusRecursively(_bg, true);
    if (_buildPartIcon) {
        // Level 0 borrows the icon of level 1: building 3 asks for "3_1_0" at level 0 and for
        // "3_4_0" at level 4.
        const std::string name = std::to_string(_buildIndex) + "_" + std::to_string(level == 0 ? 1 : level) + "_0";
        if (auto sprite = Services::Get<IBuildHost>().GetBuildingIcon(island->islandId, name)) {
            _buildPartIcon->set_sprite(sprite);
            // The size must be the sprite's own before it is measured below, or the scale would be
            // worked out from the previous icon.
            _buildPartIcon->SetNativeSize();
            auto* rect = dynamic_cast<engine::ui::RectTransform*>(&_buildPartIcon->transform());
            if (rect) {
                const engine::Vector2 size = rect->sizeDelta();
                float scale = 1;
                if (size.x > 0 && size.y > 0) {
                    // Compares the sprite's proportions with the icon box and scales by the side
                    // that is the tighter fit. If the box were 100 by 100, a 200 by 50 sprite
                    // would give 400 > 100, so the scale would be 100 / 200 = 0.5 and the icon 100
                    // by 25.
                    if (size.x * IconHeight / size.y > IconWidth)
                        scale = IconWidth / size.x;
                    else if (IconWidth / size.x * size.y > IconHeight)
                        scale = IconHeight / size.y;
                }
                rect->set_localScale({scale, scale, 1});
            }
        }
    }
    const std::int64_t price = island->GetBuildingPrice(_buildIndex - 1, level, IslandBuildingStatus::None, false);
    if (_priceText) {
        _priceText->gameObject().SetActive(!top);
        _priceText->set_text(Utils::ShortenMoney(price));
    }
    if (_originPriceText) {
        // The second price appears only during a discount and below the maximum level; it differs
        // from the first by the last argument of GetBuildingPrice.
        const bool discount = !top && island->config && island->config->DiscountCfg().TimeInDiscount;
        _originPriceText->gameObject().SetActive(discount);
        if (discount)
            _originPriceText->set_text(
                Utils::ShortenMoney(island->GetBuildingPrice(_buildIndex - 1, level, IslandBuildingStatus::None, true)));
    }
    widgets::Show(_miniShieldGO, Global::miniShieldData && Global::miniShieldData->IsProtected(_buildIndex));
    widgets::Show(_completeGo, top);
}

void UIBuildPartItem::Trigger(const char* state) {
    if (!_itemTrans) return;
    if (auto* animator = _itemTrans->GetComponent<engine::anim::Animator>()) animator->SetTrigger(state);
}

// The order of the checks decides what a tap means: a click handler takes it over completely, a
// building at its maximum asks for the island check, and only then is an upgrade requested.
void UIBuildPartItem::TryBuild() {
    FindParts();
    Trigger(ANI_HIGHLIGHTED);
    // Stays set until the animation reports "HighlightedEnd" or the next press begins.
    _isTriggerHighlight = true;
    if (_clickHandler) {
        _clickHandler(*this);
        return;
    }
    const IslandBuildingData* building = BuildingOf(_buildIndex);
    if (building && building->level >= MaxLevel()) {
        if (BuildMgr* mgr = BuildMgr::Instance()) mgr->CheckIslandMax();
        return;
    }
    // The novice tutorial's permission to build is asked here once guides are part of
    // this client.
    // Without an animation nothing would end the wait, so the number is redrawn at once.
    _isWaiting4ChangeNumAnim = _itemTrans && _itemTrans->GetComponent<engine::anim::Animator>();
    if (_buildBtn) Utils::SetButtonLocked(_buildBtn, true, true);
    BuildMgr* mgr = BuildMgr::Instance();
    if (!mgr) {
        Unlock();
        return;
    }
    // The reply may come after this item is destroyed, so the callback holds a reference it can
    // test instead of a bare pointer.
    engine::Ref<UIBuildPartItem> self(this);
    mgr->UpgradeItem(_buildIndex - 1, [self](bool) {
            if (!self) return;
        self->Unlock();
        // If "ChangeIndex" came before the reply, the draw it made may have used the old level, so
        // the item is drawn again here. If it is still to come, that event does the drawing.
        if (!self->_isWaiting4ChangeNumAnim) self->SetContent();
    });
}

void UIBuildPartItem::Unlock() {
    // Whether the next level is affordable is worked out now, with the money and level as they
    // stand after the reply.
    if (_buildBtn) Utils::SetButtonLocked(_buildBtn, false, CanPayNext());
}

void UIBuildPartItem::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    if (e.functionName == "ChangeIndex") {
        // Cleared before drawing because SetContent returns early while it is set.
        _isWaiting4ChangeNumAnim = false;
        SetContent();
    } else if (e.functionName == "HighlightedEnd") {
        _isTriggerHighlight = false;
    }
}

void UIBuildPartItem::OnFingerDown() {
    // A new press can cut the highlight animation short, and its "ChangeIndex" might then never
    // come. The wait is ended here so the item does not keep its old number.
    if (_isTriggerHighlight) {
        _isWaiting4ChangeNumAnim = false;
        SetContent();
    }
    _isTriggerHighlight = false;
    Trigger(ANI_PRESSED);
}

void UIBuildPartItem::OnFingerUp() {
    // Goes back to the normal state only when the release will not count as a click and no
    // highlight is playing, since either would be cut off by it.
    if (_buildBtn && !_buildBtn->CanTriggerClick() && !_isTriggerHighlight) Trigger(ANI_NORMAL);
}

void UIBuildPartItem::OnInsetMiniShield() {
    // Updates the marker alone, so it also works while full redraws are held back.
    widgets::Show(_miniShieldGO, Global::miniShieldData && Global::miniShieldData->IsProtected(_buildIndex));
}

// A lock left from the previous island is lifted, and affordability is judged against the new one.
void UIBuildPartItem::OnNewIsland() { Unlock(); }

}  // namespace game::island
