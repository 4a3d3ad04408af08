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

namespace fs = std::filesystem;

namespace {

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

// The text with comments and string and character literals blanked (newlines kept).
std::string CodeOnly(const std::string& t) {
    std::string out = t;
    const std::size_t n = t.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < n;) {
        if (t.compare(i, 2, "//") == 0) {
            std::size_t j = t.find('\n', i);
            if (j == std::string::npos) j = n;
            blank(i, j);
            i = j;
        } else if (t.compare(i, 2, "/*") == 0) {
            std::size_t j = t.find("*/", i + 2);
            j = j == std::string::npos ? n : j + 2;
            blank(i, j);
            i = j;
        } else if (t[i] == 'R' && i + 1 < n && t[i + 1] == '"' && (i == 0 || !wordChar(t[i - 1]))) {
            std::size_t open = t.find('(', i);
            if (open == std::string::npos) break;
            std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            std::size_t j = t.find(close, open);
            j = j == std::string::npos ? n : j + close.size();
            blank(i, j);
            i = j;
        } else if (t[i] == '"' || (t[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
            const char quote = t[i];
            std::size_t j = i + 1;
            while (j < n && t[j] != quote && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
            blank(i, std::min(j + 1, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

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
