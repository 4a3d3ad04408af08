// The layout check: reads every source file of the tree and the description the
// configure step writes (layers, folders, modules with their public headers, links), and
// fails when an include or a link breaks the layout:
//   - an include (quoted, angle-bracket or relative) of a layer the file's layer may not use;
//   - from a folder of a feature tier, an include of a higher tier's folder (tests too), and
//     a folder of the tiered layer that has no tier;
//   - from features/ or screens/, an include of another feature's header that its module
//     does not declare public (a feature's screens may include all of its own feature);
//   - two first-level folders of features/ (or of screens/) that include each other;
//   - a cycle through any number of first-level folders of features/, by the includes of
//     their code (tests aside) and the links of their libraries;
//   - a cycle of links between the game's libraries;
//   - a co_await whose operand makes a lambda capturing by copy or a braced aggregate
//     with members (GCC 12 destroys such temporaries twice);
//   - a singleton written by hand (`static ... Instance()`) in a layer that can use the two
//     singleton bases of core/.
//   - in those layers, a static member function taking nothing that hands out its own class
//     (a singleton accessor by another name), and mutable static data (a static data member
//     or a namespace-scope variable, neither const nor constexpr) in a file that does not
//     join ProcessState; a function's static that holds state in a function that does not
//     join it; cmake/static-data-allowlist.txt names what is still let through.
//   - an untyped event payload: a row of GAME_EVENT_NAMES (core/EventNames.h of the tree
//     checked) whose payload is or holds std::any; a raise (EventCenter::Invoke) whose payload
//     is made a std::any; a raise of EventNames::X with a payload when X's row names none.
// Every build runs it before anything of ours compiles, so a broken rule stops the build
// before any test runs.
//
// usage: island_layout_check <description file>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceText.h"

namespace fs = std::filesystem;

namespace {

using island_source::CodeOnly;

struct Description {
    fs::path root;
    std::map<std::string, std::set<std::string>> uses;  // layer -> layers it may use
    std::vector<std::pair<std::string, std::string>> folders;  // folder -> layer
    std::map<std::string, std::set<std::string>> publicHeaders;  // module folder -> headers
    std::map<std::string, std::set<std::string>> links;  // target -> targets it links
    std::map<std::string, std::string> targetFolders;  // target -> the folder it is made in
    std::string tieredLayer;  // the layer the tiers divide
    std::vector<std::string> tiers;  // bottom-up
    std::vector<std::pair<std::string, std::string>> tierFolders;  // folder -> tier
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ReadDescription(const fs::path& file, Description& d) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "root" && w.size() == 2) {
            d.root = fs::path(w[1]).is_absolute() ? fs::path(w[1]) : file.parent_path() / w[1];
        } else if (w[0] == "layer" && w.size() >= 2) {
            auto& set = d.uses[w[1]];
            set.insert(w.begin() + 2, w.end());
        } else if (w[0] == "folder" && w.size() == 3) {
            d.folders.emplace_back(w[1], w[2]);
        } else if (w[0] == "module" && w.size() >= 2) {
            auto& set = d.publicHeaders[w[1]];
            set.insert(w.begin() + 2, w.end());
        } else if (w[0] == "link" && w.size() == 3) {
            d.links[w[1]].insert(w[2]);
        } else if (w[0] == "target" && w.size() == 3) {
            d.targetFolders[w[1]] = w[2];
        } else if (w[0] == "tiers" && w.size() >= 2) {
            d.tieredLayer = w[1];
            d.tiers.assign(w.begin() + 2, w.end());
        } else if (w[0] == "tier" && w.size() == 3) {
            d.tierFolders.emplace_back(w[1], w[2]);
        }
    }
    d.root = fs::weakly_canonical(d.root);
    return true;
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The layer of a path relative to the root: its longest listed folder's.
std::string LayerOf(const Description& d, const std::string& path) {
    std::string best;
    std::size_t bestLength = 0;
    for (const auto& [folder, layer] : d.folders) {
        if ((path == folder || StartsWithFolder(path, folder)) && folder.size() > bestLength) {
            best = layer;
            bestLength = folder.size();
        }
    }
    return best;
}

// The feature tier of a path relative to the root (its longest listed folder's), or empty.
std::string TierOf(const Description& d, const std::string& path) {
    std::string best;
    std::size_t bestLength = 0;
    for (const auto& [folder, tier] : d.tierFolders) {
        if ((path == folder || StartsWithFolder(path, folder)) && folder.size() > bestLength) {
            best = tier;
            bestLength = folder.size();
        }
    }
    return best;
}

// A tier's height, bottom-up from 0; -1 for a name that is no tier.
int TierRank(const Description& d, const std::string& tier) {
    auto it = std::find(d.tiers.begin(), d.tiers.end(), tier);
    return it == d.tiers.end() ? -1 : static_cast<int>(it - d.tiers.begin());
}

// "features/shop/tests/X.cpp" -> "features/shop": the folder a tier is given to.
std::string FirstLevelFolder(const std::string& path) {
    auto first = path.find('/');
    if (first == std::string::npos) return {};
    auto second = path.find('/', first + 1);
    return second == std::string::npos ? std::string() : path.substr(0, second);
}

bool IsTest(const std::string& path) { return path.find("/tests/") != std::string::npos; }

// "features/union/ui/X.h" -> ("features", "union"); "features/events/boss/X.h" ->
// ("features", "events/boss"); anything else -> empty family.
std::pair<std::string, std::string> FeatureOf(const std::string& path) {
    for (const char* family : {"features", "screens"}) {
        std::string prefix = std::string(family) + "/";
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = path.substr(prefix.size());
        auto slash = rest.find('/');
        if (slash == std::string::npos) return {};
        std::string name = rest.substr(0, slash);
        if (name == "events") {
            auto next = rest.find('/', slash + 1);
            if (next == std::string::npos) return {};
            name = rest.substr(0, next);
        }
        return {family, name};
    }
    return {};
}

// The module folder that owns `path`: the longest module folder it lies in.
const std::string* ModuleOf(const Description& d, const std::string& path) {
    const std::string* best = nullptr;
    for (const auto& [folder, headers] : d.publicHeaders) {
        if (StartsWithFolder(path, folder) && (!best || folder.size() > best->size())) best = &folder;
    }
    return best;
}

struct Include {
    std::string target;  // relative to the root
    int line;
};

// The includes of `file` that name a file of the tree.
std::vector<Include> IncludesOf(const Description& d, const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) continue;
        char close = line[i] == '"' ? '"' : '>';
        std::size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        std::string name = line.substr(i + 1, end - i - 1);
        std::vector<fs::path> candidates;
        if (close == '"') candidates.push_back(file.parent_path() / name);
        candidates.push_back(d.root / name);
        for (const auto& candidate : candidates) {
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            fs::path resolved = fs::weakly_canonical(candidate, ec);
            fs::path relative = resolved.lexically_relative(d.root);
            std::string text = relative.generic_string();
            if (text.empty() || text.compare(0, 2, "..") == 0) break;
            out.push_back({text, number});
            break;
        }
    }
    return out;
}

