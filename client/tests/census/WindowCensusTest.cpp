// The census of what a player meets: every window of the registry opened in a booted
// client, one after another, with the parameters its openers pass; every button of each
// window that opens bound to a handler; what the player reads there printed, and held to
// the text packs as the end-to-end runs hold it; and, over each popup, a press at the
// centre of every control beneath it and at the screen's corners landing on the popup's
// layer ("<window>:beneath"). What falls short is named, window by window and
// button by button, against the one table below of what is known to fall short and why;
// the test fails both for a shortfall the table does not name and for a table entry that
// no longer falls short, so the table only shrinks.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "client/tests/census/CensusClient.h"
#include "client/tests/census/CensusParams.h"
#include "client/tests/census/CensusTable.h"
#include "client/tests/census/PressCensus.h"
#include "client/ScreenReading.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "assets/TopTip.h"
#include "engine/Screen.h"
#include "engine/ui/Press.h"
#include "ui/BlackMask.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::test {
namespace {

class WindowCensusTest : public CensusClient, public ::testing::WithParamInterface<int> {
protected:
    using Found = CensusFound;

    UIManager& Windows() { return *UIManager::Instance(); }

    // Opens `id` as its openers do; whether the open ended, and the instances that show.
    std::pair<bool, std::vector<UIWin*>> Open(WinID id) {
        // The world's own popups (the start-up's queue) go first: they would cover it.
        if (pressing_) ClosePopups();
        const CensusParam param = CensusParams::For(id);
        std::any params = param.make ? param.make() : std::any{};
        auto open = CoroutineProxy::Start(param.common ? UntypedWindowOpen::OpenCommonWin(Windows(), id, {}, std::move(params))
                                                       : UntypedWindowOpen::OpenWin(Windows(), id, {}, std::move(params)));
        const bool ended = RunFramesUntil([&] { return !open.IsRunning(); }, 1200);
        // A player's first tap comes after the window's first frame, once its Start has run.
        engine().RunFrames(2);
        if (pressing_) ClosePopups(id);
        std::vector<UIWin*> instances = Windows().GetWinAllInstance(id);
        std::erase_if(instances, [](UIWin* w) { return !w || !w->gameObject().activeInHierarchy(); });
        return {ended, std::move(instances)};
    }

    void Close(WinID id) {
        Windows().CloseWin(id);
        Windows().CloseAllWinNotBottom();
        RunFramesUntil([&] { return !Windows().IsWinShowing(id); }, 300);
        engine().RunFrames(2);
    }

    // Opens `id` as its openers do and names what falls short.
    void Census(WinID id) {
        const std::string name = WinConfig::Name(id);
        const std::size_t errorsBefore = errorLines_.size();
        const std::size_t missesBefore = textMisses_.size();
        auto [ended, instances] = Open(id);
        std::string why;
        if (!ended) why = "its open did not end";
        else if (instances.empty()) why = "no window showed";
        std::vector<std::string> errors(errorLines_.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errorLines_.end());
        if (!errors.empty()) why += (why.empty() ? "" : "; ") + std::string("logged: ") + errors.front();
        if (!why.empty()) found_.push_back({CensusKind::Window, name, why});
        // A window may go while the census runs frames over it (a tip that hides itself,
        // an effect that ends): each step takes the ones still there.
        const std::vector<engine::Ref<UIWin>> opened(instances.begin(), instances.end());
        CensusTexts(name, opened, missesBefore);
        for (const engine::Ref<UIWin>& win : opened)
            if (win) CensusBeneath(name, *win);
        for (const engine::Ref<UIWin>& win : opened)
            if (win) CensusButtons(name, *win);
        if (!instances.empty()) shown_.push_back(id);
        Close(id);
        ++opened_;
    }

