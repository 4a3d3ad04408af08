#pragma once
// The union page of the bottom navigation (window 62): a help button over the union
// panel, a tab bar over the union's pages (0 the union target, 1 my union, 2 the store);
// and UnionUIBase, the base of union sub-windows that are not window-manager windows.

#include <any>
#include <string>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/union/UnionRedController.h"
#include "ui/WindowBase.h"

namespace game {

class Popup;
struct SelectPageChangeParam;
class TabSelectMain;

class UIUnionPanel : public GameComponent {
public:
    engine::Ref<TabSelectMain> _tabSelect;
    engine::Ref<engine::GameObject> _redTaskObj;
    engine::Ref<engine::GameObject> _redSignObj;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Selects the tab of the first argument (0 without one), then clears the system dot.
    void Show(const std::any& args = {});
    // Every page hides.
    void ResetData();
    bool IsTargetPanel() const;
    int SelectedIndex() const;

private:
    void SetRed();
    void OnRed(const UnionRedPair& red);
    void OnToUnionPanel(const int& arg);
    void OnSelectTabAgain(const std::int32_t& arg);
};

class UIUnionMainPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionPanel";

    engine::Ref<UIUnionPanel> _unionPanel;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnClickHelp();

private:
    void OnLeave();
    void OnSelectedPageChange(const SelectPageChangeParam& change);
};

class UnionUIBase : public engine::Component {
public:
    void Awake() override;
    // The back key closes the sub-window through `onClose`.
    void SetBackInfo(std::function<void()> onClose);
    virtual void InitData(const std::any& args = {});
    void Display();
    virtual void Hiding();
    void SetUiPath(std::string path) { _uiPath = std::move(path); }
    const std::string& GetUiPath() const { return _uiPath; }

protected:
    Popup* _popup = nullptr;
    std::string _uiPath;
};

}  // namespace game
