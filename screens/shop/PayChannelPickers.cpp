/*
 * Lets the player choose a local payment channel, either from a row of items or from a list that
 * opens from a button. A Show coroutine asks LocalPayManager whether a picker is due, loads the
 * prefab and places a copy, whose Awake reads the supported channels from ProductMgr. A tap stores
 * the choice through SetDefaultChannel, and on the channel-change event the pickers read
 * ProductMgr::s_defaultChannel again. The pull-up pickers share a static request and product id,
 * and the id has to be set before a copy is placed. Icon requests belong to the item or picker
 * that started them and are unloaded with it.
 */
#include "screens/shop/PayChannelPickers.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Utils.Images.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "features/shop/LocalChannelNames.h"
#include "features/shop/ProductMgr.h"
#include "report.pb.h"

namespace game {

namespace {

// Gives null when the child is missing, so a prefab may lack a part, and users of the result have
// to check it.
engine::GameObject* PickerChild(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// ---- UIPayWayItem ----

void UIPayWayItem::Awake() {
    engine::Transform& root = transform();
    _normalGo = PickerChild(root, "NormalBg");
    _selectGo = PickerChild(root, "SelectBg");
    _channelIcon = engine::ComponentAt<engine::ui::Image>(root, "ChannelIcon");
    _tagGo = PickerChild(root, "LocalPay_Effect");
    // The tag stays hidden until SetIconAndEffect has a channel to ask about.
    if (_tagGo) _tagGo->SetActive(false);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([this] { OnItemClick(); });
}

void UIPayWayItem::OnDestroy() {
    // Gives back the icon that has already arrived. One still loading is dealt with in the load's
    // callback, which finds the item gone.
    Utils::UnloadDynamicSpriteRequest(_iconAssetRequest);
    _iconAssetRequest.reset();
}

// Has to run before SetIconAndEffect, which loads the icon for the stored channel.
void UIPayWayItem::Initialize(const std::string& channel, std::function<void(const std::string&)> selectCallback) {
    _channel = channel;
    _selectCallback = std::move(selectCallback);
}

void UIPayWayItem::SetIconAndEffect() {
    // Starts one load at most: `_loading` covers the wait and the kept request covers the time
    // after. Calling again then just refreshes the tag below.
    if (!_iconAssetRequest && !_loading) {
        _loading = true;
        engine::Ref<UIPayWayItem> self(this);
        StartRoutine(LocalPayManager::SetIconSprite(_channelIcon, _channel, [self](std::shared_ptr<IAssetLoadRequest> r) {
            // The item can be destroyed while its icon loads. Nobody would own the request then,
            // so it is unloaded on the spot.
            if (!self) {
                Utils::UnloadDynamicSpriteRequest(r);
                return;
            }
            self->_iconAssetRequest = std::move(r);
            self->_loading = false;
        }));
    }
    const ProductMgr* products = ProductMgr::Instance();
    if (_tagGo) _tagGo->SetActive(products && products->NeedShowTag(_channel));
}

// The two backgrounds are switched as opposites, so an item never shows both or neither when the
// prefab has both.
void UIPayWayItem::HandleSelect(bool isSelect) {
    if (_selectGo) _selectGo->SetActive(isSelect);
    if (_normalGo) _normalGo->SetActive(!isSelect);
}

// Reads the object's own flag, so the answer does not change when a parent of the picker is
// hidden.
bool UIPayWayItem::Selected() const { return _selectGo && _selectGo->activeSelf(); }
bool UIPayWayItem::TagShown() const { return _tagGo && _tagGo->activeSelf(); }

void UIPayWayItem::OnItemClick() {
    // The item does not highlight itself. The group does that for all items together, so the
    // previous choice is cleared in the same pass.
    if (_selectCallback) _selectCallback(_channel);
}

// ---- UIPayChannelGroup ----

engine::Routine UIPayChannelGroup::Show(engine::Transform* parent, int slibingIndex, PickerStatusCallback callback) {
    // The caller hears either NotCreated alone or Creating first, with Created following once the
    // copy is in place. If the prefab fails to load or the parent has gone, Creating is the last
    // status, so Created must not be taken for granted.
    LocalPayManager* local = LocalPayManager::Instance();
    if (!local || !local->CanShowLocalPayChannel(-1)) {
        if (callback) callback(LocalPayManager::CreateStatus::NotCreated);
        co_return;
    }
    if (callback) callback(LocalPayManager::CreateStatus::Creating);
    // The parent may be destroyed during the load, so it is held by a reference that can be tested
    // afterwards and not by the bare pointer.
    engine::Ref<engine::Transform> target(parent);
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await *request;
    // The row's asset is loaded for each picker; the last request is the one kept.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("UIPayChannelGroup.request", [] { s_request.reset(); });
    // The swap comes after the wait, and `request` is local, so two overlapping calls each wait
    // for their own load. Whichever finishes later unloads the request kept by the other.
    if (s_request) s_request->Unload();
    s_request = request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject() || !target) co_return;
    engine::GameObject* picker = engine::Instantiate(*prefab->gameObject(), target.get(), false);
    picker->transform().SetSiblingIndex(slibingIndex);
    if (callback) callback(LocalPayManager::CreateStatus::Created);
}

void UIPayChannelGroup::Awake() {
    engine::Transform& root = transform();
    _payWayItem = PickerChild(root, "PayWayItem");
    // The item in the prefab is just the template. It is hidden here, and each copy is switched on
    // separately.
    if (_payWayItem) _payWayItem->SetActive(false);
    _grideLayout = gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    const ProductMgr* products = ProductMgr::Instance();
    _supportPayChannel = products ? products->GetSupportedLocalPayChannel(-1, false) : std::vector<std::string>{};
    if (_grideLayout) {
        // Cell size and width both depend on the number of channels, so the list has to be fetched
        // before this. The height is left as the prefab has it.
        _grideLayout->set_cellSize(CellSize());
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform()))
            rect->set_sizeDelta({Width(), rect->sizeDelta().y});
    }
    for (const std::string& channel : _supportPayChannel) {
        if (!_payWayItem) break;
        engine::GameObject* copy = engine::Instantiate(*_payWayItem, &transform(), false);
        copy->set_name(channel);
        copy->SetActive(true);
        auto* item = copy->GetComponent<UIPayWayItem>();
        if (!item) continue;
        // Initialize comes before SetIconAndEffect, which needs the channel. The callback holds a
        // plain `this`, which relies on the items being children of the group.
        item->Initialize(channel, [this](const std::string& picked) { SelectCallback(picked); });
        item->SetIconAndEffect();
        _payWayItems.push_back(item);
    }
    // Done after the loop so that the items exist to be highlighted. If the default channel is not
    // among them, none is.
    set_SelectedChannel(ProductMgr::s_defaultChannel);
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIPayChannelGroup::OnChannelChange}, this);
}

