// No window, game component or scene manager removes by hand what its scopes remove by
// themselves: their bases (UIWin, GameComponent, ComponentSingleton) run
// Services::RemoveAllFor(this) after the destroy hook, clear WhileEnabled() after the
// disable hook, and a manager's WhileLoggedIn() ends when "Logout" is delivered; a
// listener of an object's own event (a state's OnValueChanged, a control's onClick) goes
// with its owner's scope when added with Listen. The scan reads the game's sources,
// follows every class's bases to one of those, and refuses
// - in a destroy hook (OnWinDestroy, OnComponentDestroy, OnDestroyed, OnDestroy, the
//   destructor), RemoveAllFor(this) or RemoveListenersOf(this);
// - in a disable, close, logout or stop hook (OnDisable, OnWinDisable, On...Disable,
//   OnClose, OnWinClose, OnHide, Hide, OnLogout, ClearDataAndStatus, OnGuideExit,
//   Stop...), any EventCenter::RemoveListenersOf, EventCenter::RemoveListener or
//   Services::RemoveAllFor, whatever the owner;
// - in either, a removal from an object's own event: a control's RemoveListener or
//   RemoveAllListeners, or a -= or Remove of a listener (a Listener or Delegate, a member
//   function's address, or anything taken off an OnValueChanged), whatever holds it, a set
//   of bus listeners too;
// - in either, a set of listeners emptied by hand (a member RemoveAll()), whatever it is
//   named: the scopes hold the bus's listeners, so no set of them needs emptying;
// - in an enable hook (OnEnable, OnWinEnable, On...Enable), a listener that outlives the
//   next disable: a bus listener (EventCenter::AddListener, AddOneShot) or a Listen under
//   any owner but WhileEnabled(), and a control's AddListener or a += or Add of a
//   listener, which no scope removes at all,
// bar the kept cases listed below with their reasons (none now). A removal under another owner
// in a destroy hook, and a one-shot listener taking itself off in its own handler, are
// left alone. What a hook does through a helper of its own is not followed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/SourceText.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

using island_source::CodeOnly;

// The index just past the brace matching the one at `open`.
std::size_t PastBlock(const std::string& s, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < s.size(); ++k) {
        if (s[k] == '{') ++depth;
        if (s[k] == '}' && --depth == 0) return k + 1;
    }
    return s.size();
}

