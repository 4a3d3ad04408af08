// Every text key the client's code can ask for has an English text: a key no pack holds
// shows an empty label, an empty rules window or a tip that never comes, and only the run
// that opens that window would notice. The keys are gathered from the sources:
// - the key argument of each text lookup (Language::GetText, GetArray, the rule
//   window's lists, PropertyUtils::GetText, ...) and of every function that passes one of
//   its parameters on as the key of a lookup (found by the scan, so a new helper needs no
//   entry here);
// - a key argument that is a name is followed to the literals it is given (a constant, a
//   local, a member), and a call to the literals its definitions return;
// - a key the code builds (a literal followed by "+", a format) is a family: each family
//   is listed below with its members, and a built key whose family is not listed fails;
// - rule windows read numbered lists (K0, K1, ... to the first missing one): the first
//   member must be there, and the probe one past the end is expected to miss;
// - the keys the configuration tables name in the fields the code looks up.
// A key counts as held when either English pack (the served one or the packed one)
// gives it a non-empty text. The failures list each missing key as a line
// "MISSING<TAB>key<TAB>where<TAB>how", for whoever writes the texts.
//
// The same for what the content must hold besides texts: every asset path the code
// loads is an asset of a packed or downloadable bundle, every skeletal animation it
// plays is one a skeleton of the content declares, and every guide target the activity
// list names has its row in the packed guide target table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmake/SourceText.h"
#include "core/TextParser.h"
#include "core/tests/TextPacks.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Literal {
    std::size_t begin;  // the opening quote
    std::size_t end;    // past the closing quote
    std::string value;
};

struct Source {
    std::string path;  // relative to the tree
    std::string text;
    std::string code;  // comments and literals blanked, offsets kept
    std::vector<Literal> literals;
    std::set<std::string> reaches{};  // the tree's headers it includes, directly or through others
};

// The plain string literals of code (not those of comments, raw strings, characters).
std::vector<Literal> Literals(const std::string& t, const std::string& code) {
    std::vector<Literal> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '"' || code[i] != ' ') continue;
        // A blanked quote is a literal's or a comment's: a literal's quote is the first
        // blank of its run, preceded by code (or by a prefix such as u8).
        if (i > 0 && code[i - 1] == ' ' && t[i - 1] != ' ' && t[i - 1] != '\t' && t[i - 1] != '\n') continue;
        if (i >= 2 && t[i - 1] == 'R' && !WordChar(t[i - 2])) continue;
        std::size_t j = i + 1;
        std::string value;
        while (j < t.size() && t[j] != '"' && t[j] != '\n') {
            if (t[j] == '\\' && j + 1 < t.size()) {
                value += t[j];
                ++j;
            }
            value += t[j++];
        }
        if (j >= t.size() || t[j] != '"') continue;
        out.push_back({i, j + 1, value});
        i = j;
    }
    return out;
}

int LineAt(const std::string& s, std::size_t at) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::size_t SkipSpace(const std::string& s, std::size_t at) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    return at;
}

std::size_t SkipSpaceBack(const std::string& s, std::size_t at) {  // the last non-space before `at`, or npos
    while (at > 0) {
        --at;
        if (!std::isspace(static_cast<unsigned char>(s[at]))) return at;
    }
    return std::string::npos;
}

// Past the bracket matching the one at `open`, in blanked code.
std::size_t PastGroup(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < code.size(); ++k) {
        const char c = code[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return k + 1;
            if (depth < 0) return k;
        }
    }
    return code.size();
}

// The top-level arguments of the call whose "(" is at `open`: [begin, end) each.
std::vector<std::pair<std::size_t, std::size_t>> Arguments(const std::string& code, std::size_t open) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const std::size_t close = PastGroup(code, open) - 1;
    std::size_t start = open + 1;
    int depth = 0;
    for (std::size_t k = open + 1; k < close; ++k) {
        const char c = code[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        // A template's angle brackets hold no top-level commas in the calls scanned.
        if (c == ',' && depth == 0) {
            out.emplace_back(start, k);
            start = k + 1;
        }
    }
    // A lone literal argument is blank in code: any character between the brackets is one.
    if (close > open + 1) out.emplace_back(start, close);
    return out;
}

// Whether the literal names a key whole: no blank, no format braces.
bool KeyShaped(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return WordChar(c) || c == '.' || c == '-'; });
}

// ---- what the lookups are ----

// How a lookup reads its key.
enum class Kind {
    Text,    // the key itself
    Array,   // key0, key1, ... to the first missing one
    Titled,  // key + ".ruleTitles" numbered, and per title i key + ".ruleContents" + i + "_" numbered
    Rule,    // the rule window: Titled when opened with RuleOpenType::TitleIndex, else Array
};

struct Lookup {
    std::string name;       // the function's own name
    std::string qualifier;  // "Class" when it must be called as Class::name (or from its own files)
    std::size_t keyArg;
    Kind kind;
    std::string file;     // where a file-local helper is defined ("" for the tree)
    bool member = false;  // called on an object (".name(", "->name(")
    std::string header{};  // the header that declares a helper defined in `file`: callable where it is included
};

// The lookups of the text layer. Helpers that pass a parameter on to one of these are
// found by the scan (Wrappers below).
const std::vector<Lookup>& BaseLookups() {
    static const std::vector<Lookup> lookups = {
        {"GetText", "Language", 0, Kind::Text, ""},
        {"GetArray", "Language", 0, Kind::Array, ""},
        {"QueryLanguageText", "", 0, Kind::Text, ""},
        {"QueryLanguageTextArray", "", 0, Kind::Array, ""},
        {"GetText", "PropertyUtils", 0, Kind::Text, ""},
        {"GetSingleContsByLggKey", "UISimpleRuleWin", 0, Kind::Array, ""},
        {"GetDoubleContsByLggKey", "UISimpleRuleWin", 0, Kind::Titled, ""},
        {"Show", "UISimpleRuleWin", 0, Kind::Rule, ""},
        // A numbered list read by hand, key0 on to the first missing one.
        {"TextArray", "", 0, Kind::Array, "screens/island/UIUseMiniShield.cpp"},
    };
    return lookups;
}

// The files of one unit: same folder, same name before the first dot ("Mgr.cpp",
// "Mgr.h", "Mgr.Send.cpp").
std::string UnitOf(const std::string& path) {
    const fs::path p(path);
    std::string stem = p.filename().string();
    stem = stem.substr(0, stem.find('.'));
    return (p.parent_path() / stem).generic_string();
}

struct Site {
    std::string path;
    int line = 0;
};

struct Found {
    std::string key;
    Kind kind;
    Site site;
    std::string how;  // literal, constant, function
    Site asked;       // the lookup's call
};

struct Built {
    std::string prefix;  // the literal the key starts with ("" for a format)
    Site site;
    std::string expression;
};

struct Gathered {
    std::vector<Found> keys;
    std::vector<Built> built;
    std::vector<std::string> unresolved;  // "path:line: expression" for a key given by a name not followed
};

// The class of the out-of-line member function whose body holds `at` ("C" of
// "void C::F() {"), or "".
std::pair<std::size_t, std::size_t> FunctionBodyAt(const std::string& c, std::size_t at);

std::string MemberOf(const std::string& c, std::size_t at) {
    const std::size_t open = FunctionBodyAt(c, at).first;
    if (open == 0) return {};
    std::size_t p = SkipSpaceBack(c, open);
    while (p != std::string::npos && WordChar(c[p])) {  // const, override
        while (p > 0 && WordChar(c[p - 1])) --p;
        p = SkipSpaceBack(c, p);
    }
    if (p == std::string::npos || c[p] != ')') return {};
    int depth = 0;
    for (; p > 0; --p) {
        if (c[p] == ')') ++depth;
        if (c[p] == '(' && --depth == 0) break;
    }
    std::size_t name = SkipSpaceBack(c, p);
    while (name != std::string::npos && name > 0 && WordChar(c[name - 1])) --name;
    const std::size_t colon = SkipSpaceBack(c, name);
    if (colon == std::string::npos || colon < 1 || c[colon] != ':' || c[colon - 1] != ':') return {};
    std::size_t end = colon - 1, begin = end;
    while (begin > 0 && WordChar(c[begin - 1])) --begin;
    return c.substr(begin, end - begin);
}

// Whether the name at `at` in code is a call of the lookup (its qualifier where it has
// one, or a call inside the qualifier's own files).
bool IsCallOf(const Source& src, std::size_t at, const Lookup& lookup) {
    const std::string& c = src.code;
    if (at > 0 && WordChar(c[at - 1])) return false;
    const std::size_t after = at + lookup.name.size();
    if (after >= c.size() || WordChar(c[after])) return false;
    if (c[SkipSpace(c, after)] != '(') return false;
    if (!lookup.file.empty() && UnitOf(lookup.file) != UnitOf(src.path) &&
        (lookup.header.empty() || !src.reaches.count(lookup.header)))
        return false;
    // A member access calls another object's method of the same name.
    std::size_t before = SkipSpaceBack(c, at);
    const bool qualified = before != std::string::npos && before >= 1 && c[before] == ':' && c[before - 1] == ':';
    const bool onObject =
        before != std::string::npos && (c[before] == '.' || (c[before] == '>' && before >= 1 && c[before - 1] == '-'));
    if (onObject || lookup.member) return onObject && lookup.member;
    if (lookup.qualifier.empty()) return true;
    if (qualified) {
        std::size_t end = before - 1, begin = end;
        while (begin > 0 && WordChar(c[begin - 1])) --begin;
        return c.substr(begin, end - begin) == lookup.qualifier;
    }
    // Unqualified: only in the qualifier's own files, or in a function defined as one of its
    // members.
    const std::string stem = fs::path(src.path).filename().string();
    return stem.substr(0, stem.find('.')) == lookup.qualifier || MemberOf(c, at) == lookup.qualifier;
}

// The literals inside [begin, end) of a source.
std::vector<const Literal*> LiteralsIn(const Source& src, std::size_t begin, std::size_t end) {
    std::vector<const Literal*> out;
    auto it = std::lower_bound(src.literals.begin(), src.literals.end(), begin,
                               [](const Literal& l, std::size_t at) { return l.begin < at; });
    for (; it != src.literals.end() && it->begin < end; ++it) out.push_back(&*it);
    return out;
}

// The identifier ending just before `at` (after skipping blanks), or "".
std::string NameBefore(const std::string& code, std::size_t at) {
    const std::size_t last = SkipSpaceBack(code, at);
    if (last == std::string::npos || !WordChar(code[last])) return {};
    std::size_t begin = last;
    while (begin > 0 && WordChar(code[begin - 1])) --begin;
    return code.substr(begin, last + 1 - begin);
}

class Gatherer;

class Gatherer {
public:
    // The lookups and what a literal given to them must look like to be a name they take.
    explicit Gatherer(std::vector<Source> sources, std::vector<Lookup> lookups = BaseLookups(),
                      std::function<bool(const std::string&)> shaped = KeyShaped)
        : _sources(std::move(sources)), _lookups(std::move(lookups)), _shaped(std::move(shaped)) {
        for (std::size_t i = 0; i < _sources.size(); ++i) _byUnit[UnitOf(_sources[i].path)].push_back(i);
        Reaches();
        FindWrappers();
    }

    const std::vector<Lookup>& lookups() const { return _lookups; }

    Gathered Gather() {
        Gathered out;
        for (const Source& src : _sources) {
            for (const Lookup& lookup : _lookups) {
                for (std::size_t at = src.code.find(lookup.name); at != std::string::npos;
                     at = src.code.find(lookup.name, at + 1)) {
                    if (!IsCallOf(src, at, lookup)) continue;
                    if (IsDefinition(src, at)) continue;
                    const std::size_t open = SkipSpace(src.code, at + lookup.name.size());
                    const auto args = Arguments(src.code, open);
                    if (args.size() <= lookup.keyArg) continue;
                    Kind kind = lookup.kind;
                    if (kind == Kind::Rule) {
                        // The list-taking forms of the rule window show ready texts.
                        const auto [b, e] = args[0];
                        if (IsReadyTexts(src, b, e)) continue;
                        kind = src.code.substr(open, PastGroup(src.code, open) - open).find("TitleIndex") !=
                                       std::string::npos
                                   ? Kind::Titled
                                   : Kind::Array;
                    }
                    const auto [b, e] = args[lookup.keyArg];
                    _asked = {src.path, LineAt(src.code, at)};
                    Expression(src, b, e, kind, out, 0);
                }
            }
        }
        return out;
    }

private:
    // A definition or declaration of the name rather than a call: followed by a body or
    // preceded by a type.
    bool IsDefinition(const Source& src, std::size_t at) const {
        const std::string& c = src.code;
        const std::size_t open = SkipSpace(c, at + 1);
        (void)open;
        const std::string before = NameBefore(c, at);
        static const std::set<std::string> types = {"string", "void", "bool", "auto", "Routine", "int", "static"};
        if (types.count(before)) return true;
        const std::size_t paren = c.find('(', at);
        const std::size_t past = PastGroup(c, paren);
        std::size_t k = SkipSpace(c, past);
        // "const", "override", "noexcept" then "{" or ";" after a parameter list.
        for (const char* word : {"const", "override", "noexcept", "final"}) {
            const std::string w = word;
            if (c.compare(k, w.size(), w) == 0 && !WordChar(c[k + w.size()])) k = SkipSpace(c, k + w.size());
        }
        if (k < c.size() && c[k] == '{' && before != "return") return true;
        // A declaration: its arguments are parameters ("const std::string& key").
        for (const auto& [b, e] : Arguments(c, paren)) {
            const std::string arg = Squeeze(c.substr(b, e - b));
            const std::string head = arg.substr(0, arg.find('='));
            int words = 0;
            bool word = false, plain = true;
            for (char ch : head) {
                if (WordChar(ch) || ch == ':' || ch == '<' || ch == '>') {
                    if (!word && WordChar(ch)) ++words;
                    word = WordChar(ch) || (word && ch == ':');
                } else if (ch == ' ' || ch == '&' || ch == '*') {
                    word = false;
                } else {
                    plain = false;
                }
            }
            if (plain && words >= (head.find("::") == std::string::npos ? 2 : 3)) return true;
        }
        return false;
    }

