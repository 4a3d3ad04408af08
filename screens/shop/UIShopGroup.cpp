/*
 * Fills a shop group with product items, loads its title and item prefabs, and turns a tap on a
 * buy button into a payment or a trade. SetContent stores the products and starts the loads;
 * FreshContent waits for them, then creates the items or redraws those already made. Items draw
 * themselves through SetItem, a fixed chain of virtual steps, and events such as a new island or a
 * returned price send them through it again. Loads can outlive their group, so they hold a Ref and
 * test it after waiting. The description bubble at the end stands apart and is driven by scale
 * tweens.
 */
#include "screens/shop/UIShopGroup.h"

#include <cmath>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/shop/PayController.h"
#include "features/shop/ShopMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShop.h"
#include "screens/shop/UIShopTrade.h"
#include "state/Global.h"

namespace game {

namespace {

// Counts as 0 while there is no user data, so a coin product with a price above its discount then
// leads to the Money group and not to a trade.
std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }

}  // namespace

// ---- UIShopGroupBase ----

void UIShopGroupBase::Awake() {
    // Rows are the children present at this moment and are kept as pointers. A title that is later
    // inserted as first sibling therefore does not shift which row belongs to which `BgType`.
    InitGridParent();
    OnAwake();
}

void UIShopGroupBase::OnComponentDestroy() {
    OnObjectDestroy();
    // Null when the title load has not finished. In that case LoadTitle sees that the group is
    // gone and unloads its own request.
    if (_titleRequest) {
        _titleRequest->Unload();
        _titleRequest.reset();
    }
}

void UIShopGroupBase::InitGridParent() {
    engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) _shopItemParentList.push_back(own.GetChild(i));
    // FreshContent waits for this flag, so content set early cannot be placed before the rows are
    // known.
    _itemParentTranInited = true;
}

void UIShopGroupBase::OnAwake() {
    EventCenter::AddListener(EventNames::NewIsland, {this, &UIShopGroupBase::OnFreshItems}, this);
}

// Draws no items itself. A repeated call replaces the products, but the title is loaded at most
// once, so a different headType has no effect after the first.
void UIShopGroupBase::SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type) {
    ShopItems = std::move(items);
    Type = type;
    CoroutineProxy::Start(LoadTitle(headType));
}

// Redraws the existing items with the products they already hold. Nothing is added or removed
// here, so a changed ShopItems list does not show through this path.
void UIShopGroupBase::OnFreshItems() {
    for (UIShopItemBase* item : _uiItems) item->FreshContent();
}

// The products must not be null: each one is dereferenced for the object's name. Copies are
// appended to _uiItems, so calling this again for the same products would show them twice.
void UIShopGroupBase::CreateItems(engine::Transform& parent, const std::vector<ShopListItemPtr>& items,
                                  const engine::GameObject& shopGo) {
    for (const ShopListItemPtr& item : items) {
        engine::GameObject* copy = engine::Instantiate(shopGo, &parent, false);
        // Named by product, so a tap can name the item it means.
        copy->set_name("Item" + std::to_string(item->Pid()));
        copy->SetActive(true);
        auto* ui = copy->GetComponent<UIShopItemBase>();
        if (!ui) continue;
        ui->SetItem(item);
        _uiItems.push_back(ui);
    }
}

// Switches off rows that have no children. When no item is tracked at all, the whole group goes,
// title included.
void UIShopGroupBase::HideChilds() {
    for (engine::Transform* row : _shopItemParentList) row->gameObject().SetActive(row->childCount() > 0);
    if (_uiItems.empty()) HideGroup(true);
}

void UIShopGroupBase::HideGroup(bool hide) { gameObject().SetActive(!hide); }

void UIShopGroupBase::PlayFade() {
    for (UIShopItemBase* item : _uiItems) item->PlayFadeAnim();
}