std::string LastName(std::string name) {
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// "public A, private ns::B<C, D>" -> {"A", "B"}.
std::vector<std::string> BaseNames(const std::string& list) {
    std::vector<std::string> out;
    int depth = 0;
    std::string current;
    auto flush = [&] {
        std::istringstream words(current);
        std::string word, last;
        while (words >> word)
            if (word != "public" && word != "protected" && word != "private" && word != "virtual") last += word;
        if (!last.empty()) out.push_back(LastName(last));
        current.clear();
    };
    for (char c : list) {
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        current += c;
    }
    flush();
    return out;
}

struct Source {
    std::string path;
    std::string code;
};

const std::set<std::string> kBases = {"UIWin", "GameComponent", "ComponentSingleton"};
const std::regex kHand(R"(\b(?:RemoveAllFor|RemoveListenersOf)\s*\(\s*this\s*\))");
const std::regex kAnyRemoval(
    R"(\b(?:EventCenter\s*::\s*(?:RemoveListenersOf|RemoveListener)|Services\s*::\s*RemoveAllFor)\s*\()");

// The hand removals that stay, "path Class::Hook", each with why.
const std::map<std::string, std::string> kKept = {};

struct ClassHead {
    std::string name;
    std::vector<std::string> bases;
    std::size_t open;  // its body's brace
};

// Every "class X [final] : bases {" of the text. Found by hand, not by one expression
// over the whole tree: that is too slow for a test.
std::vector<ClassHead> ClassHeads(const std::string& s) {
    static const std::regex head(R"(^(?:class|struct)\s+([A-Za-z_][\w:]*)\s*(?:final\s*)?:([\s\S]*)$)");
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<ClassHead> out;
    for (const char* keyword : {"class", "struct"}) {
        const std::size_t length = std::char_traits<char>::length(keyword);
        for (std::size_t at = s.find(keyword); at != std::string::npos; at = s.find(keyword, at + length)) {
            if ((at > 0 && wordChar(s[at - 1])) || (at + length < s.size() && wordChar(s[at + length]))) continue;
            const std::size_t stop = s.find_first_of("{;()=", at);
            if (stop == std::string::npos || s[stop] != '{') continue;
            const std::string text = s.substr(at, stop - at);
            std::smatch m;
            if (!std::regex_match(text, m, head)) continue;
            out.push_back({LastName(m[1]), BaseNames(m[2]), stop});
        }
    }
    return out;
}

bool IsDestroyHook(const std::string& name, const std::string& cls) {
    return name == "OnWinDestroy" || name == "OnComponentDestroy" || name == "OnDestroyed" || name == "OnDestroy" ||
           name == "~" + cls;
}

bool StartsEnds(const std::string& s, const std::string& head, const std::string& tail) {
    return s.size() >= head.size() + tail.size() && s.starts_with(head) && s.ends_with(tail);
}

// The hooks at whose end a scope of the bases has already ended, or ends by itself.
bool IsEndingHook(const std::string& name) {
    static const std::set<std::string> exact = {"OnClose",  "OnWinClose",         "OnHide",      "Hide",
                                                "OnLogout", "ClearDataAndStatus", "OnGuideExit", "Stop"};
    return exact.count(name) || StartsEnds(name, "On", "Disable") || name == "AfterDisable" ||
           (name.starts_with("Stop") && name.size() > 4 && std::isupper(static_cast<unsigned char>(name[4])));
}

bool IsEnableHook(const std::string& name) { return StartsEnds(name, "On", "Enable"); }

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The index just past the bracket matching the one at `open`, counting all three kinds.
std::size_t PastBracket(const std::string& s, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && --depth == 0) return k + 1;
    }
    return s.size();
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// A call of a function named `name`: where its parenthesis opens, how it is reached ("."
// or "->" for a member, "::" for a qualified name, "" for a plain call) and the word
// before that (the object or the qualifier; empty after a call or a cast).
struct Call {
    std::size_t at;
    std::size_t open;
    std::string via;
    std::string before;
};

std::vector<Call> CallsOf(const std::string& s, const std::string& name) {
    std::vector<Call> out;
    for (std::size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + name.size())) {
        std::size_t open = at + name.size();
        if ((at > 0 && WordChar(s[at - 1])) || (open < s.size() && WordChar(s[open]))) continue;
        while (open < s.size() && std::isspace(static_cast<unsigned char>(s[open]))) ++open;
        if (open >= s.size() || s[open] != '(') continue;
        std::size_t k = at;
        while (k > 0 && std::isspace(static_cast<unsigned char>(s[k - 1]))) --k;
        std::string via;
        if (k >= 1 && s[k - 1] == '.') via = ".";
        if (k >= 2 && s[k - 1] == '>' && s[k - 2] == '-') via = "->";
        if (k >= 2 && s[k - 1] == ':' && s[k - 2] == ':') via = "::";
        k -= via.size();
        while (k > 0 && std::isspace(static_cast<unsigned char>(s[k - 1]))) --k;
        std::size_t wordStart = k;
        while (wordStart > 0 && WordChar(s[wordStart - 1])) --wordStart;
        out.push_back({at, open, via, via.empty() ? "" : s.substr(wordStart, k - wordStart)});
    }
    return out;
}

// The number of arguments of the call whose parenthesis opens at `open`, and its last
// argument without spaces.
std::pair<int, std::string> Arguments(const std::string& s, std::size_t open) {
    const std::size_t close = PastBracket(s, open) - 1;
    int depth = 0, count = 0;
    bool any = false;
    std::size_t start = open + 1;
    for (std::size_t k = open + 1; k < close; ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0) {
            ++count;
            start = k + 1;
        }
        any = any || !std::isspace(static_cast<unsigned char>(c));
    }
    return {count + (any ? 1 : 0), WithoutSpaces(s.substr(start, close - start))};
}

bool IsWhileEnabled(const std::string& argument) {
    return argument == "WhileEnabled()" || argument == "this->WhileEnabled()";
}

