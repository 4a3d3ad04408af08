#include "client/tests/census/PressCensus.h"

#include "engine/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include <re2/re2.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideMgr.h"
#include "features/settings/Dropdown.h"
#include "state/GameStateMgr.h"
#include "state/PhysicalBtnBack.h"
#include "ui/VirtualList.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::test {

namespace {

using engine::ui::Button;
using engine::ui::Slider;
using engine::ui::Toggle;

// The states a screen's tabs lead to, each a tab deeper than the one it came from: a tab
// on a tab's page is pressed, and its page censused, once.
constexpr std::size_t kMaxTabDepth = 2;
// A screen's controls, all its states together: a list that grows without end stops here.
constexpr int kMaxPresses = 400;
// How long a press waits for what covers its control to go, in game seconds: the tap
// command's patience.
constexpr float kPatienceSeconds = 10;
// How many times the back key is pressed to leave what a press entered.
constexpr int kMaxBacks = 4;
// How many views' lengths a list is scrolled on, at most, looking for rows of a shape not
// pressed yet.
constexpr int kMaxScrollSteps = 30;

std::string FullPath(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

int OwnListeners(engine::ui::Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) return button->onClick().listenerCount();
    if (auto* toggle = dynamic_cast<Toggle*>(&control)) return toggle->onValueChanged().listenerCount();
    if (auto* slider = dynamic_cast<Slider*>(&control)) return slider->onValueChanged().listenerCount();
    return 0;
}

bool HasOtherPointerHandler(engine::ui::Selectable& control) {
    using namespace engine::ui;
    for (const auto& component : control.gameObject().components()) {
        if (component.get() == &control) continue;
        if (dynamic_cast<IPointerClickHandler*>(component.get()) || dynamic_cast<IPointerDownHandler*>(component.get()) ||
            dynamic_cast<IPointerUpHandler*>(component.get()))
            return true;
    }
    return false;
}

std::vector<engine::Ref<UIWin>> OpenWindows() {
    std::vector<engine::Ref<UIWin>> out;
    if (UIManager* ui = UIManager::Instance())
        for (UIWin* win : ui->OpenWindows()) out.emplace_back(win);
    return out;
}

// ISLAND_CENSUS_VERBOSE=1 names each press and scroll, while a screen is being worked on.
bool Verbose() {
    static const bool verbose = [] {
        const char* v = std::getenv("ISLAND_CENSUS_VERBOSE");
        return v && std::string(v) == "1";
    }();
    return verbose;
}

// Whether the control is a row of a scroll view's content: out of the view, its list
// scrolls it in, and the screen's edge does not keep it from a player.
bool InScrollContent(const engine::ui::Selectable& control) {
    for (const engine::Transform* t = control.transform().parent(); t; t = t->parent())
        for (const auto* scroll : t->gameObject().GetComponents<engine::ui::ScrollRect>())
            if (scroll->content() && control.transform().IsChildOf(*scroll->content())) return true;
    return false;
}

// The axis a scroll view moves its content along (0 across, 1 up and down), when its
// content is longer than its view; none otherwise.
std::optional<int> ScrollAxis(const engine::ui::ScrollRect& scroll) {
    const engine::Rect content = scroll.contentBounds(), view = scroll.viewRect();
    if (scroll.vertical() && content.height > view.height + 1) return 1;
    if (scroll.horizontal() && content.width > view.width + 1) return 0;
    return std::nullopt;
}

bool AnyWindowOnItsWay() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    for (const auto& [id, path] : WinConfig::WinAssetPathDict()) {
        if (ui->IsWinCreating(id)) return true;
        if (const auto* common = ui->CommonWin(id); common && common->isLoadingAsset) return true;
    }
    return false;
}

}  // namespace

bool IsBound(engine::ui::Selectable& control) {
    if (OwnListeners(control) > 0) return true;
    if (auto* drop = dynamic_cast<Dropdown*>(&control); drop && drop->onValueChanged().listenerCount() > 0) return true;
    return HasOtherPointerHandler(control);
}

