// The census of scene components: every component class of the game (a class deriving
// from the engine's Component, outside the engine itself) is placed on an object by some
// code outside the tests (a prefab builder, a scene builder, code that adds it at run
// time), unless it is a base of other components, a singleton that makes its own object,
// or listed in the census table with the reason nothing places it. Read from the source
// tree: a class is placed where it is a template argument of anything but a look-up or a
// cast (AddComponent<T>, a builder helper's Build<T>, a list's SeaList<T>, any argument of
// Build<Kind, Hanger>), by its own name or by a file's alias of it (using Entrance = T).

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/tests/census/CensusTable.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::weakly_canonical(fs::path(CLIENT_FIXTURE_DIR) / "../../..");
// The engine's classes count as bases only: it knows nothing of the game's scenes.
const std::vector<std::string> kFolders = {"engine", "platform", "sdk",  "core",    "net",    "state",
                                           "assets", "ui",       "features", "screens", "client"};

struct Sources {
    std::map<std::string, std::set<std::string>> bases;  // class -> its bases' short names
    std::map<std::string, std::string> where;             // class -> its first file
    std::set<std::string> arguments;                      // template arguments of placing uses
};

std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(" \t\n"));
    s.erase(s.find_last_not_of(" \t\n") + 1);
    return s;
}

// "public engine::ComponentSingleton<X>" -> "ComponentSingleton".
std::string ShortBase(std::string base) {
    base = Trim(base);
    if (auto lt = base.find('<'); lt != std::string::npos) base.erase(lt);
    if (auto space = base.rfind(' '); space != std::string::npos) base.erase(0, space + 1);
    if (auto colons = base.rfind("::"); colons != std::string::npos) base.erase(0, colons + 2);
    return base;
}

Sources Read() {
    static const RE2 declaration(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
    // A template's argument list without nested lists; each argument is read alone.
    static const RE2 arguments(R"((\w+)\s*<([^<>;{}()]*)>)");
    static const RE2 plainType(R"(^\s*(?:\w+::)*(\w+)\s*$)");
    static const RE2 alias(R"(\busing\s+(\w+)\s*=\s*(?:typename\s+)?(?:\w+::)*(\w+)\s*;)");
    // Uses that find, hold or cast a component rather than place it.
    static const std::set<std::string> lookups = {
        "GetComponent", "GetComponents",  "GetComponentInChildren", "GetComponentsInChildren", "GetComponentInParent",
        "Ref",          "dynamic_cast",   "static_cast",            "any_cast",                "ComponentCast",
        "IsComponentOf", "shared_ptr",    "unique_ptr",             "vector",                  "weak_ptr",
        "optional",     "reinterpret_cast", "const_cast",           "is_same_v",               "is_base_of_v",
        "Delegate",     "Listener",       "ComponentSingleton",     "Find",                    "FindObjectOfType",
        "GetWinInstance", "map",          "set",                    "function",                "Event",
        "pair",         "tuple",          "variant",                "unordered_map",           "multimap",
        "array",        "span"};
    EXPECT_TRUE(declaration.ok()) << declaration.error();
    EXPECT_TRUE(arguments.ok()) << arguments.error();
    EXPECT_TRUE(plainType.ok()) << plainType.error();
    EXPECT_TRUE(alias.ok()) << alias.error();
    Sources out;
    for (const std::string& folder : kFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
            if (fs::relative(path, kRoot).string().find("tests/") != std::string::npos) continue;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            re2::StringPiece input(source);
            std::string name, bases;
            while (RE2::FindAndConsume(&input, declaration, &name, &bases)) {
                std::stringstream list(bases);
                for (std::string base; std::getline(list, base, ',');) out.bases[name].insert(ShortBase(base));
                out.where.emplace(name, fs::relative(path, kRoot).string());
            }
            if (folder == "engine") continue;
            // The file's aliases, so a placing use by an alias names its class.
            std::map<std::string, std::string> aliases;
            input = re2::StringPiece(source);
            std::string aliasName, target;
            while (RE2::FindAndConsume(&input, alias, &aliasName, &target)) aliases[aliasName] = target;
            input = re2::StringPiece(source);
            std::string use, list;
            while (RE2::FindAndConsume(&input, arguments, &use, &list)) {
                if (lookups.contains(use)) continue;
                std::stringstream each(list);
                for (std::string argument, type; std::getline(each, argument, ',');) {
                    // A pointer or reference holds a component; a placing use names the type.
                    if (!RE2::FullMatch(argument, plainType, &type)) continue;
                    auto named = aliases.find(type);
                    out.arguments.insert(named == aliases.end() ? type : named->second);
                }
            }
        }
    }
    return out;
}

std::set<std::string> DerivedFrom(const Sources& sources, const std::string& root) {
    std::set<std::string> derived = {root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : sources.bases) {
            if (derived.contains(name)) continue;
            for (const std::string& base : bases)
                if (derived.contains(base)) {
                    derived.insert(name);
                    grew = true;
                    break;
                }
        }
    }
    return derived;
}

TEST(ComponentCensusTest, EveryComponentClassIsPlacedOrListed) {
    const Sources sources = Read();
    ASSERT_TRUE(fs::is_directory(kRoot / "features")) << kRoot;
    const std::set<std::string> components = DerivedFrom(sources, "Component");
    const std::set<std::string> singletons = DerivedFrom(sources, "ComponentSingleton");
    ASSERT_GT(components.size(), 100u) << "the source scan found too few components (" << sources.bases.size() << " classes, " << sources.arguments.size() << " arguments)";
    std::set<std::string> bases;
    for (const std::string& c : components)
        for (const std::string& b : sources.bases.at(c))
            if (components.contains(b)) bases.insert(b);

    std::set<std::string> unplaced;
    for (const std::string& c : components) {
        if (c == "Component" || sources.where.at(c).starts_with("engine/")) continue;
        if (bases.contains(c) || singletons.contains(c) || sources.arguments.contains(c)) continue;
        unplaced.insert(c);
    }
    std::set<std::string> listed;
    for (const CensusEntry& e : CensusTable::Entries())
        if (e.kind == CensusKind::Component) listed.insert(e.name);
    std::ostringstream unlisted, stale;
    for (const std::string& c : unplaced)
        if (!listed.contains(c)) unlisted << "\n  " << c << " (" << sources.where.at(c) << ")";
    for (const std::string& c : listed)
        if (!unplaced.contains(c)) stale << "\n  " << c;
    EXPECT_EQ(unlisted.str(), "") << "components nothing places, not in the census table:" << unlisted.str();
    EXPECT_EQ(stale.str(), "") << "in the census table and placed now, or gone (take them out):" << stale.str();
}

}  // namespace
}  // namespace game::test
