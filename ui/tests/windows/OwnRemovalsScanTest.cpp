// No window, game component or scene manager removes by hand what its scopes remove by
// themselves: their bases (UIWin, GameComponent, ComponentSingleton) run
// Services::RemoveAllFor(this) after the destroy hook, clear WhileEnabled() after the
// disable hook, and a manager's WhileLoggedIn() ends when "Logout" is delivered. The scan
// reads the game's sources, follows every class's bases to one of those, and refuses
// - in a destroy hook (OnWinDestroy, OnComponentDestroy, OnDestroyed, OnDestroy, the
//   destructor), RemoveAllFor(this) or RemoveListenersOf(this);
// - in a disable, close, logout or stop hook (OnDisable, OnWinDisable, On...Disable,
//   OnClose, OnWinClose, OnHide, Hide, OnLogout, ClearDataAndStatus, OnGuideExit,
//   Stop...), any EventCenter::RemoveListenersOf, EventCenter::RemoveListener or
//   Services::RemoveAllFor, whatever the owner,
// bar the few kept cases listed below with their reasons. A removal under another owner
// in a destroy hook, and a one-shot listener taking itself off in its own handler, are
// left alone.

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
const std::map<std::string, std::string> kKept = {
    {"features/guide/GuideMgr.cpp GuideMgr::OnLogout",
     "its object goes at the frame's end; a manager made before then (the next login's) provides the guide"},
};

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
        const bool destroy = IsDestroyHook(hook, cls);
        if (!destroy && !IsEndingHook(hook)) return;
        if (kept.count(source.path + " " + cls + "::" + hook)) return;
        const std::size_t end = PastBlock(source.code, open);
        const std::string body = source.code.substr(open, end - open);
        std::smatch hit;
        if (!std::regex_search(body, hit, destroy ? kHand : kAnyRemoval)) return;
        const std::string at = source.path + ":" + std::to_string(LineAt(source.code, open + hit.position(0))) + ": " +
                               cls + "::" + hook;
        out.push_back(at + (destroy ? " removes its own registrations by hand; its base removes them when it goes"
                                    : " removes listeners by hand; register them under a scope that ends by itself"));
    };
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const std::regex signature(R"(\s*\((?:[^(){};]|\([^(){};]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?\{)");
    // In a class body: "Hook(...) override {", "~Class() {".
    const std::regex inClass(
        R"((~?\w+)\s*\((?:[^(){};]|\([^(){};]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*|final\s*)*\{)");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& source = sources[i];
        const std::string& s = source.code;
        if (s.find("RemoveAllFor") == std::string::npos && s.find("RemoveListener") == std::string::npos) continue;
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

TEST(OwnRemovalsScanTest, FindsHandRemovalsInTheEndingHooksOfCoveredClassesOnly) {
    struct Case {
        const char* name;
        const char* header;
        const char* source;
        std::vector<std::string> expected;
    } cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandRemovals({{"a.h", CodeOnly(c.header)}, {"a.cpp", CodeOnly(c.source)}}), c.expected);
    }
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
