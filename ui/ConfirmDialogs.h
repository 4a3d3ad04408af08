#pragma once
// The confirm dialogs: small modal windows that ask to confirm or cancel, report the
// answer once through the caller's handler and close themselves. They are
// multi-instance windows, so dialogs stack and each answers its own handler.
//
// Every Show is a routine that ends once the dialog is open (not when it is answered):
//
//   CoroutineProxy::Start(UIConfirmOption::Show("Leave?", [](bool yes) { ... }));
//
// Window parts (see WindowPrefabs.h): the frame "UISmallWin" (UISmallWin.h) and, under
// its content area, "Content" and "RoleInset" (UIConfirmOption), "TipText"
// (UIConfirmOptionNoRole) or "Content" and "rewardContainer" with the preview items
// (UIConfirmOptionWithProperty); UIConfirmOption also has the full-screen "BackClickArea".

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class IAssetLoadRequest;
class RewardData;
class UISmallWin;

// The open parameter of UIConfirmOption.
struct ConfirmOptionParam {
    enum class RoleType : std::int32_t {
        LittleGirlInset = 0,  // the picture of the window asset
        LuaSitInset = 1,      // "LuaSit" from the role-picture folder
    };
    using Handler = std::function<void(bool isConfirm)>;
    using HandlerWithParam = std::function<void(bool isConfirm, const std::any& extraParam)>;

    std::string titleText;    // empty: the text of "Common.Tips"
    std::string contentText;
    std::string confirmText;  // empty: the text of "Common.ok"
    std::string cancelText;   // empty: the text of "Common.cancel"
    bool IsShowCancelButton = false;
    bool showCloseBtn = false;  // the close button and the back-click area
    RoleType DisplayRoleType = RoleType::LittleGirlInset;
    std::any _extraParam;
    Handler _handler;
    HandlerWithParam _handlerWithParam;

    ConfirmOptionParam() = default;
    // Two buttons, unless there is no handler.
    ConfirmOptionParam(std::string content, Handler confirmHandler, std::string confirmButtonText = {},
                       std::string cancelButtonText = {}, std::string title = {}, bool showClose = false,
                       RoleType roleType = RoleType::LittleGirlInset);
    // Always two buttons.
    ConfirmOptionParam(std::string content, HandlerWithParam confirmHandler, std::any extraParam,
                       std::string confirmButtonText = {}, std::string cancelButtonText = {}, std::string title = {},
                       bool showClose = false, RoleType roleType = RoleType::LittleGirlInset);

    void Init(std::string content, std::string confirmButtonText, std::string cancelButtonText, std::string title,
              RoleType roleType);
    ConfirmOptionParam& DisShowCancelButton();
    // The two-argument handler when it and its extra argument are set, else the plain
    // handler, else nobody.
    void HandleOption(bool isConfirm) const;
};

// An open without a record (a null one) is refused.
class UIConfirmOption : public UIWinOf<std::shared_ptr<ConfirmOptionParam>> {
public:
    static constexpr const char* RoleInsetPathFormat = "DynamicIcon/ConfirmWinRole/{0}";
    static constexpr const char* LuaSitRoleName = "LuaSit";

    // Opens a dialog with `param`; onClose is its close callback (the dialog has no result:
    // the answer goes to the param's handler).
    static engine::Routine Show(ConfirmOptionParam param, CloseCallback onClose = {});
    static engine::Routine Show(std::shared_ptr<ConfirmOptionParam> param, CloseCallback onClose = {});
    // Default button texts, no close callback.
    static engine::Routine Show(std::string content, ConfirmOptionParam::Handler confirmHandle, std::string title = {},
                                bool showCloseBtn = false,
                                ConfirmOptionParam::RoleType roleType = ConfirmOptionParam::RoleType::LittleGirlInset);
    static engine::Routine Show(std::string content, bool hideCancelBtn, ConfirmOptionParam::Handler confirmHandle,
                                std::string title = {}, bool showClose = false,
                                ConfirmOptionParam::RoleType roleType = ConfirmOptionParam::RoleType::LittleGirlInset);