    // The rule window's other forms take vectors of texts, a name of one or a braced list.
    bool IsReadyTexts(const Source& src, std::size_t b, std::size_t e) const {
        const std::string arg = src.code.substr(b, e - b);
        if (arg.find("std::move") != std::string::npos) return true;
        const std::size_t first = SkipSpace(src.code, b);
        if (first < e && src.code[first] == '{') return true;
        // A bare name: a vector unless the name is a key's (a string or a constant).
        if (LiteralsIn(src, b, e).empty() && arg.find('(') == std::string::npos && arg.find('+') == std::string::npos) {
            std::string name = arg;
            name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return std::isspace(ch); }), name.end());
            return name.find("Key") == std::string::npos && name.find("key") == std::string::npos;
        }
        return false;
    }

    void Add(Gathered& out, const std::string& key, Kind kind, const Site& site, const std::string& how) {
        out.keys.push_back({key, kind, site, how, _asked});
    }

    // The keys an argument expression [b, e) can give.
    void Expression(const Source& src, std::size_t b, std::size_t e, Kind kind, Gathered& out, int depth) {
        const std::string& c = src.code;
        // A braced record ("{name, length, events}"): its first member names it.
        if (const std::size_t first = SkipSpace(c, b); first < e && c[first] == '{') {
            const auto members = Arguments(c, first);
            if (members.empty()) return;
            b = members[0].first;
            e = members[0].second;
        }
        const Site site{src.path, LineAt(c, SkipSpace(c, b))};
        const std::vector<const Literal*> literals = LiteralsIn(src, b, e);
        bool built = false;
        for (const Literal* l : literals) {
            const std::size_t next = SkipSpace(c, l->end);
            const std::size_t prev = SkipSpaceBack(c, l->begin);
            // Inside a call other than a string's construction: the literal feeds a builder.
            std::size_t open = std::string::npos;
            int level = 0;
            for (std::size_t k = l->begin; k > b;) {
                --k;
                if (c[k] == ')' || c[k] == ']' || c[k] == '}') ++level;
                if (c[k] == '(' || c[k] == '[' || c[k] == '{') {
                    if (level == 0) {
                        open = k;
                        break;
                    }
                    --level;
                }
            }
            std::string caller;
            if (open != std::string::npos) {
                std::size_t name = open;
                // "F<T>(": the name before the template's arguments.
                if (const std::size_t last = SkipSpaceBack(c, open); last != std::string::npos && c[last] == '>') {
                    int angles = 0;
                    for (name = last + 1; name > 0; --name) {
                        if (c[name - 1] == '>') ++angles;
                        if (c[name - 1] == '<' && --angles == 0) break;
                    }
                    name = name > 0 ? name - 1 : 0;
                }
                caller = NameBefore(c, name);
            }
            std::size_t closeAfter = next;
            if (caller == "string" || caller == "string_view") {
                closeAfter = SkipSpace(c, PastGroup(c, open));
                caller.clear();
            }
            // A literal of a bracketed choice that is then extended: "(a ? \"X.\" : \"Y.\") + n".
            if (caller.empty() && open != std::string::npos && c[open] == '(' && closeAfter == next)
                closeAfter = SkipSpace(c, PastGroup(c, open));
            const bool concatenated = (closeAfter < e && c[closeAfter] == '+') || (next < e && c[next] == '+');
            const bool suffix = prev != std::string::npos && prev >= b && c[prev] == '+';
            if (!caller.empty() && open != std::string::npos && c[open] == '(') {
                built = true;
                continue;
            }
            if (suffix) {  // a suffix of a built key, with its family
                built = true;
                continue;
            }
            // A literal compared with a value is no key ("mode == \"guard\"").
            const bool compared = (prev != std::string::npos && prev >= 1 && c[prev] == '=' &&
                                   (c[prev - 1] == '=' || c[prev - 1] == '!')) ||
                                  (next + 1 < c.size() && (c[next] == '=' || c[next] == '!') && c[next + 1] == '=');
            if (compared) continue;
            if (concatenated) {
                out.built.push_back({l->value, site, Squeeze(src.text.substr(b, e - b))});
                built = true;
                continue;
            }
            if (_shaped(l->value)) Add(out, l->value, kind, site, depth == 0 ? "literal" : "constant");
        }
        if (built && literals.empty()) return;
        if (!literals.empty()) {
            if (built && std::none_of(out.built.begin(), out.built.end(),
                                      [&](const Built& x) { return x.site.path == site.path && x.site.line == site.line; }))
                out.built.push_back({"", site, Squeeze(src.text.substr(b, e - b))});
            return;
        }
        // No literal: a name, a member, a call.
        std::string arg = src.code.substr(b, e - b);
        const std::string squeezed = Squeeze(arg);
        if (squeezed.empty()) return;
        if (depth >= 3) return;
        // "F(...)" or "obj.F(...)" or "Class::F()": the literals its definitions return.
        std::size_t paren = arg.find('(');
        if (paren != std::string::npos && squeezed.back() == ')') {
            std::string name = NameBefore(arg, paren);
            if (!name.empty() && Returns(src, name, kind, site, out, depth)) return;
            if (squeezed.find('+') != std::string::npos || name == "Format" || name == "format") {
                out.built.push_back({"", site, Squeeze(src.text.substr(b, e - b))});
                return;
            }
            if (depth == 0) out.unresolved.push_back(site.path + ":" + std::to_string(site.line) + ": " + squeezed);
            return;
        }
        if (squeezed.find('+') != std::string::npos) {
            out.built.push_back({"", site, squeezed});
            return;
        }
        // A name: the last of "a.b", "a->b", "A::b".
        std::size_t last = squeezed.size();
        while (last > 0 && WordChar(squeezed[last - 1])) --last;
        const std::string name = squeezed.substr(last);
        // A constant's name (Class::Key, kKey, RuleKey) is looked for in the whole tree; a
        // local's only in its own files.
        const bool member = squeezed.find('.') != std::string::npos || squeezed.find("->") != std::string::npos;
        const bool capital = !name.empty() && (std::isupper(static_cast<unsigned char>(name[0])) ||
                                               (name.size() > 1 && name[0] == 'k' &&
                                                std::isupper(static_cast<unsigned char>(name[1]))));
        const bool constant = squeezed.find("::") != std::string::npos || (!member && capital);
        // A local (a lower-case name) is followed in its own function only.
        const bool local = !constant && !name.empty() && name[0] != '_' && !name.ends_with("_") &&
                           squeezed.find('.') == std::string::npos && squeezed.find("->") == std::string::npos;
        const auto scope = local ? FunctionBody(src.code, b) : std::pair<std::size_t, std::size_t>{0, src.code.size()};
        if (name.empty() || Assigned(src, name, kind, site, out, depth, constant, scope)) return;
        // A field of a named object ("BankKeys.name", "content->titleKey"): the literals the
        // object is given, or the function that gives it.
        if (member) {
            std::size_t end = squeezed.rfind('.') == std::string::npos ? squeezed.rfind("->")
                                                                       : std::max(squeezed.rfind('.'),
                                                                                  squeezed.rfind("->") == std::string::npos
                                                                                      ? 0
                                                                                      : squeezed.rfind("->"));
            std::string object = squeezed.substr(0, end);
            while (!object.empty() && !WordChar(object.back())) object.pop_back();
            std::size_t from = object.size();
            while (from > 0 && WordChar(object[from - 1])) --from;
            object = object.substr(from);
            const bool capitalObject = !object.empty() && std::isupper(static_cast<unsigned char>(object[0]));
            const auto objectScope = capitalObject || object[0] == '_'
                                         ? std::pair<std::size_t, std::size_t>{0, src.code.size()}
                                         : FunctionBody(src.code, b);
            if (!object.empty() && Assigned(src, object, kind, site, out, depth, capitalObject, objectScope)) return;
        }
        // A helper's own parameter: the helper is a lookup, its callers' keys are gathered.
        if (!member && depth == 0 && Enclosing(src, b, name, kind)) return;
        if (depth == 0) out.unresolved.push_back(site.path + ":" + std::to_string(site.line) + ": " + squeezed);
    }

    static std::string Squeeze(const std::string& s) {
        std::string out;
        bool space = false;
        for (char ch : s) {
            if (std::isspace(static_cast<unsigned char>(ch))) {
                space = !out.empty();
                continue;
            }
            if (space) out += ' ';
            space = false;
            out += ch;
        }
        return out;
    }

    // The sources to follow a name in: its own unit first, then the whole tree.
    template <class F>
    bool InUnitThenTree(const Source& src, bool treeWide, F&& each) {
        bool found = false;
        for (std::size_t i : _byUnit[UnitOf(src.path)]) found |= each(_sources[i]);
        if (found || !treeWide) return found;
        for (const Source& other : _sources)
            if (UnitOf(other.path) != UnitOf(src.path)) found |= each(other);
        return found;
    }

    // "name = expr;", "name{expr}", "name(expr)" in a member initialiser list.
    bool Assigned(const Source& src, const std::string& name, Kind kind, const Site& site, Gathered& out, int depth,
                  bool treeWide, std::pair<std::size_t, std::size_t> scope) {
        const bool whole = scope.first == 0 && scope.second == src.code.size();
        auto each = [&](const Source& s) {
            bool found = false;
            const std::string& c = s.code;
            const std::size_t from = &s == &src ? scope.first : 0, to = &s == &src ? scope.second : c.size();
            for (std::size_t at = c.find(name, from); at != std::string::npos && at < to; at = c.find(name, at + 1)) {
                if ((at > 0 && WordChar(c[at - 1])) || WordChar(c[at + name.size()])) continue;
                const std::size_t k = SkipSpace(c, at + name.size());
                if (k >= c.size()) continue;
                std::size_t b = 0, e = 0;
                if (c[k] == '=' && c[k + 1] != '=') {
                    b = k + 1;
                    e = c.find(';', b);
                    // An initialiser that is a braced list ends at its brace.
                    if (e == std::string::npos) continue;
                } else if (c[k] == '{' && NameBefore(c, at) != "" ) {
                    b = k + 1;
                    e = PastGroup(c, k) - 1;
                } else {
                    continue;
                }
                // An initialiser without literals is followed in turn (a call, another name).
                if (LiteralsIn(s, b, e).empty() &&
                    (depth >= 2 || Squeeze(c.substr(b, e - b)).find('(') == std::string::npos))
                    continue;
                const std::size_t before = _keysCount(out);
                Expression(s, b, e, kind, out, depth + 1);
                // The keys were asked at the lookup, named where they are given.
                (void)site;
                found |= _keysCount(out) > before;
            }
            return found;
        };
        if (!whole) return each(src);
        return InUnitThenTree(src, treeWide, each);
    }

    // The body of the outermost function around `at`: its outermost block that follows a
    // parameter list (a lambda's lies inside it); the whole text at namespace level.
    static std::pair<std::size_t, std::size_t> FunctionBody(const std::string& c, std::size_t at) {
        std::pair<std::size_t, std::size_t> body{0, c.size()};
        int level = 0;
        for (std::size_t k = at; k > 0;) {
            --k;
            if (c[k] == '}') ++level;
            if (c[k] != '{') continue;
            if (level > 0) {
                --level;
                continue;
            }
            std::size_t p = SkipSpaceBack(c, k);
            while (p != std::string::npos && WordChar(c[p])) {
                std::size_t w = p;
                while (w > 0 && WordChar(c[w - 1])) --w;
                const std::string word = c.substr(w, p + 1 - w);
                if (word != "const" && word != "override" && word != "noexcept" && word != "final" && word != "mutable")
                    break;
                p = SkipSpaceBack(c, w);
            }
            if (p != std::string::npos && c[p] == ')') body = {k, PastGroup(c, k)};
        }
        return body;
    }

    friend std::pair<std::size_t, std::size_t> FunctionBodyAt(const std::string& c, std::size_t at);
    static std::size_t _keysCount(const Gathered& g) { return g.keys.size() + g.built.size(); }

    // The literals of the "return" statements of every definition of `name`.
    bool Returns(const Source& src, const std::string& name, Kind kind, const Site& site, Gathered& out, int depth) {
        (void)site;
        return InUnitThenTree(src, true, [&](const Source& s) {
            bool found = false;
            const std::string& c = s.code;
            for (std::size_t at = c.find(name); at != std::string::npos; at = c.find(name, at + 1)) {
                if ((at > 0 && WordChar(c[at - 1])) || WordChar(c[at + name.size()])) continue;
                const std::size_t open = SkipSpace(c, at + name.size());
                if (open >= c.size() || c[open] != '(') continue;
                std::size_t k = SkipSpace(c, PastGroup(c, open));
                for (const char* word : {"const", "override", "noexcept", "final"}) {
                    const std::string w = word;
                    if (c.compare(k, w.size(), w) == 0 && !WordChar(c[k + w.size()])) k = SkipSpace(c, k + w.size());
                }
                if (k >= c.size() || c[k] != '{') continue;
                const std::size_t end = PastGroup(c, k);
                for (std::size_t r = c.find("return", k); r != std::string::npos && r < end; r = c.find("return", r + 6)) {
                    if (WordChar(c[r + 6]) || (r > 0 && WordChar(c[r - 1]))) continue;
                    const std::size_t semi = c.find(';', r);
                    const std::size_t before = _keysCount(out);
                    if (LiteralsIn(s, r + 6, semi).empty()) continue;
                    Expression(s, r + 6, semi, kind, out, depth + 1);
                    found |= _keysCount(out) > before;
                }
            }
            return found;
        });
    }

    // Functions that hand one of their parameters to a lookup as its key, to a fixed point.
    void FindWrappers() {
        for (bool grew = true; grew;) {
            grew = false;
            for (const Source& src : _sources) {
                for (std::size_t li = 0; li < _lookups.size(); ++li) {
                    const Lookup lookup = _lookups[li];
                    if (lookup.kind == Kind::Rule) continue;  // its kind is its caller's choice
                    for (std::size_t at = src.code.find(lookup.name); at != std::string::npos;
                         at = src.code.find(lookup.name, at + 1)) {
                        if (!IsCallOf(src, at, lookup) || IsDefinition(src, at)) continue;
                        const std::size_t open = SkipSpace(src.code, at + lookup.name.size());
                        const auto args = Arguments(src.code, open);
                        if (args.size() <= lookup.keyArg) continue;
                        const std::string arg = Squeeze(src.code.substr(args[lookup.keyArg].first,
                                                                        args[lookup.keyArg].second -
                                                                            args[lookup.keyArg].first));
                        if (arg.empty() || !std::all_of(arg.begin(), arg.end(), WordChar)) continue;
                        if (auto w = Enclosing(src, at, arg, lookup.kind)) {
                            const bool known = std::any_of(_lookups.begin(), _lookups.end(), [&](const Lookup& l) {
                                return l.name == w->name && l.qualifier == w->qualifier && l.file == w->file;
                            });
                            if (!known) {
                                _lookups.push_back(*w);
                                grew = true;
                            }
                        }
                    }
                }
            }
        }
    }

    // The function around `at` when `param` is one of its parameters: a wrapper lookup.
    std::optional<Lookup> Enclosing(const Source& src, std::size_t at, const std::string& param, Kind kind) const {
        const std::string& c = src.code;
        // The innermost "{" that opens a function body: preceded by ")" (and qualifiers).
        int level = 0;
        for (std::size_t k = at; k > 0;) {
            --k;
            if (c[k] == '}') ++level;
            if (c[k] != '{') continue;
            if (level > 0) {
                --level;
                continue;
            }
            std::size_t p = SkipSpaceBack(c, k);
            while (p != std::string::npos && WordChar(c[p])) {  // const, override, noexcept
                std::size_t w = p;
                while (w > 0 && WordChar(c[w - 1])) --w;
                const std::string word = c.substr(w, p + 1 - w);
                if (word != "const" && word != "override" && word != "noexcept" && word != "final") break;
                p = SkipSpaceBack(c, w);
            }
            if (p == std::string::npos || c[p] != ')') continue;  // a block, a class: look further out
            // The parameter list.
            int depth = 0;
            std::size_t open = p;
            for (; open > 0; --open) {
                if (c[open] == ')') ++depth;
                if (c[open] == '(' && --depth == 0) break;
            }
            const std::string name = NameBefore(c, open);
            // A block of a statement, or a lambda: the function is further out.
            if (name.empty() || name == "if" || name == "for" || name == "while" || name == "switch" || name == "catch")
                continue;
            // A lambda's parameters are not its outer function's.
            const std::size_t nameEnd = SkipSpaceBack(c, open);
            std::size_t nameBegin = nameEnd;
            while (nameBegin > 0 && WordChar(c[nameBegin - 1])) --nameBegin;
            std::string qualifier;
            const std::size_t q = SkipSpaceBack(c, nameBegin);
            if (q != std::string::npos && q >= 1 && c[q] == ':' && c[q - 1] == ':') qualifier = NameBefore(c, q - 1);
            const auto params = Arguments(c, open);
            for (std::size_t i = 0; i < params.size(); ++i) {
                const std::string p2 = Squeeze(c.substr(params[i].first, params[i].second - params[i].first));
                std::string last = p2.substr(0, p2.find('='));
                while (!last.empty() && !WordChar(last.back())) last.pop_back();
                std::size_t w = last.size();
                while (w > 0 && WordChar(last[w - 1])) --w;
                if (last.substr(w) != param) continue;
                const bool header = src.path.ends_with(".h");
                // A member defined out of line is called as Class::name or from its class's
                // files; a free helper of a source file only from that file's unit.
                if (!qualifier.empty()) return Lookup{name, qualifier, i, kind, ""};
                if (header) {
                    const std::string cls = EnclosingClass(c, open);
                    return Lookup{name, cls, i, kind, ""};
                }
                // A free helper of a source file that its unit's header declares is called
                // wherever that header is included.
                return Lookup{name, "", i, kind, src.path, false, DeclaringHeader(src.path, name)};
            }
            return {};
        }
        return {};
    }

    // The header of the unit of `path` that declares a function `name`, or "".
    std::string DeclaringHeader(const std::string& path, const std::string& name) const {
        auto it = _byUnit.find(UnitOf(path));
        if (it == _byUnit.end()) return {};
        for (std::size_t i : it->second) {
            const Source& h = _sources[i];
            if (!h.path.ends_with(".h")) continue;
            const std::string& c = h.code;
            for (std::size_t at = c.find(name); at != std::string::npos; at = c.find(name, at + 1)) {
                if ((at > 0 && WordChar(c[at - 1])) || WordChar(c[at + name.size()])) continue;
                if (c[SkipSpace(c, at + name.size())] == '(') return h.path;
            }
        }
        return {};
    }

    // Each source's included headers of the tree, to a fixed point through the headers.
    void Reaches() {
        std::map<std::string, std::size_t> byPath;
        for (std::size_t i = 0; i < _sources.size(); ++i) byPath[_sources[i].path] = i;
        std::vector<std::set<std::string>> direct(_sources.size());
        for (std::size_t i = 0; i < _sources.size(); ++i) {
            std::istringstream lines(_sources[i].text);
            for (std::string line; std::getline(lines, line);) {
                const std::size_t at = line.find("#include \"");
                if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
                const std::size_t end = line.find('"', at + 10);
                if (end == std::string::npos) continue;
                const std::string included = line.substr(at + 10, end - at - 10);
                if (byPath.count(included)) direct[i].insert(included);
            }
        }
        for (std::size_t i = 0; i < _sources.size(); ++i) {
            std::set<std::string>& reach = _sources[i].reaches;
            std::vector<std::string> todo(direct[i].begin(), direct[i].end());
            while (!todo.empty()) {
                const std::string next = todo.back();
                todo.pop_back();
                if (!reach.insert(next).second) continue;
                for (const std::string& further : direct[byPath[next]]) todo.push_back(further);
            }
        }
    }

    // The class whose body holds `at`, or "" at namespace level.
    static std::string EnclosingClass(const std::string& c, std::size_t at) {
        int level = 0;
        for (std::size_t k = at; k > 0;) {
            --k;
            if (c[k] == '}') ++level;
            if (c[k] != '{') continue;
            if (level > 0) {
                --level;
                continue;
            }
            const std::size_t semi = c.rfind(';', k), brace = c.rfind('}', k);
            std::size_t from = std::max(semi == std::string::npos ? 0 : semi, brace == std::string::npos ? 0 : brace);
            const std::string head = c.substr(from, k - from);
            for (const char* kw : {"class ", "struct "}) {
                const std::size_t p = head.find(kw);
                if (p == std::string::npos) continue;
                std::size_t b = p + std::char_traits<char>::length(kw);
                while (b < head.size() && std::isspace(static_cast<unsigned char>(head[b]))) ++b;
                std::size_t e = b;
                while (e < head.size() && WordChar(head[e])) ++e;
                return head.substr(b, e - b);
            }
        }
        return {};
    }

    std::vector<Source> _sources;
    std::map<std::string, std::vector<std::size_t>> _byUnit;
    std::vector<Lookup> _lookups;
    std::function<bool(const std::string&)> _shaped;
    Site _asked;  // the lookup being followed
};

