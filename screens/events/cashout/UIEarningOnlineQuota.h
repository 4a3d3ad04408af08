#pragma once
// The withdraw page's quota list: one entry per withdrawal stage with its amount and
// state (used up, or above the player's island), the price of the selected one, the
// exchange button and a claims check every 60 s while the list shows.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/cashout/EarningOnlineData.h"

namespace game::cashout {

class UIEarningOnlineQuota;

class UIEarningOnlineQuotaItem : public GameComponent {
public:
    static constexpr const char* SelectedBgName = "selectedBg";
    static constexpr const char* NormalBgName = "normalBg";
    static constexpr const char* FinishIconName = "finish";
    static constexpr const char* LockIconName = "lock";

    engine::Ref<engine::ui::Image> _bg;
    engine::Ref<engine::ui::Image> _stateIcon;
    engine::Ref<engine::ui::Text> _islandLimitTip;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _num;
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>> _spriteCache;
    engine::Ref<UIEarningOnlineQuota> _uiQuota;
    int _index = 0;

    void Awake() override;
    void Show(UIEarningOnlineQuota& list, int index);
    void Refresh();
    void OnRefreshUI(const EarningOnlineApplyPtr&) { Refresh(); }
    void SetFocus();
    void SetStateIcon();
    // The skin's sprite named like the cached one, else the cached one.
    std::shared_ptr<engine::assets::Sprite> GetSkinIcon(const std::string& name) const;

    // ---- what tests read: the sprite names last set ----
    const std::string& BgName() const { return _bgName; }
    // Empty while the state icon is hidden.
    const std::string& StateIconName() const { return _stateIconName; }

private:
    void SetSprite(engine::ui::Image* image, const std::string& name, bool nativeSize);
    std::string _bgName;
    std::string _stateIconName;
};

class UIEarningOnlineQuota : public engine::Component {
public:
    static constexpr int CheckSeconds = 60;

    engine::Ref<engine::ui::Text> _consumeText;
    engine::Ref<engine::Transform> _list;
    engine::Ref<engine::GameObject> _itemTemplate;
    engine::Ref<engine::ui::Button> _btnExchange;
    int Index = 0;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void Clean();
    void Show(bool isFirst);
    void AddListener(std::function<void(int)> listener) { _onQuotaChange.push_back(std::move(listener)); }
    void OnClick(int index);
    void OnBtnExchangeClick();
    const std::vector<engine::Ref<UIEarningOnlineQuotaItem>>& Items() const { return _listItems; }
    bool ExchangeLooksEnabled() const { return _exchangeEnabled; }

private:
    void SetBtnStatus();
    engine::Routine CheckTimer(bool isFirst);

    std::vector<std::function<void(int)>> _onQuotaChange;
    std::vector<engine::Ref<UIEarningOnlineQuotaItem>> _listItems;
    bool _exchangeEnabled = false;
};

}  // namespace game::cashout