bool IsPressable(engine::ui::Selectable& control) {
    return !dynamic_cast<engine::ui::Scrollbar*>(&control) && !dynamic_cast<engine::ui::InputField*>(&control);
}

std::string PressCensus::RowKey(const std::string& path) {
    static const RE2 row(R"(/InnerList/\d+/)");
    std::string key = path;
    RE2::GlobalReplace(&key, row, "/InnerList/*/");
    return key;
}

std::string PressCensus::PathUnder(const engine::GameObject& go, const engine::GameObject& root) {
    if (&go == &root) return root.name();
    std::vector<std::string> parts;
    for (const engine::Transform* at = &go.transform(); at && at != &root.transform(); at = at->parent())
        parts.push_back(at->gameObject().name());
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

void PressCensus::Settle() {
    engine_.RunFrames(3);
    for (int i = 0; i < 600 && AnyWindowOnItsWay(); ++i) engine_.RunFrame();
    // A guide a press set going holds the screen under its mask: it is left, as a
    // player's skip would leave it.
    if (GuideMgr::HasInstance() && GuideMgr::Instance().IsGuidingIncludeOptional()) GuideMgr::Instance().SkipGuide();
    engine_.RunFrames(2);
}

bool PressCensus::WaitUntilReachable(const engine::ui::Selectable& control) {
    const engine::Ref<const engine::ui::Selectable> ref(&control);
    const engine::Transform* root = &control.transform();
    while (root->parent()) root = root->parent();
    const auto same = [](engine::Vector3 a, engine::Vector3 b) {
        const auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * std::max(std::fabs(y), 1.0f); };
        return near(a.x, b.x) && near(a.y, b.y);
    };
    std::optional<engine::Vector3> last;
    // Where its centre lay the frame before: a row still being laid out, or a panel
    // sliding in, has not come to rest, and a finger lands on what stands still.
    std::optional<engine::Vector2> lastAt;
    const float start = engine::Time::unscaledTime();
    while (ref && engine::ui::IsPressableNow(*ref)) {
        const engine::Vector3 scale = ref->transform().lossyScale();
        const engine::Vector2 at = engine::ui::ScreenCenterOf(ref->gameObject());
        const bool still = lastAt && std::fabs(at.x - lastAt->x) <= 0.5f && std::fabs(at.y - lastAt->y) <= 0.5f;
        const bool settled = (same(scale, root->lossyScale()) || (last && same(scale, *last))) && still;
        if (settled && engine::ui::ReachAt(at).Reaches(ref->gameObject())) return true;
        if (engine::Time::unscaledTime() - start > kPatienceSeconds) return true;
        last = scale;
        lastAt = at;
        engine_.RunFrame();
    }
    return false;
}

void PressCensus::WaitUntilIdle() {
    GameStateMgr* states = GameStateMgr::Instance();
    const float start = engine::Time::unscaledTime();
    // The content under a popup is off while the popup shows (the state-manager's own
    // channel follows it): that is the screen's state, not work the press set going.
    const auto contentHeld = [&] {
        for (const auto& member : pivotra::EnumInfo<GameStateChannel>::members)
            if (member.value != GameStateChannel::GameState && !states->ContentEnabled().GetChannelValue(member.value))
                return true;
        return false;
    };
    const auto held = [&] { return states && (!states->InputEnabled() || contentHeld()); };
    while (held() && engine::Time::unscaledTime() - start <= kPatienceSeconds) {
        engine_.RunFrame();
        states = GameStateMgr::Instance();
    }
    if (Verbose() && engine::Time::unscaledTime() > start)
        std::cout << "census: waited " << engine::Time::unscaledTime() - start << " s for the game to take presses again"
                  << (held() ? " and gave up: the input held by \"" + states->InputEnabled().GetChangedChannels() +
                                   "\", the content by \"" + states->ContentEnabled().GetChangedChannels() + "\""
                             : std::string())
                  << "\n";
}