// ---- co_await temporaries ----
// GCC 12 destroys twice the temporaries an aggregate or a lambda's captures hold when they
// are made inside a co_await expression: a lambda capturing by copy, or a braced
// aggregate with members, double-frees what they own. Such an operand is named first.

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\n");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\n");
    return s.substr(a, b - a + 1);
}

// Awaitables whose braced forms hold nothing a double destruction can harm (trivial
// members, or a constructor rather than aggregate initialisation).
bool HarmlessBraced(const std::string& name) {
    static const std::set<std::string> names = {"NextFrame", "EndOfFrame", "Seconds", "RealSeconds", "Until", "While"};
    std::size_t colon = name.rfind(':');
    return names.count(colon == std::string::npos ? name : name.substr(colon + 1)) > 0;
}

// "file:line: ..." for each co_await operand that makes such a temporary.
std::vector<std::string> AwaitHazards(const std::string& file, const std::string& text) {
    std::vector<std::string> out;
    if (text.find("co_await") == std::string::npos) return out;
    const std::string s = CodeOnly(text);
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    auto lineAt = [&](std::size_t at) { return 1 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'); };
    // The bracket closing the one at `open`, or npos.
    auto closing = [&](std::size_t open) {
        int depth = 0;
        for (std::size_t k = open; k < s.size(); ++k) {
            if (s[k] == '(' || s[k] == '[' || s[k] == '{') ++depth;
            if (s[k] == ')' || s[k] == ']' || s[k] == '}') {
                if (--depth == 0) return k;
            }
        }
        return std::string::npos;
    };
    for (std::size_t at = s.find("co_await"); at != std::string::npos; at = s.find("co_await", at + 8)) {
        if ((at > 0 && wordChar(s[at - 1])) || (at + 8 < s.size() && wordChar(s[at + 8]))) continue;
        const std::string where = file + ":" + std::to_string(lineAt(at)) + ": ";
        int depth = 0;
        char before = '(';  // the last non-space character: the operand starts an expression
        for (std::size_t i = at + 8; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ' ' || c == '\t' || c == '\n') continue;
            if (c == ';' && depth == 0) break;
            if ((c == ')' || c == ']' || c == '}') && --depth < 0) break;
            if (c == '[' && std::string("(,={[?:").find(before) != std::string::npos &&
                (i + 1 >= s.size() || s[i + 1] != '[')) {
                std::size_t end = closing(i);
                if (end == std::string::npos) break;
                std::string captures = s.substr(i + 1, end - i - 1);
                std::vector<std::string> copies;
                std::size_t from = 0;
                int nested = 0;
                for (std::size_t k = 0; k <= captures.size(); ++k) {
                    char d = k < captures.size() ? captures[k] : ',';
                    if (d == '(' || d == '{' || d == '[') ++nested;
                    if (d == ')' || d == '}' || d == ']') --nested;
                    if (d != ',' || nested > 0) continue;
                    std::string item = Trim(captures.substr(from, k - from));
                    from = k + 1;
                    if (!item.empty() && item != "this" && item[0] != '&') copies.push_back(item);
                }
                if (!copies.empty()) {
                    std::string list;
                    for (const auto& item : copies) list += (list.empty() ? "" : ", ") + item;
                    out.push_back(where + "co_await makes a lambda capturing by copy (" + list +
                                  "), which GCC 12 destroys twice: name it before the co_await");
                }
                // The lambda's body is its own code: skip past it.
                std::size_t body = s.find('{', end);
                std::size_t bodyEnd = body == std::string::npos ? std::string::npos : closing(body);
                if (bodyEnd == std::string::npos) break;
                i = bodyEnd;
                before = '}';
                continue;
            }
            if (c == '{' && (wordChar(before) || before == '>')) {
                std::size_t nameEnd = i;
                while (nameEnd > 0 && (s[nameEnd - 1] == ' ' || s[nameEnd - 1] == '\t')) --nameEnd;
                std::size_t nameStart = nameEnd;
                while (nameStart > 0 && wordChar(s[nameStart - 1])) --nameStart;
                std::string name = s.substr(nameStart, nameEnd - nameStart);
                std::size_t end = closing(i);
                bool empty = end != std::string::npos && Trim(s.substr(i + 1, end - i - 1)).empty();
                if (!name.empty() && !empty && !HarmlessBraced(name) && name != "return" && name != "else") {
                    out.push_back(where + "co_await makes a braced temporary " + name +
                                  "{...}, whose members GCC 12 destroys twice: name it before the co_await");
                }
            }
            if (c == '(' || c == '[' || c == '{') ++depth;
            before = c;
        }
    }
    return out;
}

// ---- singletons ----
// A singleton comes from ComponentSingleton or PlainSingleton (core/), whose slots join the
// one process reset; a hand-written `static ... Instance()` holds state no reset reaches.
// The layers below core cannot see the bases and keep their own.

bool IsSingletonBase(const std::string& file) {
    return file == "core/ComponentSingleton.h" || file == "core/PlainSingleton.h";
}

// "file:line: ..." for each declaration of a static Instance() with no parameters.
std::vector<std::string> HandWrittenSingletons(const std::string& file, const std::string& text) {
    std::vector<std::string> out;
    if (text.find("Instance") == std::string::npos) return out;
    const std::string s = CodeOnly(text);
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = s.find("Instance"); at != std::string::npos; at = s.find("Instance", at + 8)) {
        if ((at > 0 && wordChar(s[at - 1])) || (at + 8 < s.size() && wordChar(s[at + 8]))) continue;
        std::size_t open = s.find_first_not_of(" \t\n", at + 8);
        if (open == std::string::npos || s[open] != '(') continue;
        std::size_t close = s.find_first_not_of(" \t\n", open + 1);
        if (close == std::string::npos || s[close] != ')') continue;
        // The declaration it belongs to starts after the last ';', '{', '}' or ':' label.
        std::size_t start = s.find_last_of(";{}", at);
        start = start == std::string::npos ? 0 : start + 1;
        const std::string head = " " + s.substr(start, at - start) + " ";
        bool isStatic = false;
        for (std::size_t k = head.find("static"); k != std::string::npos; k = head.find("static", k + 6))
            if (!wordChar(head[k - 1]) && !wordChar(head[k + 6])) isStatic = true;
        if (!isStatic || head.find('=') != std::string::npos || head.find('(') != std::string::npos) continue;
        const auto line = 1 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        out.push_back(file + ":" + std::to_string(line) +
                      ": a singleton written by hand (static ... Instance()): derive from ComponentSingleton or "
                      "PlainSingleton, whose slots the process reset reaches");
    }
    return out;
}

// ---- singleton accessors and static data ----
// In the layers that see core, process-wide state lives where one reset reaches it: a
// singleton comes from the two bases, whatever its accessor is called, and mutable static
// data sits in a file that joins ProcessState (it, or its .h/.cpp twin, calls
// ProcessState::Join or ISLAND_PROCESS_STATE); a function's own statics, below, join too.

