#pragma once
// The puzzle's windows beside the board: the reward detail (14,
// "DynamicModules/Pic/UI_PuzzleRewardDetail": the set reward and its paid extra), the
// rules (13, "DynamicModules/Pic/UI_PuzzleRule") and the messages (51,
// "DynamicModules/Pic/UI_PuzzleMsg": "pic/sendMessage/", whose closing clears the trade
// red point).

#include <any>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/puzzle/PuzzleMsgData.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game::puzzle {

class UIPuzzleRewardDetail : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleRewardDetail";
    engine::Ref<engine::ui::Text> _priceText;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClaimBtnClicked();
    void OnDoubleClaimBtnClicked();
    void DoGetDoubleReward();
};

class UIPuzzleRule : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleRule";
    void OnAwake() override;
};

class UIPuzzleMsg : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_PuzzleMsg";
    engine::Ref<engine::GameObject> _noMsgGo;
    engine::Ref<engine::GameObject> _msgContainerGo;
    std::vector<PuzzleMsgData> _dataList;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    engine::Routine RequestData();
    void Parse(const Json& json);
};

}  // namespace game::puzzle
