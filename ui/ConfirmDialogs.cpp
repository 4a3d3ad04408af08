/*
 * Opens three kinds of modal confirm windows and passes the player's choice to the caller's
 * handler. A static Show packs its arguments into a parameter record and hands it to OpenDialog,
 * which asks the window manager to open the window; OnOpen then fills the texts and buttons from
 * that record. The clicks that carry an answer go through the window's Answer, which calls the
 * handler first and closes the window after it. The role picture is the one part loaded
 * asynchronously, so its request is tracked until the window is destroyed.
 */
#include "ui/ConfirmDialogs.h"

#include <utility>

#include "state/IGuide.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/IRewardPreview.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr const char* kTag = "ConfirmDialogs";

// The fallback applies to an empty string only; a text of blanks is shown as it is.
std::string TextOr(const std::string& text, const char* key) { return text.empty() ? Language::GetText(key, true) : text; }

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

// Gives null when the root, the child or the component is missing. SetText and OnClick accept that
// null, so a window asset without an optional part still opens.
template <class T>
T* Find(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// Adds a listener and does not replace earlier ones, so wiring the same button twice would run the
// action twice per click.
void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// The parameters are taken by value because a coroutine keeps its own copies of them; references
// to a caller's temporaries could dangle once the routine is suspended.
template <class Params>
engine::Routine OpenDialog(WindowId<Params> id, UIWin::CloseCallback onClose, Params param) {
    UIManager* manager = UIManager::Instance();
    // Without a manager the routine logs and ends normally. The caller gets no exception, and
    // neither the close callback nor the answer handler is called.
    if (!manager) {
        KTDebug::LogError(kTag, "no window manager to open " + WinConfig::Name(id.id()));
        co_return;
    }
    co_await manager->OpenCommonWin(id, std::move(onClose), std::move(param));
}

}  // namespace

// ---- ConfirmOptionParam ----

ConfirmOptionParam::ConfirmOptionParam(std::string content, Handler confirmHandler, std::string confirmButtonText,
                                       std::string cancelButtonText, std::string title, bool showClose,
                                       RoleType roleType)
    : titleText(std::move(title)),
      contentText(std::move(content)),
      confirmText(std::move(confirmButtonText)),
      cancelText(std::move(cancelButtonText)),
      IsShowCancelButton(static_cast<bool>(confirmHandler)),
      showCloseBtn(showClose),
      DisplayRoleType(roleType),
      _handler(std::move(confirmHandler)) {}

// The handler and the extra value belong together: HandleOption takes this handler only if
// extraParam holds a value. The plain handler stays empty here.
ConfirmOptionParam::ConfirmOptionParam(std::string content, HandlerWithParam confirmHandler, std::any extraParam,
                                       std::string confirmButtonText, std::string cancelButtonText, std::string title,
                                       bool showClose, RoleType roleType)
    : titleText(std::move(title)),
      contentText(std::move(content)),
      confirmText(std::move(confirmButtonText)),
      cancelText(std::move(cancelButtonText)),
      IsShowCancelButton(true),
      showCloseBtn(showClose),
      DisplayRoleType(roleType),
      _extraParam(std::move(extraParam)),
      _handlerWithParam(std::move(confirmHandler)) {}

// Replaces the texts and the role and turns the cancel button back on. The handlers, the extra
// value and showCloseBtn stay as they were, so a one-button dialog must call DisShowCancelButton
// after Init, not before.
void ConfirmOptionParam::Init(std::string content, std::string confirmButtonText, std::string cancelButtonText,
                              std::string title, RoleType roleType) {
    contentText = std::move(content);
    confirmText = std::move(confirmButtonText);
    cancelText = std::move(cancelButtonText);
    titleText = std::move(title);
    DisplayRoleType = roleType;
    IsShowCancelButton = true;
}

// Changes only the button flag; the handlers stay set. Returns the record so that calls can be
// chained.
ConfirmOptionParam& ConfirmOptionParam::DisShowCancelButton() {
    IsShowCancelButton = false;
    return *this;
}

void ConfirmOptionParam::HandleOption(bool isConfirm) const {
    // At most one handler runs. With both handlers set and an extra value of 7, the two-argument
    // one gets (isConfirm, 7); with the extra value empty, the plain one gets isConfirm alone.
    if (_handlerWithParam && _extraParam.has_value())
        _handlerWithParam(isConfirm, _extraParam);
    else if (_handler)
        _handler(isConfirm);
}

// ---- UIConfirmOption ----