    // Prints what the player reads in the window once its labels are filled (a label is
    // often filled a few frames after the open) and names, as the end-to-end runs do,
    // the lookups that gave nothing while it opened and the labels that read as a key,
    // hold an unfilled "{N}" or leave a button's caption empty.
    void CensusTexts(const std::string& windowName, const std::vector<engine::Ref<UIWin>>& opened,
                     std::size_t missesBefore) {
        if (!opened.empty()) engine().RunFor(0.5);
        std::set<std::string> seen;
        for (const engine::Ref<UIWin>& win : opened) {
            if (!win || !win->gameObject().activeInHierarchy()) continue;
            for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&win->gameObject()))
                if (!label.text.empty())
                    std::cout << "census: " << windowName << " reads " << label.path << " \"" << label.text << "\"\n";
            for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), PlayerReading()))
                seen.insert(GapLine("[Text] a shown label " + fault.what + ": " + fault.path +
                                    (fault.text.empty() ? std::string() : " \"" + fault.text + "\"")));
        }
        for (std::size_t i = missesBefore; i < textMisses_.size(); ++i) seen.insert(textMisses_[i]);
        for (const std::string& line : seen)
            if (!knownGaps_.contains(line)) textGaps_ << "\n  " << windowName << ": " << line;
    }

    // Whether a press that reached `hit` landed on the popup's layer: the popup itself,
    // the canvas's under-popup blocker, or a black mask under the panel; or on the blocker
    // of every touch, which holds the screen while a popup animates.
    static bool OnPopupLayer(const engine::GameObject* hit, const engine::GameObject& popup) {
        if (!hit) return false;
        if (hit->transform().IsChildOf(popup.transform()) || hit->GetComponentInParent<BlackMask>()) return true;
        for (engine::GameObject* root : engine::GameObject::Roots())
            for (const CanvasRoot* canvas : root->GetComponentsInChildren<CanvasRoot>())
                for (const engine::GameObject* blocker : {canvas->disableUnderPopup(), canvas->disableAll()})
                    if (blocker && hit->transform().IsChildOf(blocker->transform())) return true;
        return false;
    }

    // Whether the control lies on a layer above the popups (a top tip), not beneath one.
    static bool AbovePopups(const engine::ui::Selectable& control) {
        if (control.gameObject().GetComponentInParent<TopTip>()) return true;
        for (engine::GameObject* root : engine::GameObject::Roots())
            for (const CanvasRoot* canvas : root->GetComponentsInChildren<CanvasRoot>())
                if (canvas->Top && control.transform().IsChildOf(canvas->Top->transform())) return true;
        return false;
    }

    // A popup holds the screen: a press at the centre of any control beneath it, or at a
    // corner of the screen, lands on the popup's layer, never on what lies under it. One
    // finding a window, naming the first press that got through.
    void CensusBeneath(const std::string& windowName, UIWin& win) {
        if (win.winType != WinType::Popup || !win.gameObject().activeInHierarchy()) return;
        // A window whose popup is not modal, or leaves what lies under it on, holds nothing.
        if (const auto* popup = win.gameObject().GetComponent<Popup>(); popup && (!popup->isPopup || !popup->disableUnderPopup))
            return;
        const engine::Ref<engine::GameObject> shown(&win.gameObject());
        // A popup still animating holds every touch for a moment: the presses come once it
        // has settled (within two seconds), so they judge the popup, not its opening.
        const auto animating = [] {
            for (engine::GameObject* top : engine::GameObject::Roots())
                for (const CanvasRoot* canvas : top->GetComponentsInChildren<CanvasRoot>())
                    if (canvas->disableAll() && canvas->disableAll()->activeInHierarchy()) return true;
            return false;
        };
        for (int i = 0; i < 120 && animating(); ++i) engine().RunFrame();
        if (!shown || !shown->activeInHierarchy()) return;
        const engine::GameObject& root = *shown;
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        std::vector<std::pair<engine::Vector2, std::string>> presses = {
            {{1, 1}, "the screen's corner"}, {{w - 1, 1}, "the screen's corner"},
            {{1, h - 1}, "the screen's corner"}, {{w - 1, h - 1}, "the screen's corner"}};
        for (engine::GameObject* top : engine::GameObject::Roots())
            for (auto* control : top->GetComponentsInChildren<engine::ui::Selectable>())
                if (!control->transform().IsChildOf(root.transform()) && !AbovePopups(*control) &&
                    engine::ui::IsPressableNow(*control))
                    presses.emplace_back(engine::ui::ScreenCenterOf(control->gameObject()),
                                         PressCensus::PathUnder(control->gameObject(), *top));
        for (const auto& [at, what] : presses) {
            const engine::ui::PressReach reach = engine::ui::ReachAt(at);
            if (OnPopupLayer(reach.hit.get(), root)) continue;
            const std::string landed = reach.hit ? "'" + PressCensus::PathUnder(*reach.hit, *[&] {
                const engine::Transform* t = &reach.hit->transform();
                while (t->parent()) t = t->parent();
                return &t->gameObject();
            }()) + "'" : std::string("nothing");
            found_.push_back({CensusKind::Button, windowName + ":beneath",
                              "a press beneath it, at " + what + ", lands on " + landed});
            return;
        }
    }

    void CensusButtons(const std::string& windowName, UIWin& win) {
        engine::GameObject& root = win.gameObject();
        std::set<std::string> seen;
        for (auto* control : root.GetComponentsInChildren<engine::ui::Selectable>()) {
            if (!IsPressable(*control) || IsBound(*control)) continue;
            const std::string path = PressCensus::RowKey(PressCensus::PathUnder(control->gameObject(), root));
            // Rows of one list share their names: one entry stands for them all.
            if (!seen.insert(path).second) continue;
            unbound_.insert(windowName + ":" + path);
            found_.push_back({CensusKind::Button, windowName + ":" + path, ""});
        }
    }

    // Presses every control of the window as a player does, reopening it between presses
    // that change it; its unbound controls are named already.
    void CensusPresses(WinID id) {
        const std::string name = WinConfig::Name(id);
        engine::Ref<engine::GameObject> shown;
        PressCensus census(engine(), &CensusClient::HideOverlays);
        census.Run(name, [&]() -> engine::GameObject* {
            if (!shown || !shown->activeInHierarchy() || census.presses() > 0) {
                Close(id);
                auto [ended, instances] = Open(id);
                shown = instances.empty() ? nullptr : &instances.front()->gameObject();
            }
            return shown.get();
        }, CensusTable::PressSkips(name));
        Close(id);
        for (const PressFinding& f : census.findings())
            if (!unbound_.contains(f.name)) found_.push_back({CensusKind::Button, f.name, f.detail});
        presses_ += census.presses();
        ended_ = ended_ || census.ended();
        seenSkips_.insert(census.skipped().begin(), census.skipped().end());
    }

    std::vector<Found> found_;
    std::set<std::string> knownGaps_ = KnownContentGaps();
    std::ostringstream textGaps_;
    std::set<std::string> unbound_, seenSkips_;
    std::vector<WinID> shown_;
    int opened_ = 0;
    int presses_ = 0;
    bool pressing_ = true;
    bool ended_ = false;
};