// Up to three channels, or none, use SpecialSize; from the fourth on NormalSize applies.
engine::Vector2 UIPayChannelGroup::CellSize() const { return _supportPayChannel.size() < 4 ? SpecialSize : NormalSize; }

// Measures a single line, so channels beyond HorMaxShowItemNum add no width. Two channels with
// spacing 10 and margins of 20 give two cells plus 10 plus 20, provided the cap is at least two.
// With no channels the gap count would be -1, and the max holds it at 0, leaving the margins
// alone.
float UIPayChannelGroup::Width() const {
    const float n = static_cast<float>(std::min<std::size_t>(_supportPayChannel.size(), HorMaxShowItemNum));
    const float spacing = _grideLayout ? _grideLayout->spacing().x : 0;
    const float margins = _grideLayout ? static_cast<float>(_grideLayout->padding().horizontal()) : 0;
    return n * CellSize().x + std::max(0.0f, n - 1) * spacing + margins;
}

void UIPayChannelGroup::set_SelectedChannel(const std::string& channel) {
    // Picking the current channel again changes nothing, which also ends the round when a change
    // event reports a choice this group has just made.
    if (channel == _selectedChannel) return;
    _selectedChannel = channel;
    for (UIPayWayItem* item : _payWayItems) item->HandleSelect(item->Channel() == channel);
}

void UIPayChannelGroup::OnChannelChange() { set_SelectedChannel(ProductMgr::s_defaultChannel); }