// The code with preprocessor lines (and their continuations) blanked as well.
std::string DeclarationsText(const std::string& text) {
    std::string s = CodeOnly(text);
    bool directive = false;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '\n') continue;
        std::size_t first = s.find_first_not_of(" \t", lineStart);
        if (!directive && first != std::string::npos && first < i && s[first] == '#') directive = true;
        if (directive) {
            std::size_t last = s.find_last_not_of(" \t\r", i == 0 ? 0 : i - 1);
            const bool continues = last != std::string::npos && last >= lineStart && last < i && s[last] == '\\';
            for (std::size_t k = lineStart; k < i; ++k) s[k] = ' ';
            directive = continues;
        }
        lineStart = i + 1;
    }
    return s;
}

// One declaration at namespace or class scope, its braced parts emptied ("{}").
struct Declaration {
    bool inClass = false;
    bool isPublic = true;         // in a class: under public (a struct's members start so)
    bool onBase = false;          // the class derives from one of the two singleton bases
    std::string owner;            // the class it is declared in
    std::string text;
    std::vector<std::size_t> at;  // the source offset of each character of text
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Token {
    std::string text;
    std::size_t at;  // index into the declaration's text
};

// Words (qualified names kept whole) and single punctuation characters.
std::vector<Token> TokensOf(const std::string& t) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < t.size();) {
        if (std::isspace(static_cast<unsigned char>(t[i]))) {
            ++i;
        } else if (IsWordChar(t[i]) || (t[i] == ':' && i + 1 < t.size() && t[i + 1] == ':')) {
            std::size_t j = i;
            while (j < t.size() && (IsWordChar(t[j]) || (t[j] == ':' && j + 1 < t.size() && t[j + 1] == ':'))) j += t[j] == ':' ? 2 : 1;
            out.push_back({t.substr(i, j - i), i});
            i = j;
        } else {
            out.push_back({std::string(1, t[i]), i});
            ++i;
        }
    }
    return out;
}

// The last part of a qualified name: "game::Horn" -> "Horn".
std::string Unqualified(const std::string& name) {
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The declarations of `code` (DeclarationsText), scope by scope; function bodies, enums
// and initialisers are skipped whole.
void CollectDeclarations(const std::string& s, std::size_t from, std::size_t to, bool inClass, const std::string& owner,
                         bool startsPublic, bool onBase, std::vector<Declaration>& out,
                         std::vector<std::pair<std::size_t, std::size_t>>* bodies = nullptr) {
    auto matching = [&](std::size_t open) {
        int depth = 0;
        for (std::size_t k = open; k < to; ++k) {
            if (s[k] == '{') ++depth;
            if (s[k] == '}' && --depth == 0) return k;
        }
        return to;
    };
    Declaration d{inClass, startsPublic, onBase, owner, {}, {}};
    int nested = 0;               // ( and [ in the declaration so far
    bool afterBody = false;       // a class or enum body closed: what follows it up to ';' is dropped
    auto emit = [&] {
        if (!afterBody && d.text.find_first_not_of(" \t\n") != std::string::npos) out.push_back(d);
        d.text.clear();
        d.at.clear();
        nested = 0;
        afterBody = false;
    };
    for (std::size_t i = from; i < to;) {
        const char c = s[i];
        if (c == '(' || c == '[') ++nested;
        if ((c == ')' || c == ']') && nested > 0) --nested;
        if (c == ';' && nested == 0) {
            emit();
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = matching(i);
            auto tokens = TokensOf(d.text);
            auto has = [&](const char* word) {
                return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.text == word; });
            };
            // Depth-0 '=' (outside <> and ()) and '(' decide between an initialiser and a body.
            bool assigns = false, calls = false;
            std::string typeKeyword, typeName;
            int angle = 0, paren = 0;
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                const std::string& t = tokens[k].text;
                if (t == "(") ++paren;
                if (t == ")" && paren > 0) --paren;
                if (paren > 0) {
                    if (t == "(" && paren == 1 && angle == 0) calls = true;  // not a template argument's function type
                    continue;
                }
                if (t == "<" && k > 0 && (IsWordChar(tokens[k - 1].text.back()))) ++angle;
                if (t == ">" && angle > 0) --angle;
                if (angle > 0) continue;
                if (t == "=" && !has("operator")) assigns = true;
                if ((t == "class" || t == "struct" || t == "union") && typeKeyword.empty()) {
                    typeKeyword = t;
                    for (std::size_t n = k + 1; n < tokens.size(); ++n) {
                        const std::string& name = tokens[n].text;
                        if (name == "[" || name == "]" || name == "alignas" || !IsWordChar(name[0])) continue;
                        typeName = Unqualified(name);
                        break;
                    }
                }
            }
            if (Trim(d.text).empty()) {
                // a block after a function's head (a constructor's, past its braced initialisers)
                if (bodies) bodies->emplace_back(i, close);
            } else if (nested > 0 || assigns) {
                d.text += "{}";
                d.at.push_back(i);
                d.at.push_back(close);
            } else if (has("namespace") || (has("extern") && tokens.size() == 1)) {
                emit();
                CollectDeclarations(s, i + 1, close, false, "", true, false, out, bodies);
            } else if (has("enum")) {
                afterBody = true;
            } else if (!typeKeyword.empty() && !calls) {
                d.text.clear();
                d.at.clear();
                const bool based = has("ComponentSingleton") || has("PlainSingleton");
                CollectDeclarations(s, i + 1, close, true, typeName, typeKeyword != "class", based, out, bodies);
                afterBody = true;
            } else if (calls) {
                emit();  // a function's head, its body dropped
                if (bodies) bodies->emplace_back(i, close);
            } else {
                d.text += "{}";  // a braced initialiser: int x{1}
                d.at.push_back(i);
                d.at.push_back(close);
            }
            i = close + 1;
            continue;
        }
        if (c == ':' && inClass && nested == 0 && (i + 1 >= to || s[i + 1] != ':') && (i == 0 || s[i - 1] != ':')) {
            const std::string word = Trim(d.text);
            if (word == "public" || word == "private" || word == "protected") {
                d.isPublic = word == "public";
                d.text.clear();
                d.at.clear();
                ++i;
                continue;
            }
        }
        d.text += c;
        d.at.push_back(i);
        ++i;
    }
}

// What a declaration declares, read from its tokens before any '=' or initialiser.
struct Declared {
    bool isStatic = false;
    bool isFunction = false;
    bool isConst = false;      // const (a table of texts too) or constexpr
    bool isThreadLocal = false;
    bool qualified = false;    // a name with its class: a static member's definition
    bool isReference = false;  // declared with '&' at depth 0
    bool isPointer = false;
    std::string name;
    std::size_t nameAt = 0;    // index into the text
    std::vector<std::string> type;  // the tokens before the name, at depth 0 (specifiers included)
    std::string parameters;         // a function's, trimmed
    bool skip = true;               // not a variable or function declaration
};

