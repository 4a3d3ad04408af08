/*
 * Lets the player browse recommended unions, search for one and apply to join. Requests go out
 * through the UnionApply model, whose two callbacks bring back recommended pages and search
 * results; the panel keeps these in separate lists, and the text in the search field decides which
 * one feeds the virtual list. The list asks for rows by index, and each UIUnionItem shares its
 * record with the panel. A tap on apply goes from the row through ApplyRow to the model, and the
 * reply returns as an event to both row and panel.
 */
#include "screens/union/UINoUnionPanel.h"

#include "assets/IFucUnlock.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/LanguageController.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/union/UnionManager.h"
#include "features/unlock/FucUnlockItemData.h"
#include "features/unlock/FucUnlockMgr.h"
#include "features/union/UnionText.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionUIManager.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

void OpenWin(WinID id) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id));
}
// type_identity_t keeps param out of deduction, so Params comes from the window id alone and the
// argument may convert to it.
template <class Params>
void OpenWin(const WindowId<Params>& id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(param)));
}

void SetActive(engine::Transform& root, const char* part, bool visible) {
    if (engine::Transform* t = root.Find(part)) t->gameObject().SetActive(visible);
}

}  // namespace

// ---- a row ----

void UIUnionItem::Awake() {
    // Listeners are attached here and not in InitData, which can run many times on one row and
    // would add another set each time.
    EventCenter::AddListener(EventNames::UnionApplyBack, {this, &UIUnionItem::OnApplyBack}, this);
    if (engine::Transform* t = transform().Find("ApplyBtn"))
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            b->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionItem::OnClickApply));
    if (auto* b = gameObject().GetComponent<engine::ui::Button>())
        b->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionItem::OnClickSelf));
}

// The record is shared, not copied, so an applied mark set by the panel or by the row is seen by
// both. A null record leaves the row showing what it had.
void UIUnionItem::InitData(std::shared_ptr<ApplyUnionInfo> data, UINoUnionPanel* panel) {
    _data = std::move(data);
    _panel = panel;
    Refresh();
}

void UIUnionItem::Refresh() {
    if (!_data) return;
    auto text = [this](const char* part, const std::string& value) {
        if (engine::Transform* t = transform().Find(part))
            if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(value);
    };
    if (engine::Transform* t = transform().Find("Flag"))
        if (auto* flag = t->gameObject().GetComponent<engine::ui::Image>()) flag->set_sprite(Global::GetUnionFlag(_data->Flag));
    auto language = LanguageController::Instance();
    // Without a language controller the name is shortened as for an alphabetic language.
    text("Name", Utils::ShortenNick(_data->Name, NameWidth, !language || language->IsCurrentAlphabeticLanguage()));
    text("TotalStar", std::to_string(_data->TotalStars));
    text("Members", std::to_string(_data->CurrentMeberNum) + "/" + std::to_string(_data->MaxMemberNum));
    text("Level", UnionText("union.level.desc", _data->Level));
    text("ApplyBtn/Text", UnionText(_data->ApproveType == UnionApproveType::AnyOne ? "UI.union.join" : "UI.union.apply"));
    // Exactly one of the two parts is active, which is why AppliedShown needs to look at "Finish"
    // alone.
    SetActive(transform(), "Finish", _data->IsApply);
    SetActive(transform(), "ApplyBtn", !_data->IsApply);
}

bool UIUnionItem::AppliedShown() const {
    engine::Transform* t = transform().Find("Finish");
    return t && t->gameObject().activeSelf();
}

void UIUnionItem::OnClickApply() {
    // One request at a time per row: further taps are ignored until an apply reply arrives.
    if (_isRequeting || !_data) return;
    // Missing user data counts as 0 stars. Having exactly the needed number is enough: with
    // NeedStar 100, 99 stars bring the tip and 100 go on. The flag is set after this check, so a
    // refused tap doesn't block the next one.
    const std::int64_t stars = Global::userData ? Global::userData->Star()->RealValue() : 0;
    if (stars < _data->NeedStar) {
        TopTip::ShowTopTip(UnionText("ui.union.nonunion.noMorestar"), 2);
        return;
    }
    _isRequeting = true;
    if (_panel) _panel->ApplyRow(*_data);
}

void UIUnionItem::OnClickSelf() {
    if (_data) UIUnionInfoPanel::ShowUnionInfo(_data->UnionId);
}

