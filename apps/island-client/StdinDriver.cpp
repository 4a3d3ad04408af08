#include "apps/island-client/StdinDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "apps/island-client/HelpText.h"
#include "apps/island-client/Terminal.h"

#include "core/ProcessState.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace island {

namespace {
std::optional<engine::KeyCode> KeyFromName(std::string_view name) {
    using engine::KeyCode;
    if (name == "Escape" || name == "Back") return KeyCode::Escape;
    if (name == "Return" || name == "Enter") return KeyCode::Return;
    if (name == "Space") return KeyCode::Space;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c - 'A' + 'a');
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
    }
    return std::nullopt;
}

bool ReadFloat(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}
}  // namespace

std::function<std::string()>& WindowsDump() {
    static std::function<std::string()> dump;
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("StdinDriver WindowsDump", [] { dump = {}; });
    return dump;
}

void SetWindowsDump(std::function<std::string()> dump) { WindowsDump() = std::move(dump); }

std::function<std::string(const engine::ui::Text&)>& LabelReader() {
    static std::function<std::string(const engine::ui::Text&)> reader;
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("StdinDriver LabelReader", [] { reader = {}; });
    return reader;
}

void SetLabelReader(std::function<std::string(const engine::ui::Text& label)> reader) {
    LabelReader() = std::move(reader);
}

std::string Read(const engine::ui::Text& label) { return LabelReader() ? LabelReader()(label) : label.text(); }

std::function<std::string()>& StateDump() {
    static std::function<std::string()> dump;
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("StdinDriver StateDump", [] { dump = {}; });
    return dump;
}

void SetStateDump(std::function<std::string()> dump) { StateDump() = std::move(dump); }

std::function<std::string()>& CensusDump() {
    static std::function<std::string()> dump;
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("StdinDriver CensusDump", [] { dump = {}; });
    return dump;
}

void SetCensusDump(std::function<std::string()> dump) { CensusDump() = std::move(dump); }

std::function<bool(const std::string&)>& ConsoleRunner() {
    static std::function<bool(const std::string&)> runner;
    [[maybe_unused]] static const bool joined =
        game::ProcessState::Join("StdinDriver ConsoleRunner", [] { runner = {}; });
    return runner;
}

void SetConsoleRunner(std::function<bool(const std::string& text)> runner) { ConsoleRunner() = std::move(runner); }

EventAwaiter& Awaiter() {
    static EventAwaiter awaiter;
    [[maybe_unused]] static const bool joined = game::ProcessState::Join("StdinDriver Awaiter", [] { awaiter = {}; });
    return awaiter;
}

void SetEventAwaiter(EventAwaiter awaiter) { Awaiter() = std::move(awaiter); }

EarlierRaiseFinder& EarlierRaises() {
    static EarlierRaiseFinder finder;
    [[maybe_unused]] static const bool joined =
        game::ProcessState::Join("StdinDriver EarlierRaises", [] { finder = {}; });
    return finder;
}

void SetEarlierRaiseFinder(EarlierRaiseFinder finder) { EarlierRaises() = std::move(finder); }

std::atomic<bool> g_lenientTaps{false};

void SetLenientTaps(bool lenient) { g_lenientTaps = lenient; }

std::string AwaitedEvent(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb, event;
    if (!(in >> verb) || verb != "await" || !(in >> event)) return {};
    return event;
}

