#include "screens/shop/PayChannelPickers.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Utils.Images.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/shop/ProductMgr.h"
#include "report.pb.h"

namespace game {

namespace {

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
    if (_tagGo) _tagGo->SetActive(false);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([this] { OnItemClick(); });
}

void UIPayWayItem::OnDestroy() {
    Utils::UnloadDynamicSpriteRequest(_iconAssetRequest);
    _iconAssetRequest.reset();
}

void UIPayWayItem::Initialize(const std::string& channel, std::function<void(const std::string&)> selectCallback) {
    _channel = channel;
    _selectCallback = std::move(selectCallback);
}

void UIPayWayItem::SetIconAndEffect() {
    if (!_iconAssetRequest && !_loading) {
        _loading = true;
        engine::Ref<UIPayWayItem> self(this);
        StartRoutine(LocalPayManager::SetIconSprite(_channelIcon, _channel, [self](std::shared_ptr<IAssetLoadRequest> r) {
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

void UIPayWayItem::HandleSelect(bool isSelect) {
    if (_selectGo) _selectGo->SetActive(isSelect);
    if (_normalGo) _normalGo->SetActive(!isSelect);
}

bool UIPayWayItem::Selected() const { return _selectGo && _selectGo->activeSelf(); }
bool UIPayWayItem::TagShown() const { return _tagGo && _tagGo->activeSelf(); }

void UIPayWayItem::OnItemClick() {
    if (_selectCallback) _selectCallback(_channel);
}

// ---- UIPayChannelGroup ----

engine::Routine UIPayChannelGroup::Show(engine::Transform* parent, int slibingIndex, PickerStatusCallback callback) {
    LocalPayManager* local = LocalPayManager::Instance();
    if (!local || !local->CanShowLocalPayChannel(-1)) {
        if (callback) callback(LocalPayManager::CreateStatus::NotCreated);
        co_return;
    }
    if (callback) callback(LocalPayManager::CreateStatus::Creating);
    engine::Ref<engine::Transform> target(parent);
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await *request;
    // The row's asset is loaded for each picker; the last request is the one kept.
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
    if (_payWayItem) _payWayItem->SetActive(false);
    _grideLayout = gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    const ProductMgr* products = ProductMgr::Instance();
    _supportPayChannel = products ? products->GetSupportedLocalPayChannel(-1, false) : std::vector<std::string>{};
    if (_grideLayout) {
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
        item->Initialize(channel, [this](const std::string& picked) { SelectCallback(picked); });
        item->SetIconAndEffect();
        _payWayItems.push_back(item);
    }
    set_SelectedChannel(ProductMgr::s_defaultChannel);
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIPayChannelGroup::OnChannelChange}, this);
}

void UIPayChannelGroup::OnDestroy() { EventCenter::RemoveListenersOf(this); }

engine::Vector2 UIPayChannelGroup::CellSize() const { return _supportPayChannel.size() < 4 ? SpecialSize : NormalSize; }

float UIPayChannelGroup::Width() const {
    const float n = static_cast<float>(std::min<std::size_t>(_supportPayChannel.size(), HorMaxShowItemNum));
    const float spacing = _grideLayout ? _grideLayout->spacing().x : 0;
    const float margins = _grideLayout ? static_cast<float>(_grideLayout->padding().horizontal()) : 0;
    return n * CellSize().x + std::max(0.0f, n - 1) * spacing + margins;
}

void UIPayChannelGroup::set_SelectedChannel(const std::string& channel) {
    if (channel == _selectedChannel) return;
    _selectedChannel = channel;
    for (UIPayWayItem* item : _payWayItems) item->HandleSelect(item->Channel() == channel);
}

void UIPayChannelGroup::OnChannelChange(const std::any&) { set_SelectedChannel(ProductMgr::s_defaultChannel); }

void UIPayChannelGroup::SelectCallback(const std::string& channel) {
    KTDebug::LogInfo("UIPayChannelGroup", "picked " + channel);
    set_SelectedChannel(channel);
    if (LocalPayManager* local = LocalPayManager::Instance())
        local->ReportClick(channel, ReportModules(pb::ReportMod1Pay));
    if (ProductMgr* products = ProductMgr::Instance()) products->SetDefaultChannel(channel);
}

}  // namespace game