// Whether the text holds a member function's address, "&Class::Method" (a unary &, not
// "mask & Bits::Low").
bool HasMemberAddress(const std::string& s) {
    for (std::size_t at = s.find('&'); at != std::string::npos; at = s.find('&', at + 1)) {
        if ((at > 0 && s[at - 1] == '&') || (at + 1 < s.size() && s[at + 1] == '&')) continue;
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
        if (before > 0 && (WordChar(s[before - 1]) || s[before - 1] == ')' || s[before - 1] == ']')) continue;
        std::size_t k = at + 1;
        while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        const std::size_t word = k;
        while (k < s.size() && WordChar(s[k])) ++k;
        while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        if (k > word && k + 1 < s.size() && s[k] == ':' && s[k + 1] == ':') return true;
    }
    return false;
}

// Whether `what`, added to or taken off `event`, is a listener: it makes a Listener or a
// Delegate or names a member function, or the event is an OnValueChanged.
bool IsListenerOf(const std::string& event, const std::string& what) {
    return event.ends_with("OnValueChanged") || what.find("Listener") != std::string::npos ||
           what.find("Delegate") != std::string::npos || HasMemberAddress(what);
}

// The first member call of `name` (an event's Add or Remove) in `s` whose argument is a
// listener, as IsListenerOf, or npos.
std::size_t FirstListenerCall(const std::string& s, const std::string& name) {
    for (const Call& call : CallsOf(s, name)) {
        if (call.via != "." && call.via != "->") continue;
        const std::size_t close = PastBracket(s, call.open) - 1;
        if (IsListenerOf(call.before, s.substr(call.open + 1, close - call.open - 1))) return call.at;
    }
    return std::string::npos;
}

// The first "+=" (sign '+') or "-=" (sign '-') of a listener in `s`, or npos: its right
// side makes a Listener or a Delegate or names a member function, or its left side is an
// OnValueChanged. Arithmetic is not one.
std::size_t FirstListenerAssignment(const std::string& s, char sign) {
    const std::string op = {sign, '='};
    for (std::size_t at = s.find(op); at != std::string::npos; at = s.find(op, at + 2)) {
        if (at > 0 && s[at - 1] == sign) continue;
        std::size_t from = at;
        while (from > 0 && s[from - 1] != ';' && s[from - 1] != '{' && s[from - 1] != '}') --from;
        std::string left = s.substr(from, at - from);
        while (!left.empty() && std::isspace(static_cast<unsigned char>(left.back()))) left.pop_back();
        std::size_t to = at + 2;
        for (int depth = 0; to < s.size(); ++to) {
            const char c = s[to];
            if (c == '(' || c == '[' || c == '{') ++depth;
            if ((c == ')' || c == ']' || c == '}') && --depth < 0) break;
            if ((c == ';' || c == ',') && depth == 0) break;
        }
        if (IsListenerOf(left, s.substr(at + 2, to - at - 2))) return at;
    }
    return std::string::npos;
}

// The first hand removal from an object's own event in a hook's body, or npos: a member
// RemoveListener, a RemoveAllListeners, a -= or Remove of a listener.
std::size_t FirstOwnEventRemoval(const std::string& body) {
    std::size_t first = std::min(FirstListenerAssignment(body, '-'), FirstListenerCall(body, "Remove"));
    for (const Call& call : CallsOf(body, "RemoveListener"))
        if (call.via == "." || call.via == "->") first = std::min(first, call.at);
    for (const Call& call : CallsOf(body, "RemoveAllListeners"))
        if (call.via == "." || call.via == "->") first = std::min(first, call.at);
    return first;
}

// In an enable hook's body: the first listener added under an owner other than
// WhileEnabled(), and the first added with no owner at all (npos for none).
std::pair<std::size_t, std::size_t> FirstLastingAdditions(const std::string& body) {
    std::size_t scoped = std::string::npos;
    for (const char* name : {"AddListener", "AddOneShot"})
        for (const Call& call : CallsOf(body, name))
            if (call.via == "::" && call.before == "EventCenter" && !IsWhileEnabled(Arguments(body, call.open).second))
                scoped = std::min(scoped, call.at);
    // Only the three-argument Listen (event, listener, owner): a class's own Listen is not it.
    for (const Call& call : CallsOf(body, "Listen")) {
        if (!call.via.empty() && !(call.via == "::" && call.before == "game")) continue;
        const auto [count, last] = Arguments(body, call.open);
        if (count == 3 && !IsWhileEnabled(last)) scoped = std::min(scoped, call.at);
    }
    std::size_t unscoped = std::min(FirstListenerAssignment(body, '+'), FirstListenerCall(body, "Add"));
    for (const Call& call : CallsOf(body, "AddListener"))
        if (call.via == "." || call.via == "->") unscoped = std::min(unscoped, call.at);
    return {scoped, unscoped};
}