std::string UntilText(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb, text;
    if (!(in >> verb) || verb != "until") return {};
    std::getline(in >> std::ws, text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

std::optional<std::string> AwaitedPayload(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb, event, payload;
    if (!(in >> verb) || verb != "await" || !(in >> event)) return std::nullopt;
    std::getline(in >> std::ws, payload);
    while (!payload.empty() && (payload.back() == ' ' || payload.back() == '\r')) payload.pop_back();
    if (payload.empty()) return std::nullopt;
    return payload;
}

int WaitedFrames(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb;
    int frames = 0;
    if (!(in >> verb) || verb != "wait" || !(in >> frames)) return 0;
    return std::max(frames, 0);
}

namespace {

bool IsNumber(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// The event and seconds of a "wait" line, or an error text; nothing when the line waits
// for frames or is not a "wait".
std::optional<WaitedEventLine> ParseWaitedEvent(std::string_view line, std::string* error) {
    std::istringstream in{std::string(line)};
    std::string verb, event, seconds, extra;
    if (!(in >> verb) || verb != "wait" || !(in >> event) || IsNumber(event)) return std::nullopt;
    WaitedEventLine wait{event, kWaitSeconds};
    if (in >> seconds) {
        double value = 0;
        auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        if (ec != std::errc() || end != seconds.data() + seconds.size() || !(value > 0) || (in >> extra)) {
            if (error) *error = "wait EVENT takes a number of seconds above 0 after the event";
            return std::nullopt;
        }
        wait.seconds = value;
    }
    return wait;
}

}  // namespace

std::optional<WaitedEventLine> WaitedEvent(std::string_view line) { return ParseWaitedEvent(line, nullptr); }

namespace {

// Where the reader thread stands, so a frame does not run between two lines of a script
// that are ready together: "tap X" then "await E" must reach the engine thread before the
// tap's click can raise E, however fast frames run.
enum class ReaderState { Applying, Reading, Waiting };

std::int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// One run of commands: a driver's (its reader thread and the engine thread share it), or
// the lines applied on their own. What is queued on the engine thread holds it, so it
// outlives the driver that began it.
struct CommandSession {
    std::atomic<ReaderState> reader{ReaderState::Applying};
    std::atomic<std::int64_t> readingSince{0};  // steady clock, ns: when the reader asked for a line
    std::atomic<std::uint64_t> wakes{0};
    // A wait that timed out or a strict tap that missed ended the run with 1: no later
    // line, quit or end of input changes that.
    std::atomic<bool> failed{false};
    std::atomic<bool> quitAsked{false};  // a "quit" line came: the end of input adds nothing

    // The lines read and not yet applied, in order; `ended` once input has ended, and
    // `waitingFor` what the line being applied waits for (empty when it does not).
    std::mutex linesMutex;
    std::condition_variable linesReady;
    std::deque<std::string> lines;
    bool ended = false;
    std::string waitingFor;

    // One finger, one script: taps are made one after another in the order of their
    // lines, each once the one before it has gone up (or given up), so two taps never
    // overlap; a line that reads, waits or quits takes its turn among them, so it sees
    // what the taps before it did and a quit cannot cut short a tap still waiting.
    std::atomic<long long> turnsIssued{0};
    long long turnsDone = 0;             // engine thread only
    std::set<long long> turnsAbandoned;  // engine thread only: dropped with the queue before their turn

    // The reader has a line (or the end of input) for an applier idle for want of one;
    // with linesMutex held. An applier that waits stays waiting.
    void HandOn() {
        ReaderState idle = ReaderState::Reading;
        reader.compare_exchange_strong(idle, ReaderState::Applying);
    }

    // A wait of the reader ends: it has lines to hand on before the next frame.
    void WakeReader() {
        ++wakes;
        reader = ReaderState::Applying;
    }

    // The reader is about to block on what it handed on (enqueued first, so no frame runs
    // before the engine thread has it); a wake since `wakesBefore` already ended that wait.
    void EnterWait(std::uint64_t wakesBefore) {
        reader = ReaderState::Waiting;
        if (wakes.load() != wakesBefore) reader = ReaderState::Applying;
    }

    // A turn that ended (a tap that went up or gave up), or was dropped: the next one's
    // turn, once those dropped before it are counted too.
    void EndTurn(long long ticket) {
        if (ticket != turnsDone) {
            turnsAbandoned.insert(ticket);
            return;
        }
        ++turnsDone;
        while (turnsAbandoned.erase(turnsDone)) ++turnsDone;
    }
};

namespace {

using Session = std::shared_ptr<CommandSession>;

// The lines applied on their own (ApplyCommand), a fresh run after each process reset.
const Session& UnownedSession() {
    static Session session = std::make_shared<CommandSession>();
    [[maybe_unused]] static const bool joined =
        game::ProcessState::Join("StdinDriver.commands", [] { session = std::make_shared<CommandSession>(); });
    return session;
}

// A line's place in the script's order (a tap's handed from step to step). Dropped
// unfinished (the engine's queue cleared under it), it still ends, so the lines after it
// are not stuck.
class TapTurn {
public:
    TapTurn(Session session, long long ticket) : session_(std::move(session)), ticket_(ticket) {}
    ~TapTurn() { End(); }
    TapTurn(const TapTurn&) = delete;
    TapTurn& operator=(const TapTurn&) = delete;

    bool Now() const { return session_->turnsDone == ticket_; }
    const Session& session() const { return session_; }
    void End() {
        if (ended_) return;
        ended_ = true;
        session_->EndTurn(ticket_);
    }

private:
    Session session_;
    long long ticket_;
    bool ended_ = false;
};
using Turn = std::shared_ptr<TapTurn>;

Turn NextTurn(const Session& session) { return std::make_shared<TapTurn>(session, session->turnsIssued++); }

// Runs `step` on the engine thread at its turn, then ends the turn: a read or a wait sees
// the game as the taps before it left it.
void WhenItsTurn(Turn turn, std::function<void()> step) {
    engine::MainThreadQueue::Main().Enqueue([turn = std::move(turn), step = std::move(step)]() mutable {
        if (!turn->Now()) return WhenItsTurn(std::move(turn), std::move(step));
        step();
        turn->End();
    });
}

void InTurn(const Session& session, std::function<void()> step) { WhenItsTurn(NextTurn(session), std::move(step)); }

// Requeued once a drain, so it counts the frames the engine runs.
struct FrameCountdown {
    Session session;
    int left = 0;
    std::promise<void> passed;
};

// The frames count from its turn: "tap X" then "wait 30" waits 30 frames after the tap.
void Tick(const std::shared_ptr<FrameCountdown>& countdown) {
    if (--countdown->left <= 0) {
        countdown->session->WakeReader();
        countdown->passed.set_value();
        return;
    }
    engine::MainThreadQueue::Main().Enqueue([countdown] { Tick(countdown); });
}

// The commands, one handler each; Commands.txt beside this file is their help, and a
// test holds the two to the same verbs.
using Handler = std::string (*)(const Session& session, const std::string& verb, std::istringstream& args);

std::string Quit(const Session& session, const std::string&, std::istringstream&) {
    session->quitAsked = true;
    // After the lines before it, a tap still waiting for its target too: a strict tap that
    // then fails ends the run with 1, not a quit with 0 that drops it.
    InTurn(session, [session] {
        if (!session->failed) engine::Application::Quit();
    });
    return {};
}

// Ends the run with exit code 1, saying why on the terminal and in the log.
void FailRun(const Session& session, const std::string& why) {
    PrintToTerminal(why);
    engine::Console::LogError("input: " + why);
    session->failed = true;
    engine::Application::Quit(1);
}

std::string Windows(const Session& session, const std::string&, std::istringstream&) {
    InTurn(session, [] {
        const auto& dump = WindowsDump();
        PrintToTerminal(dump ? dump() : std::string("no window manager"));
    });
    return {};
}

std::string Census(const Session& session, const std::string&, std::istringstream&) {
    InTurn(session, [] {
        const auto& dump = CensusDump();
        PrintToTerminal("census at frame " + std::to_string(engine::Time::frameCount()) + ": " +
                        (dump ? dump() : std::string("no game")));
    });
    return {};
}

std::string State(const Session& session, const std::string&, std::istringstream&) {
    InTurn(session, [] {
        const auto& dump = StateDump();
        PrintToTerminal("state: " + (dump ? dump() : std::string("no game")));
    });
    return {};
}

std::string Wait(const Session&, const std::string& verb, std::istringstream& in) {
    // The reader waits (StdinDriver); applied on its own the line only checks its words.
    std::string rest;
    std::getline(in, rest);
    std::string error;
    if (ParseWaitedEvent(verb + rest, &error)) return {};
    if (!error.empty()) return error;
    std::istringstream count(rest);
    int frames = 0;
    if (!(count >> frames) || frames < 1) return "wait needs a frame count of 1 or more, or an event name";
    return {};
}

std::string Await(const Session&, const std::string&, std::istringstream& in) {
    // The reader waits (StdinDriver); a line applied on its own has nothing to wait in.
    std::string event;
    if (!(in >> event)) return "await needs an event name";
    return {};
}

std::string Until(const Session&, const std::string&, std::istringstream& in) {
    // As "await", the reader waits; a line applied on its own has nothing to wait in.
    std::string text;
    if (!(in >> text)) return "until needs a text of the state line";
    return {};
}

// Checks the state line now and then once a frame until it holds the text.
void CheckState(Session session, std::string text, std::shared_ptr<std::promise<void>> done) {
    const auto& dump = StateDump();
    if (!dump) {
        engine::Console::LogWarning("input: no state line to wait for '" + text + "' in");
        session->WakeReader();
        done->set_value();
        return;
    }
    if (dump().find(text) == std::string::npos) {
        engine::MainThreadQueue::Main().Enqueue(
            [session = std::move(session), text = std::move(text), done = std::move(done)]() mutable {
                CheckState(std::move(session), std::move(text), std::move(done));
            });
        return;
    }
    PrintToTerminal("until: " + text + " at frame " + std::to_string(engine::Time::frameCount()));
    session->WakeReader();
    done->set_value();
}

// From its turn: "tap SpinButton" then "until spinning=0" waits for the spin the tap began.
void WaitForState(Session session, std::string text, std::shared_ptr<std::promise<void>> done) {
    InTurn(session, [session, text = std::move(text), done = std::move(done)] { CheckState(session, text, done); });
}

// "wait EVENT SECONDS": as "await EVENT", bounded by game seconds; true once the event
// was raised, false when the time ran out (the client then quits with 1). It listens at
// once, so the click of a tap before it may raise the event, but its seconds count from
// when the taps before it are done: a tap that waits for its target does not use them up.
bool WaitForEvent(const Session& session, const WaitedEventLine& wait) {
    const std::uint64_t wakes = session->wakes.load();
    const long long ticket = session->turnsIssued.load();
    struct Outcome {
        Session session;
        std::atomic<bool> settled{false};
        std::promise<bool> raised;
        void Settle(bool value) {
            if (settled.exchange(true)) return;
            session->WakeReader();
            raised.set_value(value);
        }
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->session = session;
    std::future<bool> done = outcome->raised.get_future();
    engine::MainThreadQueue::Main().Enqueue([wait, outcome, ticket] {
        const auto& awaiter = Awaiter();
        if (!awaiter) {
            engine::Console::LogWarning("input: nothing to wait for '" + wait.event + "' with");
            outcome->Settle(true);
            return;
        }
        auto cancel = awaiter(wait.event, std::nullopt, [event = wait.event, outcome](const std::string& seen) {
            if (outcome->settled) return;
            PrintToTerminal("wait: " + event + " at frame " + std::to_string(engine::Time::frameCount()) +
                            (seen.empty() ? std::string() : ": " + seen));
            outcome->Settle(true);
        });
        // Checked once a frame against the game clock, so a run on the virtual clock
        // times out at the same frame every time.
        auto check = std::make_shared<std::function<void()>>();
        *check = [wait, outcome, ticket, cancel, deadline = std::optional<double>(),
                  weak = std::weak_ptr<std::function<void()>>(check)]() mutable {
            if (outcome->settled) return;
            const auto again = [&weak] {
                if (auto next = weak.lock()) engine::MainThreadQueue::Main().Enqueue([next] { (*next)(); });
            };
            if (outcome->session->turnsDone < ticket) return again();
            const double now = engine::Time::unscaledTimeAsDouble();
            if (!deadline) deadline = now + wait.seconds;
            if (now < *deadline) return again();
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", wait.seconds);
            if (cancel) cancel();
            FailRun(outcome->session, "wait: " + wait.event + " was not raised within " + seconds + " seconds");
            outcome->Settle(false);
        };
        engine::MainThreadQueue::Main().Enqueue([check] { (*check)(); });
    });
    session->EnterWait(wakes);
    return done.get();
}

std::string Key(const Session&, const std::string&, std::istringstream& in) {
    std::string name;
    in >> name;
    auto key = KeyFromName(name);
    if (!key) return "unknown key '" + name + "'";
    engine::Input::InjectKeyDown(*key);
    engine::Input::InjectKeyUp(*key);
    return {};
}

// A name in a path may carry its place among the siblings of that name, "Offer#2" for the
// second: two siblings of one name (a list's rows made from one template) would otherwise
// read as one path, and a tap on it would always press the first.
struct PathName {
    std::string_view name;
    int ordinal = 0;  // 0: the name alone
};
PathName ParsePathName(std::string_view part) {
    const std::size_t hash = part.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == part.size() || part.size() - hash > 5)
        return {part};
    int ordinal = 0;
    for (char c : part.substr(hash + 1)) {
        if (c < '0' || c > '9') return {part};
        ordinal = ordinal * 10 + (c - '0');
    }
    if (ordinal < 1) return {part};
    return {part.substr(0, hash), ordinal};
}

// The object's place among its parent's children (or the roots) that share its name, from 1.
int OrdinalOf(const engine::GameObject& go) {
    int ordinal = 1;
    auto count = [&](const engine::GameObject& sibling) {
        if (&sibling == &go) return false;
        if (sibling.name() == go.name()) ++ordinal;
        return true;
    };
    if (const engine::Transform* parent = go.transform().parent()) {
        for (int c = 0; c < parent->childCount(); ++c)
            if (!count(parent->GetChild(c)->gameObject())) break;
    } else {
        for (const engine::GameObject* root : engine::GameObject::Roots())
            if (!count(*root)) break;
    }
    return ordinal;
}

std::string PathNameOf(const engine::GameObject& go) {
    const int ordinal = OrdinalOf(go);
    return ordinal == 1 ? go.name() : go.name() + "#" + std::to_string(ordinal);
}

// Whether `go` is what a path's name says: its own name (an exact match also takes a name
// that holds a '#'), or that name at that place among its siblings.
bool NamedBy(const engine::GameObject& go, std::string_view part) {
    if (go.name() == part) return true;
    const PathName parsed = ParsePathName(part);
    return parsed.ordinal > 0 && go.name() == parsed.name && OrdinalOf(go) == parsed.ordinal;
}

// The child a path's name picks: the first of that name, or the one at its place.
engine::Transform* ChildNamed(const engine::Transform& at, std::string_view part) {
    for (int c = 0; c < at.childCount(); ++c)
        if (at.GetChild(c)->gameObject().name() == part) return at.GetChild(c);
    const PathName parsed = ParsePathName(part);
    if (parsed.ordinal == 0) return nullptr;
    int seen = 0;
    for (int c = 0; c < at.childCount(); ++c)
        if (at.GetChild(c)->gameObject().name() == parsed.name && ++seen == parsed.ordinal) return at.GetChild(c);
    return nullptr;
}

engine::Transform* FindBelow(engine::Transform& from, std::string_view rest) {
    engine::Transform* at = &from;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty()) continue;
        at = ChildNamed(*at, part);
        if (!at) return nullptr;
    }
    return at == &from ? nullptr : at;
}

// The object at a path whose first name may be any active object's, not only a root's:
// windows sit under the game canvas's layers, and a script names them by their own name.
engine::GameObject* FindByPath(const std::string& path) {
    if (path.find('#') == std::string::npos)
        if (engine::GameObject* found = engine::GameObject::Find(path)) return found;
    const std::size_t slash = path.find('/');
    const std::string_view first(path.data(), slash == std::string::npos ? path.size() : slash);
    const std::string_view rest = slash == std::string::npos ? std::string_view{} : std::string_view(path).substr(slash + 1);
    if (slash == std::string::npos && ParsePathName(first).ordinal == 0) return nullptr;
    std::vector<engine::Transform*> open;
    for (engine::GameObject* root : engine::GameObject::Roots()) open.push_back(&root->transform());
    for (std::size_t i = 0; i < open.size(); ++i) {
        engine::Transform* t = open[i];
        if (!t->gameObject().activeInHierarchy()) continue;
        if (NamedBy(t->gameObject(), first)) {
            if (rest.empty()) return &t->gameObject();
            if (engine::Transform* hit = FindBelow(*t, rest)) return &hit->gameObject();
        }
        for (int c = 0; c < t->childCount(); ++c) open.push_back(t->GetChild(c));
    }
    return nullptr;
}

// A person waits for a window to appear and for its opening animation (its input blocker
// in front) before tapping its buttons: the tap waits, a frame at a time, until the
// object is there, is what a finger at its centre would hit, is no longer being scaled
// and, when it is a control, is interactable; after kTapPatienceSeconds of game time
// (from its turn) it taps all the same, or gives up when there is nothing to tap and
// lists what could be tapped instead.
constexpr double kTapPatienceSeconds = 10;

// At the engine thread's next frame once it is the turn's time (until then, frame after
// frame): `step(start, patient)`, with `start` the game time the turn came (`since`, or
// now) and `patient` whether the tap's patience since then has not run out.
template <class Step>
void AtTurn(const Turn& turn, std::optional<double> since, Step step) {
    engine::MainThreadQueue::Main().Enqueue([turn, since, step] {
        if (!turn->Now()) return AtTurn(turn, since, step);
        const double now = engine::Time::unscaledTimeAsDouble();
        const double start = since.value_or(now);
        step(start, now - start < kTapPatienceSeconds);
    });
}
// A finger held over a target that something covered after it went down lifts after
// this many seconds all the same: short of a long press (a second).
constexpr float kLiftPatienceSeconds = 0.9f;

// The object's path from its root, as "tap" takes it.
std::string PathOf(const engine::GameObject& go) {
    std::string path = PathNameOf(go);
    for (const engine::Transform* up = go.transform().parent(); up; up = up->parent())
        path = PathNameOf(up->gameObject()) + "/" + path;
    return path;
}

// Whether a finger at `at` lands on the target (or one of its parts), not on what covers it.
bool Reaches(const engine::GameObject& target, engine::Vector2 at) { return engine::ui::ReachAt(at).Reaches(target); }

// Where the object's centre lies when that is off the screen: a raycast there still finds
// it, but no finger can press there. Judged by the point alone, not as the census judges a
// control it would press: a control faded out or slid away with its panel still takes
// the raycast off the screen, where no popup's blocker reaches.
std::optional<engine::Vector2> OffScreenAt(const engine::GameObject& go) {
    const engine::Vector2 at = engine::ui::ScreenCenterOf(go);
    if (at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
        at.y <= static_cast<float>(engine::Screen::height()))
        return std::nullopt;
    return at;
}

std::string PointText(engine::Vector2 at) {
    return "(" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
}

// The shortest end of the object's path (two names at least, or its root's name) that
// "tap" finds it by: a window's button reads as WindowName/.../Button.
std::string TapPathOf(engine::GameObject& go) {
    const std::string full = PathOf(go);
    if (!go.transform().parent()) return full;
    for (std::size_t slash = full.rfind('/'); slash != std::string::npos && slash > 0;
         slash = full.rfind('/', slash - 1)) {
        const std::size_t start = full.rfind('/', slash - 1);
        const std::string tail = start == std::string::npos ? full : full.substr(start + 1);
        if (FindByPath(tail) == &go) return tail;
        if (start == std::string::npos) break;
    }
    return full;
}

// The controls a finger could tap now: active, interactable, taking the pointer and not
// covered at their centre; each as "PATH" or "PATH \"label\"" with its first label's text.
std::vector<std::string> TappableNow() {
    std::vector<std::string> lines;
    std::vector<engine::Transform*> open;
    for (engine::GameObject* root : engine::GameObject::Roots()) open.push_back(&root->transform());
    for (std::size_t i = 0; i < open.size(); ++i) {
        engine::GameObject& go = open[i]->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (int c = 0; c < open[i]->childCount(); ++c) open.push_back(open[i]->GetChild(c));
        const auto* control = go.GetComponent<engine::ui::Selectable>();
        if (!control || !control->IsInteractable() || !engine::ui::CanReceivePointer(go) || OffScreenAt(go) ||
            !Reaches(go, engine::ui::ScreenCenterOf(go)))
            continue;
        std::string line = TapPathOf(go);
        if (const auto* label = go.GetComponentInChildren<engine::ui::Text>(); label && !label->text().empty())
            line += " \"" + Read(*label) + "\"";
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string TappableText(const std::string& heading) {
    std::string text = heading;
    const std::vector<std::string> lines = TappableNow();
    if (lines.empty()) text += " none";
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

void PrintTappable(const std::string& heading) { PrintToTerminal(TappableText(heading)); }

// A press whose target never came within its patience: strict, it ends the run naming the
// path and the buttons there are, for a script that goes on past a tap that pressed
// nothing would pass without the step it meant; lenient, it warns and the next line runs.
// `said` is "VERB: nothing ... at 'PATH'".
void NothingThere(const std::string& said, const Turn& turn) {
    if (g_lenientTaps) {
        engine::Console::LogWarning("input: " + said);
        PrintTappable(said + "; buttons now:");
        return;
    }
    FailRun(turn->session(), TappableText(said + ": the run ends (exit code 1); buttons now:"));
}

void TapWhenReachable(const std::string& path, std::optional<double> since, Turn turn,
                      std::optional<engine::Vector3> last = std::nullopt);

// A press whose target is still covered once its patience is out: strict, it ends the
// run naming what the finger would hit, and presses nothing (false); lenient, it warns
// and the press goes on there (true).
bool PressAnyway(const std::string& verb, const std::string& path, engine::Vector2 at, const Turn& turn) {
    const engine::GameObject* hit = engine::ui::ObjectAt(at);
    const std::string reached = hit ? "'" + PathOf(*hit) + "'" : std::string("nothing");
    if (g_lenientTaps) {
        engine::Console::LogWarning("input: '" + path + "' is covered by " + reached + "; pressing there all the same");
        return true;
    }
    FailRun(turn->session(), verb + ": '" + path + "' is covered by " + reached +
                                 "; a finger there would press that: the run ends (exit code 1)");
    turn->End();
    return false;
}

// A press whose target's centre lies off the screen once its patience is out: strict, it
// ends the run saying where, and presses nothing (false); lenient, it warns and the press
// goes on there (true).
bool PressOffScreen(const std::string& verb, const std::string& path, engine::Vector2 at, const Turn& turn) {
    if (g_lenientTaps) {
        engine::Console::LogWarning("input: '" + path + "' lies off the screen at " + PointText(at) +
                                    "; pressing there all the same");
        return true;
    }
    FailRun(turn->session(), verb + ": '" + path + "' lies off the screen at " + PointText(at) +
                                 ", where no finger reaches: the run ends (exit code 1)");
    turn->End();
    return false;
}

// Whether the object lies on an interface canvas (has a rect transform), not in the 3D scene.
bool IsInterfaceObject(const engine::GameObject& go) {
    return dynamic_cast<const engine::ui::RectTransform*>(&go.transform()) != nullptr;
}

// A scene object (a 3D button) is what the scene's touch raycast would hit under the
// finger: it takes the press at once and the release and click at the next frame.
void TapSceneObject(engine::Ref<engine::GameObject> target, Turn turn) {
    using namespace engine::ui;
    PointerEventData down;
    ExecuteEvents::Execute<IPointerDownHandler>(target.get(), down, &IPointerDownHandler::OnPointerDown);
    engine::MainThreadQueue::Main().Enqueue([target, turn] {
        if (target) {
            PointerEventData up;
            ExecuteEvents::Execute<IPointerUpHandler>(target.get(), up, &IPointerUpHandler::OnPointerUp);
            if (target) ExecuteEvents::Execute<IPointerClickHandler>(target.get(), up, &IPointerClickHandler::OnPointerClick);
        }
        turn->End();
    });
}

// The finger lifts at the next frame; when something came over the target meanwhile (the
// game taking input away while a transition ends), it stays down until the target is
// uncovered again, as a person's finger would, so the tap is not lost. A target that moved
// from under the finger meanwhile (a list laid out again as a part arrives in it) is
// pressed again where it is now, within the tap's patience from `since`.
void LiftWhenReachable(engine::Ref<engine::GameObject> target, engine::Vector2 at, bool wasReachable, float downAt,
                       const std::string& path, double since, Turn turn) {
    engine::MainThreadQueue::Main().Enqueue([target, at, wasReachable, downAt, path, since, turn] {
        const bool patient = engine::Time::unscaledTimeAsDouble() - since < kTapPatienceSeconds;
        if (wasReachable && target && !Reaches(*target, at)) {
            const engine::Vector2 now = engine::ui::ScreenCenterOf(*target);
            const bool moved = std::fabs(now.x - at.x) > 0.5f || std::fabs(now.y - at.y) > 0.5f;
            if (moved && patient) {
                // The finger slides off what it pressed: that press clicks nothing.
                engine::ui::PressUp(at);
                TapWhenReachable(path, since, turn);
                return;
            }
            if (!moved && engine::Time::unscaledTime() - downAt < kLiftPatienceSeconds) {
                LiftWhenReachable(target, at, wasReachable, downAt, path, since, turn);
                return;
            }
        }
        engine::ui::PressUp(at);
        turn->End();
    });
}

// `since`: the game time the tap's turn came (the taps before it done), from which its
// patience counts.
void TapWhenReachable(const std::string& path, std::optional<double> since, Turn turn,
                      std::optional<engine::Vector3> last) {
    // The finger goes down at the engine thread's next frame and up at the frame after,
    // so what watches a held press (the spin button) sees it held for a frame.
    AtTurn(turn, since, [path, turn, last](double start, bool patient) {
        engine::GameObject* target = FindByPath(path);
        if (target && target->activeInHierarchy() && !IsInterfaceObject(*target)) {
            TapSceneObject(engine::Ref<engine::GameObject>(target), turn);
            return;
        }
        // A control shown with an animation takes taps only once it is interactable.
        const auto* control = target ? target->GetComponent<engine::ui::Selectable>() : nullptr;
        if (!target || !engine::ui::CanReceivePointer(*target) || (control && !control->IsInteractable())) {
            if (patient) {
                TapWhenReachable(path, start, turn);
                return;
            }
            const char* why = !target                                   ? ""
                              : !engine::ui::CanReceivePointer(*target) ? " (it takes no pointer)"
                                                                        : " (it stays not interactable)";
            NothingThere("tap: nothing to tap at '" + path + "'" + why, turn);
            turn->End();
            return;
        }
        const engine::Vector2 at = engine::ui::ScreenCenterOf(*target);
        // A panel sliding in brings its controls on the screen within the patience.
        const std::optional<engine::Vector2> off = OffScreenAt(*target);
        const bool reachable = !off && Reaches(*target, at);
        // A popup still scaling in moves its buttons from under the finger between its
        // down and up: the tap waits until the target's scale has settled.
        // A target at its root's scale is at rest at once; any other waits a frame to see.
        const engine::Vector3 scale = target->transform().lossyScale();
        const engine::Transform* root = &target->transform();
        while (root->parent()) root = root->parent();
        const engine::Vector3 rest = root->lossyScale();
        const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(b), 1.0f); };
        const bool settled = (same(scale.x, rest.x) && same(scale.y, rest.y)) ||
                             (last && same(last->x, scale.x) && same(last->y, scale.y));
        if ((!reachable || !settled) && patient) {
            TapWhenReachable(path, start, turn, scale);
            return;
        }
        if (off && !PressOffScreen("tap", path, *off, turn)) return;
        if (!off && !reachable && !PressAnyway("tap", path, at, turn)) return;
        // A finger is seen both by the UI and by what reads the raw pointer (a dialog
        // waiting for any touch); the headless scene has no event system joining the two.
        engine::ui::PressDown(at);
        LiftWhenReachable(engine::Ref<engine::GameObject>(target), at, reachable, engine::Time::unscaledTime(), path, start,
                          turn);
    });
}

// A pointer line's step at a screen point: as for "tap", the UI hears the pointer (on the
// engine thread) as well as what reads the raw input, so a press-drag-release lands on the
// interface under it.
void RawPointer(const std::string& verb, engine::Vector2 p) {
    if (verb == "down") engine::Input::InjectPointerDown(p);
    else if (verb == "move") engine::Input::InjectPointerMove(p);
    else engine::Input::InjectPointerUp(p);
}

void UiPointer(const std::string& verb, engine::Vector2 p) {
    if (verb == "down") engine::ui::PointerDown(p);
    else if (verb == "move") engine::ui::PointerMove(p);
    else engine::ui::PointerUp(p);
}

// "down PATH", "move PATH", "up PATH": the pointer at the object's screen centre, in turn
// with the taps. It waits, within the tap's patience, for the object to be there; a press
// on an object the finger can hit also waits until nothing covers it. The next step comes
// a frame later: a drag reads the raw pointer, which moves at the start of a frame.
void PointAtWhenThere(const std::string& verb, const std::string& path, std::optional<double> since, Turn turn) {
    AtTurn(turn, since, [verb, path, turn](double start, bool patient) {
        engine::GameObject* target = FindByPath(path);
        const bool there = target && target->activeInHierarchy();
        std::optional<engine::Vector2> at;
        if (there && IsInterfaceObject(*target)) {
            at = engine::ui::ScreenCenterOf(*target);
            const auto* face = target->GetComponent<engine::ui::Graphic>();
            const bool hittable = face && face->raycastTarget();
            const std::optional<engine::Vector2> off = verb == "down" ? OffScreenAt(*target) : std::nullopt;
            if (verb == "down" && (off || (hittable && !Reaches(*target, *at)))) {
                if (patient) {
                    PointAtWhenThere(verb, path, start, turn);
                    return;
                }
                if (off ? !PressOffScreen(verb, path, *off, turn) : !PressAnyway(verb, path, *at, turn)) return;
            }
        } else if (there) {
            if (const engine::Camera* camera = engine::Camera::main()) {
                const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
                at = engine::Vector2{screen.x, screen.y};
            }
        } else if (patient) {
            PointAtWhenThere(verb, path, start, turn);
            return;
        }
        if (!at) {
            // A finger that was down lifts where it is, so it is not left pressed.
            if (verb == "up") {
                const engine::Vector3 last = engine::Input::mousePosition();
                RawPointer(verb, {last.x, last.y});
                UiPointer(verb, {last.x, last.y});
            }
            NothingThere(verb + ": nothing at '" + path + "'", turn);
        } else {
            RawPointer(verb, *at);
            UiPointer(verb, *at);
        }
        engine::MainThreadQueue::Main().Enqueue([turn] { turn->End(); });
    });
}

std::string Pointer(const Session& session, const std::string& verb, std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
    std::istringstream numbers(rest);
    float x = 0, y = 0;
    if (ReadFloat(numbers, x)) {
        std::string extra;
        if (!ReadFloat(numbers, y) || (numbers >> extra)) return verb + " needs two numbers X Y or an object path";
        const engine::Vector2 p{x, y};
        // The raw input at once (it moves at the next frame), not in turn with the taps.
        RawPointer(verb, p);
        engine::MainThreadQueue::Main().Enqueue([verb, p] { UiPointer(verb, p); });
        return {};
    }
    if (rest.empty()) return verb + " needs two numbers X Y or an object path";
    PointAtWhenThere(verb, rest, std::nullopt, NextTurn(session));
    return {};
}

std::string Tap(const Session& session, const std::string&, std::istringstream& in) {
    std::string path;
    std::getline(in >> std::ws, path);
    if (path.empty()) return "tap needs an object path";
    TapWhenReachable(path, std::nullopt, NextTurn(session));
    return {};
}

// "buttons": what "tap" can reach now, once the taps before it are done.
std::string Buttons(const Session& session, const std::string&, std::istringstream&) {
    InTurn(session, [] { PrintTappable("buttons at frame " + std::to_string(engine::Time::frameCount()) + ":"); });
    return {};
}

// "type PATH TEXT": the path is one word, the text the rest of the line (may be empty).
std::string Type(const Session&, const std::string&, std::istringstream& in) {
    std::string path, text;
    if (!(in >> path)) return "type needs an object path and a text";
    std::getline(in, text);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    engine::MainThreadQueue::Main().Enqueue([path, text] {
        engine::GameObject* target = FindByPath(path);
        auto* field = target ? target->GetComponent<engine::ui::InputField>() : nullptr;
        if (!field || !field->IsInteractable()) {
            engine::Console::LogWarning("input: no input field to type into at '" + path + "'");
            return;
        }
        field->set_text(text);
    });
    return {};
}

// "console TEXT": the text as the debug console's command; never a shell.
std::string RunConsole(const Session&, const std::string&, std::istringstream& in) {
    std::string text;
    std::getline(in >> std::ws, text);
    if (text.empty()) return "console needs a command text";
    engine::MainThreadQueue::Main().Enqueue([text] {
        const auto& runner = ConsoleRunner();
        if (!runner || !runner(text)) engine::Console::LogWarning("input: not a console command: '" + text + "'");
    });
    return {};
}

// "shown PATH": whether a person would see the object (a dot, a mark) right now.
std::string Shown(const Session& session, const std::string&, std::istringstream& in) {
    std::string path;
    std::getline(in >> std::ws, path);
    if (path.empty()) return "shown needs an object path";
    InTurn(session, [path] {
        const engine::GameObject* target = FindByPath(path);
        const char* seen = !target ? "absent" : target->activeInHierarchy() ? "shown" : "hidden";
        // Its active children's names, so a script can find a row by what it holds.
        std::string children;
        if (target)
            for (int i = 0; i < target->transform().childCount(); ++i)
                if (const engine::GameObject& child = target->transform().GetChild(i)->gameObject(); child.activeSelf())
                    children += (children.empty() ? " [" : ", ") + child.name();
        if (!children.empty()) children += "]";
        const auto* text = target ? target->GetComponent<engine::ui::Text>() : nullptr;
        // The picture an image shows, so a script sees an icon that is there or missing.
        const auto* image = target ? target->GetComponent<engine::ui::Image>() : nullptr;
        const std::string picture =
            image && image->sprite() ? " picture \"" + image->sprite()->name() + "\"" : std::string();
        PrintToTerminal(std::string(seen) + ": " + path + " at frame " + std::to_string(engine::Time::frameCount()) +
                        (text ? " \"" + Read(*text) + "\"" : std::string()) + children + picture);
    });
    return {};
}

std::string Help(const Session&, const std::string&, std::istringstream&) {
    PrintToTerminal(CommandsText());
    return {};
}

struct Command {
    std::string_view verb;
    Handler apply;
};

constexpr Command kCommands[] = {
    {"key", Key},         {"down", Pointer},  {"move", Pointer}, {"up", Pointer}, {"tap", Tap},
    {"type", Type},       {"console", RunConsole},
    {"buttons", Buttons}, {"windows", Windows}, {"state", State},   {"census", Census}, {"shown", Shown},  {"await", Await}, {"wait", Wait},
    {"until", Until},
    {"help", Help},       {"quit", Quit},
};

}  // namespace

std::vector<std::string_view> CommandVerbs() {
    std::vector<std::string_view> verbs;
    for (const Command& command : kCommands) verbs.push_back(command.verb);
    return verbs;
}

namespace {

std::string Apply(const Session& session, std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb;
    if (!(in >> verb)) return {};
    for (const Command& command : kCommands)
        if (command.verb == verb) return command.apply(session, verb, in);
    return "unknown command '" + verb + "' (help lists them)";
}

}  // namespace

std::string ApplyCommand(std::string_view line) { return Apply(UnownedSession(), line); }

namespace {

// "await EVENT [PAYLOAD]": the lines after it wait until the game raises the event; an
// event of the sign-in raised already (once the taps before the await are done, so a
// tap that logs out comes first) answers at once with the frame it was raised at. Any
// other has kAwaitSeconds of game time from then: an event the game raised before the
// await, or never raises, would hold the script until it was killed. False when the
// bound ran out (the run has ended with 1).
bool AwaitEvent(const Session& session, const std::string& event, const std::optional<std::string>& payload) {
    const std::uint64_t wakes = session->wakes.load();
    const long long ticket = session->turnsIssued.load();
    struct Outcome {
        Session session;
        std::string event;
        bool answered = false;  // engine thread only
        std::function<void()> cancel;
        std::promise<bool> done;
        void Answer(int frame, const std::string& seen, bool earlier) {
            if (answered) return;
            answered = true;
            PrintToTerminal("await: " + event + " at frame " + std::to_string(frame) +
                            (seen.empty() ? std::string() : ": " + seen) + (earlier ? " (raised before the await)" : ""));
            session->WakeReader();
            done.set_value(true);
        }
        void GiveUp(const std::string& why) {
            if (answered) return;
            answered = true;
            if (cancel) cancel();
            FailRun(session, why);
            session->WakeReader();
            done.set_value(false);
        }
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->session = session;
    outcome->event = event;
    std::future<bool> done = outcome->done.get_future();
    engine::MainThreadQueue::Main().Enqueue([outcome, payload, ticket] {
        const auto& awaiter = Awaiter();
        if (!awaiter) {
            engine::Console::LogWarning("input: nothing to await '" + outcome->event + "' with");
            outcome->answered = true;
            outcome->session->WakeReader();
            outcome->done.set_value(true);
            return;
        }
        outcome->cancel = awaiter(outcome->event, payload, [outcome](const std::string& seen) {
            outcome->Answer(engine::Time::frameCount(), seen, false);
        });
        auto check = std::make_shared<std::function<void()>>();
        *check = [outcome, payload, ticket, weak = std::weak_ptr<std::function<void()>>(check),
                  deadline = std::optional<double>()]() mutable {
            if (outcome->answered) return;
            const auto again = [&weak] {
                if (auto next = weak.lock()) engine::MainThreadQueue::Main().Enqueue([next] { (*next)(); });
            };
            if (outcome->session->turnsDone < ticket) return again();
            const double now = engine::Time::unscaledTimeAsDouble();
            if (deadline) {
                if (now < *deadline) return again();
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", kAwaitSeconds);
                outcome->GiveUp("await: " + outcome->event + (payload ? " " + *payload : std::string()) +
                                " was not raised within " + seconds +
                                " seconds (an event raised before the await is not seen)");
                return;
            }
            const auto& earlier = EarlierRaises();
            if (const auto raise = earlier ? earlier(outcome->event, payload) : std::nullopt) {
                if (outcome->cancel) outcome->cancel();
                outcome->Answer(raise->frame, raise->seen, true);
                return;
            }
            PrintToTerminal("await: waiting for " + outcome->event + (payload ? " " + *payload : std::string()) +
                            " (the lines after it wait too)");
            // Checked once a frame against the game clock, as "wait EVENT" is.
            deadline = now + kAwaitSeconds;
            again();
        };
        (*check)();
    });
    session->EnterWait(wakes);
    return done.get();
}

// What a line that waits waits for, as the terminal says of the lines queued behind it.
std::string WaitsFor(const std::string& line) {
    if (const std::string event = AwaitedEvent(line); !event.empty()) return event + " is raised";
    if (auto wait = WaitedEvent(line)) return wait->event + " is raised";
    if (const int frames = WaitedFrames(line); frames > 0) return std::to_string(frames) + " frames have run";
    if (std::string text = UntilText(line); !text.empty()) return "the state line holds " + text;
    return {};
}

// Applies one line on the applier's thread; false when the run has ended and no later
// line may run.
bool ApplyLine(const Session& session, const std::string& line) {
    const std::uint64_t wakes = session->wakes.load();
    if (const std::string event = AwaitedEvent(line); !event.empty())
        return AwaitEvent(session, event, AwaitedPayload(line));
    if (auto wait = WaitedEvent(line)) return WaitForEvent(session, *wait);
    if (const int frames = WaitedFrames(line); frames > 0) {
        auto countdown = std::make_shared<FrameCountdown>();
        countdown->session = session;
        countdown->left = frames;
        std::future<void> done = countdown->passed.get_future();
        InTurn(session, [countdown] { Tick(countdown); });
        session->EnterWait(wakes);
        done.wait();
        return true;
    }
    if (std::string text = UntilText(line); !text.empty()) {
        auto reached = std::make_shared<std::promise<void>>();
        std::future<void> done = reached->get_future();
        WaitForState(session, std::move(text), std::move(reached));
        session->EnterWait(wakes);
        done.wait();
        return true;
    }
    std::string error = Apply(session, line);
    if (!error.empty()) engine::Console::LogWarning("input: " + error);
    return true;
}

// The end of input ends the run as "quit" would, once the taps before it are done.
void QuitAtTheEndOfInput(const Session& session) {
    InTurn(session, [session] {
        if (session->failed || engine::Application::IsQuitRequested()) return;
        PrintToTerminal("island-client: end of input: quitting (--keep-running keeps the client running)");
        engine::Application::Quit();
    });
}

}  // namespace

StdinDriver::StdinDriver(std::istream& in, StdinDriverOptions options)
    : in_(in), session_(std::make_shared<CommandSession>()) {
    // The reader only reads, so a line typed while an earlier one waits is taken at once
    // (and can be told it is queued); the applier applies them in order.
    reader_ = std::thread([in = &in_, session = session_, tell = options.tellQueued] {
        std::string line;
        for (;;) {
            session->readingSince = SteadyNow();
            const bool got = static_cast<bool>(std::getline(*in, line));
            std::lock_guard lock(session->linesMutex);
            if (!got) {
                session->ended = true;
                session->HandOn();
                session->linesReady.notify_one();
                return;
            }
            if (tell && !session->waitingFor.empty() && !line.empty() && !session->failed)
                PrintToTerminal("input: queued until " + session->waitingFor + ": " + line);
            session->lines.push_back(line);
            session->HandOn();
            session->linesReady.notify_one();
        }
    });
    applier_ = std::thread([session = session_, keepRunning = options.keepRunning] {
        for (;;) {
            std::string line;
            {
                std::unique_lock lock(session->linesMutex);
                session->waitingFor.clear();
                if (session->lines.empty() && !session->ended) session->reader = ReaderState::Reading;
                session->linesReady.wait(lock, [&] { return !session->lines.empty() || session->ended; });
                if (session->lines.empty()) break;  // the end of input
                line = std::move(session->lines.front());
                session->lines.pop_front();
                session->reader = ReaderState::Applying;
                session->waitingFor = WaitsFor(line);
            }
            if (session->failed || !ApplyLine(session, line)) {
                session->reader = ReaderState::Waiting;
                return;
            }
        }
        if (!keepRunning && !session->failed && !session->quitAsked) QuitAtTheEndOfInput(session);
        // Nothing more comes: frames need not wait for input.
        session->reader = ReaderState::Waiting;
    });
}

void StdinDriver::HoldFrameForReadyInput() const {
    // Bounded, so a command that waits for the engine thread itself, or input that never
    // comes, costs a frame at most that long.
    constexpr std::int64_t kReadGraceNs = 10'000'000, kBoundNs = 50'000'000;
    const std::int64_t start = SteadyNow();
    for (;;) {
        const ReaderState state = session_->reader.load();
        if (state == ReaderState::Waiting) return;
        const std::int64_t now = SteadyNow();
        if (now - start >= kBoundNs) return;
        // A line already in the pipe comes back from the read at once; an empty pipe does not.
        if (state == ReaderState::Reading && now - session_->readingSince.load() >= kReadGraceNs) return;
        std::this_thread::yield();
    }
}

StdinDriver::~StdinDriver() {
    // A blocked read (or a wait the game never answers) cannot be interrupted portably;
    // the process is ending anyway.
    if (reader_.joinable()) reader_.detach();
    if (applier_.joinable()) applier_.detach();
}

}  // namespace island
