// The layout check: reads every source file of the tree and the description the
// configure step writes (layers, folders, modules with their public headers, links), and
// fails when an include or a link breaks the layout:
//   - an include (quoted, angle-bracket or relative) of a layer the file's layer may not use;
//   - from features/ or screens/, an include of another feature's header that its module
//     does not declare public (a feature's screens may include all of its own feature);
//   - two first-level folders of features/ (or of screens/) that include each other;
//   - a cycle of links between the game's libraries;
//   - a co_await whose operand makes a lambda capturing by copy or a braced aggregate
//     with members (GCC 12 destroys such temporaries twice);
//   - a singleton written by hand (`static ... Instance()`) in a layer that can use the two
//     singleton bases of core/.
//   - in those layers, a static member function taking nothing that hands out its own class
//     (a singleton accessor by another name), and mutable static data (a static data member
//     or a namespace-scope variable, neither const nor constexpr) in a file that does not
//     join ProcessState; cmake/static-data-allowlist.txt names the files still let through.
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
// ProcessState::Join or ISLAND_PROCESS_STATE). A function's own statics are its business.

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
                         bool startsPublic, bool onBase, std::vector<Declaration>& out) {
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
                    if (t == "(" && paren == 1) calls = true;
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
            } else if (nested > 0 || assigns) {
                d.text += "{}";
                d.at.push_back(i);
                d.at.push_back(close);
            } else if (has("namespace") || (has("extern") && tokens.size() == 1)) {
                emit();
                CollectDeclarations(s, i + 1, close, false, "", true, false, out);
            } else if (has("enum")) {
                afterBody = true;
            } else if (!typeKeyword.empty() && !calls) {
                d.text.clear();
                d.at.clear();
                const bool based = has("ComponentSingleton") || has("PlainSingleton");
                CollectDeclarations(s, i + 1, close, true, typeName, typeKeyword != "class", based, out);
                afterBody = true;
            } else if (calls) {
                emit();  // a function's head, its body dropped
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

// What the two rules still let through, from cmake/static-data-allowlist.txt below the
// root when there is one: a file whose static data may stay ("file"), an accessor that may
// stay ("file Class::Accessor"); '#' starts a comment.
struct Allowed {
    std::set<std::string> data;
    std::set<std::string> accessors;  // "file Class::Accessor"
};

Allowed ProcessStateAllowed(const fs::path& root) {
    Allowed allowed;
    std::ifstream in(root / "cmake" / "static-data-allowlist.txt");
    for (std::string line; std::getline(in, line);) {
        auto w = Words(line.substr(0, line.find('#')));
        if (w.size() == 1) allowed.data.insert(w[0]);
        if (w.size() == 2) allowed.accessors.insert(w[0] + " " + w[1]);
    }
    return allowed;
}

// Both rules over the files of the layers that see core. Entries of the allow-list that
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
    for (const auto& [file, text] : texts) {
        if (IsSingletonBase(file)) continue;
        for (auto& accessor : SingletonAccessors(file, text, &allowed.accessors)) out.push_back(std::move(accessor));
        if (IsTest(file)) continue;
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

    for (const std::string& file : files) {
        std::string layer = LayerOf(d, file);
        if (layer.empty()) continue;
        ++checked;
        {
            std::ifstream in(d.root / file);
            std::stringstream text;
            text << in.rdbuf();
            for (auto& hazard : AwaitHazards(file, text.str())) errors.push_back(std::move(hazard));
            const bool seesTheBases = layer == "core" || d.uses[layer].count("core");
            if (seesTheBases && !IsSingletonBase(file))
                for (auto& singleton : HandWrittenSingletons(file, text.str())) errors.push_back(std::move(singleton));
        }
        bool test = IsTest(file);
        auto [family, feature] = FeatureOf(file);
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
        std::cerr << errors.size() << " layout rules broken (cmake/Layers.cmake, island_module PUBLIC, co_await operands, singletons):\n";
        for (const auto& e : errors) std::cerr << "  " << e << "\n";
        return 1;
    }
    std::cout << "layout: " << checked << " files, every include and link within its layer's reach\n";
    return 0;
}