void UIUnionItem::OnApplyBack(const std::int32_t& arg) {
    // Cleared before the id is compared, because the row may have been bound to another union
    // since its request and would otherwise stay blocked.
    _isRequeting = false;
    if (!_data || arg != _data->UnionId) return;
    _data->SetIsApply(true);
    Refresh();
}

// ---- the window ----

engine::ui::InputField* UINoUnionPanel::Input() const {
    engine::Transform* t = transform().Find("Container/FindInput");
    return t ? t->gameObject().GetComponent<engine::ui::InputField>() : nullptr;
}

// A missing input field reads as an empty search, which selects the recommended list.
std::string UINoUnionPanel::SearchText() const {
    auto* input = Input();
    return input ? input->text() : std::string();
}

void UINoUnionPanel::OnAwake() {
    auto wire = [this](const char* part, std::function<void()> action) {
        if (engine::Transform* t = transform().Find(part))
            if (auto* b = t->gameObject().GetComponent<engine::ui::Button>()) b->onClick().AddListener(engine::Delegate<void()>(action));
    };
    wire("Container/HelpBtn", [] { OpenWin(WinID::UIUnionHelpPanel); });
    wire("Container/CreateBtn", [] { OpenWin(WinID::UIUnionCreatePanel); });
    wire("Container/RankBtn", [] { OpenWin(WinID::UnionRankPanel); });
    wire("Container/FindBtn", [this] { Find(true, false); });
    wire("Container/CancelBtn", [this] { ClearSearch(); });
    if (auto* input = Input())
        input->onValueChanged().AddListener(engine::Delegate<void(const std::string&)>(this, &UINoUnionPanel::OnSearchChanged));
    // Called by hand once, since the field reports changes and not its starting text; this sets
    // the cancel button, the find button and _isFindBtnGray.
    OnSearchChanged(SearchText());
    if (engine::Transform* t = transform().Find("Container/UnionList")) _vlist = t->gameObject().GetComponent<VirtualList>();
    if (_vlist) {
        if (engine::Transform* row = transform().Find("Templates/UnionItem")) _vlist->SetItemPrefabs({&row->gameObject()});
        if (auto* scroll = _vlist->gameObject().GetComponent<engine::ui::ScrollRect>())
            scroll->onValueChanged().AddListener(engine::Delegate<void(const engine::Vector2&)>(this, &UINoUnionPanel::OnScrollMoved));
    }
}

void UINoUnionPanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UINoUnionPanel::OnSelectedPageChange},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OpenUnion, {this, &UINoUnionPanel::OnOpenUnion}, WhileEnabled());
    EventCenter::AddListener(EventNames::UnionJoin, {this, &UINoUnionPanel::OnUnionJoin}, WhileEnabled());
    EventCenter::AddListener(EventNames::UnionApplyBack, {this, &UINoUnionPanel::OnApplyBack},
                             WhileEnabled());
    UnionApply& apply = UnionUIManager::Model().Apply;
    // Both callbacks capture this panel, so OnWinDisable has to empty them.
    apply.OnRecommendUnionChangedEvent = [this](const ApplyUnionList& rows) { OnRecommend(rows); };
    apply.OnQueryUnionRefreshEvent = [this](const ApplyUnionList& rows) { OnQuery(rows); };
    if (_vlist) {
        Listen(_vlist->OnRequestItem, engine::Event<VirtualListItem&>::Listener(this, &UINoUnionPanel::OnRequestItem),
               WhileEnabled());
        _vlist->ClearList();
        // Starts at 1, above the 0.5 at which OnScroll asks for the next page.
        if (auto* scroll = _vlist->gameObject().GetComponent<engine::ui::ScrollRect>()) scroll->set_verticalNormalizedPosition(1);
    }
}

void UINoUnionPanel::OnWinDisable() {
    if (UnionUIManager::Instance()) {
        UnionApply& apply = UnionUIManager::Model().Apply;
        apply.OnRecommendUnionChangedEvent = nullptr;
        apply.OnQueryUnionRefreshEvent = nullptr;
    }
    if (_vlist) _vlist->ClearList();
    // PrepareList sends its request only when the list is empty and the flag is false, so both are
    // reset here.
    _recommendUnionList.clear();
    // The recommendations come back the next time the window shows.
    _hasRequestRecommendUnion = false;
}

