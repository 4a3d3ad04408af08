/*
 * Runs the union page: its tabs, their red dots, its opening and leaving, and a base for the
 * windows above it. The page window keeps its inner panel off until it is opened, then calls Show
 * whenever the union page is the selected one. Events drive the rest: they refresh the dots,
 * switch tabs, or close the page and open the no-union window. UnionUIBase pairs Display with
 * Hiding, and both must take the same branch, popup or full screen, for the main UI's visibility
 * to be restored.
 */
#include "screens/union/UnionMainPanel.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/union/IShopItemDesc.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "screens/union/TabSelect.h"
#include "state/GameStateMgr.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "ui/Popup.h"
#include "ui/TabGroup.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Null without a manager or a controller, so callers have to test it.
UnionRedController* Red() {
    UnionManager* mgr = UnionManager::Instance();
    return mgr ? mgr->RedController.get() : nullptr;
}

}  // namespace

// ---- the union panel ----

void UIUnionPanel::Awake() {
    // The lookup by child name is a fallback for when the asset did not set the reference.
    if (!_tabSelect) {
        if (engine::Transform* t = transform().Find("TabSelect")) _tabSelect = t->gameObject().GetComponent<TabSelectMain>();
    }
    // Without a tab strip the panel registers no listeners and leaves the dots as they are.
    if (!_tabSelect) return;
    EventCenter::AddListener(EventNames::UnionRed, {this, &UIUnionPanel::OnRed}, this);
    EventCenter::AddListener(EventNames::ToUnionPanel, {this, &UIUnionPanel::OnToUnionPanel},
                             this);
    EventCenter::AddListener(EventNames::OnClickCurrentSelectTabAgain,
                             {this, &UIUnionPanel::OnSelectTabAgain}, this);
    // A bubble the shop showed over a page must not stay over the next one.
    _tabSelect->OnTabSelectChanged = [](int) { Services::Get<IShopItemDesc>().Hide(); };
    SetRed();
}

void UIUnionPanel::RemapReferences(const engine::CloneMap& map) {
    // A reference the map does not know keeps its old target instead of becoming null.
    if (auto* t = map.Map(_tabSelect.get())) _tabSelect = t;
    if (auto* o = map.Map(_redTaskObj.get())) _redTaskObj = o;
    if (auto* o = map.Map(_redSignObj.get())) _redSignObj = o;
}

void UIUnionPanel::SetRed() {
    UnionRedController* red = Red();
    // Each dot stands for two causes and goes out only when both are gone. A missing controller
    // turns both dots off.
    const bool task = red && (red->GetUnionRedByType(UnionRedType::DinnerReward) || red->GetUnionRedByType(UnionRedType::TaskReward));
    const bool sign = red && (red->GetUnionRedByType(UnionRedType::SignReward) || red->GetUnionRedByType(UnionRedType::ApplyMessage));
    if (_redTaskObj) _redTaskObj->SetActive(task);
    if (_redSignObj) _redSignObj->SetActive(sign);
}

void UIUnionPanel::OnRed(const UnionRedPair& red) {
    // These are the four types SetRed reads. A type added there has to be added here too, or its
    // event will not refresh the dots.
    switch (red.first) {
        case UnionRedType::DinnerReward:
        case UnionRedType::TaskReward:
        case UnionRedType::ApplyMessage:
        case UnionRedType::SignReward: SetRed(); break;
        default: break;
    }
}

void UIUnionPanel::Show(const std::any& args) {
    int index = 0;
    // The tab may come as a plain int or as the first entry of a list: 2 and {2, ...} both select
    // tab 2. Anything else, an empty argument included, selects tab 0.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&args); list && !list->empty()) {
        if (const auto* i = std::any_cast<int>(&list->front())) index = *i;
    } else if (const auto* i = std::any_cast<int>(&args)) {
        index = *i;
    }
    if (_tabSelect) _tabSelect->SetDefaultSelectIndex(index);
    if (UnionRedController* red = Red()) red->AddRed(UnionRedType::SystemMssage, false);
}

void UIUnionPanel::ResetData() {
    // Index -1 stands for no tab, the same value SelectedIndex gives without a strip.
    if (_tabSelect) _tabSelect->SetDefaultSelectIndex(-1);
}

int UIUnionPanel::SelectedIndex() const { return _tabSelect ? _tabSelect->SelectedIndex() : -1; }