std::pair<std::size_t, std::size_t> FunctionBodyAt(const std::string& c, std::size_t at) {
    return Gatherer::FunctionBody(c, at);
}

// ---- the tree and the packs ----

std::vector<Source> TreeSources() {
    const fs::path root = ISLAND_SOURCE_DIR;
    std::vector<Source> sources;
    for (const char* folder : {"core", "state", "assets", "ui", "features", "screens", "client"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
            const std::string relative = fs::relative(p, root).generic_string();
            // Tests ask for keys of their own making.
            if (relative.find("/tests/") != std::string::npos) continue;
            Source src{relative, FileText(p), {}, {}};
            src.code = island_source::CodeOnly(src.text);
            src.literals = Literals(src.text, src.code);
            sources.push_back(std::move(src));
        }
    }
    return sources;
}

// The keys with a non-empty text in either English pack.
std::set<std::string> HeldKeys() {
    std::set<std::string> held;
    const fs::path root = ISLAND_SOURCE_DIR;
    for (const fs::path& file : {ServedEnglishPack(), root / "content/localization/English/Language.txt"}) {
        for (const auto& [k, v] : PackTexts(file))
            if (!v.empty()) held.insert(k);
    }
    return held;
}

std::string At(const Site& site) { return site.path + ":" + std::to_string(site.line); }

struct Missing {
    std::string key;
    std::string where;
    std::string how;
};

// What a numbered list needs: its first member; the first missing index ends it.
void ExpectNumbered(const std::string& prefix, int count, const std::set<std::string>& held, const std::string& where,
                    const std::string& how, std::vector<Missing>& missing) {
    for (int i = 0; i < std::max(count, 1); ++i)
        if (!held.count(prefix + std::to_string(i))) missing.push_back({prefix + std::to_string(i), where, how});
}

void ExpectTitled(const std::string& prefix, const std::set<std::string>& held, const std::string& where,
                  const std::string& how, std::vector<Missing>& missing) {
    ExpectNumbered(prefix + ".ruleTitles", 1, held, where, how, missing);
    for (int i = 0; held.count(prefix + ".ruleTitles" + std::to_string(i)); ++i)
        ExpectNumbered(prefix + ".ruleContents" + std::to_string(i) + "_", 1, held, where, how, missing);
}

std::vector<Missing> MissingKeys(const Gathered& gathered, const std::set<std::string>& held) {
    std::vector<Missing> missing;
    for (const Found& f : gathered.keys) {
        const std::string where =
            At(f.site) + (f.asked.path == f.site.path && f.asked.line == f.site.line ? "" : " (asked at " + At(f.asked) + ")");
        switch (f.kind) {
            case Kind::Text:
                if (!held.count(f.key)) missing.push_back({f.key, where, f.how});
                break;
            case Kind::Array: ExpectNumbered(f.key, 1, held, where, f.how + " list", missing); break;
            case Kind::Titled:
            case Kind::Rule: ExpectTitled(f.key, held, where, f.how + " rules", missing); break;
        }
    }
    return missing;
}

// ---- the keys the code builds, and the keys it takes from elsewhere ----