void UINoUnionPanel::OnOpen(const std::any&) { SelectRoutine(); }

void UINoUnionPanel::OnSelectedPageChange(const SelectPageChangeParam& change) {
    if (change.SelectedPage == NavigationPageIndex::Union) SelectRoutine();
}

// Reached both from opening the window and from selecting the union page, so it may run twice in a
// row; PrepareList guards its request against that.
void UINoUnionPanel::SelectRoutine() {
    // The unlock service answers once its table is in; before that the feature counts as locked.
    const bool open = Services::Get<IFucUnlock>().IsActOpen("family", false);
    SetActive(transform(), "Container", open);
    SetActive(transform(), "Locked", !open);
    if (open) {
        PrepareList();
        return;
    }
    // The locked view says when the union opens.
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    // Without a manager or a record the notice becomes an empty string.
    auto record = unlock ? unlock->GetUnlockDataById("family") : nullptr;
    if (engine::Transform* notice = transform().Find("Locked/Notice"))
        if (auto* text = notice->gameObject().GetComponent<engine::ui::Text>())
            text->set_text(record ? record->GetLockedNotice() : std::string());
}

void UINoUnionPanel::PrepareList() {
    // Emptied before the request, because OnRecommend adds rows to the visible list only while the
    // search is empty.
    if (auto* input = Input()) input->set_text("");
    UnionManager* mgr = UnionManager::Instance();
    SetActive(transform(), "Container/UnionHeadBg", mgr && mgr->IsJoinUnion());
    // The flag covers the wait for the reply, when the list is still empty: a second call in that
    // time sends nothing.
    if (!_hasRequestRecommendUnion && _recommendUnionList.empty()) {
        _hasRequestRecommendUnion = true;
        UnionUIManager::Model().Apply.RequestRecommendUnion();
    }
}

void UINoUnionPanel::OnSearchChanged(const std::string& text) {
    const bool empty = text.empty();
    SetActive(transform(), "Container/CancelBtn", !empty);
    if (engine::Transform* t = transform().Find("Container/FindBtn")) Utils::SetGreyStatusRecursively(&t->gameObject(), !empty);
    _isFindBtnGray = empty;
}

// The field's current text picks the list, even before Find sends it, so OnRequestItem checks each
// index against the list chosen at that moment.
const ApplyUnionList& UINoUnionPanel::Rows() const { return SearchText().empty() ? _recommendUnionList : _queryUnionList; }

void UINoUnionPanel::SetEmpty(bool shown) {
    _emptyShown = shown;
    SetActive(transform(), "Container/Empty", shown);
}

bool UINoUnionPanel::EmptyShown() const { return _emptyShown; }

void UINoUnionPanel::SetSearchText(const std::string& text) {
    if (auto* input = Input()) input->set_text(text);
}

// With text in the field it sends a query, and neither argument matters. With an empty field, tip
// shows the hint and reload fetches the recommendations anew even if the find button is gray.
void UINoUnionPanel::Find(bool tip, bool reload) {
    const std::string text = SearchText();
    if (!text.empty()) {
        // The old rows go at once; OnQuery fills the list again when the reply comes.
        if (_vlist) _vlist->ClearList();
        _queryUnionList.clear();
        UnionUIManager::Model().Apply.RequestQueryUnion(text);
        return;
    }
    if (tip) TopTip::ShowTopTip(UnionText("UI.nonunion.inputTip"), 2);
    if (!_isFindBtnGray || reload) {
        // Dropped first because OnRecommend appends: 20 old rows and 20 reloaded ones would
        // otherwise make 40. The search is empty here, so BindRows rebuilds from this list with a
        // count of 0.
        _recommendUnionList.clear();
        BindRows();
        UnionUIManager::Model().Apply.RequestRecommendUnion();
    }
}

void UINoUnionPanel::ClearSearch() {
    auto* input = Input();
    if (!input) return;
    if (input->isFocused()) input->DeactivateInputField();
    if (input->text().empty()) return;
    // The text must be empty before Find, which would otherwise send it as a query. Reload is
    // passed because an empty field normally leaves the find button gray, and Find would then skip
    // the request.
    input->set_text("");
    Find(false, true);
}

