#pragma once
// Turns text commands into engine input, so a person or a script can drive the
// headless client through its standard input, one command a line. The commands and what
// they do are listed in Commands.txt beside this file ("help" prints it). Unknown lines
// are reported and ignored.

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::ui {
class Text;
}

namespace island {

// The verbs the driver understands, in the order of its command table.
std::vector<std::string_view> CommandVerbs();

// Applies one command; returns an error text, empty when it was understood. Lines
// applied so share one run of their own (their taps, reads and quit in turn), fresh after
// a process reset.
std::string ApplyCommand(std::string_view line);

struct CommandSession;

// What "windows" prints, run on the engine thread; the client sets it to the window
// manager's dump (the driver knows no game code).
void SetWindowsDump(std::function<std::string()> dump);

// How "buttons" and "shown" read a label, run on the engine thread: the client sets it
// to what a player reads (a rich text's inline pictures as "[coin]", no mark-up); left
// unset, the label's text as it is.
void SetLabelReader(std::function<std::string(const engine::ui::Text& label)> reader);

// What "state" prints after "state: ", run on the engine thread; the client sets it to
// its play-state line.
void SetStateDump(std::function<std::string()> dump);

// What "census" prints after "census at frame N: ", run on the engine thread: the client
// sets it to its counts of what a login leaves behind (listeners, objects, windows,
// bundles), which a script compares between two logins.
void SetCensusDump(std::function<std::string()> dump);

// How "await" learns of an event, run on the engine thread: `raised` is to be called
// once, with the payload's text, the first time the event is raised after the call
// (with `payload` set: the first time it is raised with that payload text), unless the
// returned function (which may be empty) is called first: the wait ended otherwise. The
// client sets it to a listener on its event bus.
using EventAwaiter = std::function<std::function<void()>(
    const std::string& event, const std::optional<std::string>& payload, std::function<void(const std::string& seen)> raised)>;
void SetEventAwaiter(EventAwaiter awaiter);

// An event the game raises once a sign-in, raised already: its frame and payload text.
struct EarlierRaise {
    int frame = 0;
    std::string seen;
};
// What "await" asks, on the engine thread once the taps before it are done, of an event
// it waits for: its raise in this sign-in when it is one of the events raised once (the
// login phases, "GameStart"), which then answers at once. The client sets it.
using EarlierRaiseFinder =
    std::function<std::optional<EarlierRaise>(const std::string& event, const std::optional<std::string>& payload)>;
void SetEarlierRaiseFinder(EarlierRaiseFinder finder);

// Strict (the default): a press ("tap PATH", "down PATH") whose target is still covered
// once its patience is out ends the run with exit code 1, naming what the finger would
// hit, for a script must not pass with a tap no player could make; a tap or pointer line
// whose object never comes ends it too, naming the path and the buttons there are.
// Lenient (for play by hand): it warns and presses there all the same, or, when nothing
// came, goes on to the next line.
void SetLenientTaps(bool lenient);

// What "console TEXT" runs on the engine thread: true when the text was a console
// command. The client sets it to the debug console (absent in a release pack).
void SetConsoleRunner(std::function<bool(const std::string& text)> runner);

// The event an "await" line names; empty for any other line.
std::string AwaitedEvent(std::string_view line);
// The text an "until" line waits for in the state line: the rest of the line; empty
// for any other line.
std::string UntilText(std::string_view line);
// The payload text an "await" line waits for: the rest of the line after the event.
std::optional<std::string> AwaitedPayload(std::string_view line);
// The frame count of a "wait" line; 0 for any other line.
int WaitedFrames(std::string_view line);
// What a "wait EVENT [SECONDS]" line waits for: the event and the game seconds it may
// take (kWaitSeconds unless given); nothing for any other line, a frame count included.
struct WaitedEventLine {
    std::string event;
    double seconds = 0;
    friend bool operator==(const WaitedEventLine&, const WaitedEventLine&) = default;
};
inline constexpr double kWaitSeconds = 60;
// The game seconds an "await EVENT" waits, once the taps before it are done, before it
// ends the run with exit code 1 naming the event (the events a sign-in raises once and
// has raised already answer at once).
inline constexpr double kAwaitSeconds = 300;
std::optional<WaitedEventLine> WaitedEvent(std::string_view line);

struct StdinDriverOptions {
    // The end of input leaves the client running (else it quits as "quit" would, once
    // the lines before it are done, their taps too).
    bool keepRunning = false;
    // A line that comes while an earlier one waits is answered with a line saying it is
    // queued (a person typing sees it was not lost).
    bool tellQueued = false;
};

// Reads commands from a stream on a thread of its own and applies them in order on
// another, until end of input, or until an "await" or "wait EVENT" times out or a strict tap misses:
// that prints why, quits the client with exit code 1 and runs no further line. Lines
// read while one waits are queued behind it; a line that reads, waits or quits runs once
// the taps before it are done. Its run (where the reader stands, the taps in turn) is its
// own.
class StdinDriver {
public:
    explicit StdinDriver(std::istream& in, StdinDriverOptions options = {});
    ~StdinDriver();

    // Before each frame: holds it (briefly, bounded) while the reader has lines in hand or
    // coming back from the read at once, so the lines of a script that are ready together
    // reach the engine thread before the frame that could raise what the next one awaits.
    void HoldFrameForReadyInput() const;

private:
    std::istream& in_;
    std::shared_ptr<CommandSession> session_;
    std::thread reader_;
    std::thread applier_;
};

}  // namespace island