bool PressCensus::LeaveByBack(const std::vector<std::string>& before) {
    const auto entered = [&] {
        for (const std::string& name : PhysicalBtnBack::Names())
            if (std::find(before.begin(), before.end(), name) == before.end()) return true;
        return false;
    };
    bool left = false;
    for (int i = 0; i < kMaxBacks && entered(); ++i) {
        if (Verbose()) std::cout << "census: back from " << PhysicalBtnBack::Names().front() << "\n";
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        engine_.RunFrame();
        engine::Input::InjectKeyUp(engine::KeyCode::Escape);
        Settle();
        WaitUntilIdle();
        left = true;
    }
    return left;
}

engine::GameObject* PressCensus::Enter(const Show& show, const State& state) {
    engine::GameObject* root = show();
    if (!root) return nullptr;
    const engine::Ref<engine::GameObject> kept(root);
    for (const std::string& tab : state.tabs) {
        engine::Transform* at = root->transform().Find(tab);
        auto* toggle = at ? at->gameObject().GetComponent<Toggle>() : nullptr;
        if (!toggle) return nullptr;
        // Back to the page by the tab's own switch: the press itself was judged already.
        toggle->set_isOn(true);
        Settle();
        if (!kept) return nullptr;
    }
    return kept.get();
}

bool PressCensus::Press(const std::string& screen, engine::GameObject& root, engine::ui::Selectable& control,
                        bool& switchedTab) {
    const std::string name = screen + ":" + RowKey(PathUnder(control.gameObject(), root));
    const engine::Ref<engine::GameObject> rootRef(&root);
    const engine::Ref<engine::ui::Selectable> controlRef(&control);
    auto* toggle = dynamic_cast<Toggle*>(&control);
    auto* slider = dynamic_cast<Slider*>(&control);
    const bool wasOn = toggle && toggle->isOn();
    const float valueBefore = slider ? slider->value() : 0;
    const int listeners = OwnListeners(control);
    const bool otherHandler = HasOtherPointerHandler(control);
    const auto windowsBefore = OpenWindows();
    const std::vector<std::string> backBefore = PhysicalBtnBack::Names();

    // As the tap command does: a popup scaling in, or a cover while a transition ends,
    // is waited out within its patience.
    went_ = false;
    if (!WaitUntilReachable(control)) {
        went_ = true;
        if (Verbose()) std::cout << "census: not pressed yet " << name << ": it went or stopped taking presses\n";
        return true;
    }
    const engine::Vector2 at = engine::ui::ScreenCenterOf(control.gameObject());
    bool ran = false;
    // What the finger landed on, read as it lands: a press that rebuilds its window takes
    // the object it reached away before the finger lifts.
    bool reachedControl = false;
    std::string reached;
    {
        engine::ui::PressProbe probe(control);
        const engine::ui::PressReach reach = engine::ui::PressDown(at);
        reachedControl = reach.Reaches(control.gameObject());
        if (reach.hit) reached = FullPath(*reach.hit);
        // The finger lifts at the next frame, as the tap command's does.
        engine_.RunFrame();
        engine::ui::PressUp(at);
        ran = probe.calls() > 0;
    }
    ++presses_;
    if (Verbose()) std::cout << "census: pressed " << name << "\n";
    const std::size_t findingsBefore = findings_.size();

    if (reached.empty()) {
        findings_.push_back({name, "the press reaches nothing"});
    } else if (!reachedControl) {
        findings_.push_back({name, "the press reaches '" + reached + "'"});
    } else if (listeners > 0 && !ran) {
        // A tab already shown stays shown, and a bar pressed at its own value keeps it:
        // neither has anything to report.
        const bool keeps = (toggle && wasOn && toggle->group() && !toggle->group()->allowSwitchOff()) ||
                           (slider && slider->value() == valueBefore);
        if (!keeps) findings_.push_back({name, "the press reaches it and its handler does not run"});
    } else if (listeners == 0 && !otherHandler) {
        // A dropdown's own list: its click opens it.
        if (!ran && !(controlRef && dynamic_cast<Dropdown*>(controlRef.get())))
            findings_.push_back({name, "nothing listens to its press"});
    }

    if (Verbose() && findings_.size() > findingsBefore) std::cout << "census: finding: " << findings_.back().detail << "\n";
    switchedTab = toggle && controlRef && !wasOn && toggle->isOn() && toggle->group();
    bool changed = switchedTab || (toggle && controlRef && toggle->isOn() != wasOn) ||
                   (slider && controlRef && slider->value() != valueBefore);
    Settle();
    WaitUntilIdle();
    // What the press opened closes again, newest first.
    const auto windowsAfter = OpenWindows();
    if (UIManager* ui = UIManager::Instance()) {
        for (auto it = windowsAfter.rbegin(); it != windowsAfter.rend(); ++it) {
            if (!*it || std::find(windowsBefore.begin(), windowsBefore.end(), *it) != windowsBefore.end()) continue;
            changed = true;
            ui->CloseWin((*it)->ID);
        }
    }
    for (const auto& win : windowsBefore)
        if (!win || std::find(windowsAfter.begin(), windowsAfter.end(), win) == windowsAfter.end()) changed = true;
    if (tidy_ && tidy_()) changed = true;
    if (LeaveByBack(backBefore)) changed = true;
    // A press that leaves the scene (a logout, a sign-in again, a quit) ends the run the
    // census stands on: it is named, and nothing more is pressed.
    if (engine::Application::IsQuitRequested()) {
        findings_.push_back({name, "the press ends the run: the app quits"});
        ended_ = true;
        return true;
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene != scene_) {
        findings_.push_back({name, "the press ends the run: the scene is \"" + scene + "\" now"});
        ended_ = true;
        return true;
    }
    if (changed) Settle();
    return changed || !rootRef || !rootRef->activeInHierarchy();
}