engine::Routine UIShopGroupBase::LoadTitle(int headType) {
    // The flag is set before the first wait, so a second call during the load returns here and no
    // second title is made.
    if (_titleRequested || _title) co_return;
    _titleRequested = true;
    engine::Ref<UIShopGroupBase> self(this);
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(StringUtils::Format(TitlePath, headType));
    co_await *request;
    // With headType 7 and no Title7 prefab, Title0 is tried instead. The failed request is
    // unloaded before its pointer is overwritten, since nothing else would release it.
    if (!request->Get<engine::assets::Prefab>()) {
        request->Unload();
        request = GameAssets::LoadAsync<engine::assets::Prefab>(FallbackTitlePath);
        co_await *request;
    }
    auto prefab = request->Get<engine::assets::Prefab>();
    // The group was destroyed during a wait. The request has not been stored in it yet, so it has
    // to be released here, and no member may be touched from this point.
    if (!self) {
        request->Unload();
        co_return;
    }
    _titleRequest = request;
    // Set even if both prefabs are missing. FreshContent waits for this flag once a title was
    // requested, so leaving it false would hold back the items for good.
    _titleLoaded = true;
    // Both templates missing: the group goes without a title.
    if (!prefab || !prefab->gameObject()) co_return;
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), &transform(), false);
    copy->SetActive(true);
    copy->transform().SetAsFirstSibling();
    _title = copy->GetComponent<UIShopTitle>();
    if (_title) _title->SetTitle(Type);
}

engine::Routine UIShopGroupBase::InitLocalPositionY() {
    // Items or a title may have been added in this frame. Waiting for its end lets the layout
    // settle before y is read.
    co_await engine::EndOfFrame{};
    LocalY = transform().localPosition().y;
}

void UIShopGroupBase::InitLocalPosition() {
    // The routine runs on the group itself, so it is started only while the group is active. A
    // hidden group keeps its previous LocalY.
    if (gameObject().activeInHierarchy()) StartRoutine(InitLocalPositionY());
}

bool UIShopGroupBase::ContainsProduct(int pid) const {
    for (const ShopListItemPtr& item : ShopItems)
        if (item->Pid() == pid) return true;
    return false;
}

// ---- UIShopItemBase ----

void UIShopItemBase::Awake() {
    engine::Transform& root = transform();
    _shopBtn = engine::ComponentAt<engine::ui::Button>(root, "BuyBtn");
    _btnAnim = engine::ComponentAt<engine::anim::Animator>(root, "BuyBtn");
    _bgImg = engine::ComponentAt<engine::ui::Image>(root, "Bg");
    _idelAnim = engine::ComponentAt<engine::anim::SkeletonGraphic>(root, "IdleAnim");
    _tagImg = engine::ComponentAt<engine::ui::Image>(root, "Tag");
    _tagText = engine::ComponentAt<engine::ui::Text>(root, "Tag/Text");
    _layout = gameObject().GetComponent<engine::ui::LayoutElement>();
    if (_shopBtn) _shopBtn->onClick().AddListener([this] { OnShopBtnClicked(); });
    // Called last, so that an override can already use the parts looked up above.
    OnItemAwake();
}

// The order of the steps matters: FirstSet lets a subclass fetch data that the later steps read,
// and SetContent comes after all the others. The steps use Item without testing it, which is why a
// null product returns first and leaves the old picture standing.
void UIShopItemBase::SetItem(ShopListItemPtr item) {
    Item = std::move(item);
    if (!Item) return;
    FirstSet();
    SetBg();
    SetTags();
    SetReward();
    SetNum();
    SetPrice();
    SetContent();
}

void UIShopItemBase::SetBg() {
    if (_idelAnim) _idelAnim->gameObject().SetActive(false);
    const int quality = Item->ShopPeformInfo.BgQuality;
    // Quality 1 gets the idle animation. The IsRunning test keeps repeated refreshes from stacking
    // several loops on one item.
    if (quality == 1 && gameObject().activeInHierarchy() && !_idleLoop.IsRunning())
        _idleLoop = StartRoutine(RandomSetIdelAnim());
    if (!_bgImg) return;
    // A quality outside the list shows the first background. With four sprites, 3 picks the last
    // one, while 4 or -1 falls back to index 0. With an empty list the sprite is left as it is.
    if (quality >= 0 && quality < static_cast<int>(_bgTypeList.size())) {
        _bgImg->set_sprite(_bgTypeList[static_cast<std::size_t>(quality)]);
    } else if (!_bgTypeList.empty()) {
        _bgImg->set_sprite(_bgTypeList.front());
    }
}