bool UIUnionPanel::IsTargetPanel() const { return SelectedIndex() == 0; }

void UIUnionPanel::OnToUnionPanel(const int& index) {
    // Skips the tab that is already selected, so the event does not select it a second time.
    if (index != SelectedIndex() && _tabSelect) _tabSelect->SetDefaultSelectIndex(index);
}

void UIUnionPanel::OnSelectTabAgain(const std::int32_t& page) {
    if (page != static_cast<std::int32_t>(NavigationPageIndex::Union) || !_tabSelect) return;
    const int count = static_cast<int>(_tabSelect->SelectList().size());
    if (count == 0) return;
    // Steps to the next tab and wraps round: with three tabs, 1 leads to 2 and 2 to 0. With
    // nothing selected, -1 leads to 0.
    const int next = SelectedIndex() + 1;
    _tabSelect->SetDefaultSelectIndex(next >= count ? 0 : next);
}

// ---- the union page window ----

void UIUnionMainPanel::OnAwake() {
    if (!_unionPanel) {
        if (engine::Transform* t = transform().Find("UnionPanel")) _unionPanel = t->gameObject().GetComponent<UIUnionPanel>();
    }
    if (engine::Transform* t = transform().Find("HelpBtn"))
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            b->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionMainPanel::OnClickHelp));
    // Stays off until OnOpen switches it on.
    if (_unionPanel) _unionPanel->gameObject().SetActive(false);
}

void UIUnionMainPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    if (auto* p = map.Map(_unionPanel.get())) _unionPanel = p;
}

void UIUnionMainPanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::CloseUnion, {this, &UIUnionMainPanel::OnLeave}, WhileEnabled());
    // This event carries a bool that OnLeave does not take, hence the lambda.
    EventCenter::AddListener(EventNames::UnionQuit, [this](bool) { OnLeave(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIUnionMainPanel::OnSelectedPageChange},
                             WhileEnabled());
}

void UIUnionMainPanel::OnOpen(const std::any&) {
    if (_unionPanel) _unionPanel->gameObject().SetActive(true);
    // If the window opens while another page is selected, Show is left to OnSelectedPageChange.
    // The panel is switched on first, because its Awake may be what finds the tab strip Show
    // needs.
    if (Services::Get<INavigation>().CurrentPageIndex() == NavigationPageIndex::Union && _unionPanel) _unionPanel->Show();
    if (UnionManager* mgr = UnionManager::Instance()) mgr->InitUnionPanel();
}

void UIUnionMainPanel::OnClickHelp() {
    // Passes 1 to the help window when the first tab is selected, otherwise 0.
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUnionHelpPanel, {}, _unionPanel && _unionPanel->IsTargetPanel() ? 1 : 0));
}

void UIUnionMainPanel::OnLeave() {
    // Clears the tab choice before the window closes, and does so even when there is no window
    // manager.
    if (_unionPanel) _unionPanel->ResetData();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseWin(WinID::UnionMainPanel);
    CoroutineProxy::Start(ui->OpenWin(WinID::UINoUnionPanel));
}

void UIUnionMainPanel::OnSelectedPageChange(const SelectPageChangeParam& change) {
    if (change.SelectedPage == NavigationPageIndex::Union && _unionPanel) _unionPanel->Show();
}

// ---- the sub-window base ----

void UnionUIBase::Awake() { _popup = gameObject().GetComponent<Popup>(); }

void UnionUIBase::SetBackInfo(std::function<void()> onClose) {
    // Announces the window under its object name. Hiding sends the same name, so the object must
    // not be renamed in between.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, std::move(onClose)});
}

void UnionUIBase::InitData(const std::any&) {
    // The last sibling is drawn over the others, which brings the window to the front.
    transform().SetAsLastSibling();
    Display();
}

void UnionUIBase::Display() {
    // A popup only plays its own opening and leaves the main UI visible; a window without one
    // hides the main UI through the Union channel.
    if (_popup) {
        StartRoutine(_popup->Show());
        return;
    }
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(false, GameStateChannel::Union);
}

void UnionUIBase::Hiding() {
    // Sent in both cases, before the popup starts its closing routine or the object is switched
    // off.
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
    if (_popup) {
        StartRoutine(_popup->Hide());
        return;
    }
    gameObject().SetActive(false);
    // Undoes what Display set, on the same channel.
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(true, GameStateChannel::Union);
}

}  // namespace game