void UIPayChannelGroup::SelectCallback(const std::string& channel) {
    KTDebug::LogInfo("UIPayChannelGroup", "picked " + channel);
    // The highlight moves before the default channel is stored. If storing it raises the change
    // event, OnChannelChange finds the channel already selected and returns at once.
    set_SelectedChannel(channel);
    if (LocalPayManager* local = LocalPayManager::Instance())
        local->ReportClick(channel, ReportModules(pb::ReportMod1Pay));
    if (ProductMgr* products = ProductMgr::Instance()) products->SetDefaultChannel(channel);
}

// ---- UIPayChannelPullUpGroup ----

engine::Routine UIPayChannelPullUpGroup::LoadTemplate() {
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIPayChannelPullUpGroup.statics", [] {
        s_request.reset();
        s_pid = -1;
    });
    // Loaded once and kept for the run: pickers come and go with every pack and offer.
    if (!s_request || !s_request->Error().empty())
        s_request = GameAssets::LoadAsync<engine::assets::Prefab>(GroupTemplatePath);
    // The local copy keeps this request alive through the wait even if the static one is reset or
    // replaced. Callers that arrive during the load share the same request instead of starting
    // another.
    std::shared_ptr<GameAssetRequest> request = s_request;
    co_await *request;
}

engine::GameObject* UIPayChannelPullUpGroup::Place(engine::Transform* parent) {
    // Uses the shared request, so LoadTemplate has to be awaited first. Null means that the load
    // failed, the prefab is empty or there is no parent.
    auto prefab = s_request ? s_request->Get<engine::assets::Prefab>() : nullptr;
    if (!prefab || !prefab->gameObject() || !parent) return nullptr;
    engine::GameObject* picker = engine::Instantiate(*prefab->gameObject(), parent, false);
    picker->transform().SetSiblingIndex(0);
    return picker;
}

engine::Routine UIPayChannelPullUpGroup::Show(engine::Transform* parent, int pid, PickerStatusCallback callback,
                                              std::optional<ReportModules> modules) {
    LocalPayManager* local = LocalPayManager::Instance();
    if (!local || !local->CanShowLocalPayChannel(pid)) {
        if (callback) callback(LocalPayManager::CreateStatus::NotCreated);
        // With no picker to change it, a channel chosen earlier for another product would stay in
        // force, so the default goes back to the official one.
        if (ProductMgr* products = ProductMgr::Instance()) products->SetDefaultChannel(std::string(LocalChannelNames::Official));
        co_return;
    }
    if (callback) callback(LocalPayManager::CreateStatus::Creating);
    engine::Ref<engine::Transform> target(parent);
    co_await LoadTemplate();
    // Awake reads `s_pid` to fetch its channels, so it is set right before Place with no wait in
    // between. Set before the load, it could be overwritten by another Show.
    s_pid = pid;
    engine::GameObject* picker = target ? Place(target.get()) : nullptr;
    if (!picker) co_return;
    if (callback) callback(LocalPayManager::CreateStatus::Created);
    // The modules are read when a channel is tapped, so setting them after Awake is early enough.
    if (modules)
        if (auto* group = picker->GetComponent<UIPayChannelPullUpGroup>()) group->reportModules = *modules;
}

engine::Routine UIPayChannelPullUpGroup::Show(engine::Transform* parent, engine::Ref<UIPayChannelPullUpGroup> group,
                                              std::function<void(UIPayChannelPullUpGroup*)> cacheGroupAction,
                                              std::vector<int> pidList, ReportModules modules) {
    // The first product in the list that allows local channels decides for the whole group. With
    // ids 11, 12 and 13 where 11 is refused, 12 is used and 13 is not asked. An empty list or a
    // missing manager counts as no match.
    LocalPayManager* local = LocalPayManager::Instance();
    const auto first = std::find_if(pidList.begin(), pidList.end(),
                                    [local](int pid) { return local && local->CanShowLocalPayChannel(pid); });
    if (first == pidList.end()) {
        // With no match, a picker left from an earlier call is removed, so it cannot offer
        // channels that no longer apply.
        if (group) engine::Destroy(&group->gameObject());
        if (ProductMgr* products = ProductMgr::Instance()) products->SetDefaultChannel(std::string(LocalChannelNames::Official));
        co_return;
    }
    s_pid = *first;
    // An existing picker is reused: it keeps the entries it already has and takes the new report
    // modules.
    if (group) {
        group->reportModules = modules;
        co_return;
    }
    engine::Ref<engine::Transform> target(parent);
    co_await LoadTemplate();
    // The load took frames: the id may have been taken by another picker meanwhile.
    s_pid = *first;
    engine::GameObject* picker = target ? Place(target.get()) : nullptr;
    auto* created = picker ? picker->GetComponent<UIPayChannelPullUpGroup>() : nullptr;
    // The cache action runs just for a picker that was really made, so the caller never stores a
    // null. What it stores can be passed back as `group` next time.
    if (!created) co_return;
    if (cacheGroupAction) cacheGroupAction(created);
    created->reportModules = modules;
}