engine::Routine UIShopItemBase::RandomSetIdelAnim() {
    // The random first delay staggers the items, so several of them created together do not
    // animate in step.
    co_await engine::Seconds{engine::Random::Range(0.5f, 3.0f)};
    while (_idelAnim) {
        engine::anim::AnimationState* state = _idelAnim->animationState();
        engine::anim::TrackEntry* entry =
            state && !_idelAnim->startingAnimation.empty() ? state->SetAnimation(0, _idelAnim->startingAnimation, false)
                                                           : nullptr;
        _idelAnim->gameObject().SetActive(true);
        if (entry) {
            // The entry lives while it plays; completion is read through the state.
            co_await engine::Until{[this] {
                // The state and its current entry are looked up again on every test. A missing one
                // counts as finished, so the wait cannot hang on an entry that has gone.
                auto* s = _idelAnim ? _idelAnim->animationState() : nullptr;
                auto* current = s ? s->GetCurrent(0) : nullptr;
                return !current || current->IsComplete();
            }};
        }
        if (!_idelAnim) co_return;
        _idelAnim->gameObject().SetActive(false);
        co_await engine::Seconds{engine::Random::Range(1.0f, 5.0f)};
    }
}

void UIShopItemBase::SetTags() {
    if (!_tagImg) return;
    _tagImg->gameObject().SetActive(true);
    // A product with neither a discount nor a bonus amount gets its flag tag. Otherwise the green
    // promotion tag is used, and when both are present the discount decides the text.
    if (Item->Discount < 1 && Item->SendNum() < 1) {
        SetTextTag();
        return;
    }
    if (!_tagList.empty()) _tagImg->set_sprite(_tagList[0]);
    _tagImg->SetNativeSize();
    _tagOutline = TagGreenColor;
    std::string text;
    if (Item->Discount < 1) {
        text = Language::GetText("UIShop.Tag.More", Item->SendRate());
    } else {
        // The two forms count in opposite directions: alphabetic languages show the percentage
        // taken off, the others the tenths still to pay. A DiscountRate of 0.25 gives 25 in the
        // first and (1 - 0.25) * 10 = 7.5 in the second. Without a language controller the first
        // form is used.
        auto language = LanguageController::Instance();
        if (!language || language->IsCurrentAlphabeticLanguage()) {
            text = Language::GetText("UIShop.Tag.Discount", static_cast<std::int32_t>(Item->DiscountRate() * 100));
        } else {
            text = Language::GetText("UIShop.Tag.Discount",
                                     StringUtils::Format("{0:0.#}", (1 - Item->DiscountRate()) * 10));
        }
    }
    if (_tagText) _tagText->set_text(text);
}

// Uses _tagImg without a test, so the caller must have made sure that it is there.
void UIShopItemBase::SetTextTag() {
    const FlagType flag = Item->ShopPeformInfo.FlagType;
    if (flag == FlagType::None) {
        _tagImg->gameObject().SetActive(false);
        return;
    }
    // The size tests keep a template with a short tag list from being indexed past its end. The
    // picture then stays as it was, while the text below still follows the flag.
    if (flag == FlagType::BestValue && _tagList.size() > 2) _tagImg->set_sprite(_tagList[2]);
    if (flag == FlagType::Hot && _tagList.size() > 1) _tagImg->set_sprite(_tagList[1]);
    _tagImg->SetNativeSize();
    _tagOutline = TagRedColor;
    // The text key is built from the flag's number, so a flag with value 2 reads "UI.shop.flag2".
    // Renumbering the enum would change the texts.
    if (_tagText) _tagText->set_text(Language::GetText(StringUtils::Format("UI.shop.flag{0}", static_cast<int>(flag))));
}

void UIShopItemBase::PlayFadeAnim() {
    if (!_layout) {
        gameObject().SetActive(false);
        return;
    }
    // Read once before the tween, since the tween overwrites the preferred height. Each step
    // scales from this start value: for 200, v = 0.5 sets 100 along with a y scale of 0.5.
    const float height = _layout->preferredHeight();
    engine::ui::LayoutElement* layout = _layout;
    engine::Transform* own = &transform();
    gameObject().SetActive(false);
    engine::anim::Tweens::Value<float>(1.0f, 0.0f, 0.5f, [layout, own, height](float v) {
        own->set_localScale({1, v, 1});
        layout->set_preferredHeight(height * v);
    }).SetTarget(this);
}

// True means the tap has been dealt with by sending the player to the Money group; false lets the
// purchase go on. Costs other than BuyTypeMoney pass untested. With a price of 1200 and a Discount
// of 200, 1000 coins are enough, while 999 bring the tip and the jump.
bool UIShopItemBase::TryJump(pb::BuyType costType) {
    if (costType != pb::BuyTypeMoney) return false;
    if (Coins() >= ParsePriceInt64(Item->Price()) - Item->Discount) return false;
    TopTip::ShowTopTip(Language::GetText("UI.shop.noMoney"), 2);
    ShopMgr::JumpToShop(ShopGroupType::Money);
    return true;
}