std::vector<std::string> Names(const std::string& prefix, std::initializer_list<const char*> names,
                               const std::string& suffix = "") {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(prefix + n + suffix);
    return out;
}

std::vector<std::string> Range(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A key the code builds or takes from a value: what the lookup's expression holds (its
// prefix or its format, or "path: expression" for one taken from a value), the keys it
// can give, and where they come from. No members: the key comes from outside (the
// server, a platform) and the code copes with one the packs lack.
struct Family {
    std::string pattern;
    std::vector<std::string> members;
    std::string why;
};

// The activity ids of the activity list, and the feature-unlock ids that share their
// names.
const std::initializer_list<const char*> kActivityIds = {
    "luna", "starBox", "familyTree", "callBack", "dailyPack", "changeLog", "starComp", "guardCardExchange",
    "multiPayPack", "family", "unlock", "legendaryGuardCard", "earningOnline", "pic", "WheelLimitedTime", "pet",
    "limitCardBox", "bindAccount", "mission", "bigPack", "minecraft", "wheelEvent", "slingshot", "happy",
    "unionStarComp", "planetUpgrade", "hammyParty", "activity", "scratchCard", "giftCode", "bulletinPicture", "rank",
    "wishTree", "guess", "multiStagePack", "dungeon", "friend", "achievePackage", "inviteNew", "cardPresent", "fruit",
    "recruitment", "bigItem", "groupBanner", "passMedal", "bet", "guardCard", "mineShell"};
const std::initializer_list<const char*> kUnlockIds = {"bet", "family", "guardCard", "mineShell", "pet"};
// The scene subsidies' keys (SceneSubsidyType).
const std::initializer_list<const char*> kSubsidyTypes = {
    "dungeon", "slingshot", "steal", "attack", "zhuanpan3", "pic", "tili", "boss", "worldChat", "petSp",
    "picRewardLimit", "slingshotRewardLimit", "lottery", "mallGuardCardBox", "superGuardCardBox", "repairBuild",
    "guessRevive", "fruitSubsidy", "scratchCard", "FreeHammyLottery", "shopADGiftBox1", "shopADGiftBox2",
    "earningOnline", "luna", "minecraft", "minecraftRewardLimit"};
// The quiet messages' share kinds that send one.
const std::initializer_list<const char*> kQuietKinds = {
    "AngryBirdExchange", "AngryBirdSend", "BirdRecall", "BossInvite", "Capitulate", "EmptyIsland", "GuardCardSend",
    "IndentMissionSend", "IndentMissionTrade", "InviteDungeonHelp", "InviteGuardCardSend",
    "InviteIndentMissionExchange", "InviteMinecraftExchange", "InvitePuzzleExchange", "InviteSlingshotExchange",
    "InviteSlingshotHelp", "MinecraftSend", "MinecraftTrade", "PuzzleExchange", "PuzzleGive", "RecruitmentRecall",
    "recall", "sendHeart"};
const std::initializer_list<const char*> kRecruits = {"Accountant", "Bodyguard", "Foreman", "Majormodo"};

const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"\"FB.invite.msg\" +", Range("FB.invite.msg", 0, 0), "the invite's numbered messages (drawn below their count)"},
        {"screens/pet/UIPetDetail.cpp: _key", {},
         "a pet property icon's tip, its key set in the asset that places the button; no shipped asset places one"},
        {"\"FB.invite.title\" +", Range("FB.invite.title", 0, 0), "the invite's numbered titles"},
        {"ui/InviteButtons.cpp: _extraButtonInfo.TextKey",
         Names("InviteButton.ExtraButton.", {"ShareLocal", "ShareAll", "Dialogue"}), "the extra share button's ways"},
        {"\"Common.badNetworks\" +", Range("Common.badNetworks", 0, 2), "one of three network tips at random"},
        {"\"Common.Platform.Abbreviation.\" +",
         Names("Common.Platform.Abbreviation.", {"None", "Guest", "Facebook", "Apple", "RovIdo", "Vozu"}),
         "the login kinds' names"},
        {"\"Login.\" + GuestLoginTypeName", Names("Login.", {"Facebook", "Apple", "RovIdo"}),
         "the sign-in platforms' captions on the guest dialogs' platform button (Vozu's key is spelt VOZU, and a guest "
         "shows the guest button instead)"},
        {"\"LBSRV.TipsNew.friendHelp.\" +", Range("LBSRV.TipsNew.friendHelp.", 0, 4), "the friend help kinds"},
        {"\"Union.levelup.chat.tip\" +", Range("Union.levelup.chat.tip", 1, 5), "the union levels after the first"},
        {"\"ActivityName.Name.\" +", Names("ActivityName.Name.", kActivityIds), "the activity and unlock ids"},
        {"\"Activity.Tips.WaitingOnline.\" +", Names("Activity.Tips.WaitingOnline.", kActivityIds),
         "the activity ids"},
        {"\"FB.quiet.\" + name + \".tittle\"", Names("FB.quiet.", kQuietKinds, ".tittle0"),
         "the quiet messages' kinds; the index is drawn below the count of descriptions"},
        {"\"FB.quiet.\" + name + \".desc\"", Names("FB.quiet.", kQuietKinds, ".desc0"), "the quiet messages' kinds"},
        {"\"UISocialShare.{0}.title\"", Names("UISocialShare.", kSubsidyTypes, ".title"),
         "the share window's subsidy kinds"},
        {"\"UISocialShare.{0}.share\"", Names("UISocialShare.", kSubsidyTypes, ".share"),
         "the share window's subsidy kinds"},
        {"\"FunctionUnlock.LockedNotice.\" +", Names("FunctionUnlock.LockedNotice.", kUnlockIds),
         "the feature unlock table's ids"},
        {"\"GuardCard.CardName_{}_{}\"",
         Join({Range("GuardCard.CardName_5_", 0, 7), Range("GuardCard.CardName_11_", 0, 1),
               Range("GuardCard.CardName_12_", 0, 3), Range("GuardCard.CardName_14_", 0, 2)}),
         "the guard card table's groups and cards"},
        {"\"GuardCard.GroupName_{}\"", Names("GuardCard.GroupName_", {"5", "11", "12", "14"}),
         "the guard card table's groups"},
        {"\"ActionCard.CardName_{}_{}\"", {}, "no action card table is shipped: nothing asks the server for one"},
        {"\"ActionCard.GroupName_{}\"", {}, "no action card table is shipped: nothing asks the server for one"},
        {"key(\"Tips.Progress",
         Names("GuardCard.Tips.", {"ProgressLocked", "ProgressComplete"}),
         "the guard cards' progress format \"GuardCard.{0}\" (the action cards' has no table)"},
        {"\"GuardCard.SeaName_\"", Join({Range("GuardCard.SeaName_", 1, 2), Range("ActionCard.SeaName_", 1, 2)}),
         "the guard and action card seas"},
        {"std::string(\"UI.msg.steal\") +", {"UI.msg.steal", "UI.msg.steal_friend"}, "a friend's raid or another's"},
        {"\"WheelHelp.message.\" +", Range("WheelHelp.message.", 1, 2), "the wheel help message kinds"},
        {"\"HammyLotteryFucunlockTips.\" +", Names("HammyLotteryFucunlockTips.", kUnlockIds, ".unReachisland"),
         "the feature unlock ids"},
        {"\"UI.Recruitment.RecruirtName.\" + NameOf(recruitCardType) + \".SkillDesc\"",
         Names("UI.Recruitment.RecruirtName.", kRecruits, ".SkillDesc"), "the recruit kinds"},
        {"\"UI.Recruitment.RecruirtName.\" + NameOf(recruitCardType) + \".EarningsTip\"",
         Names("UI.Recruitment.RecruirtName.", kRecruits, ".EarningsTip"), "the recruit kinds"},
        {"\"UI.Recruitment.RecruirtName.\" + NameOf(recruitCardType)",
         Names("UI.Recruitment.RecruirtName.", kRecruits), "the recruit kinds"},
        {"\"UI.RecruitmentCard.Staus.\" +",
         Names("UI.RecruitmentCard.Staus.", {"None", "Activite", "Working", "Escaped"}), "the recruit states"},
        {"std::string(prefix) + key", {},
         "a reward's property key and sub-key after a prefix the callers name (the explanation, shop name and "
         "description): every reward kind of the tables, looked for in turn with and without its sub-key"},
        {"\"UI.actionBonus.\" +", {}, "a reward's property key and sub-key, looked for with the sub-key first"},
        {"\"Slot.Result.\" +", Names("Slot.Result.", {"fire", "shield", "steal", "tili"}),
         "the wheel's results that show a text"},
        {"\"UI.Shop.shopPackageTitle.\" +", Range("UI.Shop.shopPackageTitle.", 0, 1), "the shop packages' sub-types"},
        {"\"ServerMsg.StructuredMsg.\" +", {}, "the server's message id; one without a text shows the message's own"},
        {"\"ActivityName.\" + Data->Id()", {}, "asked only when the pack holds it (ContainsKey), else the name"},
        {"TextKey + std::to_string(index)", Range("Horn.Guide", 0, 9), "the horn guide's lines, 0 to MaxIndex"},
        {"std::string(\"SceneSubsidy.RewardTips.\") +", {}, "shown only when the pack holds one (ContainsKey)"},
        {"\"IslandConf.IslandName.\" +", Range("IslandConf.IslandName.", 1, 6), "the island table's islands"},
        {"\"WheelHelp.limitType.\" +", Range("WheelHelp.limitType.", 1, 3), "the help limit kinds"},
        {"\"UI.Confirm.Help.\" +", Range("UI.Confirm.Help.", 1, 4), "the help kinds"},
        {"\"WheelHelp.Reward.tips.\" +", Range("WheelHelp.Reward.tips.", 1, 4), "the help kinds"},
        {"\"Union.Dotation.Request.Tips.Top.{0}\"",
         Names("Union.Dotation.Request.Tips.Top.", {"baby", "fruit", "guardCard", "minePiece", "piece"}),
         "the props a union member asks for"},
        {"\"WheelEvent.Description.Score.\" +", Range("WheelEvent.Description.Score.", 1, 8),
         "the wheel event's score rows"},
        {"\"Unionstore.PropName.\" +", Names("Unionstore.PropName.", {"diamond", "guardBox2", "taskRefresh"}),
         "the union store's goods"},
        {"\"UserCardData.Constellation.\" +", Range("UserCardData.Constellation.", 0, 12), "the star signs, 0 unset"},
        {"\"Share.ShareWayName.\" +", Range("Share.ShareWayName.", 1, 3), "the share ways"},
        {"TipsKey(\"UIGuest2Confirm.Tips", {"UIGuest2Confirm.Tips1", "UIGuest2Confirm.Tips2"},
         "the plain tips; a login kind's own (\".\" + kind) only when the pack holds it"},
        {"StringUtils::Format(MsgKey,", Range("FriendHelp.Msg.", 1, 4), "\"FriendHelp.Msg.{0}\" by help kind"},
        {"TipsNew.GroupRewardHasGet", Names("", {"GuardCard.TipsNew.GroupReward", "GuardCard.TipsNew.GroupRewardHasGet",
                                                  "ActionCard.TipsNew.GroupReward",
                                                  "ActionCard.TipsNew.GroupRewardHasGet"}),
         "\"{0}.{1}\": the card kind's name and the group reward's state"},
        {"\"HammyLotteryQuickBuyPanel.FlagText_\" +", Range("HammyLotteryQuickBuyPanel.FlagText_", 1, 2),
         "the quick buy's flags"},
        {"\"ScratchCard.Event.\" +", Names("ScratchCard.Event.", {"fire", "steal"}), "the scratch card's events"},
        {"std::string(\"Minecraft.DisableTip.\") +",
         Names("Minecraft.DisableTip.", {"mineShovel.empty", "mineShovel.mask", "mineShovel.rock", "mineBomb",
                                         "mineFirework"}),
         "the mining props, the shovel's by the block it meets"},
        {"\"AngryBird.message.content_\" +", Range("AngryBird.message.content_", 0, 2), "the slingshot message kinds"},
        {"\"FastPayment.SubTitle.\" +", Names("FastPayment.SubTitle.", {"money", "diamond", "tili"}),
         "the payment options' resources"},
        {"\"UI.shop.flag{0}\"", Names("UI.shop.flag", {"1", "2", "3", "11"}), "the shop flags a product shows"},
        {"\"GrowBox.Tips.Description.\" +", Names("GrowBox.Tips.Description.", {"Energy", "Star"}),
         "the grow boxes' kinds"},
        {"\"GrowBox.Tips.RewardGrow.\" +", Names("GrowBox.Tips.RewardGrow.", {"Energy.money", "Star.money"}),
         "the grow boxes' kinds and their reward"},
        {"\"GrowBox.Introduce.\" +", Names("GrowBox.Introduce.", {"Energy0", "Star0"}),
         "the grow boxes' numbered rules"},
        {"\"UIShop.ADBoxUI.{0}.title\"", Names("UIShop.ADBoxUI.", {"shopADGiftBox1", "shopADGiftBox2"}, ".title"),
         "the shop's advert boxes"},
        {"\"UIShop.groupTitle{0}\"", Names("UIShop.groupTitle", {"1", "2", "3", "4", "6", "8", "9", "10", "11"}),
         "the shop groups with a title"},
        {"\"UI.Assistant.\" +",
         Names("UI.Assistant.", {"Star.title0", "Star.tip0", "Star.title1", "Star.tip1", "mapGold.title0", "mapGold.tip0",
                                 "mapGold.title1", "mapGold.tip1", "UIPet.title0", "UIPet.tip0", "UIPet.title1",
                                 "UIPet.tip1", "UIPet.title2", "UIPet.tip2"}),
         "the assistant's lines by scene, one title and tip for each picture its window asset holds"},
        {"\"NavigationName.\" +",
         Names("NavigationName.", {"build", "guardCard", "shop", "union", "universalCard", "wheel"}),
         "the navigation pages"},
        {"MenuFunctionItem::TextKeyFormat", Names("UI.menu.", {"friends", "Rank", "news", "settings"}),
         "\"UI.menu.{0}\" by menu entry"},
        {"\"Advertising.ConfirmTips.\" +", Names("Advertising.ConfirmTips.", kSubsidyTypes),
         "the advert offer's kinds"},
        {"\"WheelHelp.Card.title.\" +", Range("WheelHelp.Card.title.", 1, 4), "the help cards"},
        {"\"WheelHelp.Card.tip0.\" +", Range("WheelHelp.Card.tip0.", 1, 4), "the help cards"},
        {"\"WheelHelp.Card.tip1.\" +", Range("WheelHelp.Card.tip1.", 1, 4), "the help cards"},
        {"\"AppleSignIn.Error.\" +", {}, "the platform's error code; one without a text shows the plain error"},
        {"JsonUtils::GetString(json, \"languageKey\"", {}, "a window asset's text key: TableKeys"},
        {"core/Language.cpp: key + std::to_string(i)", {}, "GetArray's own members: its callers' lists"},
        {"screens/island/UIUseMiniShield.cpp: key + std::to_string(i)", {}, "TextArray's own members: its callers' lists"},
        {"features/events/bossraid/DungeonDialog.cpp:", Range("Dungeon.Dialog.Weak", 0, 0),
         "the boss dialogue's lines, each a variant drawn from its numbered list (the weak point's built here)"},
        // Keys taken from a value the scan does not follow.
        {"core/Language.cpp:", {}, "the label's own key, set by its window"},
        {"ui/NoMessage.cpp:", {}, "the empty-list message's key, set by its list"},
        {"ui/PlumpText.cpp:", {}, "the label's own key, set by its window"},
        {"ui/WindowManager.cpp:", {"WindowOpen.Error"},
         "the window load error's tip; an error's own (\".\" + error) only when the pack holds it"},
        {"ui/UISimpleRuleWin.cpp:", {}, "the rule window's prefix, from its callers (gathered as rules)"},
        {"features/union/PositionBase.cpp:", {}, "each union position names its key; gathered below"},
        {"features/chat/MyChatMgr.Send.cpp:", {}, "asked only when the pack holds it, else an English line"},
        {"features/chat/message/MessageData.cpp:", {}, "the message kinds' stems, gathered with UI.msg"},
        {"features/pet/PetText.cpp:", {}, "the pets' texts by a pattern and the pet id"},
        {"features/main/entrance/ServerNotices.cpp:", {}, "a key the server's notice names"},
        {"screens/activity/UIBulletins.cpp:", {}, "the bulletin table's button and description keys: TableKeys"},
        {"screens/social/UIJoinFbGroup.cpp:",
         {"JoinFbGroup.FbGroupPage.iOS", "JoinFbGroup.FbGroupPage.Android"}, "the group page by platform"},
        {"screens/events/common/NumberedRulesWin.cpp:", {}, "each rules window's LanguageKey, gathered as rules"},
        {"screens/guide/GuideDialogs.cpp:", {}, "the guide dialogue table's lines: TableKeys"},
        {"screens/island/UIBuildIslandRewardItem.cpp:", {}, "the reward preview's title, set by its caller"},
        {"screens/ads/UIPreAuthority.cpp:", {}, "the tracking consent table's description key: TableKeys"},
        {"client/ScreenNotices.cpp:", {}, "the guide dialogue table's lines: TableKeys"},
    };
    return families;
}