void PressCensus::SetScroll(engine::GameObject& root, const Scrolled& to) {
    for (auto* scroll : root.GetComponentsInChildren<engine::ui::ScrollRect>()) {
        if (RowKey(PathUnder(scroll->gameObject(), root)) != to.key) continue;
        if (to.axis == 1) scroll->set_verticalNormalizedPosition(to.position);
        else scroll->set_horizontalNormalizedPosition(to.position);
        break;
    }
    // A recycling list makes the rows now in view a pass at a time.
    for (int pass = 0; pass < 40; ++pass)
        for (auto* list : root.GetComponentsInChildren<VirtualList>()) list->UpdatePass();
    Settle();
}

void PressCensus::Rescroll(engine::GameObject& root, const std::vector<Scrolled>& scrolled) {
    const engine::Ref<engine::GameObject> kept(&root);
    for (const Scrolled& to : scrolled)
        if (kept) SetScroll(*kept, to);
}

bool PressCensus::ScrollOn(engine::GameObject& root, std::vector<Scrolled>& scrolled) {
    // Lists only: their rows share names by shape, and the first row of each shape stands
    // for the rest. A pager's pages are the screen's states, which its tabs show.
    for (auto* list : root.GetComponentsInChildren<VirtualList>()) {
        engine::ui::ScrollRect* scroll = list->scrollRect ? list->scrollRect.get() : list->gameObject().GetComponent<engine::ui::ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled() || !scroll->content()) continue;
        const std::optional<int> axis = ScrollAxis(*scroll);
        if (!axis) continue;
        const std::string key = RowKey(PathUnder(scroll->gameObject(), root));
        auto at = std::find_if(scrolled.begin(), scrolled.end(), [&](const Scrolled& s) { return s.key == key; });
        if (at == scrolled.end()) {
            const float now = *axis == 1 ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
            // Away from the end the view starts at: a list read from its end (a chat) starts there.
            const bool fromHigh = *axis == 1 ? now > 0.5f : now >= 0.5f;
            at = scrolled.insert(scrolled.end(), Scrolled{key, *axis, now, fromHigh ? -1.0f : 1.0f});
        }
        if (at->end || at->steps >= kMaxScrollSteps) continue;
        const engine::Rect content = scroll->contentBounds(), view = scroll->viewRect();
        const float length = *axis == 1 ? content.height : content.width, shown = *axis == 1 ? view.height : view.width;
        const float next = std::clamp(at->position + at->direction * 0.8f * shown / (length - shown), 0.0f, 1.0f);
        at->end = next == 0.0f || next == 1.0f;
        if (std::fabs(next - at->position) < 1e-4f) continue;
        at->position = next;
        ++at->steps;
        if (Verbose()) std::cout << "census: scrolled " << key << " to " << next << "\n";
        SetScroll(root, *at);
        return true;
    }
    return false;
}