// ---- UIShopGroupNormal ----

void UIShopGroupNormal::OnAwake() {
    UIShopGroupBase::OnAwake();
    // Returned prices and changed discount states redraw the items in place, whereas the local
    // payment settings lead to the channel picker.
    EventCenter::AddListener(EventNames::PayOfficalPriceBack,
                             {this, &UIShopGroupNormal::OnFreshItems}, this);
    EventCenter::AddListener(EventNames::FreshDisAndSendState,
                             {this, &UIShopGroupNormal::OnFreshItems}, this);
    EventCenter::AddListener(EventNames::LocalPaymentCfgBack,
                             {this, &UIShopGroupNormal::ShowLocalPayChannel}, this);
}

void UIShopGroupNormal::OnObjectDestroy() {
    UIShopGroupBase::OnObjectDestroy();
    // The item templates stay loaded for as long as the group lives, because FreshContent reads
    // them whenever it creates items.
    for (const auto& request : _assetRequestList) request->Unload();
    _assetRequestList.clear();
}

void UIShopGroupNormal::SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type) {
    ShopItems = std::move(items);
    Type = type;
    CoroutineProxy::Start(LoadTitle(headType));
    ShowLocalPayChannel();
    // The list stays empty until the load has finished, so _loading covers the time in between and
    // a second SetContent starts no second load.
    if (_assetRequestList.empty() && !_loading) CoroutineProxy::Start(LoadAsset());
    FreshItems();
}

void UIShopGroupNormal::ShowLocalPayChannel() {
    // Once a status other than NotCreated has been reported, later calls stop here, so the event
    // and SetContent can both ask for the picker.
    if (Type == ShopGroupType::GuardCardBox || _createStatus != CreateStatus::NotCreated) return;
    engine::Ref<UIShopGroupNormal> self(this);
    CoroutineProxy::Start(UIPayChannelGroup::Show(&transform(), 1, [self](LocalPayManager::CreateStatus status) {
        if (!self) return;
        // The cast relies on both enums giving the same numbers to the same states.
        self->_createStatus = static_cast<CreateStatus>(status);
        // The picker goes under this group and may alter its layout, so LocalY is measured again.
        if (status == LocalPayManager::CreateStatus::Created) self->StartRoutine(self->InitLocalPositionY());
    }));
}

engine::Routine UIShopGroupNormal::LoadAsset() {
    _loading = true;
    engine::Ref<UIShopGroupNormal> self(this);
    std::vector<std::shared_ptr<GameAssetRequest>> loaded;
    // Templates are tried by number until one is missing: with ShopItem0 to ShopItem2 present, k =
    // 3 ends the loop and three are kept. The numbers must run without a gap, because a template's
    // place in the list is the `BgType` it serves and nothing after a gap is loaded.
    for (int k = 0;; ++k) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(StringUtils::Format(ItemTemplatePath, k));
        co_await *request;
        if (!request->Get<engine::assets::Prefab>()) {
            request->Unload();
            break;
        }
        loaded.push_back(request);
    }
    // The requests are held in a local list until now, so if the group has gone they are released
    // here and nowhere else.
    if (!self) {
        for (const auto& request : loaded) request->Unload();
        co_return;
    }
    // The list has to be in place before _loadFinished is set, as FreshContent walks it once the
    // flag is true.
    _assetRequestList = std::move(loaded);
    _loadFinished = true;
    _loading = false;
}

void UIShopGroupNormal::FreshItems() {
    if (gameObject().activeInHierarchy()) StartRoutine(FreshContent());
}

engine::Routine UIShopGroupNormal::FreshContent() {
    // The title goes first, so the items stay where they are once they show.
    co_await engine::Until{[this] { return _itemParentTranInited && _loadFinished && (_titleLoaded || !_titleRequested); }};
    // Items are made once and redrawn afterwards. When two refreshes were waiting together, the
    // first creates the items and the second finds them here.
    if (!_uiItems.empty()) {
        OnFreshItems();
    } else {
        for (std::size_t k = 0; k < _assetRequestList.size(); ++k) {
            // Collects this template's products in the order of ShopItems. With three templates, a
            // product of `BgType` 3 is matched by no pass and gets no item.
            std::vector<ShopListItemPtr> list;
            for (const ShopListItemPtr& item : ShopItems)
                if (item->ShopPeformInfo.BgType == static_cast<std::int32_t>(k)) list.push_back(item);
            engine::Transform* parent = &transform();
            // A template without a row of its own puts its items directly under the group.
            if (k < _shopItemParentList.size()) {
                parent = _shopItemParentList[k];
                parent->gameObject().SetActive(!list.empty());
            }
            auto prefab = _assetRequestList[k]->Get<engine::assets::Prefab>();
            if (prefab && prefab->gameObject()) CreateItems(*parent, list, *prefab->gameObject());
        }
        // Raised once, after all rows have been filled, and not on a plain redraw.
        EventCenter::Invoke(EventNames::FreshShopPosition);
    }
    if (_title) _title->SetTitle(Type);
    HideChilds();
    InitLocalPosition();
}