// The keys the tables and window assets name in the fields the code reads as text keys:
// a table file (or a text asset of the bundle descriptions) and the field.
struct TableKey {
    std::string file;   // relative to the tree
    std::string asset;  // a text asset of a bundle description, or "" for the file itself
    std::string field;
};

const std::vector<TableKey>& TableKeys() {
    static const std::vector<TableKey> tables = {
        {"content/devserver/config/BulletinData.json", "", "buttonKey"},
        {"content/devserver/config/BulletinData.json", "", "DescriptionKey"},
        {"content/devserver/config/TrackingPreAuthority.json", "", "descriptionKey"},
        {"content/packed/bundles.json", "dialogConfig", "content"},
        {"content/cdn/bundles.json", "", "languageKey"},
    };
    return tables;
}

void Collect(const nlohmann::json& j, const std::string& field, std::vector<std::string>& out) {
    // A text asset keeps its table as JSON text.
    if (j.is_string() && j.get<std::string>().starts_with("{")) {
        const nlohmann::json inner = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
        if (!inner.is_discarded()) Collect(inner, field, out);
        return;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == field && it.value().is_string()) out.push_back(it.value().get<std::string>());
            Collect(it.value(), field, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, field, out);
    }
}

// The keys of one table: the field's values anywhere in the file, or in its named text
// asset (bundle descriptions keep a table as the text of a "TextAsset").
std::vector<std::string> KeysOf(const TableKey& table) {
    const nlohmann::json file = nlohmann::json::parse(FileText(fs::path(ISLAND_SOURCE_DIR) / table.file));
    std::vector<std::string> out;
    if (table.asset.empty()) {
        Collect(file, table.field, out);
        // A prefab's data inside a bundle description.
        return out;
    }
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("name", "") == table.asset && j.contains("text"))
                Collect(nlohmann::json::parse(j["text"].get<std::string>()), table.field, out);
            for (const auto& [k, v] : j.items()) find(v);
        } else if (j.is_array()) {
            for (const auto& v : j) find(v);
        }
    };
    find(file);
    return out;
}

struct Scan {
    Gathered gathered;
    std::vector<Lookup> lookups;
    std::set<std::string> held;
};

const Scan& TheScan() {
    static const Scan scan = [] {
        Gatherer gatherer(TreeSources());
        Scan s{gatherer.Gather(), gatherer.lookups(), HeldKeys()};
        return s;
    }();
    return scan;
}

// The family of a built key or a followed value: the first whose pattern its text holds.
const Family* FamilyOf(const std::string& text) {
    for (const Family& f : Families())
        if (text.find(f.pattern) != std::string::npos) return &f;
    return nullptr;
}

std::string Listed(const std::vector<Missing>& missing) {
    std::string list;
    std::set<std::string> seen;
    for (const Missing& m : missing)
        if (seen.insert(m.key).second) list += "\nMISSING\t" + m.key + "\t" + m.where + "\t" + m.how;
    return list;
}

Source Src(const std::string& path, const std::string& text) {
    Source src{path, text, island_source::CodeOnly(text), {}};
    src.literals = Literals(src.text, src.code);
    return src;
}