engine::Routine UIConfirmOption::Show(ConfirmOptionParam param, CloseCallback onClose) {
    // The window takes its record as a shared pointer, so a record given by value is moved into a
    // new one.
    return Show(std::make_shared<ConfirmOptionParam>(std::move(param)), std::move(onClose));
}

engine::Routine UIConfirmOption::Show(std::shared_ptr<ConfirmOptionParam> param, CloseCallback onClose) {
    return OpenDialog(WindowIds::UIConfirmOption, std::move(onClose), std::move(param));
}

engine::Routine UIConfirmOption::Show(std::string content, ConfirmOptionParam::Handler confirmHandle, std::string title,
                                      bool showCloseBtn, ConfirmOptionParam::RoleType roleType) {
    return Show(ConfirmOptionParam(std::move(content), std::move(confirmHandle), {}, {}, std::move(title), showCloseBtn,
                                   roleType));
}

engine::Routine UIConfirmOption::Show(std::string content, bool hideCancelBtn, ConfirmOptionParam::Handler confirmHandle,
                                      std::string title, bool showClose, ConfirmOptionParam::RoleType roleType) {
    ConfirmOptionParam param(std::move(content), std::move(confirmHandle), {}, {}, std::move(title), showClose, roleType);
    // The constructor has already turned the cancel button on if there is a handler, so hiding
    // must come after it. The single button left still reports true to that handler.
    if (hideCancelBtn) param.DisShowCancelButton();
    return Show(std::move(param));
}

void UIConfirmOption::OnAwake() {
    if (engine::Transform* area = _transform->Find("BackClickArea")) _backClickArea = &area->gameObject();
    if (engine::Transform* frame = _transform->Find("UISmallWin")) _smallWin = frame->gameObject().GetComponent<UISmallWin>();
}

// The frame finds its own parts when it wakes, after this root; so the dialog takes
// them over at its first open.
void UIConfirmOption::Bind() {
    // A later open of the same window must not add a second set of listeners. If the frame was not
    // found, _bound stays false and nothing is wired.
    if (_bound || !_smallWin) return;
    _bound = true;
    UISmallWin& frame = *_smallWin;
    _titleText = frame.titleText;
    _cancelText = frame.leftBtnText;
    _confirmText = frame.rightBtnText;
    _contentText = Find<engine::ui::Text>(frame.contentTrans.get(), "Content");
    _roleImage = Find<engine::ui::Image>(frame.contentTrans.get(), "RoleInset");
    // In this window left is cancel and right is confirm, the reverse of UIConfirmOptionNoRole.
    // The texts taken above follow the same sides.
    OnClick(frame.leftBtn.get(), [this] { Answer(false); });
    OnClick(frame.rightBtn.get(), [this] { Answer(true); });
    // The large button is another confirm button, which is why OnOpen writes the confirm text to
    // it as well.
    OnClick(frame.largeBtn.get(), [this] { Answer(true); });
    OnClick(frame.closeBtn.get(), [this] { Answer(false); });
    if (_backClickArea)
        if (auto* button = _backClickArea->GetComponent<engine::ui::Button>()) OnClick(button, [this] { Answer(false); });
}