// The windows by name, in slices of one process each, so the census runs in parallel.
constexpr int kSlices = 8;

TEST_P(WindowCensusTest, EveryWindowOpensAndEveryButtonTakesAPlayersPress) {
    std::vector<WinID> ids;
    for (const auto& [id, path] : WinConfig::WinAssetPathDict()) ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [](WinID a, WinID b) { return WinConfig::Name(a) < WinConfig::Name(b); });
    const std::size_t slice = static_cast<std::size_t>(GetParam());
    const std::size_t from = ids.size() * slice / kSlices, to = ids.size() * (slice + 1) / kSlices;
    std::set<std::string> mine;
    for (std::size_t i = from; i < to; ++i) mine.insert(WinConfig::Name(ids[i]));
    // ISLAND_CENSUS_ONLY=UIA,UIB opens only those windows, while one is being worked on;
    // the table is then held against them alone. ISLAND_CENSUS_PRESS=0 leaves the presses
    // out.
    std::set<std::string> only;
    if (const char* list = std::getenv("ISLAND_CENSUS_ONLY")) {
        std::stringstream names(list);
        for (std::string name; std::getline(names, name, ',');)
            if (!name.empty()) only.insert(name);
    }
    if (const char* press = std::getenv("ISLAND_CENSUS_PRESS")) pressing_ = std::string(press) != "0";
    const auto counted = [&](const std::string& window) {
        return mine.contains(window) && (only.empty() || only.contains(window));
    };
    for (WinID id : ids) {
        if (CensusTable::Skips(WinConfig::Name(id)) || !counted(WinConfig::Name(id))) continue;
        Census(id);
    }
    // The presses come after every window has opened once: what a press does to the
    // world (a purchase, an island left) must not change how the next window opens.
    if (pressing_)
        for (WinID id : std::vector<WinID>(shown_))
            if (!ended_) CensusPresses(id);
    const auto [unlisted, stale] = CensusTable::Hold(found_, counted, seenSkips_);
    EXPECT_EQ(unlisted, "") << "falls short and is not in the census table:" << unlisted;
    EXPECT_EQ(textGaps_.str(), "") << "the player reads what no text pack gave (not in scripts/lib/content-gaps.known):"
                                   << textGaps_.str();
    // A run a press ended cannot say what no longer falls short.
    if (pressing_ && !ended_) {
        EXPECT_EQ(stale, "") << "in the census table and no longer falls short (take it out):" << stale;
    }
    std::cout << "census: " << opened_ << " windows opened, " << presses_ << " presses\n";
    if (only.empty()) {
        EXPECT_GT(opened_, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, WindowCensusTest, ::testing::Range(0, kSlices));

}  // namespace
}  // namespace game::test
