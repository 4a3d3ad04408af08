/*
 * Lets the player enter a union's name, notice, flag, join rule and star requirement, and sends
 * them as a new union or as a change to an existing one. Opening with a record selects modify
 * mode, opening with null selects create mode. The choices are held as list positions and turned
 * into real values by FillFrom when a request is made. The window closes when the model reports
 * success, not when the button is tapped. The flag comes from a second window, which answers
 * through the UnionFlagChange event.
 */
#include "screens/union/UIUnionCreatePanel.h"

#include <charconv>

#include "assets/TopTip.h"
#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/LanguageController.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "screens/union/UnionUIManager.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Gives the manager's rule helper, or a default one while there is no manager, so callers need no
// null test. The static bool makes the registration of the fallback's reset happen once, on the
// first call.
UnionUtils& Rules() {
    static UnionUtils fallback;
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIUnionCreatePanel Rules", [] { fallback = {}; });
    UnionManager* mgr = UnionManager::Instance();
    return mgr && mgr->UUtils ? *mgr->UUtils : fallback;
}

}  // namespace

// With three entries, a step of 1 from position 2 gives 0 and a step of -1 from 0 gives 2. An
// empty list gives 0. It is no modulo: a larger step past an end lands on the first or last entry,
// whatever the overshoot.
int UIUnionCreatePanel::WrapApproveIndex(int current, int delta, int count) {
    if (count <= 0) return 0;
    int next = current + delta;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    return next;
}

// Unlike the join rule's count, the upper bound here is itself a valid position, hence the test
// with > and not >=.
int UIUnionCreatePanel::WrapNeedStarIndex(int current, int delta) {
    const int first = UnionDefine::UnionMinNeedStarIndex;
    const int last = UnionUtils::GetMaxUnionNeedStarIndex();
    int next = current + delta;
    if (next < first) next = last;
    if (next > last) next = first;
    return next;
}

// Without a language controller the text is measured as alphabetic.
std::string UIUnionCreatePanel::CutName(const std::string& text) {
    const bool alphabetic = LanguageController::Instance() ? LanguageController::Instance()->IsCurrentAlphabeticLanguage() : true;
    return game::Utils::ShortText(text, NameWidth, alphabetic);
}

void UIUnionCreatePanel::SetText(const char* part, const std::string& text) {
    if (engine::Transform* t = transform().Find(part))
        if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(text);
}

void UIUnionCreatePanel::Show(const char* part, bool visible) {
    if (engine::Transform* t = transform().Find(part)) t->gameObject().SetActive(visible);
}

engine::ui::InputField* UIUnionCreatePanel::Input(const char* part) const {
    engine::Transform* t = transform().Find(part);
    return t ? t->gameObject().GetComponent<engine::ui::InputField>() : nullptr;
}

// Runs before any opening and sets the default join rule that create mode starts from. A button
// missing from the asset is skipped without an error.
void UIUnionCreatePanel::OnAwake() {
    _approveType = UnionDefine::UnionDefaultApprove;
    _approveTypeCount = Rules().GetApproveTypeListCount();
    auto wire = [this](const char* part, std::function<void()> action) {
        if (engine::Transform* t = transform().Find(part))
            if (auto* b = t->gameObject().GetComponent<engine::ui::Button>()) b->onClick().AddListener(engine::Delegate<void()>(action));
    };
    wire("CloseBtn", [this] { CloseWithoutParam(); });
    wire("CreateBtn", [this] { OnClickCreate(); });
    wire("ModifyBtn", [this] { OnClickModify(); });
    wire("ApproveLeftBtn", [this] { OnClickApprove(-1); });
    wire("ApproveRightBtn", [this] { OnClickApprove(1); });
    wire("NeedStarLeftBtn", [this] { OnClickNeedStar(-1); });
    wire("NeedStarRightBtn", [this] { OnClickNeedStar(1); });
    wire("FlagBtn", [this] { OnClickFlag(); });
    if (auto* name = Input("NameInput"))
        name->onValueChanged().AddListener(engine::Delegate<void(const std::string&)>(this, &UIUnionCreatePanel::OnNameChanged));
}

// The field is written back just when the cut changed the text, so a name that already fits does
// not set off another round of this handler.
void UIUnionCreatePanel::OnNameChanged(const std::string& text) {
    const std::string cut = CutName(text);
    if (cut != text)
        if (auto* name = Input("NameInput")) name->set_text(cut);
}

void UIUnionCreatePanel::OnOpen(const std::shared_ptr<UnionInfoData>& data) {
    _data = data;
    Show("ModifyBtn", _data != nullptr);
    Show("CreateBtn", _data == nullptr);
    if (_data) {
        _approveType = _data->ApproveType;
        // The record holds the star requirement as a number, while the arrows step through
        // positions. It is turned into a position here and back into a number by FillFrom.
        _currentNeedStarIndex = UnionUtils::GetUnionNeedStarIndex(_data->NeedStar);
        _currentApproveType = Rules().GetArrpoveTypeIndex(_approveType);
        _currentFlagIndex = _data->Flag;
        if (auto* name = Input("NameInput")) name->set_text(_data->Name);
        if (auto* notice = Input("NoticeInput")) notice->set_text(_data->Notice);
        SetText("Title", UnionText("UI.union.modify.tittle"));
    } else {
        _currentApproveType = Rules().GetArrpoveTypeIndex(_approveType);
        if (auto* name = Input("NameInput")) name->set_text("");
        if (auto* notice = Input("NoticeInput")) notice->set_text("");
        _currentFlagIndex = engine::Random::Range(0, 20);
        SetText("Title", UnionText("UI.union.create.titile"));
    }
    ShowChoices();
    ShowFlag();
    auto& create = UnionUIManager::Model().CreateModify;
    // Drops the pair of handlers left from an earlier opening, so that opening the window twice in
    // a row does not answer one success twice.
    Unsubscribe();
    _subscribed = true;
    // The handler sits in the model's list and may be called after the window is gone, so the
    // reference is tested at the time of the call.
    create.OnCreateUnionSuccessEvent.push_back([self = engine::Ref<UIUnionCreatePanel>(this)] {
        if (self) self->CloseWithoutParam();
    });
    create.OnModfiyUnionSuccessEvent.push_back([self = engine::Ref<UIUnionCreatePanel>(this)] {
        if (!self || !self->_data) return;
        // The record is updated from the input fields after the success is reported, so a refused
        // change leaves it untouched. It is the very object the opener passed in, so the opener
        // sees the new values too.
        self->FillFrom(*self->_data);
        UnionData::Instance()->SetMyUnionInfoData(self->_data);
        self->CloseWithoutParam();
    });
}

