#pragma once
// The payment channel pickers, placed into a caller's window wherever a product can be
// paid through a local channel. UIPayChannelGroup is a row of channel buttons
// (UIPayWayItem) for the shop's groups; UIPayChannelPullUpGroup is one button showing
// the selected channel that pulls up the other channels of one product. A pick becomes
// the selected channel (ProductMgr::SetDefaultChannel, kept on the device); every
// picker follows "LocalPaymentChannelChange", so all agree.
//
// Assets: "LocalPay/Universal/UIPayChannelGroup" (the row, a grid layout, with the
// inactive template "PayWayItem": "NormalBg", "SelectBg", "ChannelIcon",
// "LocalPay_Effect"); "LocalPay/Universal/UIPayChannelPullUpGroup" ("Button" with
// "SelectIcon", "Container" with "Channels", "ScrollView" with "Content", the inactive
// template "PullUpItem": "Icon", "LocalPay_Effect").

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReportDataBase.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Math.h"
#include "features/shop/LocalPayManager.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class GridLayoutGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class IAssetLoadRequest;
class GameAssetRequest;

using PickerStatusCallback = std::function<void(LocalPayManager::CreateStatus)>;

class UIPayWayItem : public engine::Component {
public:
    UIPayWayItem() = default;
    UIPayWayItem(const UIPayWayItem& o) : engine::Component(o) {}

    void Awake() override;
    void OnDestroy() override;
    void Initialize(const std::string& channel, std::function<void(const std::string&)> selectCallback);
    void SetIconAndEffect();
    void HandleSelect(bool isSelect);
    void OnItemClick();
    const std::string& Channel() const { return _channel; }
    bool Selected() const;
    bool TagShown() const;

private:
    engine::GameObject* _normalGo = nullptr;
    engine::GameObject* _selectGo = nullptr;
    engine::ui::Image* _channelIcon = nullptr;
    engine::GameObject* _tagGo = nullptr;
    std::function<void(const std::string&)> _selectCallback;
    std::string _channel;
    std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
    bool _loading = false;
};

class UIPayChannelGroup : public engine::Component {
public:
    static constexpr const char* AssetPath = "LocalPay/Universal/UIPayChannelGroup";
    static constexpr int HorMaxShowItemNum = 5;
    static constexpr engine::Vector2 NormalSize{110, 74};
    static constexpr engine::Vector2 SpecialSize{150, 74};

    UIPayChannelGroup() = default;
    UIPayChannelGroup(const UIPayChannelGroup& o) : engine::Component(o) {}

    static engine::Routine Show(engine::Transform* parent, int slibingIndex, PickerStatusCallback callback);

    void Awake() override;
    void OnDestroy() override;
    const std::string& SelectedChannel() const { return _selectedChannel; }
    void set_SelectedChannel(const std::string& channel);
    void SelectCallback(const std::string& channel);
    const std::vector<UIPayWayItem*>& Items() const { return _payWayItems; }
    engine::Vector2 CellSize() const;
    float Width() const;

private:
    void OnChannelChange(const std::any&);

    engine::GameObject* _payWayItem = nullptr;
    engine::ui::GridLayoutGroup* _grideLayout = nullptr;
    std::vector<UIPayWayItem*> _payWayItems;
    std::vector<std::string> _supportPayChannel;
    static inline std::shared_ptr<GameAssetRequest> s_request;
    std::string _selectedChannel;
};

}  // namespace game