// ---- UIShopItemNormal ----

void UIShopItemNormal::OnItemAwake() {
    engine::Transform& root = transform();
    if (engine::Transform* reward = root.Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    _priceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/Price");
    _orginPriceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/OrginPrice");
    _numText = engine::ComponentAt<engine::ui::Text>(root, "Num");
    _orginNumText = engine::ComponentAt<engine::ui::Text>(root, "OrginNum");
}

void UIShopItemNormal::OnItemEnable() {
    // The listener lasts while the item is enabled, so a disabled item does not react to a channel
    // change.
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIShopItemNormal::ChangeChannel},
                             WhileEnabled());
}

void UIShopItemNormal::ChangeChannel() {
    // The event can arrive before the first SetItem, and the steps below need a product.
    if (!Item) return;
    SetPrice();
    SetReward();
    SetNum();
    SetTags();
}

void UIShopItemNormal::OnShopBtnClicked() {
    if (!Item) return;
    // Comes before the limit test, so a cash tap that the daily limit turns away is still reported
    // as a click.
    ClickCacheReport();
    if (Item->IsTriggerDailyLimit()) {
        TopTip::ShowTopTip(Language::GetText("UI.shop.Tips.TriggerDailyLimit"), 2);
        return;
    }
    const pb::BuyType cost = Item->GetCostCurrencyType();
    // Cash products go to the payment flow. The coin test and the trade below are for the other
    // currencies.
    if (cost == pb::BuyTypeCash) {
        StartRoutine(WaitForPay());
        return;
    }
    UIShopTrade::NeedAutoShowShop = false;
    if (!TryJump(cost)) Trade();
}

void UIShopItemNormal::ClickCacheReport() {
    if (Item->GetCostCurrencyType() != pb::BuyTypeCash) return;
    // The partner type is the local channel's once those channels exist: 0 until then.
    auto data = std::make_shared<ReportOptionalData>(ReportAction::ClickPay, ReportOperationType::Active, _module, 0);
    data->SetProp(Item->ReportInfo());
    data->SetModelID(_module.ModelID);
    ReportHelper::ReportToDataCenter(data);
}

engine::Routine UIShopItemNormal::WaitForPay() {
    float wait = 0;
    // Lets the button's "Highlighted" clip play out before the payment starts: a clip of 0.4 s
    // gives a wait of 0.5 s. Without an animator or that clip the wait is 0.
    if (_btnAnim && _btnAnim->runtimeAnimatorController())
        if (const auto* clip = _btnAnim->runtimeAnimatorController()->FindClip("Highlighted")) wait = clip->length + 0.1f;
    co_await engine::Seconds{wait};
    Pay();
}

namespace {
// Awaited on the controller: a delivered purchase counts for the item as long as the item
// exists, shown or not.
engine::Routine AwaitPurchase(engine::Ref<UIShopItemNormal> self, PurchaseOperation purchase) {
    co_await purchase;
    const PurchaseOutcome* outcome = purchase.Outcome();
    // The item may have been destroyed while the payment ran, and there may be no outcome, so both
    // are tested before the delivery is asked about.
    if (self && outcome && outcome->Delivered()) self->OnPaySuccess();
}
}  // namespace

void UIShopItemNormal::Pay() {
    PayController::StartRoutine(AwaitPurchase(
        engine::Ref<UIShopItemNormal>(this),
        PayController::Pay(Purchase{.item = Item, .modules = _module, .payType = PayType::Shop})));
}

void UIShopItemNormal::Trade() {
    engine::Ref<UIShopItemNormal> self(this);
    // The answer can come after the item has been destroyed, so the callback holds a Ref and not a
    // bare this.
    TradeController::Param param(Item, _module, [self](const TradeController::Param& done) {
        if (self) self->OnTransactionSuccess(done);
    });
    TradeController::TradeGoods(param);
}