void PressCensus::Run(const std::string& screen, const Show& show, const std::set<std::string>& skip) {
    std::set<std::string> done;
    // Controls seen with their centre past the screen's edge, and where: a finding unless
    // a later state brings them on the screen to be pressed.
    std::map<std::string, engine::Vector2> offScreen;
    std::set<std::string> retried;
    if (ended_) return;
    std::vector<State> states = {State{}};
    int presses = 0;
    for (std::size_t s = 0; s < states.size() && presses < kMaxPresses; ++s) {
        const State state = states[s];
        std::vector<Scrolled> scrolled;
        engine::GameObject* root = Enter(show, state);
        // A screen with a scene of its own (an event's view) is met there.
        if (s == 0) scene_ = engine::SceneManager::GetActiveScene().name;
        while (root && presses < kMaxPresses) {
            engine::ui::Selectable* next = nullptr;
            std::string path;
            for (auto* control : root->GetComponentsInChildren<engine::ui::Selectable>()) {
                if (!IsPressable(*control)) continue;
                if (!engine::ui::IsPressableNow(*control)) {
                    if (const auto at = engine::ui::OffScreenCenter(*control); at && !InScrollContent(*control)) {
                        const std::string where = PathUnder(control->gameObject(), *root);
                        const bool dragged = std::any_of(dragged_.begin(), dragged_.end(), [&](const std::string& d) {
                            return where.starts_with(d + "/");
                        });
                        if (!dragged) offScreen[RowKey(where)] = *at;
                    }
                    continue;
                }
                path = PathUnder(control->gameObject(), *root);
                // Rows of one shape share their names: the first shown stands for them all.
                const std::string key = RowKey(path);
                if (done.contains(key)) continue;
                if (skip.contains(key)) {
                    // Not pressed, but seen where a player would press it.
                    done.insert(key);
                    skipped_.insert(screen + ":" + key);
                    continue;
                }
                next = control;
                break;
            }
            if (!next) {
                // Rows of other shapes, and a list's last row, may lie past its view.
                if (ScrollOn(*root, scrolled)) continue;
                break;
            }
            const std::string key = RowKey(path);
            const bool scrolls = InScrollContent(*next);
            done.insert(key);
            ++presses;
            bool switchedTab = false;
            const bool changed = Press(screen, *root, *next, switchedTab);
            // A control that went before the press reached it (a column sliding away, a
            // window reopening) is tried once more on the screen shown again; a row or page
            // its scroll view moved on is the view's to show.
            if (went_) {
                if (retried.insert(key).second) done.erase(key);
                else if (!scrolls)
                    findings_.push_back({screen + ":" + key, "it goes or stops taking presses before a press reaches it"});
            }
            if (switchedTab && state.tabs.size() < kMaxTabDepth) {
                State page = state;
                page.tabs.push_back(path);
                states.push_back(std::move(page));
            }
            if (ended_) return;
            if (changed || fresh_) {
                root = Enter(show, state);
                if (root) {
                    const engine::Ref<engine::GameObject> kept(root);
                    Rescroll(*root, scrolled);
                    root = kept.get();
                }
            }
        }
    }
    for (const auto& [key, at] : offScreen) {
        if (done.contains(key) || skip.contains(key)) continue;
        findings_.push_back({screen + ":" + key, "lies off the screen at (" + std::to_string(std::lround(at.x)) + ", " +
                                                     std::to_string(std::lround(at.y)) + ")"});
    }
}

}  // namespace game::test