    UIConfirmOption() = default;
    UIConfirmOption(const UIConfirmOption& o) : UIWinOf(o) {}

    const std::shared_ptr<ConfirmOptionParam>& param() const { return _param; }

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<ConfirmOptionParam>& param) override;
    void OnWinDestroy() override;
    // Answers cancel and closes.
    void HandlerForBackButton() override;

private:
    void Bind();
    void Answer(bool isConfirm);

    engine::Ref<engine::ui::Text> _titleText, _contentText, _confirmText, _cancelText;
    engine::Ref<engine::GameObject> _backClickArea;
    engine::Ref<engine::ui::Image> _roleImage;
    std::shared_ptr<IAssetLoadRequest> _roleInsetRequest;
    std::shared_ptr<ConfirmOptionParam> _param;
    engine::Ref<UISmallWin> _smallWin;
    bool _bound = false;
};

// The open parameter of UIConfirmOptionNoRole.
struct SimpleTipsParam {
    std::string titleText;  // empty: "Tips"
    std::string contentText;
    std::string confirmText;  // empty: the text of "Common.ok"
    std::string cancelText;   // empty: the text of "Common.cancel"
    bool IsShowCancelButton = false;
    std::function<void(bool isConfirm)> handler;
};

// An open without tips is refused.
class UIConfirmOptionNoRole : public UIWinOf<std::optional<SimpleTipsParam>> {
public:
    using SimpleTipsParam = game::SimpleTipsParam;

    // Two buttons when a handler is given, or else when cancelTxt is not empty.
    static engine::Routine Show(std::string tips, std::string title, std::function<void(bool)> confirmHandler,
                                std::string confirmTxt = {}, std::string cancelTxt = {});

    UIConfirmOptionNoRole() = default;
    UIConfirmOptionNoRole(const UIConfirmOptionNoRole& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<SimpleTipsParam>& param) override;

private:
    void Bind();
    void Answer(bool isConfirm);

    engine::Ref<engine::ui::Text> _tipsText, _confirmBtnTxt, _confirmBtnTxt2, _cancelBtnTxt;
    std::function<void(bool)> _handler;
    engine::Ref<UISmallWin> _smallWin;
    bool _bound = false;
};

// The open parameter of UIConfirmOptionWithProperty.
struct PropertyConfirmParam {
    std::shared_ptr<const RewardData> reward;  // null previews nothing
    std::string content;
    std::string titleText;  // shown as given, no default
    std::function<void(bool isConfirm)> onConfirmHander;
    bool hideTitle = false;  // hides the close button; the title stays
};

// The confirm dialog that previews a reward under its message. A reward holding
// "summon" makes the confirm button the dungeon guide's target. An open without a
// record is refused.
class UIConfirmOptionWithProperty : public UIWinOf<std::optional<PropertyConfirmParam>> {
public:
    static constexpr const char* SummonKey = "summon";

    using Param = PropertyConfirmParam;

    // Previews the property as a reward of that key with value 0 and parameter 0.
    static engine::Routine Show(std::string propertyName, std::string content, std::function<void(bool)> clickCallBack,
                                bool hideCloseBtn = false, std::string titleText = {});
    static engine::Routine Show(std::shared_ptr<const RewardData> reward, std::string content,
                                std::function<void(bool)> clickCallBack, bool hideCloseBtn = false,
                                std::string titleText = {});

    UIConfirmOptionWithProperty() = default;
    UIConfirmOptionWithProperty(const UIConfirmOptionWithProperty& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<PropertyConfirmParam>& param) override;
    // Answers cancel and closes.
    void HandlerForBackButton() override;

private:
    void Answer(bool isConfirm);

    engine::Ref<engine::ui::RectTransform> _confirmBtnRectTrans;
    engine::Ref<engine::ui::Text> _conent;
    engine::Ref<engine::Transform> _transRewardContainer;
    engine::Ref<engine::GameObject> _propItem;       // the template, also the list's first entry
    std::vector<engine::GameObject*> _listPropItem;  // children of the container, alive as long as the window
    Param _param;
    engine::Ref<UISmallWin> _smallWin;
};

}  // namespace game
