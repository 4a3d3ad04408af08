#pragma once
// The mining trade messages (199, "DynamicModules/Minecraft/UI_MinecraftMsg"): newest
// first with open offers on top; an open offer's row opens the trade hub's panel to
// answer or review it.

#include <any>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/mining/MinecraftMsgData.h"
#include "ui/WindowBase.h"

namespace game::mining {

class MinecraftMsgItem : public engine::Component {
public:
    void Awake() override;
    void SetItem(const MinecraftMsgData& data);
    void OnClickCheck();

private:
    engine::Ref<engine::ui::Text> _contentText;
    engine::Ref<engine::ui::Text> _remainTimeText;
    engine::Ref<engine::GameObject> _checkButtonGO;
    engine::Ref<engine::GameObject> _propFlagGO;
    MinecraftMsgData _data;
};

class UIMinecraftMsg : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Minecraft/UI_MinecraftMsg";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    const std::vector<MinecraftMsgData>& DataList() const { return _dataList; }

private:
    void Rebuild();
    void Ask(bool showLoading);

    engine::Ref<engine::GameObject> _goNoMsg;
    engine::Ref<engine::GameObject> _list;
    engine::Ref<engine::GameObject> _itemTemplate;
    engine::Ref<engine::GameObject> _loadingGO;
    std::vector<engine::GameObject*> _rows;
    std::vector<MinecraftMsgData> _dataList;
};

}  // namespace game::mining