void UIPayChannelPullUpGroup::Awake() {
    engine::Transform& root = transform();
    _containerRectTrans = PickerChild(root, "Container");
    _containerScrollViewTrans = PickerChild(root, "ScrollView");
    _button = engine::ComponentAt<engine::ui::Button>(root, "Button");
    _selectIcon = engine::ComponentAt<engine::ui::Image>(root, "Button/SelectIcon");
    _channelsViewTrans = root.Find("Container/Channels");
    _contentScrollViewTrans = root.Find("ScrollView/Content");
    _pullUpItem = PickerChild(root, "PullUpItem");
    _canvas = gameObject().GetComponent<engine::ui::Canvas>();
    _scrollbar = engine::ComponentAt<engine::ui::Scrollbar>(root, "ScrollView/Scrollbar");
    if (_pullUpItem) _pullUpItem->SetActive(false);
    if (_containerRectTrans) _containerRectTrans->SetActive(false);
    if (_containerScrollViewTrans) _containerScrollViewTrans->SetActive(false);
    _payPullUpItemList.clear();
    const ProductMgr* products = ProductMgr::Instance();
    // The product id comes from the static set by Show, as a component's Awake takes no arguments.
    _supportChannels = products ? products->GetSupportedLocalPayChannel(s_pid, true) : std::vector<std::string>{};
    // The same Scrolls() test picks the holder in InitPullUpItems, so the entries go into the
    // container that the button opens.
    _activeRectrans = Scrolls() ? _containerScrollViewTrans : _containerRectTrans;
    if (_button) _button->onClick().AddListener([this] { OnClickBtn(); });
    if (_canvas) {
        // Its own sorting lets the list rise above the window instead of following its parent's
        // canvas. The order itself is set a frame later, in FirstFrame.
        _canvas->set_overrideSorting(true);
        _canvas->set_sortingLayerName("UI");
    }
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIPayChannelPullUpGroup::OnChannelChange},
                             this);
    StartRoutine(FirstFrame());
}

engine::Routine UIPayChannelPullUpGroup::FirstFrame() {
    // Until this frame has passed the list has no entries, and SetItemActive simply loops over
    // nothing.
    co_await engine::NextFrame{};
    InitPullUpItems();
    // The list opens over the window that holds the picker.
    const engine::Transform* up = transform().parent();
    // The search starts at the parent because the picker has a canvas of its own, which a search
    // from here would find first. An enclosing order of 10 gives 11; without an enclosing canvas
    // the order is 31.
    engine::ui::Canvas* enclosing = up ? up->gameObject().GetComponentInParent<engine::ui::Canvas>() : nullptr;
    if (_canvas) _canvas->set_sortingOrder(enclosing ? enclosing->sortingOrder() + 1 : 31);
}

void UIPayChannelPullUpGroup::InitPullUpItems() {
    engine::Transform* holder = Scrolls() ? _contentScrollViewTrans : _channelsViewTrans;
    if (!_pullUpItem || !holder) return;
    for (const std::string& channel : _supportChannels) {
        engine::GameObject* copy = engine::Instantiate(*_pullUpItem, holder, false);
        copy->set_name(channel);
        copy->SetActive(true);
        PayPullUpItem item{channel, copy, engine::ComponentAt<engine::ui::Image>(copy->transform(), "Icon"), nullptr};
        if (engine::GameObject* tag = PickerChild(copy->transform(), "LocalPay_Effect")) {
            const ProductMgr* products = ProductMgr::Instance();
            tag->SetActive(products && products->NeedShowTag(channel));
        }
        if (auto* button = copy->GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this, channel] { SelctCallback(channel); });
        // The callback gets the entry's position and not its address, because later push_backs can
        // move the vector's storage. The entry is stored before the load starts, so it is there
        // even if the callback comes at once.
        const std::size_t index = _payPullUpItemList.size();
        _payPullUpItemList.push_back(std::move(item));
        engine::Ref<UIPayChannelPullUpGroup> self(this);
        StartRoutine(LocalPayManager::SetIconSprite(_payPullUpItemList[index]._icon, channel,
                                                    [self, index](std::shared_ptr<IAssetLoadRequest> r) {
                                                        // A request that arrives after the picker or its
                                                        // entry has gone has no owner and is unloaded here.
                                                        if (!self || index >= self->_payPullUpItemList.size()) {
                                                            Utils::UnloadDynamicSpriteRequest(r);
                                                            return;
                                                        }
                                                        auto& kept = self->_payPullUpItemList[index]._iconAssetRequest;
                                                        Utils::UnloadDynamicSpriteRequest(kept);
                                                        kept = std::move(r);
                                                    }));
    }
    if (_scrollbar) _scrollbar->set_value(0);
    // Needed once the entries exist, as the copies were all switched on above, including the one
    // for the current channel.
    SetItemActive();
}