// The first set emptied by hand in a hook's body, or npos: a member RemoveAll() taking
// nothing, whatever the set is named.
std::size_t FirstSetEmptying(const std::string& body) {
    for (const Call& call : CallsOf(body, "RemoveAll"))
        if ((call.via == "." || call.via == "->") && Arguments(body, call.open).first == 0) return call.at;
    return std::string::npos;
}

int LineAt(const std::string& s, std::size_t at) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// "path:line: Class::Hook removes its own registrations by hand" for each offence.
std::vector<std::string> HandRemovals(const std::vector<Source>& sources,
                                      const std::map<std::string, std::string>& kept = kKept) {
    std::map<std::string, std::set<std::string>> bases;  // class -> its direct bases
    std::vector<std::vector<ClassHead>> heads;
    for (const Source& source : sources) {
        heads.push_back(ClassHeads(source.code));
        for (const ClassHead& head : heads.back()) bases[head.name].insert(head.bases.begin(), head.bases.end());
    }
    // The classes whose bases remove everything: a fixed point over the base lists.
    std::set<std::string> covered;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, direct] : bases) {
            if (covered.count(cls) || kBases.count(cls)) continue;
            for (const std::string& base : direct)
                if (kBases.count(base) || covered.count(base)) {
                    covered.insert(cls);
                    grew = true;
                    break;
                }
        }
    }

    std::vector<std::string> out;
    auto check = [&](const Source& source, const std::string& cls, const std::string& hook, std::size_t open) {
        const bool destroy = IsDestroyHook(hook, cls), ending = !destroy && IsEndingHook(hook);
        const bool enable = !destroy && !ending && IsEnableHook(hook);
        if (!destroy && !ending && !enable) return;
        if (kept.count(source.path + " " + cls + "::" + hook)) return;
        const std::size_t end = PastBlock(source.code, open);
        const std::string body = source.code.substr(open, end - open);
        auto report = [&](std::size_t inBody, const char* why) {
            if (inBody == std::string::npos) return;
            out.push_back(source.path + ":" + std::to_string(LineAt(source.code, open + inBody)) + ": " + cls +
                          "::" + hook + why);
        };
        if (enable) {
            const auto [scoped, unscoped] = FirstLastingAdditions(body);
            report(scoped, " adds a listener under another owner than WhileEnabled(); it outlives the next disable");
            report(unscoped,
                   " adds a listener no scope removes; Listen(..., WhileEnabled()) ends it at the next disable");
            return;
        }
        std::smatch hit;
        if (std::regex_search(body, hit, destroy ? kHand : kAnyRemoval))
            report(static_cast<std::size_t>(hit.position(0)),
                   destroy ? " removes its own registrations by hand; its base removes them when it goes"
                           : " removes listeners by hand; register them under a scope that ends by itself");
        report(FirstOwnEventRemoval(body),
               " removes an event's listener by hand; Listen under a scope that ends by itself removes it");
        report(FirstSetEmptying(body),
               " empties a set of listeners by hand; add them under a scope that ends by itself instead");
    };
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const std::regex signature(R"(\s*\((?:[^(){};]|\([^(){};]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?\{)");
    // In a class body: "Hook(...) override {", "~Class() {".
    const std::regex inClass(
        R"((~?\w+)\s*\((?:[^(){};]|\([^(){};]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*|final\s*)*\{)");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& source = sources[i];
        const std::string& s = source.code;
        if (s.find("Remove") == std::string::npos && s.find("Listen") == std::string::npos &&
            s.find("Add(") == std::string::npos &&
            s.find("-=") == std::string::npos && s.find("+=") == std::string::npos)
            continue;
        // Out of line: "Class::Hook() [const] [noexcept] {".
        for (std::size_t at = s.find("::"); at != std::string::npos; at = s.find("::", at + 2)) {
            std::size_t nameStart = at;
            while (nameStart > 0 && wordChar(s[nameStart - 1])) --nameStart;
            std::size_t hookEnd = at + 2 + (at + 2 < s.size() && s[at + 2] == '~');
            while (hookEnd < s.size() && wordChar(s[hookEnd])) ++hookEnd;
            const std::string cls = s.substr(nameStart, at - nameStart), hook = s.substr(at + 2, hookEnd - at - 2);
            if (!covered.count(cls)) continue;
            std::smatch m;
            const std::string rest = s.substr(hookEnd, std::min<std::size_t>(80, s.size() - hookEnd));
            if (std::regex_search(rest, m, signature, std::regex_constants::match_continuous))
                check(source, cls, hook, hookEnd + static_cast<std::size_t>(m.length(0)) - 1);
        }
        for (const ClassHead& head : heads[i]) {
            const std::string& cls = head.name;
            if (!covered.count(cls)) continue;
            const std::size_t open = head.open;
            const std::size_t close = PastBlock(s, open);
            const std::string body = s.substr(open + 1, close - open - 2);
            for (std::sregex_iterator m(body.begin(), body.end(), inClass), mend; m != mend; ++m) {
                // Only the class's own members, not those of a class nested in it.
                const std::string before = body.substr(0, static_cast<std::size_t>(m->position(0)));
                if (std::count(before.begin(), before.end(), '{') != std::count(before.begin(), before.end(), '}'))
                    continue;
                check(source, cls, (*m)[1], open + 1 + static_cast<std::size_t>(m->position(0) + m->length(0) - 1));
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Source> TreeSources() {
    const fs::path root = fs::path(UI_FIXTURE_DIR) / "../../..";
    std::vector<Source> sources;
    for (const char* folder : {"core", "state", "assets", "ui", "features", "screens", "client"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
            const std::string relative = fs::relative(p, root).generic_string();
            if (relative.find("/tests/") != std::string::npos) continue;
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back({relative, CodeOnly(text.str())});
        }
    }
    return sources;
}

// A planted header and source, and what the scan says of them.
struct ScanCase {
    const char* name;
    const char* header;
    const char* source;
    std::vector<std::string> expected;
};

template <std::size_t N>
void ExpectScans(const ScanCase (&cases)[N]) {
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandRemovals({{"a.h", CodeOnly(c.header)}, {"a.cpp", CodeOnly(c.source)}}), c.expected);
    }
}

