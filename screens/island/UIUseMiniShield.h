#pragma once
// The mini-shield windows: the confirm window for placing a shield on the building
// picked in the build window, and the help window with the usage and how-to-get lines.

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "screens/island/UseMiniShieldParam.h"
#include "ui/WindowBase.h"

namespace game::island {

class UIUseMiniShield : public UIWinOf<std::optional<UseMiniShieldParam>> {
public:
    static constexpr const char* AssetPath = "UI/UIUseMiniShield";
    using OpenParam = UseMiniShieldParam;

    // Opens the window with the parameter and waits until it is open.
    static engine::Routine Show(OpenParam param, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const std::optional<UseMiniShieldParam>& p) override;
    void OnCancel();
    void OnConfirm();

    const std::optional<OpenParam>& Param() const { return _param; }

private:
    void OnUseSuccess();
    std::optional<OpenParam> _param;
};

struct UIUseMiniShieldTipsOpenParam {
    std::function<void()> ConfirmCallback;
};

class UIUseMiniShieldTips : public UIWinOf<std::optional<UIUseMiniShieldTipsOpenParam>> {
public:
    static constexpr const char* AssetPath = "UI/UI_UseMiniShieldTips";
    static constexpr const char* UsageKey = "UseMiniShield.UseTips.Usage.Content";
    static constexpr const char* HowToGetKey = "UseMiniShield.UseTips.HowToGet.Content";

    void OnAwake() override;
    void OnOpen(const std::optional<UIUseMiniShieldTipsOpenParam>& p) override;
    void OnConfirm();
    void OnCloseBtn();

    // Line i of a list is child i + 1; child 1 is the template, child 0 is left alone.
    static void SetupContent(engine::Transform& container, const std::string& key);

    engine::Transform* _usageTrans = nullptr;
    engine::Transform* _howtogetTrans = nullptr;
    engine::ui::Text* _itemCount = nullptr;

private:
    std::function<void()> _confirmCallback;
};

}  // namespace game::island