// "key kind how" for each key the scan gathers, and "built: prefix" for each built one.
std::vector<std::string> GatheredOf(std::vector<Source> sources) {
    Gatherer gatherer(std::move(sources));
    const Gathered g = gatherer.Gather();
    std::vector<std::string> out;
    for (const Found& f : g.keys)
        out.push_back(f.key + (f.kind == Kind::Text ? "" : f.kind == Kind::Array ? " list" : " rules") + " " + f.how);
    for (const Built& b : g.built) out.push_back("built: " + b.prefix + " " + b.expression);
    for (const std::string& u : g.unresolved) out.push_back("unresolved: " + u);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TextKeysContentTest, GathersTheKeysOfLookupsHelpersConstantsAndChoices) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::string> expected;
    } cases[] = {
        {"a literal in an assignment",
         "void M::B(const pb::Item& item) {\n  Type = 1;\n  Inset = \"system\";\n"
         "  Content = Language::GetText(\"UI.msg.unknown\");\n}",
         {"UI.msg.unknown literal"}},
        {"a choice of two, a format argument after the key",
         "void F(int code) { const char* key = code >= 3 ? \"C.more\" : \"C.one\";\n"
         "  Show(Language::GetText(key, code)); }",
         {"C.more constant", "C.one constant"}},
        {"a rule window's constant, titled",
         "class W { static constexpr const char* RuleKey = \"T.UIRule\"; };\n"
         "void W::Rule() { Start(UISimpleRuleWin::Show(RuleKey, true, RuleOpenType::TitleIndex)); }",
         {"T.UIRule rules constant"}},
        {"a helper that hands its parameter on",
         "std::string Tip(const std::string& key) { return Language::GetText(key); }\nvoid G() { Tip(\"H.tip\"); }",
         {"H.tip literal"}},
        {"compared values, includes, paths and a format are no keys",
         "#include \"interface.proto\"\nvoid F(const E& e) { if (e.mode() == \"guard\") Load(\"a/b.png\");\n"
         "  Language::GetText(StringUtils::Format(\"K.{0}\", e.kind)); }",
         {"built:  StringUtils::Format(\"K.{0}\", e.kind)"}},
        {"a prefix and an index",
         "void F(int n) { Language::GetText(\"P.tip\" + std::to_string(n)); }",
         {"built: P.tip \"P.tip\" + std::to_string(n)"}},
        {"a numbered list",
         "void F() { auto lines = Language::GetArray(\"N.line\"); }",
         {"N.line list literal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GatheredOf({Src("a.cpp", c.source)}), c.expected);
    }
}

// A helper defined in one source file and declared in its header is followed from every
// file that includes the header, directly or through another header, and from no other.
TEST(TextKeysContentTest, FollowsAHelperDeclaredInAHeaderIntoTheFilesThatIncludeIt) {
    const std::vector<Source> sources = {
        Src("features/pet/PetText.h", "#pragma once\nnamespace game::pet { std::string Text(const std::string& key); }"),
        Src("features/pet/PetText.cpp", "#include \"features/pet/PetText.h\"\n"
                                        "namespace game::pet {\n"
                                        "std::string Text(const std::string& key) { return Language::GetText(key); }\n}"),
        Src("screens/pet/UIPetDetail.cpp", "#include \"features/pet/PetText.h\"\n"
                                           "void UIPetDetail::Feed() { TopTip::ShowTopTip(Text(\"P.direct\"), 2); }"),
        Src("screens/pet/PetWidgets.h", "#pragma once\n#include \"features/pet/PetText.h\""),
        Src("screens/pet/UISkillPet.cpp", "#include \"screens/pet/PetWidgets.h\"\n"
                                          "void UISkillPet::Show() { Set(Text(\"P.through\")); }"),
        Src("screens/map/UIMap.cpp", "void UIMap::Show() { Set(Text(\"Not.a.key\")); }"),
    };
    EXPECT_EQ(GatheredOf(sources), (std::vector<std::string>{"P.direct literal", "P.through literal"}));
}

TEST(TextKeysContentTest, TheScanFindsTheLookupsAndTheirKeys) {
    const Scan& scan = TheScan();
    ASSERT_GT(scan.held.size(), 1000u);
    std::set<std::string> keys, helpers;
    for (const Found& f : scan.gathered.keys) keys.insert(f.key);
    for (const Lookup& l : scan.lookups) helpers.insert(l.qualifier + "::" + l.name);
    // A literal, a constant, a choice of two, a rule window's prefix, a guard card page set.
    for (const char* key : {"UI.msg.unknown", "TaskCenter.UIRule", "Common.AddictMore", "Common.Addict",
                            "GuardCard.Rule", "Login.forbidLogin", "UI.union.handle.exitBreak"})
        EXPECT_TRUE(keys.count(key)) << key;
    // Helpers found because they hand a parameter on to a lookup.
    for (const char* helper : {"::UnionText", "::ChatText", "::Text", "FriendSendEnergyMgr::Text", "UIGuardCardRule::BuildPages"})
        EXPECT_TRUE(helpers.count(helper)) << helper;
    // Not keys: an include, a compared value, a file name.
    for (const char* other : {"interface.proto", "guard", "chat.pb.h"}) EXPECT_FALSE(keys.count(other)) << other;
}

TEST(TextKeysContentTest, EveryKeyTheCodeAsksForHasAnEnglishText) {
    const Scan& scan = TheScan();
    const std::vector<Missing> missing = MissingKeys(scan.gathered, scan.held);
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without an English text:" << Listed(missing);
}

TEST(TextKeysContentTest, EveryKeyTheCodeBuildsIsAListedFamilyWithItsMembersHeld) {
    const Scan& scan = TheScan();
    std::set<const Family*> used;
    std::string unlisted;
    for (const Built& b : scan.gathered.built) {
        if (const Family* f = FamilyOf(b.site.path + ": " + b.expression))
            used.insert(f);
        else
            unlisted += "\n  " + At(b.site) + ": " + b.expression;
    }
    for (const std::string& u : scan.gathered.unresolved) {
        // "path:line: expression", matched without its line.
        const std::size_t colon = u.find(':'), second = u.find(':', colon + 1);
        if (const Family* f = FamilyOf(u.substr(0, colon) + u.substr(second)))
            used.insert(f);
        else
            unlisted += "\n  " + u;
    }
    EXPECT_TRUE(unlisted.empty()) << "keys built or taken from values that no family lists:" << unlisted;
    std::vector<Missing> missing;
    for (const Family& f : Families()) {
        EXPECT_TRUE(used.count(&f)) << "the family \"" << f.pattern << "\" is built nowhere now";
        for (const std::string& key : f.members)
            if (!scan.held.count(key)) missing.push_back({key, "family " + f.pattern, "family: " + f.why});
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " family members without an English text:" << Listed(missing);
}

TEST(TextKeysContentTest, EveryKeyATableOrAWindowAssetNamesHasAnEnglishText) {
    const Scan& scan = TheScan();
    std::vector<Missing> missing;
    for (const TableKey& t : TableKeys()) {
        const std::vector<std::string> keys = KeysOf(t);
        EXPECT_FALSE(keys.empty()) << t.file << " " << t.asset << " names no \"" << t.field << "\"";
        for (const std::string& key : keys)
            if (!key.empty() && !scan.held.count(key))
                missing.push_back({key, t.file + (t.asset.empty() ? "" : " " + t.asset), "table: " + t.field});
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " table keys without an English text:" << Listed(missing);
}

// ---- pictures, bundles and animations ----
//
// Every asset path the code loads (a prefab, a sprite, a bundle's asset) is an asset of a
// packed or downloadable bundle, and every skeletal animation the code plays is one that
// a skeleton of the content has. Paths are gathered as keys are (the literals given to
// the loads and to the helpers that hand a path on, followed through constants); a path
// built from a format or a prefix is a listed family, as keys are.

bool PathShaped(const std::string& s) {
    return s.find('/') != std::string::npos && s.find(' ') == std::string::npos && s.find('{') == std::string::npos &&
           !s.ends_with("/") && !s.starts_with("/") && s.find("://") == std::string::npos;
}

bool NameShaped(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return WordChar(c) || c == '-' || c == '.'; });
}

const std::vector<Lookup>& AssetLookups() {
    static const std::vector<Lookup> lookups = {
        {"LoadAsync", "GameAssets", 1, Kind::Text, ""},
        {"Load", "GameAssets", 0, Kind::Text, ""},
        {"LoadAssetAsync", "", 1, Kind::Text, "", true},  // the asset facade: (type, path)
        {"LoadSprite", "", 0, Kind::Text, "", true},
        {"SetDynamicSprite", "", 1, Kind::Text, ""},
    };
    return lookups;
}

const std::vector<Lookup>& AnimationLookups() {
    static const std::vector<Lookup> lookups = {
        {"SetAnimation", "", 1, Kind::Text, "", true},
        {"AddAnimation", "", 1, Kind::Text, "", true},
    };
    return lookups;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Bundles {
    std::map<std::string, std::set<std::string>> assets;  // bundle -> asset names
    std::set<std::string> prefabs;                        // the asset paths a Prefab entry names
    std::set<std::string> animations;                     // the animations the descriptions' skeletons hold
};

void CollectAnimations(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string() && j.get<std::string>().starts_with("{")) {
        const nlohmann::json inner = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
        if (!inner.is_discarded()) CollectAnimations(inner, out);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "animations" && it.value().is_object())
                for (auto a = it.value().begin(); a != it.value().end(); ++a) out.insert(a.key());
            CollectAnimations(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectAnimations(v, out);
    }
}

const Bundles& ShippedBundles() {
    static const Bundles bundles = [] {
        Bundles b;
        for (const char* file : {"content/packed/bundles.json", "content/cdn/bundles.json"}) {
            const nlohmann::json d = nlohmann::json::parse(FileText(fs::path(ISLAND_SOURCE_DIR) / file));
            for (const auto& bundle : d["bundles"]) {
                auto& names = b.assets[bundle["name"].get<std::string>()];
                for (const auto& asset : bundle.value("assets", nlohmann::json::array())) {
                    names.insert(asset["name"].get<std::string>());
                    if (asset.contains("prefab")) b.prefabs.insert(asset["prefab"].get<std::string>());
                }
            }
            CollectAnimations(d, b.animations);
        }
        return b;
    }();
    return bundles;
}

// The bundle and asset a path names, as the asset layer reads it: "Common/..." lies in
// "assets/common", a dynamic module's in "dynamicmodules_<folders>", any other in
// "assets/<folders>", all lower case; the asset is the last part.
std::pair<std::string, std::string> BundleOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string asset = path.substr(slash + 1);
    if (path.starts_with("DynamicModules/")) {
        std::string plain = Lower(path.substr(0, slash));
        std::replace(plain.begin(), plain.end(), '/', '_');
        return {plain, asset};
    }
    const std::string folder = path.starts_with("Common") ? path.substr(0, path.find('/')) : path.substr(0, slash);
    return {Lower("assets/" + folder), asset};
}

bool Packed(const std::string& path) {
    const Bundles& b = ShippedBundles();
    if (b.prefabs.count(path)) return true;
    const auto [bundle, asset] = BundleOf(path);
    auto it = b.assets.find(bundle);
    return it != b.assets.end() && it->second.count(asset);
}

// The local payment channels' icons, "DynamicIcon/PlatformDynamicIcon/LocalPayIcon<COUNTRY>/<channel>":
// the channel picker of a country shows the store ("OFFICIAL") and every open channel the
// channel switch table gives that country.
std::vector<std::string> ChannelIcons(const nlohmann::json& switchTable) {
    std::map<std::string, std::set<std::string>> channels;  // country -> channels
    for (const auto& row : switchTable["ary"]) {
        if (row.value("isOpen", 0) != 1) continue;
        std::string country = row.value("country", "");
        for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        channels[country].insert("OFFICIAL");
        channels[country].insert(row.value("channelID", ""));
    }
    std::vector<std::string> out;
    for (const auto& [country, ids] : channels)
        for (const std::string& id : ids) out.push_back("DynamicIcon/PlatformDynamicIcon/LocalPayIcon" + country + "/" + id);
    return out;
}

std::vector<std::string> ShippedChannelIcons() {
    return ChannelIcons(nlohmann::json::parse(
        FileText(fs::path(ISLAND_SOURCE_DIR) / "content/devserver/config/LocalPaymentSwitchNew.json")));
}

// Paths and animations the code builds: their members, as the families of keys.
const std::vector<Family>& AssetFamilies() {
    static const std::vector<Family> families = {
        {"screens/adverts/UIConfirmAdvertising.cpp: StringUtils::Format(IconPathFormat, GetPropIconName())",
         Names("DynamicIcon/AdvertisingProp/",
               {"money", "pic", "dungeon", "slingshot", "tili", "boss", "worldChat", "petSp", "slingshotRewardLimit",
                "mallGuardCardBox", "superGuardCardBox", "repairBuild", "guessRevive", "fruitSubsidy",
                "scratchCard", "FreeHammyLottery", "shopADGiftBox1", "shopADGiftBox2", "earningOnline", "luna",
                "minecraft", "minecraftRewardLimit"}),
         "the advert offer's icon by kind: coins for steal, attack and the low-coin wheel, the piece for its limit"},
        {"PetMgr: the models and effects", Join({Range("Sync/Sync_Pet", 1, 7, "/Model"), Range("Sync/Sync_Pet", 1, 7, "/Effect")}),
         "the pets 1 to 7"},
        {"std::string(animation) + \"_\" + BoxColours",
         Join({Names("click_", {"green", "blue", "purple", "red"}), Names("loop_", {"green", "blue", "purple", "red"})}),
         "the wish tree's milestone boxes: a motion and the box's colour"},
        {"std::string(motion) + \"_\" + colour", {}, "the wish tree box's animations, as it declares them"},
        {"core/VariantSprite.cpp: GetSpritePath() + name", {}, "a variant sprite's folder and name, set in its asset"},
        {"StringUtils::Format(TitleIconPath,",
         Names("DynamicIcon/LocalPayTitleIcon/ViePayIcon_", {"OFFICIAL", "VNP", "VTT", "ZING", "GATE"}),
         "the local payment's channels"},
        {"ChannelIconOf(channelID)", ShippedChannelIcons(),
         "a payment channel's icon by the player's country, for the channels the switch table opens there"},
        {"MainEntranceKinds::LocalIconFormat", {},
         "an entrance's packed icon, asked only for an entrance the CDN gives no icon"},
        {"\"DynamicIcon/QuickBuyProp/\" +",
         Names("DynamicIcon/QuickBuyProp/",
               {"BackgroundOrange_Bottom", "BackgroundOrange_dither565", "BackgroundOrange_Top", "BackgroundOrange_Num",
                "BackgroundRed_Bottom", "BackgroundRed_dither565", "BackgroundRed_Top", "BackgroundRed_Num"}),
         "the quick buy's background by skin (Orange or Red): its bottom, middle, top and number art"},
        {"assets/DynamicSpine.cpp: _spineConfig->", {}, "a dynamic skeleton's assets, named by its downloaded config"},
        {"ui/ConfirmDialogs.cpp: std::move(path)", {}, "the confirm window's role picture, by its caller's name"},
        // Not a path: the asset type in the first argument of a load whose path comes second.
        {"::Type()", {}, "an asset type, not a path (the load's other form)"},
    };
    return families;
}

// The animations the skeletons built in code declare: the first member of each record
// pushed onto, or assigned to, a skeleton data's "animations" ("{name, length, events}"),
// a literal or a constant the tree defines.
Gathered DeclaredAnimations(const std::vector<Source>& sources) {
    std::map<std::string, std::string> constants;  // name -> literal, of "Name = \"literal\";"
    for (const Source& src : sources)
        for (const Literal& l : src.literals) {
            const std::size_t eq = SkipSpaceBack(src.code, l.begin);
            if (eq == std::string::npos || src.code[eq] != '=') continue;
            const std::string name = NameBefore(src.code, eq);
            if (!name.empty() && src.code[SkipSpace(src.code, l.end)] == ';') constants[name] = l.value;
        }
    Gathered out;
    for (const Source& src : sources) {
        const std::string& c = src.code;
        // A builder's helper taking records "{name, seconds}" for a skeleton it makes.
        if (c.find("SkeletonData") != std::string::npos) {
            for (std::size_t at = c.find('{'); at != std::string::npos; at = c.find('{', at + 1)) {
                const auto members = Arguments(c, at);
                if (members.size() < 2 || members.size() > 3) continue;
                const std::size_t second = SkipSpace(c, members[1].first);
                if (second >= members[1].second || !std::isdigit(static_cast<unsigned char>(c[second]))) continue;
                const auto [b, e] = members[0];
                const auto literals = LiteralsIn(src, b, e);
                const Site site{src.path, LineAt(c, b)};
                if (literals.size() == 1 && SkipSpace(c, literals[0]->end) >= e) {
                    out.keys.push_back({literals[0]->value, Kind::Text, site, "declared", site});
                } else if (literals.empty()) {
                    if (auto it = constants.find(NameBefore(c, e)); it != constants.end())
                        out.keys.push_back({it->second, Kind::Text, site, "declared", site});
                }
            }
        }
        for (std::size_t at = c.find("animations"); at != std::string::npos; at = c.find("animations", at + 1)) {
            if ((at > 0 && WordChar(c[at - 1])) || WordChar(c[at + 10])) continue;
            std::size_t k = SkipSpace(c, at + 10);
            std::vector<std::pair<std::size_t, std::size_t>> records;
            if (c[k] == '=' && c[SkipSpace(c, k + 1)] == '{') {
                records = Arguments(c, SkipSpace(c, k + 1));
            } else if (c[k] == '.' && (c.compare(k + 1, 9, "push_back") == 0 || c.compare(k + 1, 12, "emplace_back") == 0)) {
                const std::size_t open = c.find('(', k);
                records = Arguments(c, open);
                if (!records.empty()) records.resize(1);
            } else {
                continue;
            }
            for (auto [b, e] : records) {
                std::size_t first = SkipSpace(c, b);
                if (first < e && c[first] == '{') {
                    const auto members = Arguments(c, first);
                    if (members.empty()) continue;
                    std::tie(b, e) = members[0];
                }
                const Site site{src.path, LineAt(c, b)};
                const auto literals = LiteralsIn(src, b, e);
                if (!literals.empty()) {
                    const std::size_t after = SkipSpace(c, literals.back()->end);
                    if (after < e) {  // built: "std::string(motion) + ..."
                        out.built.push_back({"", site, src.text.substr(b, e - b)});
                        continue;
                    }
                    out.keys.push_back({literals.front()->value, Kind::Text, site, "declared", site});
                    continue;
                }
                std::string name = NameBefore(c, e);
                if (auto it = constants.find(name); it != constants.end())
                    out.keys.push_back({it->second, Kind::Text, site, "declared", site});
                else
                    out.built.push_back({"", site, src.text.substr(b, e - b)});
            }
        }
    }
    return out;
}