TEST(OwnRemovalsScanTest, FindsHandRemovalsInTheEndingHooksOfCoveredClassesOnly) {
    const ScanCase cases[] = {
        {"a window's destroy hook",
         "class UIA : public UIWin {\n  void OnWinDestroy() override;\n};",
         "void UIA::OnWinDestroy() {\n  Tween::Kill();\n  Services::RemoveAllFor(this);\n}",
         {"a.cpp:3: UIA::OnWinDestroy removes its own registrations by hand; its base removes them when it goes"}},
        {"a component two bases down, inline",
         "class Base : public GameComponent {};\nclass Item final : public Base, public IThing {\n"
         "  void OnComponentDestroy() override { EventCenter::RemoveListenersOf( this ); }\n};",
         "",
         {"a.h:3: Item::OnComponentDestroy removes its own registrations by hand; its base removes them when it goes"}},
        {"a manager's shutdown and destructor",
         "class Mgr : public ComponentSingleton<Mgr, Made::OnFirstUse> {};",
         "void Mgr::OnDestroyed() { Services::RemoveAllFor(this); }\nMgr::~Mgr() { EventCenter::RemoveListenersOf(this); }",
         {"a.cpp:1: Mgr::OnDestroyed removes its own registrations by hand; its base removes them when it goes",
          "a.cpp:2: Mgr::~Mgr removes its own registrations by hand; its base removes them when it goes"}},
        {"a destroy hook's other owners, helpers and comments",
         "class UIB : public UIWin {};",
         "void UIB::OnWinDestroy() {\n  EventCenter::RemoveListenersOf(&_part);\n  Services::RemoveAllFor(_holder);\n"
         "  // Services::RemoveAllFor(this) is the base's\n  Log(\"RemoveAllFor(this)\");\n}",
         {}},
        {"disable, close, logout and stop hooks, whatever the owner",
         "class UIB : public UIWin {\n  void OnItemDisable() override { EventCenter::RemoveListener(EventNames::A, {this, &UIB::A}); }\n};\n"
         "class Mgr : public ComponentSingleton<Mgr> {};",
         "void UIB::OnWinDisable() { EventCenter::RemoveListenersOf(this); }\n"
         "void UIB::OnClose(const std::function<void()>& done) {\n  Services::RemoveAllFor(&_part);\n}\n"
         "void Mgr::OnLogout(const pb::LoginType&) {\n  EventCenter::RemoveListener(EventNames::Logout, {this, &Mgr::OnLogout});\n}\n"
         "void Mgr::ClearDataAndStatus() { EventCenter :: RemoveListenersOf(_holder); }\n"
         "void Mgr::StopPolling() const { Services::RemoveAllFor(this); }",
         {"a.cpp:1: UIB::OnWinDisable removes listeners by hand; register them under a scope that ends by itself",
          "a.cpp:3: UIB::OnClose removes listeners by hand; register them under a scope that ends by itself",
          "a.cpp:6: Mgr::OnLogout removes listeners by hand; register them under a scope that ends by itself",
          "a.cpp:8: Mgr::ClearDataAndStatus removes listeners by hand; register them under a scope that ends by itself",
          "a.cpp:9: Mgr::StopPolling removes listeners by hand; register them under a scope that ends by itself",
          "a.h:2: UIB::OnItemDisable removes listeners by hand; register them under a scope that ends by itself"}},
        {"a one-shot listener taking itself off, a reset, a plain object's disable",
         "class Mgr : public ComponentSingleton<Mgr> {};\nclass Plain : public engine::Component {};",
         "void Mgr::OnLanded() { EventCenter::RemoveListener(EventNames::Landed, {this, &Mgr::OnLanded}); }\n"
         "void Mgr::Stopwatch() { EventCenter::RemoveListenersOf(this); }\n"
         "void Plain::OnDisable() { EventCenter::RemoveListenersOf(this); }",
         {}},
        {"a plain engine component or a plain object",
         "class Plain : public engine::Component {};\nclass Data {};",
         "void Plain::OnDestroy() { Services::RemoveAllFor(this); }\nData::~Data() { EventCenter::RemoveListenersOf(this); }",
         {}},
        {"a base's own hook",
         "class GameComponent : public engine::Component {\n  void OnDestroy() final { Services::RemoveAllFor(this); }\n};",
         "",
         {}},
    };
    ExpectScans(cases);
}

