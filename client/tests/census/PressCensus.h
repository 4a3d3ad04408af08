#pragma once
// The census's finger: every control a player sees on a screen pressed at the centre of
// its rectangle through the input path the client's tap command uses, judged by what the
// press reached (the control or one of its parts, not a cover or nothing) and by whether
// the control's own handler ran. The client is put back between presses, so each is
// judged in the screen's own state; a tab that switches shows its page, whose controls are
// pressed in turn.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Selectable;
}

namespace game::test {

struct PressFinding {
    // "<screen>:<path under the screen's root>", as the census table names a control.
    std::string name;
    // What the press reached, or what did not run.
    std::string detail;
};

class PressCensus {
public:
    // Brings the screen to its first state and returns its root; null when it cannot.
    using Show = std::function<engine::GameObject*()>;

    // `tidy` closes what a press may leave over the screen outside the window registry
    // (an overlay of its own); true when it closed something.
    explicit PressCensus(engine::Engine& engine, std::function<bool()> tidy = {})
        : engine_(engine), tidy_(std::move(tidy)) {}

    // Presses every control under the root `show` gives, and those of the pages its tabs
    // show, naming each that falls short under `screen`. `skip` names controls not to
    // press (their press would end the run the census stands on).
    void Run(const std::string& screen, const Show& show, const std::set<std::string>& skip = {});

    // Paths under the root whose content the screen moves with a finger of its own (not a
    // scroll view): a control in them past the screen's edge is dragged into view.
    void set_dragged(std::set<std::string> paths) { dragged_ = std::move(paths); }
    // The screen is brought back to its first state after every press: a press may change
    // it in ways the census cannot see (a board's piece picked up).
    void set_freshEachPress(bool fresh) { fresh_ = fresh; }

    const std::vector<PressFinding>& findings() const { return findings_; }
    // The controls of `skip` that showed, each as "<screen>:<path>".
    const std::set<std::string>& skipped() const { return skipped_; }
    int presses() const { return presses_; }
    // Whether a press left the scene the census began in: the run it stands on is over.
    bool ended() const { return ended_; }

    // The path of `go` under `root`, without the root's own name.
    static std::string PathUnder(const engine::GameObject& go, const engine::GameObject& root);
    // The path with a virtual list's row numbers as "*": its rows stand as one.
    static std::string RowKey(const std::string& path);

private:
    struct State {
        std::vector<std::string> tabs;  // the tabs pressed from the first state, in order
    };
    // A scroll view moved on in a state, named by its row key, and how far along its axis.
    struct Scrolled {
        std::string key;
        int axis = 1;
        float position = 0;
        float direction = 1;  // towards the list's other end
        int steps = 0;
        bool end = false;
    };

    engine::GameObject* Enter(const Show& show, const State& state);
    // Presses one control; true when the press left the screen's state (a window opened,
    // the screen went, a tab switched).
    bool Press(const std::string& screen, engine::GameObject& root, engine::ui::Selectable& control, bool& switchedTab);
    void Settle();
    // Moves the first list under `root` that has rows past its view on by most of a view,
    // so the rows there show; false when every one has come to its end.
    bool ScrollOn(engine::GameObject& root, std::vector<Scrolled>& scrolled);
    // Brings the scroll views of a state reopened back to where the census had moved them.
    void Rescroll(engine::GameObject& root, const std::vector<Scrolled>& scrolled);
    void SetScroll(engine::GameObject& root, const Scrolled& to);
    // Waits, as a tap does, until the control is reached at its centre and its scale and
    // place have settled; false when it went or stopped taking presses meanwhile.
    bool WaitUntilReachable(const engine::ui::Selectable& control);
    // Waits, within the same patience, while the game holds the input or its content off
    // (a box opening until its cards come out, a spin until its reels stop): a player can
    // close nothing the press opened, nor press anything else, before then.
    void WaitUntilIdle();
    // Leaves by the back key, as a player does, what the press entered that announced
    // itself to the back key after `before` (an event's view); true when it pressed it.
    bool LeaveByBack(const std::vector<std::string>& before);

    engine::Engine& engine_;
    std::function<bool()> tidy_;
    std::vector<PressFinding> findings_;
    std::set<std::string> skipped_;
    std::set<std::string> dragged_;
    bool fresh_ = false;
    // Whether the last press found its control gone before it could reach it.
    bool went_ = false;
    std::string scene_;
    bool ended_ = false;
    int presses_ = 0;
};

// Whether a press on the control reaches code: its own listeners, or another pointer
// handler on its object (a long press, a drag, a component's own click).
bool IsBound(engine::ui::Selectable& control);

// The controls a player presses: not a scrollbar (it follows its scroll view) nor an
// input field (it takes text, which its window reads).
bool IsPressable(engine::ui::Selectable& control);

}  // namespace game::test