// The current channel is left out, since the button already shows its icon. With channels A, B and
// C and B as default, the list offers A and C. A default that is not in the list hides nothing.
void UIPayChannelPullUpGroup::SetItemActive() {
    for (const PayPullUpItem& item : _payPullUpItemList)
        item.itemObject->SetActive(item.channelID != ProductMgr::s_defaultChannel);
}

// OnChannelChange ignores events while the picker is inactive, so the icon catches up here.
void UIPayChannelPullUpGroup::OnEnable() { UpdateSelectIcon(); }

void UIPayChannelPullUpGroup::UpdateSelectIcon() {
    const bool listed = std::find(_supportChannels.begin(), _supportChannels.end(), ProductMgr::s_defaultChannel) !=
                        _supportChannels.end();
    // A default that this product does not support is shown as the official channel. This affects
    // the icon; the stored default is not changed.
    const std::string channel = listed ? ProductMgr::s_defaultChannel : std::string(LocalChannelNames::Official);
    // Both conditions matter: the channel alone would also match an icon whose load has not
    // delivered, and in that case the load is started again.
    if (channel == _shownChannel && _iconAssetRequest) return;
    _shownChannel = channel;
    engine::Ref<UIPayChannelPullUpGroup> self(this);
    StartRoutine(LocalPayManager::SetIconSprite(_selectIcon, channel, [self](std::shared_ptr<IAssetLoadRequest> r) {
        if (!self) {
            Utils::UnloadDynamicSpriteRequest(r);
            return;
        }
        // The old request is held until the new one arrives and is released just before being
        // replaced, so each request is unloaded once.
        Utils::UnloadDynamicSpriteRequest(self->_iconAssetRequest);
        self->_iconAssetRequest = std::move(r);
    }));
}

void UIPayChannelPullUpGroup::OnChannelChange() {
    if (!gameObject().activeInHierarchy()) return;
    UpdateSelectIcon();
    SetItemActive();
}

bool UIPayChannelPullUpGroup::ListShown() const { return _activeRectrans && _activeRectrans->activeSelf(); }

void UIPayChannelPullUpGroup::OnClickBtn() {
    // This toggles, and SelctCallback uses it to close the list after a pick. That works because
    // an entry can be tapped only while the list is open.
    if (_activeRectrans) _activeRectrans->SetActive(!_activeRectrans->activeSelf());
}

void UIPayChannelPullUpGroup::SelctCallback(const std::string& channelID) {
    // The default has to be stored first, because SetItemActive compares the entries with it to
    // decide which one to hide.
    if (ProductMgr* products = ProductMgr::Instance()) products->SetDefaultChannel(channelID);
    SetItemActive();
    if (LocalPayManager* local = LocalPayManager::Instance()) local->ReportClick(channelID, reportModules);
    OnClickBtn();
}

// Releases the button's icon and those of the entries. The shared template stays loaded for later
// pickers, and loads still running are released by their own callbacks.
void UIPayChannelPullUpGroup::OnComponentDestroy() {
    Utils::UnloadDynamicSpriteRequest(_iconAssetRequest);
    _iconAssetRequest.reset();
    for (PayPullUpItem& item : _payPullUpItemList) {
        Utils::UnloadDynamicSpriteRequest(item._iconAssetRequest);
        item._iconAssetRequest.reset();
    }
}

}  // namespace game