TEST(OwnRemovalsScanTest, FindsOwnEventRemovalsInEndingHooksAndLastingListenersInEnableHooks) {
    const std::string removes =
        " removes an event's listener by hand; Listen under a scope that ends by itself removes it";
    const std::string outlives =
        " adds a listener under another owner than WhileEnabled(); it outlives the next disable";
    const std::string unscoped =
        " adds a listener no scope removes; Listen(..., WhileEnabled()) ends it at the next disable";
    const ScanCase cases[] = {
        {"a state's OnValueChanged taken off in a disable hook",
         "class Badge : public GameComponent {};",
         "void Badge::OnDisable() {\n  _state.OnValueChanged -=\n      [](bool) {};\n}",
         {"a.cpp:2: Badge::OnDisable" + removes}},
        {"a click listener taken off in a window's destroy hook",
         "class UIA : public UIWin {};",
         "void UIA::OnWinDestroy() {\n  if (_btn) _btn->onClick().RemoveListener({this, &UIA::OnClick});\n}",
         {"a.cpp:2: UIA::OnWinDestroy" + removes}},
        {"all of a control's listeners cleared, in line in a manager's logout hook",
         "class Mgr : public ComponentSingleton<Mgr> {\n"
         "  void OnLogout() { _toggle.onValueChanged().RemoveAllListeners(); }\n};",
         "",
         {"a.h:2: Mgr::OnLogout" + removes}},
        {"a -= of a delegate, of a listener and of a member function's address",
         "class Item : public GameComponent {};",
         "void Item::OnItemDisable() { _changed -= _refreshDelegate; }\n"
         "void Item::OnHide() { if (_moved) *_moved -= Item::MoveListener(_follow); }\n"
         "Item::~Item() { _moved -= {this, &Item::Follow}; }",
         {"a.cpp:1: Item::OnItemDisable" + removes, "a.cpp:2: Item::OnHide" + removes,
          "a.cpp:3: Item::~Item" + removes}},
        {"arithmetic and the bus under another owner in ending hooks",
         "class Bar : public GameComponent {};",
         "void Bar::OnDisable() {\n  _left -= 1;\n  _offset -= other & Mask::Low;\n}\n"
         "void Bar::OnDestroy() { EventCenter::RemoveListener(EventNames::A, {&_part, &Part::A}); _count -= step; }",
         {}},
        {"an engine event's Add and Remove of a listener",
         "class Part : public GameComponent {};",
         "void Part::OnEnable() {\n  _items.Add(this);\n  _items.Add(index);\n"
         "  states->Visible().OnValueChanged.Add(_onVisible);\n}\n"
         "void Part::OnDisable() {\n  _items.Remove(index);\n  _items.Remove(this);\n}\n"
         "void Part::OnComponentDestroy() {\n  animator->animationEvent.Remove(Event::Listener(this, &Part::B));\n}",
         {"a.cpp:11: Part::OnComponentDestroy" + removes, "a.cpp:4: Part::OnEnable" + unscoped}},
        {"a bus listener under the window itself in an enable hook",
         "class UIB : public UIWin {};",
         "void UIB::OnWinEnable() {\n  EventCenter::AddListener(EventNames::GameStart, {this, &UIB::Show}, this);\n}",
         {"a.cpp:2: UIB::OnWinEnable" + outlives}},
        {"a one-shot under the login, a Listen under the object itself",
         "class Mgr : public ComponentSingleton<Mgr> {};",
         "void Mgr::OnEnable() {\n  EventCenter :: AddOneShot(EventNames::A, {this, &Mgr::A}, WhileLoggedIn());\n}\n"
         "void Mgr::OnPanelEnable() { Listen(_state.OnValueChanged, {this, &Mgr::B}, this); }",
         {"a.cpp:2: Mgr::OnEnable" + outlives, "a.cpp:4: Mgr::OnPanelEnable" + outlives}},
        {"listeners under WhileEnabled() in enable hooks",
         "class UIC : public UIWin {};",
         "void UIC::OnWinEnable() {\n  EventCenter::AddListener(EventNames::A, {this, &UIC::A}, WhileEnabled());\n"
         "  EventCenter::AddOneShot(EventNames::B, {this, &UIC::B}, this->WhileEnabled());\n"
         "  Listen(_close->onClick(), {this, &UIC::Close}, WhileEnabled());\n"
         "  game::Listen(_state.OnValueChanged, {this, &UIC::C}, WhileEnabled( ));\n  Listen(true);\n}",
         {}},
        {"a click listener and a += of a listener in enable hooks, with no owner",
         "class UID : public UIWin {};\nclass Row : public GameComponent {};",
         "void UID::OnWinEnable() {\n  btn->onClick().AddListener({this, &UID::OnClick});\n}\n"
         "void Row::OnEnable() {\n  _text += name;\n  _count += 1;\n  _state.OnValueChanged += [this](bool) {};\n}",
         {"a.cpp:2: UID::OnWinEnable" + unscoped, "a.cpp:7: Row::OnEnable" + unscoped}},
        {"the same where the object is made",
         "class UID : public UIWin {};\nclass Row : public GameComponent {};",
         "void UID::OnAwake() {\n  btn->onClick().AddListener({this, &UID::OnClick});\n"
         "  EventCenter::AddListener(EventNames::A, {this, &UID::A}, this);\n}\n"
         "void Row::Awake() {\n  _state.OnValueChanged += Listener(this, &Row::Changed);\n"
         "  Listen(_state.OnValueChanged, {this, &Row::B}, this);\n}",
         {}},
        {"a class that derives from none of the bases",
         "class Plain : public engine::Component {};\nclass Data {};",
         "void Plain::OnEnable() {\n  btn->onClick().AddListener({this, &Plain::A});\n"
         "  EventCenter::AddListener(EventNames::A, {this, &Plain::A}, this);\n}\n"
         "void Plain::OnDisable() { btn->onClick().RemoveListener({this, &Plain::A}); }\n"
         "Data::~Data() { _state.OnValueChanged -= Listener(this, &Data::B); }",
         {}},
    };
    ExpectScans(cases);
}