Declared Read(const Declaration& d) {
    Declared r;
    std::vector<Token> tokens = TokensOf(d.text);
    std::size_t k = 0;
    // Moves k past the bracketed run that starts at it.
    auto skipBracketed = [&](const char* open, const char* close) {
        int depth = 0;
        for (; k < tokens.size(); ++k) {
            if (tokens[k].text == open) ++depth;
            if (tokens[k].text == close && --depth == 0) {
                ++k;
                break;
            }
        }
    };
    // Attributes go first.
    auto skipAttributes = [&] {
        while (k + 1 < tokens.size() && tokens[k].text == "[" && tokens[k + 1].text == "[") skipBracketed("[", "]");
    };
    skipAttributes();
    if (k < tokens.size() && tokens[k].text == "template") {
        ++k;
        skipBracketed("<", ">");
        skipAttributes();
    }
    if (k >= tokens.size()) return r;
    static const std::set<std::string> notDeclarations = {
        "using", "typedef", "friend", "static_assert", "namespace", "return", "extern", "concept", "requires",
        "class", "struct", "union", "enum", "template", "operator", "public", "private", "protected", "case", "default"};
    if (notDeclarations.count(tokens[k].text)) return r;
    int angle = 0;
    bool sawStar = false;
    std::size_t lastWord = std::string::npos;
    for (; k < tokens.size(); ++k) {
        const std::string& t = tokens[k].text;
        if (Unqualified(t) == "operator") return r;
        if (angle == 0 && (t == "=" || t == "{" || t == "[")) break;
        if (t == "<" && k > 0 && IsWordChar(tokens[k - 1].text.back())) {
            ++angle;
            continue;
        }
        if (t == ">" && angle > 0) {
            --angle;
            continue;
        }
        if (angle > 0) continue;
        if (t == "(") {
            // decltype(...), alignas(...) and the like belong to the type.
            if (lastWord != std::string::npos && (tokens[lastWord].text == "decltype" || tokens[lastWord].text == "alignas" ||
                                                  tokens[lastWord].text == "__attribute__")) {
                int depth = 0;
                for (; k < tokens.size(); ++k) {
                    if (tokens[k].text == "(") ++depth;
                    if (tokens[k].text == ")" && --depth == 0) break;
                }
                lastWord = std::string::npos;
                continue;
            }
            if (lastWord == std::string::npos) return r;  // a cast or a function pointer: not read
            r.isFunction = true;
            r.name = Unqualified(tokens[lastWord].text);
            r.nameAt = tokens[lastWord].at;
            r.type.pop_back();
            int depth = 0;
            std::size_t open = tokens[k].at, close = d.text.size();
            for (; k < tokens.size(); ++k) {
                if (tokens[k].text == "(") ++depth;
                if (tokens[k].text == ")" && --depth == 0) {
                    close = tokens[k].at;
                    break;
                }
            }
            r.parameters = Trim(d.text.substr(open + 1, close > open ? close - open - 1 : 0));
            // A trailing return type stands for the auto in front.
            for (std::size_t n = k; n + 1 < tokens.size(); ++n) {
                if (tokens[n].text == "-" && tokens[n + 1].text == ">") {
                    r.type.clear();
                    for (std::size_t m = n + 2; m < tokens.size() && tokens[m].text != "{" && tokens[m].text != "="; ++m)
                        r.type.push_back(tokens[m].text);
                    break;
                }
            }
            r.skip = false;
            return r;
        }
        if (t == "static") r.isStatic = true;
        if (t == "constexpr") r.isConst = true;
        if (t == "const") r.isConst = true;
        if (t == "thread_local") r.isThreadLocal = true;
        if (t == "*") sawStar = true;
        if (t == "&") r.isReference = true;
        if (IsWordChar(t[0]) || t[0] == ':') lastWord = k;
        r.type.push_back(t);
    }
    if (lastWord == std::string::npos || r.type.size() < 2) return r;  // a lone word: a macro, not a declaration
    r.name = Unqualified(tokens[lastWord].text);
    r.nameAt = tokens[lastWord].at;
    r.type.pop_back();
    r.isPointer = sawStar;
    r.qualified = tokens[lastWord].text.find("::") != std::string::npos;
    r.skip = false;
    return r;
}

std::string LineOf(const std::string& file, const std::string& s, std::size_t at) {
    return file + ":" + std::to_string(1 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(at, s.size())), '\n'));
}

// "file:line: ..." for each static member function taking nothing that hands out its own
// class by pointer or reference, whatever its name (Instance() is HandWrittenSingletons').
std::vector<std::string> SingletonAccessors(const std::string& file, const std::string& text,
                                            std::set<std::string>* allowed = nullptr) {
    std::vector<std::string> out;
    if (text.find("static") == std::string::npos) return out;
    const std::string s = DeclarationsText(text);
    std::vector<Declaration> declarations;
    CollectDeclarations(s, 0, s.size(), false, "", true, false, declarations);
    for (const Declaration& d : declarations) {
        // A service's null object (Services.h) holds nothing; what a class keeps to itself
        // hands nothing out; a class on the bases reads their slot (a making accessor).
        if (!d.inClass || d.owner.empty() || !d.isPublic || d.onBase) continue;
        const Declared r = Read(d);
        if (r.skip || !r.isFunction || !r.isStatic || r.name == "Instance" || r.name == "Null") continue;
        if (!r.parameters.empty() && r.parameters != "void") continue;
        // The return type: the class itself (qualified or not, const or not) then * or &.
        std::vector<std::string> type;
        for (const std::string& t : r.type)
            if (t != "static" && t != "inline" && t != "constexpr" && t != "const" && t != "virtual" && t != "[" && t != "]" &&
                t != "nodiscard")
                type.push_back(t);
        if (type.size() < 2 || (type.back() != "*" && type.back() != "&")) continue;
        std::size_t pointed = type.size() - 1;
        while (pointed > 0 && (type[pointed] == "*" || type[pointed] == "&")) --pointed;
        if (Unqualified(type[pointed]) != d.owner) continue;
        if (allowed && allowed->erase(file + " " + d.owner + "::" + r.name)) continue;
        out.push_back(LineOf(file, s, d.at[r.nameAt]) + ": a singleton accessor (static " + d.owner + type.back() + " " + r.name +
                      "()): derive from ComponentSingleton or PlainSingleton, whose slots the process reset reaches");
    }
    return out;
}

// Whether the code of `text` joins ProcessState.
bool JoinsProcessState(const std::string& text) {
    if (text.find("ProcessState::Join") == std::string::npos && text.find("ISLAND_PROCESS_STATE") == std::string::npos)
        return false;
    const std::string s = CodeOnly(text);
    return s.find("ProcessState::Join") != std::string::npos || s.find("ISLAND_PROCESS_STATE") != std::string::npos;
}

// "features/shop/PayController.Web.cpp" -> "features/shop/PayController": a header and the
// sources named after it are twins.
std::string TwinKey(const std::string& file) {
    std::size_t slash = file.rfind('/');
    std::size_t dot = file.find('.', slash == std::string::npos ? 0 : slash + 1);
    return file.substr(0, dot);
}