struct AssetScan {
    Gathered paths, animations, declared;
};

const AssetScan& TheAssetScan() {
    static const AssetScan scan = [] {
        std::vector<Source> sources = TreeSources();
        AssetScan s;
        s.paths = Gatherer(sources, AssetLookups(), PathShaped).Gather();
        s.animations = Gatherer(sources, AnimationLookups(), NameShaped).Gather();
        s.declared = DeclaredAnimations(sources);
        return s;
    }();
    return scan;
}

TEST(AssetNamesContentTest, EveryAssetPathTheCodeLoadsIsPacked) {
    const AssetScan& scan = TheAssetScan();
    // Sanity: the advert offer's icon path is found, built from its format.
    ASSERT_TRUE(std::any_of(scan.paths.built.begin(), scan.paths.built.end(), [](const Built& b) {
        return b.expression.find("IconPathFormat") != std::string::npos;
    })) << scan.paths.built.size() << " built paths";
    std::string missing;
    std::set<std::string> seen;
    for (const Found& f : scan.paths.keys)
        if (!Packed(f.key) && seen.insert(f.key).second) missing += "\n  " + f.key + "\t" + At(f.site);
    std::set<const Family*> used;
    std::string unlisted;
    for (const Built& b : scan.paths.built) {
        const std::string text = b.site.path + ": " + b.expression;
        const Family* family = nullptr;
        for (const Family& f : AssetFamilies())
            if (text.find(f.pattern) != std::string::npos) family = &f;
        if (family)
            used.insert(family);
        else
            unlisted += "\n  " + text;
    }
    for (const Family& f : AssetFamilies())
        for (const std::string& path : f.members)
            if (path.find('/') != std::string::npos && !Packed(path) && seen.insert(path).second)
                missing += "\n  " + path + "\tfamily " + f.pattern;
    EXPECT_TRUE(missing.empty()) << "asset paths no bundle holds:" << missing;
    EXPECT_TRUE(unlisted.empty()) << "asset paths built that no family lists:" << unlisted;
    std::string unresolved;
    for (const std::string& u : scan.paths.unresolved) {
        const std::size_t colon = u.find(':'), second = u.find(':', colon + 1);
        const std::string text = u.substr(0, colon) + u.substr(second);
        if (std::none_of(AssetFamilies().begin(), AssetFamilies().end(),
                         [&](const Family& f) { return text.find(f.pattern) != std::string::npos; }))
            unresolved += "\n  " + u;
    }
    EXPECT_TRUE(unresolved.empty()) << "asset paths taken from values:" << unresolved;
}

TEST(AssetNamesContentTest, TheChannelIconsAreThoseOfTheOpenChannelsOfEachCountry) {
    const nlohmann::json table = nlohmann::json::parse(R"({"ary": [
        {"channelID": "VNP", "isOpen": 1, "country": "vn"}, {"channelID": "MOL", "isOpen": 0, "country": "th"},
        {"channelID": "GATE", "isOpen": 1, "country": "vn"}]})");
    EXPECT_EQ(ChannelIcons(table), (std::vector<std::string>{"DynamicIcon/PlatformDynamicIcon/LocalPayIconVN/GATE",
                                                             "DynamicIcon/PlatformDynamicIcon/LocalPayIconVN/OFFICIAL",
                                                             "DynamicIcon/PlatformDynamicIcon/LocalPayIconVN/VNP"}));
    // Planted: an icon of a bundle no description has, and one its bundle lacks.
    EXPECT_FALSE(Packed("DynamicIcon/PlatformDynamicIcon/LocalPayIconZZ/VNP"));
    EXPECT_FALSE(Packed("DynamicIcon/LocalPayTitleIcon/ViePayIcon_NOPE"));
    EXPECT_TRUE(Packed("DynamicIcon/LocalPayTitleIcon/ViePayIcon_VNP"));
    EXPECT_GE(ShippedChannelIcons().size(), 5u);
}

// Animations the code plays on skeletons the content does not build yet, each with why.
const std::map<std::string, std::string> kAnimationsNotBuilt = {
    {"once", "the consume window's balls and single effect: its skeletons carry no data yet"},
    {"Tentimes", "the consume window's balls and ten-times effect: its skeletons carry no data yet"},
    {"2", "the guide's old role loops animation \"2\": no window asset builds the role"},
    {"Namei_cry", "the guide's role: no window asset builds it (GuideRoleNew)"},
    {"Namei_strong", "the guide's role: no window asset builds it (GuideRoleNew)"},
    {"Namei_angry", "the guide's role: no window asset builds it (GuideRoleNew)"},
    {"Namei_happy", "the guide's role: no window asset builds it (GuideRoleNew)"},
    {"Namei_normal", "the guide's role: no window asset builds it (GuideRoleNew)"},
};

TEST(AssetNamesContentTest, EveryAnimationTheCodePlaysIsOneASkeletonHas) {
    const AssetScan& scan = TheAssetScan();
    std::set<std::string> declared = ShippedBundles().animations;
    for (const Found& f : scan.declared.keys) declared.insert(f.key);
    for (const Built& b : scan.declared.built)
        for (const Family& f : AssetFamilies())
            if ((At(b.site) + ": " + b.expression).find(f.pattern) != std::string::npos)
                for (const Family& g : AssetFamilies())
                    if (g.pattern.find("BoxColours") != std::string::npos) declared.insert(g.members.begin(), g.members.end());
    ASSERT_GT(declared.size(), 10u);
    std::string missing;
    std::set<std::string> seen;
    for (const Found& f : scan.animations.keys)
        if (!declared.count(f.key) && seen.insert(f.key).second) missing += "\n  " + f.key + "\t" + At(f.site);
    for (const Built& b : scan.animations.built) {
        const std::string text = At(b.site) + ": " + b.expression;
        for (const Family& f : AssetFamilies())
            if (text.find(f.pattern) != std::string::npos)
                for (const std::string& name : f.members)
                    if (!declared.count(name) && seen.insert(name).second)
                        missing += "\n  " + name + "\tfamily " + f.pattern;
    }
    std::string unexpected;
    std::istringstream lines(missing);
    std::set<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const std::string name = line.substr(2, line.find('\t') - 2);
        found.insert(name);
        if (!kAnimationsNotBuilt.count(name)) unexpected += "\n" + line;
    }
    EXPECT_TRUE(unexpected.empty()) << "animations no skeleton of the content has:" << unexpected;
    for (const auto& [name, why] : kAnimationsNotBuilt)
        EXPECT_TRUE(found.count(name)) << name << " is listed as not built but a skeleton has it now";
}

// Pictures the language CDN names by key ("CdnImageUrl"): each key the code asks for is
// in the English table, or the picture's place stays empty.
const std::vector<Lookup>& CdnPictureLookups() {
    static const std::vector<Lookup> lookups = {
        {"GetCdnImageUrlByI18N", "", 0, Kind::Text, ""},
        {"GetI18NImageUrl", "", 0, Kind::Text, ""},
        {"QueryCdnImageUrl", "", 0, Kind::Text, "", true},
    };
    return lookups;
}

// Picture keys the code builds, as the texts' families.
const std::vector<Family>& CdnPictureFamilies() {
    static const std::vector<Family> families = {
        {"\"RichTextImg.\" +", {}, "a rich text's image tag names its picture"},
        {"\"ActivityImg.\" +", {}, "an activity's list picture, by activity id, from the server's activity list"},
        {"\"ActivityImg.Icon.{0}{1}\"", {}, "the wheel event's icon by sub-event"},
        {"\"GuardCard.Group_{}\"", Names("GuardCard.Group_", {"5", "11", "12", "14"}), "the guard card groups"},
        {"\"ActionCard.Group_{}\"", {}, "no action card table is shipped"},
        {"\"GiftBagInset.\" +", {}, "a gift bag's inset, named by its table row"},
        {"\"giftbag.\" +", {}, "a gift bag's discount tag, named by its table row"},
        {"\"Icon_\" + Data->Id()", {}, "an entrance's icon; one the CDN lacks shows the packed icon"},
        {"features/activity/wheel/ActDataWheelEvent.cpp: row.icon()", {}, "the wheel event table's icons"},
        {"features/activity/BulletinPictureMgr.cpp: _imageKey", {}, "the bulletin table's picture: TableKeys"},
        {"features/activity/NoticeBoardMgr.cpp: _insetName", {}, "the notice board's picture, from the server"},
        {"features/card/GuardCardData.cpp: CardKey", {}, "a card's picture by its table key"},
        {"ui/InviteButtons.cpp: ", {}, "the invite buttons' pictures by share way, set by their window"},
        {"TextOf(notice, \"image\")", {}, "the notice board's picture, from the server"},
        {"\"GuardCard.Card_{}_{}\"",
         Join({Range("GuardCard.Card_5_", 0, 7), Range("GuardCard.Card_11_", 0, 1), Range("GuardCard.Card_12_", 0, 3),
               Range("GuardCard.Card_14_", 0, 2)}),
         "the guard card table's cards"},
        {"\"ActionCard.Card_{}_{}\"", {}, "no action card table is shipped"},
        {"\"EarningWaiting_{0}\"", {}, "the cash-out invite's waiting picture by the player's country"},
        {"\"PetSkillBanner.Pet{0}\"", Range("PetSkillBanner.Pet", 1, 7), "the pets' skill banners"},
        {"screens/ads/UIPreAuthority.cpp: _authorityData->picCdnKey", {}, "the tracking consent table's picture"},
        {"client/GameUpdateController.cpp: name", {"FBBtn.Play"},
         "the login page's pictures fetched ahead (and \"AppleLogin\" on an iPhone)"},
    };
    return families;
}

// Planted: a picture key handed to a helper that another window's header declares, and
// one asked directly, are found; a key the table holds is none of the missing.
TEST(AssetNamesContentTest, FindsThePictureKeysHandedToAHelperDeclaredInAHeader) {
    const std::vector<Source> sources = {
        Src("screens/social/GuestChoice.h", "#pragma once\nvoid ShowChoice(UICdnImage* image, const char* imageKey);"),
        Src("screens/social/GuestChoice.cpp",
            "#include \"screens/social/GuestChoice.h\"\n"
            "void ShowChoice(UICdnImage* image, const char* imageKey) {\n"
            "  image->set_Url(Utils::GetCdnImageUrlByI18N(imageKey, \"img/changeLog/\")); }"),
        Src("screens/social/UIKeep.h", "class UIKeep { static constexpr const char* ImageKey = \"Pic.Keep\"; };"),
        Src("screens/social/UIKeep.cpp", "#include \"screens/social/GuestChoice.h\"\n#include \"screens/social/UIKeep.h\"\n"
                                         "void UIKeep::Start() { ShowChoice(_image.get(), ImageKey); }\n"
                                         "void UIKeep::Other() { Set(Utils::GetCdnImageUrlByI18N(\"Pic.Direct\")); }"),
    };
    std::set<std::string> keys;
    for (const Found& f : Gatherer(sources, CdnPictureLookups()).Gather().keys) keys.insert(f.key);
    EXPECT_EQ(keys, (std::set<std::string>{"Pic.Direct", "Pic.Keep"}));
}

