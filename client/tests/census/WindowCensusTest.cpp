// The census of what a player meets: every window of the registry opened in a booted
// client, one after another, with the parameters its openers pass; every button of each
// window that opens bound to a handler. What falls short is named, window by window and
// button by button, against the one table below of what is known to fall short and why;
// the test fails both for a shortfall the table does not name and for a table entry that
// no longer falls short, so the table only shrinks.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "client/tests/census/CensusClient.h"
#include "client/tests/census/CensusParams.h"
#include "client/tests/census/CensusTable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "features/settings/Dropdown.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::test {
namespace {

// The path of `t` under `root`, as "tap" takes it after the window's name.
std::string PathUnder(const engine::Transform& t, const engine::Transform& root) {
    std::vector<std::string> parts;
    for (const engine::Transform* at = &t; at && at != &root; at = at->parent()) parts.push_back(at->gameObject().name());
    std::string path = root.gameObject().name();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
    return path;
}

// Whether a tap on the control reaches code: its own listeners, or another pointer
// handler on its object (a long press, a drag, a component's own click).
bool IsBound(engine::ui::Selectable& control) {
    using namespace engine::ui;
    if (auto* button = dynamic_cast<Button*>(&control); button && button->onClick().listenerCount() > 0) return true;
    if (auto* toggle = dynamic_cast<Toggle*>(&control); toggle && toggle->onValueChanged().listenerCount() > 0) return true;
    if (auto* slider = dynamic_cast<Slider*>(&control); slider && slider->onValueChanged().listenerCount() > 0) return true;
    if (auto* drop = dynamic_cast<Dropdown*>(&control); drop && drop->onValueChanged().listenerCount() > 0) return true;
    for (const auto& component : control.gameObject().components()) {
        if (component.get() == &control) continue;
        if (dynamic_cast<IPointerClickHandler*>(component.get()) || dynamic_cast<IPointerDownHandler*>(component.get()) ||
            dynamic_cast<IPointerUpHandler*>(component.get()))
            return true;
    }
    return false;
}

// The controls a player can press: buttons, toggles and sliders (a scrollbar follows its
// scroll view; an input field takes text, which its window reads).
bool IsPressable(engine::ui::Selectable& control) {
    return !dynamic_cast<engine::ui::Scrollbar*>(&control) && !dynamic_cast<engine::ui::InputField*>(&control);
}

class WindowCensusTest : public CensusClient {
protected:
    struct Found {
        CensusKind kind;
        std::string name;
        std::string detail;
    };

    UIManager& Windows() { return *UIManager::Instance(); }

    // Opens `id` as its openers do and names what falls short.
    void Census(WinID id) {
        const std::string name = WinConfig::Name(id);
        const std::size_t errorsBefore = errorLines_.size();
        const CensusParam param = CensusParams::For(id);
        std::any params = param.make ? param.make() : std::any{};
        auto open = CoroutineProxy::Start(param.common ? UntypedWindowOpen::OpenCommonWin(Windows(), id, {}, std::move(params))
                                                       : UntypedWindowOpen::OpenWin(Windows(), id, {}, std::move(params)));
        const bool ended = RunFramesUntil([&] { return !open.IsRunning(); }, 1200);
        // A player's first tap comes after the window's first frame, once its Start has run.
        engine().RunFrames(2);
        std::vector<UIWin*> instances = Windows().GetWinAllInstance(id);
        std::erase_if(instances, [](UIWin* w) { return !w || !w->gameObject().activeInHierarchy(); });
        std::string why;
        if (!ended) why = "its open did not end";
        else if (instances.empty()) why = "no window showed";
        std::vector<std::string> errors(errorLines_.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errorLines_.end());
        if (!errors.empty()) why += (why.empty() ? "" : "; ") + std::string("logged: ") + errors.front();
        if (!why.empty()) found_.push_back({CensusKind::Window, name, why});
        for (UIWin* win : instances) CensusButtons(name, *win);
        Windows().CloseWin(id);
        Windows().CloseAllWinNotBottom();
        RunFramesUntil([&] { return !Windows().IsWinShowing(id); }, 300);
        engine().RunFrames(2);
        ++opened_;
    }

    void CensusButtons(const std::string& windowName, UIWin& win) {
        engine::Transform& root = win.gameObject().transform();
        std::set<std::string> seen;
        for (auto* control : win.gameObject().GetComponentsInChildren<engine::ui::Selectable>()) {
            if (!IsPressable(*control) || IsBound(*control)) continue;
            const std::string path = PathUnder(control->gameObject().transform(), root);
            // Rows of one list share their names: one entry stands for them all.
            if (!seen.insert(path).second) continue;
            found_.push_back({CensusKind::Button, windowName + ":" + path.substr(path.find('/') + 1), ""});
        }
    }

    std::vector<Found> found_;
    int opened_ = 0;
};

TEST_F(WindowCensusTest, EveryWindowOpensAndEveryButtonIsBound) {
    std::vector<WinID> ids;
    for (const auto& [id, path] : WinConfig::WinAssetPathDict()) ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [](WinID a, WinID b) { return WinConfig::Name(a) < WinConfig::Name(b); });
    // ISLAND_CENSUS_ONLY=UIA,UIB opens only those windows, while one is being worked on;
    // the table is then held against them alone.
    std::set<std::string> only;
    if (const char* list = std::getenv("ISLAND_CENSUS_ONLY")) {
        std::stringstream names(list);
        for (std::string name; std::getline(names, name, ',');)
            if (!name.empty()) only.insert(name);
    }
    const auto counted = [&](const std::string& window) { return only.empty() || only.contains(window); };
    for (WinID id : ids) {
        if (CensusTable::Skips(WinConfig::Name(id)) || !counted(WinConfig::Name(id))) continue;
        Census(id);
    }

    std::map<std::pair<CensusKind, std::string>, std::string> listed;
    for (const CensusEntry& entry : CensusTable::Entries())
        if (entry.kind != CensusKind::Component && counted(entry.name.substr(0, entry.name.find(':'))))
            listed[{entry.kind, entry.name}] = entry.reason;
    std::set<std::pair<CensusKind, std::string>> short_;
    std::ostringstream unlisted;
    for (const Found& f : found_) {
        short_.insert({f.kind, f.name});
        if (!listed.contains({f.kind, f.name}))
            unlisted << "\n  " << (f.kind == CensusKind::Window ? "window " : "button ") << f.name
                     << (f.detail.empty() ? "" : ": " + f.detail);
    }
    std::ostringstream stale;
    for (const auto& [key, reason] : listed)
        if (!short_.contains(key) && !CensusTable::Skips(key.second))
            stale << "\n  " << (key.first == CensusKind::Window ? "window " : "button ") << key.second << " (" << reason << ")";
    EXPECT_EQ(unlisted.str(), "") << "falls short and is not in the census table:" << unlisted.str();
    EXPECT_EQ(stale.str(), "") << "in the census table and no longer falls short (take it out):" << stale.str();
    EXPECT_GT(opened_, 0);
}

}  // namespace
}  // namespace game::test