// A set of bus listeners gets no exemption, by its type or its name: emptied or thinned in
// an ending hook, or filled in an enable hook, it is refused like any other hand removal.
TEST(OwnRemovalsScanTest, FindsListenerSetsRemovedByHandInEndingHooksWhateverTheirName) {
    const std::string removes =
        " removes an event's listener by hand; Listen under a scope that ends by itself removes it";
    const std::string empties =
        " empties a set of listeners by hand; add them under a scope that ends by itself instead";
    const std::string unscoped =
        " adds a listener no scope removes; Listen(..., WhileEnabled()) ends it at the next disable";
    const ScanCase cases[] = {
        {"a set emptied in a disable hook and in destroy hooks",
         "class Bar : public GameComponent {\n  EventListeners _listeners;\n};\n"
         "class Mgr : public ComponentSingleton<Mgr> {\n  Listeners* _bus;\n  void OnDestroyed() override { _bus->RemoveAll(); }\n};",
         "void Bar::OnDisable() {\n  _listeners.RemoveAll();\n}\n"
         "void Bar::OnComponentDestroy() { _subscriptions.RemoveAll( ); }",
         {"a.cpp:2: Bar::OnDisable" + empties, "a.cpp:4: Bar::OnComponentDestroy" + empties,
          "a.h:6: Mgr::OnDestroyed" + empties}},
        {"one listener taken off a set in close and logout hooks",
         "class UIA : public UIWin {\n  EventListeners _listeners;\n};\nclass Mgr : public ComponentSingleton<Mgr> {};",
         "void UIA::OnClose() {\n  UIWin::OnClose();\n"
         "  _listeners.Remove(kNotice, EventCenter::SignalListener(this, &UIA::OnNotice));\n}\n"
         "void Mgr::OnLogout(const pb::LoginType&) { _listeners.Remove(EventNames::Logout, {this, &Mgr::OnLogout}); }\n"
         "void Mgr::OnGuideExit() { _set.RemoveListener({this, &Mgr::A}); }",
         {"a.cpp:3: UIA::OnClose" + removes, "a.cpp:5: Mgr::OnLogout" + removes, "a.cpp:6: Mgr::OnGuideExit" + removes}},
        {"a set filled in an enable hook",
         "class Part : public GameComponent {\n  EventListeners _bus;\n};",
         "void Part::OnEnable() {\n  _bus.Add(EventNames::A, {this, &Part::A});\n}",
         {"a.cpp:2: Part::OnEnable" + unscoped}},
        {"a set emptied outside the ending hooks, a RemoveAll that takes something, a plain class",
         "class Mgr : public ComponentSingleton<Mgr> {};\nclass Plain : public engine::Component {};",
         "void Mgr::Refresh() { _listeners.RemoveAll(); }\n"
         "void Mgr::OnDisable() { _names.RemoveAll(stale); RemoveAll(_cache); }\n"
         "void Plain::OnDestroy() { _listeners.RemoveAll(); }",
         {}},
    };
    ExpectScans(cases);
}

TEST(OwnRemovalsScanTest, NoWindowComponentOrManagerOfTheGameRemovesItsOwnRegistrations) {
    const std::vector<Source> sources = TreeSources();
    ASSERT_GT(sources.size(), 1000u) << "the scan found the game's sources";
    const std::vector<std::string> offences = HandRemovals(sources);
    std::string list;
    for (const std::string& offence : offences) list += "\n  " + offence;
    EXPECT_TRUE(offences.empty()) << offences.size() << " hand removals:" << list;
    // Each kept case still removes by hand: one that no longer does leaves the list.
    std::string found;
    for (const std::string& offence : HandRemovals(sources, {})) found += offence + "\n";
    for (const auto& [where, why] : kKept) {
        const std::string path = where.substr(0, where.find(' ')), hook = where.substr(where.find(' ') + 1);
        EXPECT_TRUE(found.find(path + ":") != std::string::npos && found.find(": " + hook + " ") != std::string::npos)
            << where << " is kept but removes nothing by hand now";
    }
}

}  // namespace
}  // namespace game::test