// "file:line: ..." for each mutable static data member and namespace-scope variable.
std::vector<std::string> StaticData(const std::string& file, const std::string& text) {
    std::vector<std::string> out;
    const std::string s = DeclarationsText(text);
    std::vector<Declaration> declarations;
    CollectDeclarations(s, 0, s.size(), false, "", true, false, declarations);
    for (const Declaration& d : declarations) {
        const Declared r = Read(d);
        // A thread's scratch is no process state, nor is a lock; a member's definition out of
        // its class is reported at its declaration.
        if (r.skip || r.isFunction || r.isConst || r.isReference || r.isThreadLocal || r.qualified) continue;
        if (d.inClass && !r.isStatic) continue;
        const std::string type = r.type.empty() ? "" : Unqualified(r.type.back());
        if (type == "mutex" || type == "recursive_mutex" || type == "shared_mutex" || type == "once_flag") continue;
        const bool member = d.inClass;
        out.push_back(LineOf(file, s, d.at[r.nameAt]) + ": mutable static data (" +
                      (member ? d.owner + "::" + r.name : r.name) +
                      ") outside ProcessState: hold it in a singleton or join this file to ProcessState with its reset");
    }
    return out;
}

// ---- a function's own statics ----
// A static a function keeps is process state as much as a static member: a cache, a table
// pointer, a time source, a counter or a flag outlives the test that filled it. So in the
// same files, a block-scope static (declared static or thread_local in a function body,
// lambdas' included) holds state unless it is
//   - constexpr, or const itself (`const T`, `T* const`; not `const T*`, not a reference,
//     which binds what lives elsewhere) and no run-once flag (a const bool made by code:
//     what that code did is state, and a reset would leave the flag set);
//   - thread_local: one thread's scratch, which no reset on the engine thread may touch;
//   - a lock (mutex, once_flag);
//   - the flag a ProcessState::Join (or ISLAND_PROCESS_STATE) returns.
// One that holds state stands only in a function that joins ProcessState (a Join or
// ISLAND_PROCESS_STATE in its body, whose reset puts it back to its first state). The
// programs that never reset (bench/, fuzz/) keep theirs.

// The registry and the service registry hold what the reset works through.
bool IsProcessStateRegistry(const std::string& file) { return file == "core/ProcessState.h" || file == "core/Services.h"; }

// Programs that run once and never reset.
bool IsOneRunProgram(const std::string& file) {
    return file.compare(0, 6, "bench/") == 0 || file.compare(0, 5, "fuzz/") == 0;
}

// The body ranges ('{' to its '}') of the functions in `s` (DeclarationsText).
std::vector<std::pair<std::size_t, std::size_t>> FunctionBodies(const std::string& s) {
    std::vector<Declaration> declarations;
    std::vector<std::pair<std::size_t, std::size_t>> bodies;
    CollectDeclarations(s, 0, s.size(), false, "", true, false, declarations, &bodies);
    return bodies;
}

// Whether the word `word` stands in s[from, to).
bool HasWord(const std::string& s, std::size_t from, std::size_t to, const std::string& word) {
    for (std::size_t at = s.find(word, from); at != std::string::npos && at + word.size() <= to; at = s.find(word, at + 1))
        if ((at == 0 || !IsWordChar(s[at - 1])) && (at + word.size() >= s.size() || !IsWordChar(s[at + word.size()])))
            return true;
    return false;
}