void UINoUnionPanel::OnScroll(float normalizedY) {
    // At 0.5 or below the next recommended page is requested; at 0.51 it isn't. Search results are
    // not paged here.
    if (normalizedY <= 0.5f && SearchText().empty()) UnionUIManager::Model().Apply.RequestNextPageRecommendUnion();
}

void UINoUnionPanel::OnScrollMoved(const engine::Vector2& position) { OnScroll(position.y); }

// Receives one page at a time and appends it. The records go in before AddItems, so they are there
// when the list asks for them. With 20 held and 10 arriving, AddItems gets 10, not 30.
void UINoUnionPanel::OnRecommend(const ApplyUnionList& rows) {
    _recommendUnionList.insert(_recommendUnionList.end(), rows.begin(), rows.end());
    // Tests the whole list, so an empty later page doesn't bring up the empty notice.
    SetEmpty(_recommendUnionList.empty());
    // A page arriving under a search is kept for when the search is cleared.
    if (_vlist && SearchText().empty()) _vlist->AddItems(static_cast<int>(rows.size()));
}

void UINoUnionPanel::OnQuery(const ApplyUnionList& rows) {
    // A search reply replaces the earlier result, unlike a recommended page.
    _queryUnionList = rows;
    SetEmpty(_queryUnionList.empty());
    BindRows();
}

void UINoUnionPanel::BindRows() {
    if (!_vlist) return;
    _vlist->ClearList();
    // Passes just the count; the rows' contents are fetched through OnRequestItem.
    _vlist->Rebuild(static_cast<int>(Rows().size()));
}

void UINoUnionPanel::OnRequestItem(VirtualListItem& item) {
    const ApplyUnionList& rows = Rows();
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(rows.size())) return;
    if (auto* row = item.gameObject->GetComponent<UIUnionItem>()) row->InitData(rows[static_cast<std::size_t>(item.Index)], this);
}

void UINoUnionPanel::ApplyRow(const ApplyUnionInfo& row) {
    if (UnionManager* mgr = UnionManager::Instance()) mgr->ApplyUnionApproveType = row.ApproveType;
    // The id is copied so that nothing below reads the caller's record after the request has been
    // made.
    const std::int32_t id = row.UnionId;
    UnionUIManager::Model().Apply.ApplyJoinUnion(id);
    // Marks the recommended record as soon as the request is sent. The visible row redraws in its
    // own OnApplyBack or when it is next bound.
    for (auto& r : _recommendUnionList)
        if (r && r->UnionId == id) {
            r->SetIsApply(true);
            break;
        }
}

// A union can appear in both lists as separate records, so both are marked. Rows not on screen
// then show the applied state once they are bound.
void UINoUnionPanel::OnApplyBack(const std::int32_t& id) {
    for (auto* list : {&_recommendUnionList, &_queryUnionList})
        for (auto& r : *list)
            if (r && r->UnionId == id) r->SetIsApply(true);
}

void UINoUnionPanel::OnUnionJoin(const std::int32_t&) {
    if (UnionManager* mgr = UnionManager::Instance()) {
        // The manager is initialised before the main union window is asked to open.
        mgr->InitInformation();
        mgr->InitSendInfo();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The panel goes to the coroutine as a parameter, which is copied into its frame. A capture
    // would live in the temporary lambda and be gone after the first suspension.
    auto self = engine::Ref<UINoUnionPanel>(this);
    CoroutineProxy::Start(ui->OpenWin(WinID::UnionMainPanel, [](const WinClosed<>&) {}));
    // Once the union page has opened, this window goes.
    CoroutineProxy::Start([](engine::Ref<UINoUnionPanel> panel) -> engine::Routine {
        // Waits at most 600 frames, about 10 seconds at 60 per second, then closes this window
        // even if the union page never showed. The manager and the panel are checked again each
        // frame, since either may go during the wait.
        for (int i = 0; i < 600; ++i) {
            UIManager* m = UIManager::Instance();
            if (!m || !panel) co_return;
            if (m->IsWinShowing(WinID::UnionMainPanel)) break;
            co_await engine::NextFrame{};
        }
        // Checked once more because the loop's last step is a wait, in which the panel may have
        // been destroyed.
        if (panel) panel->CloseWithoutParam();
    }(self));
}

// Closes the creation window alone; this panel is closed by OnUnionJoin.
void UINoUnionPanel::OnOpenUnion(const std::int32_t&) {
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIUnionCreatePanel);
}

}  // namespace game