// _subscribed makes a repeated call do nothing. That matters because handlers are removed by
// position: a second pop would take away entries that are not this window's.
void UIUnionCreatePanel::Unsubscribe() {
    if (!_subscribed || !UnionUIManager::Instance()) return;
    _subscribed = false;
    // The window's own handlers are the last two it added.
    auto& create = UnionUIManager::Model().CreateModify;
    if (!create.OnCreateUnionSuccessEvent.empty()) create.OnCreateUnionSuccessEvent.pop_back();
    if (!create.OnModfiyUnionSuccessEvent.empty()) create.OnModfiyUnionSuccessEvent.pop_back();
}

void UIUnionCreatePanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::UnionFlagChange,
                             {this, &UIUnionCreatePanel::OnFlagChange}, WhileEnabled());
}

void UIUnionCreatePanel::OnWinDisable() {
    Unsubscribe();
}

void UIUnionCreatePanel::ShowChoices() {
    SetText("ApproveText", UnionUtils::GetUnionApproveTypeDesc(Rules().GetArrpoveType(_currentApproveType)));
    SetText("NeedStarText", std::to_string(UnionUtils::GetUnionNeedStarDesc(_currentNeedStarIndex)));
}

void UIUnionCreatePanel::ShowFlag() {
    if (engine::Transform* t = transform().Find("FlagImage"))
        if (auto* image = t->gameObject().GetComponent<engine::ui::Image>()) image->set_sprite(Global::GetUnionFlag(_currentFlagIndex));
}

void UIUnionCreatePanel::OnClickApprove(int delta) {
    _currentApproveType = WrapApproveIndex(_currentApproveType, delta, _approveTypeCount);
    ShowChoices();
}

void UIUnionCreatePanel::OnClickNeedStar(int delta) {
    _currentNeedStarIndex = WrapNeedStarIndex(_currentNeedStarIndex, delta);
    ShowChoices();
}

void UIUnionCreatePanel::OnFlagChange(const int& flag) {
    _currentFlagIndex = flag;
    ShowFlag();
}

// Copies the inputs into the record given. An empty name shows a tip and returns false before
// anything is written, so the record is then unchanged. The notice may be empty.
bool UIUnionCreatePanel::FillFrom(UnionInfoData& info) {
    auto* name = Input("NameInput");
    if (!name || name->text().empty()) {
        TopTip::ShowTopTip(UnionText("UI.union.create.inputName"), 2);
        return false;
    }
    auto* notice = Input("NoticeInput");
    info.SetName(name->text());
    info.SetNotice(notice ? notice->text() : std::string());
    info.SetFlag(_currentFlagIndex);
    info.SetApprove(Rules().GetArrpoveType(_currentApproveType));
    info.SetNeedStar(UnionUtils::GetUnionNeedStarDesc(_currentNeedStarIndex));
    return true;
}

void UIUnionCreatePanel::OnClickCreate() {
    UnionInfoData info;
    if (!FillFrom(info)) return;
    UnionUIManager::Model().CreateModify.CreateUnionRequest(info);
}

// A separate record carries the request. The one being edited is written by the success handler
// alone, and supplies just the union id here.
void UIUnionCreatePanel::OnClickModify() {
    UnionInfoData info;
    if (!FillFrom(info)) return;
    info.SetUnionId(_data ? _data->UnionId : 0);
    UnionUIManager::Model().CreateModify.ModefiyUnionRequest(info);
}

void UIUnionCreatePanel::OnClickFlag() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUnionFlagPanel));
}

// ---- the flag picker ----

void UIUnionFlagPanel::OnAwake() {
    if (engine::Transform* t = transform().Find("CloseBtn"))
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            b->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionFlagPanel::CloseWithoutParam));
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    for (int i = 0; i < Config::UnionFlagCount; ++i) {
        engine::Transform* item = container->Find(std::to_string(i));
        auto* b = item ? item->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (!b) continue;
        // Items are named from 0 but flags are numbered from 1: the item "0" picks flag 1, the
        // item "4" picks flag 5.
        const int flag = i + 1;
        b->onClick().AddListener(engine::Delegate<void()>([this, flag] { OnClickFlag(flag); }));
        if (engine::Transform* mark = item->Find("Selected")) mark->gameObject().SetActive(false);
        // Each item shows the flag it picks.
        if (engine::Transform* picture = item->Find("Flag"))
            if (auto* image = picture->gameObject().GetComponent<engine::ui::Image>())
                if (auto sprite = Global::GetUnionFlag(flag)) image->set_sprite(sprite);
    }
}

// The number goes out as an event, which the create window takes up in OnFlagChange while it is
// enabled.
void UIUnionFlagPanel::OnClickFlag(int flag) {
    EventCenter::Invoke(EventNames::UnionFlagChange, flag);
    _selected = flag;
    CloseWithoutParam();
}

}  // namespace game