// "file:line: ..." for each block-scope static that holds state in a function that does
// not join ProcessState but `allowed` ("file local name") lets through, into `used`.
std::vector<std::string> LocalStatics(const std::string& file, const std::string& text,
                                      const std::set<std::string>& allowed, std::set<std::string>& used) {
    std::vector<std::string> out;
    if (text.find("static") == std::string::npos && text.find("thread_local") == std::string::npos) return out;
    const std::string s = DeclarationsText(text);
    for (const auto& body : FunctionBodies(s)) {
        const std::size_t open = body.first, close = body.second;  // lambdas below capture them
        const bool joins = HasWord(s, open, close, "ProcessState::Join") || HasWord(s, open, close, "ISLAND_PROCESS_STATE");
        for (std::size_t at = open + 1; at < close; ++at) {
            const bool isStatic = s.compare(at, 6, "static") == 0 && !IsWordChar(s[at + 6]);
            const bool isThreadLocal = s.compare(at, 12, "thread_local") == 0 && !IsWordChar(s[at + 12]);
            if ((!isStatic && !isThreadLocal) || IsWordChar(s[at - 1])) continue;
            // It starts a statement, past its attributes.
            std::size_t before = at;
            auto skipSpace = [&] {
                while (before > open && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
            };
            skipSpace();
            while (before > open + 1 && s[before - 1] == ']' && s[before - 2] == ']') {
                const std::size_t attribute = s.rfind("[[", before - 2);
                if (attribute == std::string::npos || attribute <= open) break;
                before = attribute;
                skipSpace();
            }
            const char previous = s[before - 1];
            if (previous != ';' && previous != '{' && previous != '}' && previous != ':') continue;
            std::size_t end = at;
            for (int depth = 0; end < close; ++end) {
                const char c = s[end];
                if (c == '(' || c == '[' || c == '{') ++depth;
                if (c == ')' || c == ']' || c == '}') --depth;
                if (c == ';' && depth <= 0) break;
            }
            Declaration d;
            d.text = s.substr(at, end - at);
            for (std::size_t k = at; k < end; ++k) d.at.push_back(k);
            const std::size_t declared = at;
            at = end;
            const Declared r = Read(d);  // a parenthesised initialiser reads as a function's parameters
            if (r.skip || r.isThreadLocal || joins) continue;
            const std::string init = Trim(d.text.substr(std::min(d.text.size(), r.nameAt + r.name.size())));
            if (init.find("ProcessState::Join") != std::string::npos || init.find("ISLAND_PROCESS_STATE") != std::string::npos)
                continue;
            const std::string type = r.type.empty() ? "" : Unqualified(r.type.back());
            if (type == "mutex" || type == "recursive_mutex" || type == "shared_mutex" || type == "once_flag") continue;
            // const itself: constexpr, or const after the last '*' (before any when there is none)
            const bool isConstexpr = std::count(r.type.begin(), r.type.end(), "constexpr") > 0;
            bool constant = false, pointer = false;
            for (const std::string& t : r.type) {
                if (t == "*") pointer = true, constant = false;
                if (t == "const" && (pointer || !r.isPointer)) constant = true;
            }
            constant = isConstexpr || (constant && !r.isReference);
            const std::string value = init.empty() ? "" : Trim(init.substr(1, init.size() - (init[0] == '=' ? 1 : 2)));
            const bool runOnce = type == "bool" && !r.isPointer && !init.empty() && value != "true" && value != "false";
            if (isConstexpr || (constant && !runOnce)) continue;
            if (allowed.count(file + " local " + r.name)) {
                used.insert(file + " local " + r.name);
                continue;
            }
            out.push_back(LineOf(file, s, declared) + ": a function's static (" + r.name +
                          ") holds state outside ProcessState: join it in its function with its reset, or hold it "
                          "in a singleton");
        }
    }
    return out;
}

// What the three rules still let through, from cmake/static-data-allowlist.txt below the
// root when there is one: a file whose static data may stay ("file"), an accessor that may
// stay ("file Class::Accessor"), a function's static that may stay ("file local name");
// '#' starts a comment.
struct Allowed {
    std::set<std::string> data;
    std::set<std::string> accessors;  // "file Class::Accessor"
    std::set<std::string> locals;     // "file local name"
};

Allowed ProcessStateAllowed(const fs::path& root) {
    Allowed allowed;
    std::ifstream in(root / "cmake" / "static-data-allowlist.txt");
    for (std::string line; std::getline(in, line);) {
        auto w = Words(line.substr(0, line.find('#')));
        if (w.size() == 1) allowed.data.insert(w[0]);
        if (w.size() == 2) allowed.accessors.insert(w[0] + " " + w[1]);
        if (w.size() == 3 && w[1] == "local") allowed.locals.insert(w[0] + " local " + w[2]);
    }
    return allowed;
}

// The rules over the files of the layers that see core. Entries of the allow-list that
// let nothing through any more go to `stale`, for the list to shrink.
std::vector<std::string> ProcessStateRules(const Description& d, const std::vector<std::string>& files,
                                           std::vector<std::string>& stale) {
    std::vector<std::string> out;
    std::map<std::string, std::string> texts;
    std::set<std::string> joining;  // twin keys of the files that join ProcessState
    for (const std::string& file : files) {
        const std::string layer = LayerOf(d, file);
        auto uses = d.uses.find(layer);
        if (layer.empty() || !(layer == "core" || (uses != d.uses.end() && uses->second.count("core")))) continue;
        std::ifstream in(d.root / file);
        std::stringstream text;
        text << in.rdbuf();
        if (JoinsProcessState(text.str())) joining.insert(TwinKey(file));
        texts.emplace(file, text.str());
    }
    Allowed allowed = ProcessStateAllowed(d.root);
    std::set<std::string> usedLocals;
    for (const auto& [file, text] : texts) {
        if (IsSingletonBase(file)) continue;
        for (auto& accessor : SingletonAccessors(file, text, &allowed.accessors)) out.push_back(std::move(accessor));
        if (IsTest(file)) continue;
        if (!IsProcessStateRegistry(file) && !IsOneRunProgram(file))
            for (auto& local : LocalStatics(file, text, allowed.locals, usedLocals)) out.push_back(std::move(local));
        const bool joins = joining.count(TwinKey(file)) > 0;
        auto data = joins ? std::vector<std::string>{} : StaticData(file, text);
        if (allowed.data.erase(file)) {
            if (data.empty()) stale.push_back(file + (joins ? " (it joins ProcessState)" : " (no static data left)"));
            continue;
        }
        for (auto& found : data) out.push_back(std::move(found));
    }
    for (const std::string& file : allowed.data) stale.push_back(file + " (not in the tree)");
    for (const std::string& accessor : allowed.accessors) stale.push_back(accessor + "() (no such accessor)");
    for (const std::string& local : allowed.locals)
        if (!usedLocals.count(local)) stale.push_back(local + " (no such static holding state)");
    return out;
}

// ---- event payloads ----
// An event on the bus carries nothing or exactly the type its row of GAME_EVENT_NAMES
// (core/EventNames.h) names; EventCenter's overloads refuse the rest, but at length. The
// untyped payloads are named here first, plainly: a row typed as std::any, a raise that
// wraps its payload in std::any, and a raise that hands a payload to an event carrying none.

struct EventRow {
    int line = 0;
    bool carries = false;  // the row names a payload type
};

// The top-level arguments of the call whose '(' is at `open` in the code `s`; none when
// it does not close.
std::vector<std::string> CallArguments(const std::string& s, std::size_t open) {
    std::vector<std::string> args;
    int depth = 0;
    std::size_t from = open + 1;
    for (std::size_t k = open; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args.push_back(s.substr(from, k - from));
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(s.substr(from, k - from));
            from = k + 1;
        }
    }
    return {};
}

// Whether `text` names std::any itself (std::any_cast and the like are other words).
bool NamesStdAny(const std::string& text) {
    for (std::size_t at = text.find("std::any"); at != std::string::npos; at = text.find("std::any", at + 8))
        if ((at == 0 || !IsWordChar(text[at - 1])) && (at + 8 == text.size() || !IsWordChar(text[at + 8]))) return true;
    return false;
}

// Whether the argument `arg` makes a std::any: std::any(...), std::any{...}, std::make_any<...>(...).
bool WrapsInAny(std::string arg) {
    arg = Trim(arg);
    if (arg.compare(0, 2, "::") == 0) arg.erase(0, 2);
    if (arg.compare(0, 13, "std::make_any") == 0) return arg.size() == 13 || !IsWordChar(arg[13]);
    if (arg.compare(0, 8, "std::any") != 0) return false;
    const std::size_t next = arg.find_first_not_of(" \t\n", 8);
    return next != std::string::npos && (arg[next] == '(' || arg[next] == '{');
}

// "X" for the argument "EventNames::X" (qualified or not), else empty.
std::string EventConstant(const std::string& arg) {
    const std::string a = Trim(arg);
    const std::size_t at = a.rfind("EventNames::");
    if (at == std::string::npos || (at > 0 && IsWordChar(a[at - 1]))) return {};
    for (std::size_t k = 0; k < at; ++k)
        if (!IsWordChar(a[k]) && a[k] != ':') return {};
    std::string name = a.substr(at + 12);
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordChar)) return {};
    return name;
}

// The rows of GAME_EVENT_NAMES in `text` by constant; "file:line: ..." into `errors` for
// each row whose payload is or holds std::any.
std::map<std::string, EventRow> EventTable(const std::string& file, const std::string& text,
                                           std::vector<std::string>& errors) {
    std::map<std::string, EventRow> rows;
    if (text.find("GAME_EVENT_NAMES") == std::string::npos) return rows;
    const std::string s = CodeOnly(text);
    static const std::string macro = "GAME_EVENT_NAMES";
    for (std::size_t at = s.find(macro); at != std::string::npos; at = s.find(macro, at + macro.size())) {
        // Only the #define, whose parameter stands for each row.
        std::size_t lineStart = s.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        std::string head = s.substr(lineStart, at - lineStart);
        head.erase(std::remove_if(head.begin(), head.end(), [](char c) { return c == ' ' || c == '\t'; }), head.end());
        if (head != "#define") continue;
        const std::size_t open = s.find_first_not_of(" \t", at + macro.size());
        if (open == std::string::npos || s[open] != '(') continue;
        const std::size_t close = s.find(')', open);
        if (close == std::string::npos) continue;
        const std::string row = Trim(s.substr(open + 1, close - open - 1));
        if (row.empty()) continue;
        // The body: up to the first line that does not end in a backslash.
        std::size_t end = close;
        for (std::size_t from = close;;) {
            const std::size_t newline = s.find('\n', from);
            if (newline == std::string::npos) {
                end = s.size();
                break;
            }
            const std::size_t last = s.find_last_not_of(" \t\r", newline - 1);
            if (last == std::string::npos || last < from || s[last] != '\\') {
                end = newline;
                break;
            }
            from = newline + 1;
        }
        int line = 1;
        std::size_t counted = 0;
        for (std::size_t k = s.find(row, close + 1); k < end; k = s.find(row, k + row.size())) {
            if (IsWordChar(s[k - 1]) || IsWordChar(s[k + row.size()])) continue;
            const std::size_t paren = s.find_first_not_of(" \t", k + row.size());
            if (paren == std::string::npos || s[paren] != '(') continue;
            const auto args = CallArguments(s, paren);
            if (args.size() < 2) continue;
            line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(counted),
                                                s.begin() + static_cast<std::ptrdiff_t>(k), '\n'));
            counted = k;
            const std::string name = Trim(args[0]);
            std::string payload;
            for (std::size_t n = 2; n < args.size(); ++n) payload += (n > 2 ? "," : "") + args[n];
            rows[name] = {line, !Trim(payload).empty()};
            if (NamesStdAny(payload))
                errors.push_back(file + ":" + std::to_string(line) + ": event " + name +
                                 " is typed as std::any in GAME_EVENT_NAMES: name the one type it carries (none if it "
                                 "carries nothing)");
        }
    }
    return rows;
}