void UIConfirmOption::OnOpen(const std::shared_ptr<ConfirmOptionParam>& param) {
    if (param)
        _param = param;
    else {
        // A null record holds neither texts nor a handler, so the window closes before Bind and
        // before anything reads _param.
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    Bind();
    const ConfirmOptionParam& p = *_param;
    // The click area behind the frame answers cancel like the close button, so both follow the
    // same flag. With showCloseBtn false, a click outside the frame does nothing.
    if (_backClickArea) _backClickArea->SetActive(p.showCloseBtn);
    if (_smallWin && _smallWin->closeBtn) _smallWin->closeBtn->gameObject().SetActive(p.showCloseBtn);
    SetText(_contentText.get(), p.contentText);
    SetText(_titleText.get(), TextOr(p.titleText, "Common.Tips"));
    const std::string confirm = TextOr(p.confirmText, "Common.ok");
    SetText(_confirmText.get(), confirm);
    if (_smallWin) SetText(_smallWin->largeBtnText.get(), confirm);
    SetText(_cancelText.get(), TextOr(p.cancelText, "Common.cancel"));
    if (_smallWin) _smallWin->ShowBtns(p.IsShowCancelButton);

    if (_roleImage) {
        _roleImage->gameObject().SetActive(true);
        // LuaSitInset loads "DynamicIcon/ConfirmWinRole/LuaSit". LittleGirlInset needs no load, as
        // its picture is already in the window asset.
        if (p.DisplayRoleType == ConfirmOptionParam::RoleType::LuaSitInset) {
            std::string path = StringUtils::Format(RoleInsetPathFormat, LuaSitRoleName);
            engine::Ref<UIConfirmOption> self(this);
            // On the shared host, so a dialog gone mid-load still gets its request back
            // and releases it.
            CoroutineProxy::Start(Utils::SetDynamicSprite(
                _roleImage.get(), std::move(path), _roleInsetRequest,
                [self](std::shared_ptr<IAssetLoadRequest> request) {
                    if (!self) {
                        Utils::UnloadDynamicSpriteRequest(request);
                        return;
                    }
                    // Each request must be released once. An older, different request is released
                    // before it is replaced; if the same one comes back, it must stay loaded,
                    // since the picture still uses it.
                    if (self->_roleInsetRequest && self->_roleInsetRequest != request)
                        Utils::UnloadDynamicSpriteRequest(self->_roleInsetRequest);
                    self->_roleInsetRequest = std::move(request);
                },
                true));
        }
    }
}

void UIConfirmOption::Answer(bool isConfirm) {
    // Clicks that arrive after the window has closed are ignored, so the handler does not get a
    // second answer from them.
    if (!IsOpened()) return;
    // The handler may open another dialog; this one's answer is given first, once.
    std::shared_ptr<ConfirmOptionParam> param = _param;
    // The local pointer keeps the record, and with it the running handler, alive even if _param
    // changes during the call.
    if (param) param->HandleOption(isConfirm);
    CloseWithoutParam();
}

void UIConfirmOption::HandlerForBackButton() { Answer(false); }

void UIConfirmOption::OnWinDestroy() {
    // Covers a load that finished while the window lived. One that finishes later finds the window
    // gone and is released in the load callback.
    if (_roleInsetRequest) Utils::UnloadDynamicSpriteRequest(_roleInsetRequest);
    _roleInsetRequest = nullptr;
}

// ---- UIConfirmOptionNoRole ----

engine::Routine UIConfirmOptionNoRole::Show(std::string tips, std::string title,
                                            std::function<void(bool)> confirmHandler, std::string confirmTxt,
                                            std::string cancelTxt) {
    SimpleTipsParam param;
    param.titleText = std::move(title);
    param.contentText = std::move(tips);
    param.confirmText = std::move(confirmTxt);
    // Must be worked out before the two moves below, which may leave cancelTxt and confirmHandler
    // empty. No handler with cancelTxt "Later" gives two buttons; no handler with an empty
    // cancelTxt gives one.
    param.IsShowCancelButton = confirmHandler ? true : !cancelTxt.empty();
    param.cancelText = std::move(cancelTxt);
    param.handler = std::move(confirmHandler);
    return OpenDialog(WindowIds::UIConfirmOptionNoRole, {}, std::optional<SimpleTipsParam>(std::move(param)));
}

void UIConfirmOptionNoRole::OnAwake() {
    if (engine::Transform* frame = _transform->Find("UISmallWin")) _smallWin = frame->gameObject().GetComponent<UISmallWin>();
}

void UIConfirmOptionNoRole::Bind() {
    // Same rule as in UIConfirmOption: wire once, and only when the frame exists.
    if (_bound || !_smallWin) return;
    _bound = true;
    UISmallWin& frame = *_smallWin;
    _tipsText = Find<engine::ui::Text>(frame.contentTrans.get(), "TipText");
    _confirmBtnTxt = frame.largeBtnText;
    _confirmBtnTxt2 = frame.leftBtnText;
    _cancelBtnTxt = frame.rightBtnText;
    OnClick(frame.largeBtn.get(), [this] { Answer(true); });
    // Here the left button confirms and the right one cancels, so the text fields above are
    // matched to those sides.
    OnClick(frame.leftBtn.get(), [this] { Answer(true); });
    OnClick(frame.rightBtn.get(), [this] { Answer(false); });
    // The close button ends the dialog without calling the handler; a caller that waits for an
    // answer gets none this way.
    OnClick(frame.closeBtn.get(), [this] { CloseWithoutParam(); });
}

void UIConfirmOptionNoRole::OnOpen(const std::optional<SimpleTipsParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    Bind();
    // Copied into the window, because Answer runs long after this call and param is only a
    // reference.
    _handler = param->handler;
    SetText(_tipsText.get(), param->contentText);
    // The default title is the literal "Tips", not a language key as for the button texts below.
    if (_smallWin) SetText(_smallWin->titleText.get(), param->titleText.empty() ? "Tips" : param->titleText);
    const std::string confirm = TextOr(param->confirmText, "Common.ok");
    SetText(_confirmBtnTxt.get(), confirm);
    SetText(_confirmBtnTxt2.get(), confirm);
    SetText(_cancelBtnTxt.get(), TextOr(param->cancelText, "Common.cancel"));
    if (_smallWin) _smallWin->ShowBtns(param->IsShowCancelButton);
}

void UIConfirmOptionNoRole::Answer(bool isConfirm) {
    if (!IsOpened()) return;
    // Calls a local copy, so the function object stays valid while it runs, whatever the handler
    // does to this window.
    if (auto handler = _handler) handler(isConfirm);
    CloseWithoutParam();
}

// ---- UIConfirmOptionWithProperty ----

engine::Routine UIConfirmOptionWithProperty::Show(std::string propertyName, std::string content,
                                                  std::function<void(bool)> clickCallBack, bool hideCloseBtn,
                                                  std::string titleText) {
    // The IRewardPreview service must be registered before this overload is called, since the
    // reward is built here, ahead of the opening.
    return Show(Services::Get<IRewardPreview>().CreatePropertyReward(propertyName, 0, 0), std::move(content),
                std::move(clickCallBack), hideCloseBtn, std::move(titleText));
}

engine::Routine UIConfirmOptionWithProperty::Show(std::shared_ptr<const RewardData> reward, std::string content,
                                                  std::function<void(bool)> clickCallBack, bool hideCloseBtn,
                                                  std::string titleText) {
    Param param;
    param.reward = std::move(reward);
    param.content = std::move(content);
    param.titleText = std::move(titleText);
    param.onConfirmHander = std::move(clickCallBack);
    param.hideTitle = hideCloseBtn;
    return OpenDialog(WindowIds::UIConfirmOptionWithProperty, {}, std::optional<PropertyConfirmParam>(std::move(param)));
}

// The buttons are wired once, when the object is made (each open makes a new one), so
// no open can leave a second listener behind.
void UIConfirmOptionWithProperty::OnAwake() {
    engine::Transform* frame = _transform->Find("UISmallWin");
    _smallWin = frame ? frame->gameObject().GetComponent<UISmallWin>() : nullptr;
    if (!_smallWin) return;
    // The frame would otherwise wake only after this root, and its buttons and content area are
    // needed right now for the wiring below.
    _smallWin->Init();
    UISmallWin& win = *_smallWin;
    if (win.largeBtn) _confirmBtnRectTrans = win.largeBtn->gameObject().GetComponent<engine::ui::RectTransform>();
    _conent = Find<engine::ui::Text>(win.contentTrans.get(), "Content");
    _transRewardContainer = win.contentTrans ? win.contentTrans->Find("rewardContainer") : nullptr;
    // The first child serves as the item template. With an empty container _propItem stays unset
    // and OnOpen shows no preview.
    if (_transRewardContainer && _transRewardContainer->childCount() > 0) {
        _propItem = &_transRewardContainer->GetChild(0)->gameObject();
        _listPropItem = {_propItem.get()};
    }
    OnClick(win.closeBtn.get(), [this] { Answer(false); });
    OnClick(win.largeBtn.get(), [this] { Answer(true); });
}

void UIConfirmOptionWithProperty::OnOpen(const std::optional<PropertyConfirmParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = *param;
    // The raw pointer stays valid because _param, copied just above, shares ownership of the
    // reward.
    const RewardData* reward = _param.reward.get();
    // The null check comes first, since ContainsReward takes a reference. The guide also needs the
    // button's rectangle, so without a large button no target is set.
    if (reward && _confirmBtnRectTrans && Services::Get<IRewardPreview>().ContainsReward(*reward, SummonKey))
        Services::Get<IGuide>().SetTarget(GuideTargetID::DungeonClickOpenBtn, _confirmBtnRectTrans.get(), GuideTargetType::UI);
    if (_smallWin) {
        if (_smallWin->closeBtn) _smallWin->closeBtn->gameObject().SetActive(!_param.hideTitle);
        SetText(_smallWin->titleText.get(), _param.titleText);
    }
    SetText(_conent.get(), _param.content);
    if (_propItem && _transRewardContainer)
        RewardPreview::ShowByAutoLoadPreviewItem(reward, *_propItem, *_transRewardContainer, _listPropItem);
}

void UIConfirmOptionWithProperty::Answer(bool isConfirm) {
    if (!IsOpened()) return;
    // Copied first: the handler may open another dialog.
    if (auto handler = _param.onConfirmHander) handler(isConfirm);
    CloseWithoutParam();
}

void UIConfirmOptionWithProperty::HandlerForBackButton() { Answer(false); }

}  // namespace game
