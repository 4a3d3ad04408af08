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
#include <optional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/ReportDataBase.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "engine/Math.h"
#include "features/shop/LocalPayManager.h"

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

class UIPayChannelGroup : public GameComponent {
public:
    static constexpr const char* AssetPath = "LocalPay/Universal/UIPayChannelGroup";
    static constexpr int HorMaxShowItemNum = 5;
    static constexpr engine::Vector2 NormalSize{110, 74};
    static constexpr engine::Vector2 SpecialSize{150, 74};

    UIPayChannelGroup() = default;
    UIPayChannelGroup(const UIPayChannelGroup& o) : GameComponent(o) {}

    static engine::Routine Show(engine::Transform* parent, int slibingIndex, PickerStatusCallback callback);

    void Awake() override;
    const std::string& SelectedChannel() const { return _selectedChannel; }
    void set_SelectedChannel(const std::string& channel);
    void SelectCallback(const std::string& channel);
    const std::vector<UIPayWayItem*>& Items() const { return _payWayItems; }
    engine::Vector2 CellSize() const;
    float Width() const;

private:
    void OnChannelChange();

    engine::GameObject* _payWayItem = nullptr;
    engine::ui::GridLayoutGroup* _grideLayout = nullptr;
    std::vector<UIPayWayItem*> _payWayItems;
    std::vector<std::string> _supportPayChannel;
    static inline std::shared_ptr<GameAssetRequest> s_request;
    std::string _selectedChannel;
};


class UIPayChannelPullUpGroup : public GameComponent {
public:
    static constexpr const char* GroupTemplatePath = "LocalPay/Universal/UIPayChannelPullUpGroup";
    // Above this many channels the list scrolls.
    static constexpr std::size_t PlainMaxItemNum = 6;

    struct PayPullUpItem {
        std::string channelID;
        engine::GameObject* itemObject = nullptr;
        engine::ui::Image* _icon = nullptr;
        std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
    };

    UIPayChannelPullUpGroup() : reportModules(pb::ReportMod1{}, pb::ReportMod2{}, pb::ReportMod3{}, "") {}
    UIPayChannelPullUpGroup(const UIPayChannelPullUpGroup& o)
        : GameComponent(o), reportModules(pb::ReportMod1{}, pb::ReportMod2{}, pb::ReportMod3{}, "") {}

    // One product: without a local channel for it the store becomes the selected channel.
    static engine::Routine Show(engine::Transform* parent, int pid, PickerStatusCallback callback,
                                std::optional<ReportModules> modules = std::nullopt);
    // A set of products: the caller keeps the picker handed to `cacheGroupAction` and
    // passes it back as `group`, which is then only given the new modules.
    static engine::Routine Show(engine::Transform* parent, engine::Ref<UIPayChannelPullUpGroup> group,
                                std::function<void(UIPayChannelPullUpGroup*)> cacheGroupAction,
                                std::vector<int> pidList, ReportModules modules);

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;
    void OnClickBtn();
    void SelctCallback(const std::string& channelID);
    void SetItemActive();

    ReportModules reportModules;

    const std::vector<std::string>& SupportChannels() const { return _supportChannels; }
    const std::vector<PayPullUpItem>& Items() const { return _payPullUpItemList; }
    bool Scrolls() const { return _supportChannels.size() > PlainMaxItemNum; }
    bool ListShown() const;
    // The channel whose icon the button shows.
    const std::string& ShownChannel() const { return _shownChannel; }
    engine::ui::Canvas* OwnCanvas() const { return _canvas; }

private:
    static engine::Routine LoadTemplate();
    static engine::GameObject* Place(engine::Transform* parent);
    engine::Routine FirstFrame();
    void InitPullUpItems();
    void UpdateSelectIcon();
    void OnChannelChange();

    engine::GameObject* _containerRectTrans = nullptr;
    engine::GameObject* _containerScrollViewTrans = nullptr;
    engine::ui::Button* _button = nullptr;
    engine::ui::Image* _selectIcon = nullptr;
    engine::Transform* _channelsViewTrans = nullptr;
    engine::Transform* _contentScrollViewTrans = nullptr;
    engine::GameObject* _pullUpItem = nullptr;
    engine::ui::Canvas* _canvas = nullptr;
    engine::ui::Scrollbar* _scrollbar = nullptr;
    static inline std::shared_ptr<GameAssetRequest> s_request;
    static inline int s_pid = -1;
    std::vector<std::string> _supportChannels;
    std::vector<PayPullUpItem> _payPullUpItemList;
    std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
    engine::GameObject* _activeRectrans = nullptr;
    std::string _shownChannel;
};

}  // namespace game