// Whether the code at `at` lies in a requires-expression's body, where a raise is only
// asked about (the bus's tests ask whether the refused ones compile).
bool InRequires(const std::string& s, std::size_t at) {
    int depth = 0;
    for (std::size_t k = at; k-- > 0;) {
        if (s[k] == '}') ++depth;
        if (s[k] != '{') continue;
        if (depth > 0) {
            --depth;
            continue;
        }
        // A block the raise is in: a requires-expression's when `requires` or
        // `requires(...)` stands before it; else its own enclosers are looked at in turn.
        std::size_t before = k == 0 ? std::string::npos : s.find_last_not_of(" \t\n", k - 1);
        if (before != std::string::npos && s[before] == ')') {
            int parens = 0;
            std::size_t p = before;
            for (;; --p) {
                if (s[p] == ')') ++parens;
                if (s[p] == '(' && --parens == 0) break;
                if (p == 0) return false;
            }
            before = p == 0 ? std::string::npos : s.find_last_not_of(" \t\n", p - 1);
        }
        if (before == std::string::npos || before < 7 || s.compare(before - 7, 8, "requires") != 0 ||
            (before > 7 && IsWordChar(s[before - 8])))
            continue;
        // An expression, not the requires-clause of a function whose body this is (after
        // its parameters, a template's head, const or noexcept).
        const std::size_t ahead = before == 7 ? std::string::npos : s.find_last_not_of(" \t\n", before - 8);
        if (ahead == std::string::npos) return true;
        if (s[ahead] == ')' || s[ahead] == '>') continue;
        if (!IsWordChar(s[ahead])) return true;
        std::size_t wordStart = ahead;
        while (wordStart > 0 && IsWordChar(s[wordStart - 1])) --wordStart;
        static const std::set<std::string> operators = {"requires", "return", "and", "or", "not"};
        if (operators.count(s.substr(wordStart, ahead + 1 - wordStart))) return true;
    }
    return false;
}

// "file:line: ..." for each raise on the bus (EventCenter::Invoke) that hands over an
// untyped payload: one made a std::any, or any payload of an event whose row names none.
std::vector<std::string> UntypedRaises(const std::string& file, const std::string& text,
                                       const std::map<std::string, EventRow>& events) {
    std::vector<std::string> out;
    static const std::string call = "EventCenter::Invoke";
    if (text.find(call) == std::string::npos) return out;
    const std::string s = CodeOnly(text);
    const bool asks = s.find("requires") != std::string::npos;
    int line = 1;
    std::size_t counted = 0;
    for (std::size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + call.size())) {
        if (at > 0 && IsWordChar(s[at - 1])) continue;
        const std::size_t open = s.find_first_not_of(" \t\n", at + call.size());
        if (open == std::string::npos || s[open] != '(') continue;
        const auto args = CallArguments(s, open);
        if (args.size() < 2 || (asks && InRequires(s, at))) continue;
        line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(counted),
                                            s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = at;
        const std::string where = file + ":" + std::to_string(line) + ": ";
        if (WrapsInAny(args[1]))
            out.push_back(where + "a raise wraps its payload in std::any: hand EventCenter::Invoke the value itself, "
                                  "of the type the event's row of GAME_EVENT_NAMES names");
        const std::string name = EventConstant(args[0]);
        auto row = name.empty() ? events.end() : events.find(name);
        if (row != events.end() && !row->second.carries)
            out.push_back(where + "EventNames::" + name + " raised with a payload: " + name +
                          " carries nothing; name its payload type in GAME_EVENT_NAMES (or raise it bare)");
    }
    return out;
}

// ---- cycles through the feature folders ----
// The first-level folders of features/ (each timed event's folder on its own) form an
// order: a folder uses, by an include of its code or a link of one of its libraries, only
// folders below it. Two folders that include each other are refused on their own; any
// other cycle, through three folders or through a sub-folder's library, is refused here,
// once per knot (the folders that reach one another), along its shortest round.

using FeatureEdges = std::map<std::tuple<std::string, std::string, std::string>, std::string>;