void UIShopItemNormal::SetReward() {
    if (_rewardItem) _rewardItem->SetItem(Item->RewardDetail());
}

void UIShopItemNormal::SetNum() {
    if (_numText) _numText->set_text(Utils::ShortenMoney(Item->BuyNumTotal()));
    if (!_orginNumText) return;
    // Hidden first, so an item whose bonus has ended does not keep showing the old amount after a
    // refresh.
    _orginNumText->gameObject().SetActive(false);
    if (Item->SendNum() > 0) {
        _orginNumText->set_text(Utils::ShortenMoney(Item->BuyNumOriginal()));
        _orginNumText->gameObject().SetActive(true);
    }
}

void UIShopItemNormal::SetPrice() {
    if (_priceUI) _priceUI->SetShopItem(Item);
    if (_orginPriceUI) _orginPriceUI->SetShopItem(Item);
}

void UIShopItemNormal::SetBg() {
    UIShopItemBase::SetBg();
    // The products' inset pictures come from the CDN; the item templates carry none yet.
}

// ---- UIShopItemDesc ----

void UIShopItemDesc::OnAwake() {
    _textMain = engine::ComponentAt<engine::ui::Text>(transform(), "Text");
    _bg0 = engine::ComponentAt<engine::ui::Image>(transform(), "Bg0");
    _bg1 = engine::ComponentAt<engine::ui::Image>(transform(), "Bg1");
}

void UIShopItemDesc::Start() {
    gameObject().SetActive(false);
    transform().set_localScale({0, 0, 0});
}

ISLAND_PROCESS_STATE("UIShopItemDesc.showTime", [] { game::UIShopItemDesc::_showTime = 0; });

void UIShopItemDesc::Show(engine::Vector3 pos, const std::string& txt, float showTime) {
    UIShopItemDesc* desc = Instance();
    if (!desc) return;
    _showTime = showTime;
    if (desc->_textMain) desc->_textMain->set_text(txt);
    desc->transform().set_position(pos);
    desc->transform().set_localScale({0, 0, 0});
    desc->gameObject().SetActive(true);
    // Ends a tween left over from an earlier Show or Shrink. Otherwise two tweens would pull at
    // the scale, and an old Shrink would switch the bubble off when it completes.
    engine::anim::Tweens::Kill(&desc->transform());
    engine::anim::TweenScale(desc->transform(), 1.0f, 0.4f).SetEase(engine::anim::Ease::OutBack);
    desc->StartRoutine(desc->FitBackground());
    // The timer of an earlier text must not close the new one. A showTime of 0 or less starts no
    // timer, so the bubble stays until a press or Hide.
    desc->_autoClose.Stop();
    if (showTime > 0) desc->_autoClose = desc->StartRoutine(desc->AutoClose(showTime));
}

engine::Routine UIShopItemDesc::FitBackground() {
    // The new text changes the bubble's size in the next layout pass, so the rect is read one
    // frame later.
    co_await engine::NextFrame{};
    auto* own = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!own) co_return;
    // Two images share the width: a bubble of 300 by 80 gives each of them 150 by 80.
    const engine::Vector2 size{own->rect().width / 2, own->rect().height};
    for (engine::ui::Image* half : {_bg0, _bg1})
        if (auto* rect = half ? dynamic_cast<engine::ui::RectTransform*>(&half->transform()) : nullptr)
            rect->set_sizeDelta(size);
}

void UIShopItemDesc::Hide() {
    if (UIShopItemDesc* desc = Instance()) desc->Shrink();
}

void UIShopItemDesc::Shrink() {
    engine::anim::Tweens::Kill(&transform());
    engine::GameObject* go = &gameObject();
    // The object is switched off when the tween completes; doing it earlier would cut the closing
    // animation short.
    engine::anim::TweenScale(transform(), 0.0f, 0.4f)
        .SetEase(engine::anim::Ease::InBack)
        .OnComplete([go] { go->SetActive(false); });
}

void UIShopItemDesc::Update() {
    const bool pressed = engine::Input::GetMouseButtonDown(0) ||
                         (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    // A scale of exactly 1 marks a fully opened bubble. The press that opened it finds a smaller
    // scale and so does not close it at once.
    if (pressed && transform().localScale().x == 1.0f) Shrink();
}

engine::Routine UIShopItemDesc::AutoClose(float seconds) {
    co_await engine::Seconds{seconds};
    // A press may already have started the shrink; the scale test then keeps the timer from
    // starting another.
    if (transform().localScale().x == 1.0f) Shrink();
}

}  // namespace game