TEST(AssetNamesContentTest, EveryPictureKeyTheCodeAsksTheLanguageCdnForIsInItsTable) {
    std::map<std::string, std::string> table;
    TextParser::Parse(FileText(fs::path(ISLAND_SOURCE_DIR) / "content/devserver/i18n/English/CdnImageUrl-1d0002.txt"),
                      table);
    ASSERT_FALSE(table.empty());
    const Gathered g = Gatherer(TreeSources(), CdnPictureLookups()).Gather();
    std::string missing, unlisted;
    for (const Found& f : g.keys)
        if (!table.count(f.key)) missing += "\n  " + f.key + "\t" + At(f.site);
    auto listed = [](const std::string& text) {
        return std::any_of(CdnPictureFamilies().begin(), CdnPictureFamilies().end(),
                           [&](const Family& f) { return text.find(f.pattern) != std::string::npos; });
    };
    for (const Built& b : g.built)
        if (!listed(b.site.path + ": " + b.expression)) unlisted += "\n  " + At(b.site) + ": " + b.expression;
    for (const std::string& u : g.unresolved) {
        const std::size_t colon = u.find(':'), second = u.find(':', colon + 1);
        if (!listed(u.substr(0, colon) + u.substr(second))) unlisted += "\n  " + u;
    }
    for (const Family& f : CdnPictureFamilies())
        for (const std::string& key : f.members)
            if (!table.count(key)) missing += "\n  " + key + "\tfamily " + f.pattern;
    EXPECT_TRUE(missing.empty()) << "picture keys the CDN's table lacks:" << missing;
    EXPECT_TRUE(unlisted.empty()) << "picture keys built or taken from values that no family lists:" << unlisted;
}

// The guide target table's rows (the packed "targetConfig"), and a target's id by its name.
std::set<int> GuideTargetRows(const std::string& descriptions) {
    std::set<int> rows;
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("name", "") == "targetConfig" && j.contains("text")) {
                const nlohmann::json table = nlohmann::json::parse(j["text"].get<std::string>());
                for (const auto& row : table["target"]) rows.insert(row["targetid"].get<int>());
            }
            for (const auto& [k, v] : j.items()) find(v);
        } else if (j.is_array()) {
            for (const auto& v : j) find(v);
        }
    };
    find(nlohmann::json::parse(descriptions));
    return rows;
}

int GuideTargetValue(const std::string& enumCode, const std::string& name) {
    const std::size_t at = enumCode.find(" " + name + " = ");
    return at == std::string::npos ? -1 : std::stoi(enumCode.substr(at + name.size() + 4));
}

// The activity list's cards that a guide points at: each guide target the list's table
// names has its row in the packed guide target table, or the guide's frame has no hole
// and the list logs an error each time it opens.
TEST(AssetNamesContentTest, EveryGuideTargetOfTheActivityListHasItsRow) {
    const fs::path root = ISLAND_SOURCE_DIR;
    const std::string enumText = island_source::CodeOnly(FileText(root / "state/GuideTargets.h"));
    const std::string factory = FileText(root / "features/activity/ActivityDataFactory.cpp");
    const std::set<int> rows = GuideTargetRows(FileText(root / "content/packed/bundles.json"));
    ASSERT_FALSE(rows.empty());
    int named = 0;
    const std::string marker = "GuideTargetID::";
    for (std::size_t at = factory.find(marker); at != std::string::npos; at = factory.find(marker, at + 1)) {
        std::size_t end = at + marker.size();
        while (end < factory.size() && WordChar(factory[end])) ++end;
        const std::string name = factory.substr(at + marker.size(), end - at - marker.size());
        const int id = GuideTargetValue(enumText, name);
        ASSERT_GE(id, 0) << name;
        if (id == 0) continue;  // None: a card no guide points at
        ++named;
        EXPECT_TRUE(rows.count(id)) << "the guide target " << name << " (" << id << ") has no row";
    }
    EXPECT_GE(named, 2);
}

// Every guide target the code registers (GuideMgr::SetTarget, a target component's id) or
// a guide waits for has its row: without one the registration is refused with an error
// ("GuideConfig TargetConfig data Not is Null  targetId:"), and a guide waiting for the
// target never goes on. One line "name (id)<TAB>where" per target without a row.
std::vector<std::string> GuideTargetsWithoutRows(const std::vector<Source>& sources, const std::string& enumCode,
                                                 const std::set<int>& rows) {
    static const std::vector<std::string> registering = {"SetTarget", "WaitUntilRegistered",
                                                         "WaitForFingerTargetRegister", "targetid"};
    const std::string marker = "GuideTargetID::";
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const Source& src : sources) {
        const std::string& c = src.code;
        for (std::size_t at = c.find(marker); at != std::string::npos; at = c.find(marker, at + 1)) {
            // "SetTarget(GuideTargetID::X", "targetid = GuideTargetID::X".
            const std::size_t before = SkipSpaceBack(c, at);
            if (before == std::string::npos || (c[before] != '(' && c[before] != '=')) continue;
            if (c[before] == '=' && before > 0 && (c[before - 1] == '=' || c[before - 1] == '!')) continue;
            const std::string call = NameBefore(c, before);
            if (std::find(registering.begin(), registering.end(), call) == registering.end()) continue;
            std::size_t end = at + marker.size();
            while (end < c.size() && WordChar(c[end])) ++end;
            const std::string name = c.substr(at + marker.size(), end - at - marker.size());
            const int id = GuideTargetValue(enumCode, name);
            if (id == 0) continue;  // None: an id not set yet, no target of the table
            if (id > 0 && rows.count(id)) continue;
            if (seen.insert(name).second)
                out.push_back(name + " (" + std::to_string(id) + ")\t" + src.path + ":" +
                              std::to_string(LineAt(c, at)));
        }
    }
    return out;
}

TEST(AssetNamesContentTest, EveryGuideTargetTheCodeRegistersOrAwaitsHasItsRow) {
    const fs::path root = ISLAND_SOURCE_DIR;
    const std::string enumCode = island_source::CodeOnly(FileText(root / "state/GuideTargets.h"));
    const std::set<int> rows = GuideTargetRows(FileText(root / "content/packed/bundles.json"));
    ASSERT_FALSE(rows.empty());
    // Planted: a window registering a target without a row, a guide waiting for one, a
    // component given one; a comparison and a target with its row are no finding.
    const std::vector<Source> planted = {Src("screens/a/UIA.cpp",
                                             "void UIA::Start() { guide.SetTarget(GuideTargetID::A, &t, UI);\n"
                                             "  if (id == GuideTargetID::C) return;\n"
                                             "  guide.SetTarget(GuideTargetID::D, &t, UI); }"),
                                         Src("features/a/AGuide.cpp",
                                             "Routine G() { co_await WaitUntilRegistered(GuideTargetID::B); }\n"
                                             "void H(R* r) { r->targetid = GuideTargetID::E; }")};
    const std::string plantedEnum = "enum class GuideTargetID { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5 };";
    EXPECT_EQ(GuideTargetsWithoutRows(planted, plantedEnum, {4}),
              (std::vector<std::string>{"A (1)\tscreens/a/UIA.cpp:1", "B (2)\tfeatures/a/AGuide.cpp:1",
                                        "E (5)\tfeatures/a/AGuide.cpp:2"}));
    const std::vector<std::string> missing = GuideTargetsWithoutRows(TreeSources(), enumCode, rows);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "guide targets the code registers or awaits without a row of the target table:"
                                 << list;
}

// ---- the language CDN's resources ----
//
// Every localised resource the code queries by its type (the constants of
// I18NGameResType) is declared in the English resource table, or each query logs
// "Invalid resType:" and shows nothing. One line "type<TAB>where" per type not declared.
std::vector<std::string> UndeclaredResTypes(const std::vector<Source>& sources, const std::string& constantsCode,
                                            const std::string& constantsText, const std::set<std::string>& declared) {
    // The constants: "static constexpr const char* Name = \"value\";" inside I18NGameResType.
    std::map<std::string, std::string> values;
    const std::size_t open = constantsCode.find('{', constantsCode.find("struct I18NGameResType"));
    if (open == std::string::npos) return {"I18NGameResType\tnot found"};
    const std::size_t close = PastGroup(constantsCode, open);
    for (const Literal& l : Literals(constantsText, constantsCode)) {
        if (l.begin < open || l.begin > close) continue;
        const std::size_t eq = SkipSpaceBack(constantsCode, l.begin);
        if (eq != std::string::npos && constantsCode[eq] == '=') values[NameBefore(constantsCode, eq)] = l.value;
    }
    const std::string marker = "I18NGameResType::";
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const Source& src : sources) {
        for (std::size_t at = src.code.find(marker); at != std::string::npos; at = src.code.find(marker, at + 1)) {
            std::size_t end = at + marker.size();
            while (end < src.code.size() && WordChar(src.code[end])) ++end;
            const std::string name = src.code.substr(at + marker.size(), end - at - marker.size());
            const auto it = values.find(name);
            const std::string type = it == values.end() ? name + " (no such constant)" : it->second;
            if (!declared.count(type) && seen.insert(type).second)
                out.push_back(type + "\t" + src.path + ":" + std::to_string(LineAt(src.code, at)));
        }
    }
    return out;
}

// The names of the resource table's entries ("<res name=\"...\" resourcePath=...>"), by name
// their file.
std::map<std::string, std::string> ResTableEntries(const std::string& xml) {
    std::map<std::string, std::string> out;
    for (std::size_t at = xml.find("<res "); at != std::string::npos; at = xml.find("<res ", at + 1)) {
        const std::size_t end = xml.find('>', at);
        const std::string element = xml.substr(at, end - at);
        auto attribute = [&](const std::string& key) {
            const std::size_t k = element.find(" " + key + "=\"");
            if (k == std::string::npos) return std::string();
            const std::size_t from = k + key.size() + 3;
            return element.substr(from, element.find('"', from) - from);
        };
        const std::string path = attribute("resourcePath");
        out[attribute("name")] = path.substr(path.rfind('/') + 1);
    }
    return out;
}

// Resource types the code can query that no language ships yet, each with why.
const std::map<std::string, std::string> kResTypesNotShipped = {
    {"Font.Localized",
     "the decorative fonts: the component that queries them (LocalizationFont) is placed by no window asset"},
};

TEST(AssetNamesContentTest, EveryLocalisedResourceTypeTheCodeQueriesIsInTheResourceTable) {
    const fs::path root = ISLAND_SOURCE_DIR;
    const std::string constantsText = FileText(root / "core/I18NConstDefine.h");
    const std::string constantsCode = island_source::CodeOnly(constantsText);
    // Planted: a declared type, an undeclared one (named once though asked twice), a
    // constant that does not exist.
    const std::string plantedText =
        "struct I18NGameResType { static constexpr const char* A = \"Res.A\"; static constexpr const char* B = "
        "\"Res.B\"; };";
    const std::vector<Source> planted = {
        Src("core/X.cpp", "void X() { Query(k, I18NGameResType::A); Query(k, I18NGameResType::B); }\n"
                          "void Y() { Query(k, I18NGameResType::B); Query(k, I18NGameResType::C); }")};
    EXPECT_EQ(UndeclaredResTypes(planted, island_source::CodeOnly(plantedText), plantedText, {"Res.A"}),
              (std::vector<std::string>{"Res.B\tcore/X.cpp:1", "C (no such constant)\tcore/X.cpp:2"}));

    const auto entries = ResTableEntries(FileText(root / "content/devserver/i18n/English/ResConf.xml"));
    std::set<std::string> declared;
    for (const auto& [name, file] : entries) declared.insert(name);
    ASSERT_TRUE(declared.count("Language"));
    std::vector<Source> sources = TreeSources();
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [](const Source& s) { return s.path == "core/I18NConstDefine.h"; }),
                  sources.end());
    std::string unexpected;
    std::set<std::string> found;
    for (const std::string& line : UndeclaredResTypes(sources, constantsCode, constantsText, declared)) {
        const std::string type = line.substr(0, line.find('\t'));
        found.insert(type);
        if (!kResTypesNotShipped.count(type)) unexpected += "\n  " + line;
    }
    EXPECT_TRUE(unexpected.empty()) << "resource types the code queries that the English resource table lacks:"
                                    << unexpected;
    for (const auto& [type, why] : kResTypesNotShipped)
        EXPECT_TRUE(found.count(type)) << type << " is listed as not shipped but the table declares it now";
    for (const Source& src : sources)
        EXPECT_EQ(src.code.find("AddComponent<LocalizationFont>"), std::string::npos)
            << src.path << " places the decorative-font component: \"Font.Localized\" must be shipped";

    // The advert confirm window's title picture, "AdTitle_" and the offer's type (the coin
    // offers show no title; the super card box takes the mall card box's), is a sprite of
    // the bundle the table names for "Sprite.Localized".
    ASSERT_TRUE(entries.count("Sprite.Localized"));
    const std::string file = entries.at("Sprite.Localized");
    const std::string bundle = file.substr(0, file.rfind('-'));
    const auto held = ShippedBundles().assets.find(bundle);
    ASSERT_NE(held, ShippedBundles().assets.end()) << "no bundle " << bundle << " is described";
    std::string missing;
    for (const std::string type : kSubsidyTypes) {
        if (type == "steal" || type == "attack" || type == "zhuanpan3" || type == "superGuardCardBox") continue;
        if (!held->second.count("AdTitle_" + type)) missing += " AdTitle_" + type;
    }
    EXPECT_TRUE(missing.empty()) << bundle << " lacks the advert titles:" << missing;
}

}  // namespace
}  // namespace game::test