std::vector<std::string> FeatureCycles(const Description& d, const FeatureEdges& includes) {
    const std::string family = "features";
    std::map<std::string, std::map<std::string, std::string>> uses;  // from -> to -> why
    for (const auto& [edge, example] : includes) {
        const auto& [edgeFamily, from, to] = edge;
        if (edgeFamily == family) uses[from].emplace(to, example);
    }
    auto featureOf = [&](const std::string& target) {
        auto it = d.targetFolders.find(target);
        if (it == d.targetFolders.end()) return std::string();
        auto [targetFamily, feature] = FeatureOf(it->second + "/");
        return targetFamily == family ? feature : std::string();
    };
    for (const auto& [target, deps] : d.links) {
        const std::string from = featureOf(target);
        if (from.empty()) continue;
        for (const std::string& dep : deps) {
            const std::string to = featureOf(dep);
            if (!to.empty() && to != from) uses[from].emplace(to, target + " links " + dep);
        }
    }
    auto mutualIncludes = [&](const std::string& a, const std::string& b) {
        return includes.count(std::make_tuple(family, a, b)) && includes.count(std::make_tuple(family, b, a));
    };

    // The knots: strongly connected folders (Tarjan).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> knots;
    int counter = 0;
    std::function<void(const std::string&)> connect = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, why] : uses[v]) {
            if (!index.count(w)) {
                connect(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> knot;
        for (std::string w; w != v;) {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            knot.push_back(w);
        }
        if (knot.size() > 1) knots.push_back(std::move(knot));
    };
    std::vector<std::string> folders;
    for (const auto& [from, tos] : uses) folders.push_back(from);
    for (const std::string& folder : folders)
        if (!index.count(folder)) connect(folder);

    std::vector<std::string> out;
    for (auto& knot : knots) {
        std::sort(knot.begin(), knot.end());
        if (knot.size() == 2 && mutualIncludes(knot[0], knot[1])) continue;
        const std::set<std::string> members(knot.begin(), knot.end());
        // The shortest round from the knot's first folder back to it.
        const std::string& start = knot.front();
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier{start};
        bool closed = false;
        std::string last;
        while (!frontier.empty() && !closed) {
            std::vector<std::string> next;
            for (const std::string& v : frontier) {
                for (const auto& [w, why] : uses[v]) {
                    if (!members.count(w)) continue;
                    if (w == start) {
                        closed = true;
                        last = v;
                        break;
                    }
                    if (cameFrom.emplace(w, v).second) next.push_back(w);
                }
                if (closed) break;
            }
            frontier = std::move(next);
        }
        std::vector<std::string> round{start};
        for (std::string v = last; v != start; v = cameFrom[v]) round.insert(round.begin() + 1, v);
        round.push_back(start);
        std::string path, whys;
        for (std::size_t i = 0; i < round.size(); ++i) {
            path += (i ? " -> " : "") + family + "/" + round[i];
            if (i + 1 < round.size()) whys += (i ? "; " : "") + uses[round[i]][round[i + 1]];
        }
        std::string names;
        for (const std::string& folder : knot) names += (names.empty() ? "" : ", ") + folder;
        out.push_back("feature folders use one another in a cycle: " + path + " (" + whys + "); the knot: " + names +
                      ". Break it with a service or an event the lower folder owns");
    }
    return out;
}

bool IsSource(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: island_layout_check <description file>\n";
        return 2;
    }
    Description d;
    if (!ReadDescription(argv[1], d)) {
        std::cerr << "layout: cannot read " << argv[1] << "\n";
        return 2;
    }

    std::vector<std::string> errors;
    // (family, from feature, to feature) -> an example "file:line includes header"
    std::map<std::tuple<std::string, std::string, std::string>, std::string> featureEdges;
    std::size_t checked = 0;

    std::set<std::string> untiered;  // folders of the tiered layer that have no tier
    std::vector<std::string> files;
    for (const auto& [folder, layer] : d.folders) {
        fs::path dir = d.root / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path().lexically_relative(d.root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    // The events of the tree checked, for the raises to be read against.
    std::map<std::string, EventRow> events;
    {
        const std::string table = "core/EventNames.h";
        std::ifstream in(d.root / table);
        std::stringstream text;
        text << in.rdbuf();
        events = EventTable(table, text.str(), errors);
    }

    for (const std::string& file : files) {
        std::string layer = LayerOf(d, file);
        if (layer.empty()) continue;
        ++checked;
        {
            std::ifstream in(d.root / file);
            std::stringstream text;
            text << in.rdbuf();
            for (auto& hazard : AwaitHazards(file, text.str())) errors.push_back(std::move(hazard));
            for (auto& raise : UntypedRaises(file, text.str(), events)) errors.push_back(std::move(raise));
            const bool seesTheBases = layer == "core" || d.uses[layer].count("core");
            if (seesTheBases && !IsSingletonBase(file))
                for (auto& singleton : HandWrittenSingletons(file, text.str())) errors.push_back(std::move(singleton));
        }
        bool test = IsTest(file);
        auto [family, feature] = FeatureOf(file);
        const std::string tier = TierOf(d, file);
        if (layer == d.tieredLayer && tier.empty() && !FirstLevelFolder(file).empty()) untiered.insert(FirstLevelFolder(file));
        for (const Include& inc : IncludesOf(d, d.root / file)) {
            std::string where = file + ":" + std::to_string(inc.line) + ": includes \"" + inc.target + "\"";
            std::string targetLayer = LayerOf(d, inc.target);
            if (targetLayer.empty()) continue;
            const auto& allowed = d.uses[layer];
            bool ok = targetLayer == layer || allowed.count(targetLayer) || (test && targetLayer == "tools");
            if (!ok) {
                errors.push_back(where + " (layer " + targetLayer + "), which " + layer + " may not use");
                continue;
            }
            const std::string targetTier = TierOf(d, inc.target);
            if (!tier.empty() && TierRank(d, targetTier) > TierRank(d, tier)) {
                errors.push_back(where + " (tier " + targetTier + "), which " + FirstLevelFolder(file) + "/ (tier " + tier +
                                 ") may not use");
                continue;
            }
            if (family.empty()) continue;
            auto [targetFamily, targetFeature] = FeatureOf(inc.target);
            if (targetFamily.empty() || targetFeature == feature) continue;
            if (!test) {
                if (targetFamily == family) featureEdges.emplace(std::make_tuple(family, feature, targetFeature), where);
                const std::string* module = ModuleOf(d, inc.target);
                if (!module) {
                    errors.push_back(where + ", which lies in no module's folder");
                } else if (!d.publicHeaders[*module].count(inc.target)) {
                    errors.push_back(where + ", which " + *module + "/ does not declare PUBLIC");
                }
            }
        }
    }

    for (const std::string& folder : untiered)
        errors.push_back(folder + "/ has no feature tier: add it to ISLAND_FEATURE_TIER_FOLDERS (cmake/Layers.cmake)");

    std::vector<std::string> stale;
    for (auto& broken : ProcessStateRules(d, files, stale)) errors.push_back(std::move(broken));
    for (const std::string& entry : stale) std::cout << "layout: cmake/static-data-allowlist.txt may drop " << entry << "\n";

    for (const auto& [edge, example] : featureEdges) {
        const auto& [family, from, to] = edge;
        if (from > to) continue;
        auto back = featureEdges.find(std::make_tuple(family, to, from));
        if (back == featureEdges.end()) continue;
        errors.push_back(family + "/" + from + " and " + family + "/" + to + " include each other: " + example + "; " +
                         back->second);
    }

    for (auto& cycle : FeatureCycles(d, featureEdges)) errors.push_back(std::move(cycle));

    // Link cycles: a depth-first walk that reports each cycle once, at its first target.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::string> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& target) {
        state[target] = 1;
        path.push_back(target);
        auto it = d.links.find(target);
        if (it != d.links.end()) {
            for (const std::string& dep : it->second) {
                if (state[dep] == 1) {
                    auto start = std::find(path.begin(), path.end(), dep);
                    std::string cycle;
                    for (auto p = start; p != path.end(); ++p) cycle += *p + " -> ";
                    cycle += dep;
                    if (reported.insert(dep).second) errors.push_back("libraries link each other: " + cycle);
                } else if (state[dep] == 0) {
                    visit(dep);
                }
            }
        }
        path.pop_back();
        state[target] = 2;
    };
    for (const auto& [target, deps] : d.links) {
        if (state[target] == 0) visit(target);
    }

    if (!errors.empty()) {
        std::cerr << errors.size()
                  << " layout rules broken (cmake/Layers.cmake, island_module PUBLIC, co_await operands, singletons, "
                     "event payloads):\n";
        for (const auto& e : errors) std::cerr << "  " << e << "\n";
        return 1;
    }
    std::cout << "layout: " << checked << " files, every include and link within its layer's and tier's reach\n";
    return 0;
}
