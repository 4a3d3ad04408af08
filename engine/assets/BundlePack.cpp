/*
 * Turns a JSON description into bundle bytes, and into files when an output folder is given.
 * PackFolder reads and parses the description, PackInto packs it and writes the results, and
 * PackDescription does the packing in memory. That step collects and checks every source first,
 * then serialises each bundle, reads it back for its hash and checks the dependency graph. Packing
 * ends before the first write, so a refused description leaves the output folder as it was.
 * Problems found on the way are thrown as BundleError.
 */
#include "engine/assets/BundlePack.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFile.h"
#include "engine/SavedFile.h"

namespace engine::assets {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// `where` is the error prefix that names the bundle and asset. The path is checked before the file
// is opened, so a refused path is never read.
std::vector<std::uint8_t> ReadFile(const fs::path& baseDir, const std::string& rel, const std::string& where) {
    fs::path p(rel);
    if (rel.empty() || p.is_absolute()) throw BundleError(where + ": \"file\" must be a relative path");
    // Compares whole path parts, not text: "a..b/x" passes, while "a/../b" is refused even though
    // it would resolve inside the folder.
    for (const auto& part : p)
        if (part == "..") throw BundleError(where + ": \"file\" must stay inside the description's folder");
    std::ifstream in(baseDir / p, std::ios::binary);
    if (!in) throw BundleError(where + ": cannot read " + rel);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns a reference into `j`, so the result lives only as long as that JSON value. A missing
// key, a non-string and an empty string all get the same error.
const std::string& Str(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw BundleError(where + " needs a non-empty string \"" + key + "\"");
    return it->get_ref<const std::string&>();
}

BundleSource::Asset PackAsset(const json& a, const fs::path& baseDir, const std::string& bundle) {
    if (!a.is_object()) throw BundleError(bundle + ": an asset entry is not an object");
    BundleSource::Asset out;
    out.name = Str(a, "name", bundle + ": an asset");
    // From here on errors carry the asset's name too; before it is known they can only name the
    // bundle.
    const std::string where = bundle + ": asset '" + out.name + "'";
    auto kind = ParseAssetKind(Str(a, "kind", where));
    if (!kind) throw BundleError(where + ": unknown kind \"" + a.at("kind").get<std::string>() + "\"");
    out.kind = *kind;
    const bool hasFile = a.contains("file");
    // The file is read before the kind is looked at, so it wins over inline content for every
    // kind; the cases below only fill the payload when there is no file.
    if (hasFile) out.payload = ReadFile(baseDir, Str(a, "file", where), where);
    switch (out.kind) {
        // Returns before the JSON check below, since a text asset may hold arbitrary bytes. With
        // neither "file" nor "text" the payload is empty.
        case AssetKind::TextAsset:
            if (!hasFile) out.payload = Bytes(a.contains("text") ? Str(a, "text", where) : std::string());
            return out;
        case AssetKind::Prefab:
            out.prefab = Str(a, "prefab", where);
            // "data" may be any JSON value, not just an object. Without it the payload stays
            // empty, which the check below lets through.
            if (!hasFile && a.contains("data")) out.payload = Bytes(a.at("data").dump());
            break;
        default:
            if (!hasFile) {
                // Works on a copy because the entry is const. For example {"name": "Main", "kind":
                // "Font", "fontSize": 32} gives the payload {"fontSize":32}. "file" needs no
                // erasing, as this branch runs only without it.
                json fields = a;
                fields.erase("name");
                fields.erase("kind");
                out.payload = Bytes(fields.dump());
            }
            break;
    }
    if (!out.payload.empty()) {
        // The last argument turns parse exceptions off: bad JSON comes back as a discarded value,
        // so the error can name the asset. A prefab's payload may be any valid JSON; the other
        // kinds checked here need an object.
        json check = json::parse(out.payload.begin(), out.payload.end(), nullptr, false);
        if (check.is_discarded() || (out.kind != AssetKind::Prefab && !check.is_object()))
            throw BundleError(where + ": its payload is not a JSON object");
    }
    return out;
}

}  // namespace

// Results come in the description's order, with the manifest's bundle last. Two passes are used so
// that a bundle may depend on one listed after it: the graph is judged only once it holds them
// all.
std::vector<PackedBundle> PackDescription(const json& description, const fs::path& baseDir) {
    if (!description.is_object()) throw BundleError("description: not a JSON object");
    auto list = description.find("bundles");
    if (list == description.end() || !list->is_array()) throw BundleError("description: needs a \"bundles\" array");

    std::vector<BundleSource> sources;
    std::set<std::string> names;
    for (const json& b : *list) {
        if (!b.is_object()) throw BundleError("description: a bundle entry is not an object");
        BundleSource src;
        src.name = Str(b, "name", "description: a bundle");
        if (!IsValidBundleName(src.name)) throw BundleError("bundle name '" + src.name + "' is not a safe relative path");
        if (!names.insert(src.name).second) throw BundleError("bundle " + src.name + " described twice");
        // "dependencies" and "assets" are both optional; an entry with only a name packs as an
        // empty bundle.
        if (auto d = b.find("dependencies"); d != b.end()) {
            if (!d->is_array()) throw BundleError(src.name + ": \"dependencies\" is not an array");
            for (const json& dep : *d) {
                if (!dep.is_string()) throw BundleError(src.name + ": a dependency is not a string");
                src.dependencies.push_back(dep.get<std::string>());
            }
        }
        if (auto a = b.find("assets"); a != b.end()) {
            if (!a->is_array()) throw BundleError(src.name + ": \"assets\" is not an array");
            for (const json& asset : *a) src.assets.push_back(PackAsset(asset, baseDir, src.name));
        }
        sources.push_back(std::move(src));
    }

    std::vector<PackedBundle> out;
    std::map<std::string, AssetBundleManifest::BundleInfo> graph;
    for (const BundleSource& src : sources) {
        PackedBundle p{src.name, {}, WriteBundle(src)};
        // The hash is taken by reading the finished bytes back, so the graph and the manifest
        // record the same hash a reader of the bundle gets.
        p.hash = ReadBundle(p.bytes).hash;
        graph[src.name] = {src.dependencies, p.hash};
        out.push_back(std::move(p));
    }
    // Refuses unknown dependencies and cycles with the manifest's own checks.
    AssetBundleManifest check("check", graph);

    if (auto m = description.find("manifest"); m != description.end()) {
        const std::string& name = Str(description, "manifest", "description");
        if (!IsValidBundleName(name)) throw BundleError("manifest name '" + name + "' is not a safe relative path");
        // Both would be written to the same path under the output folder, one over the other.
        if (names.count(name)) throw BundleError("manifest name " + name + " is also a bundle");
        BundleSource src;
        src.name = name;
        // The graph holds only the described bundles: the manifest's own bundle is not listed in
        // it, and its hash is found only in the returned PackedBundle.
        src.assets.push_back({AssetBundleManifest::kAssetName, AssetKind::Manifest, {}, Bytes(AssetBundleManifest::Encode(graph))});
        PackedBundle p{name, {}, WriteBundle(src)};
        p.hash = ReadBundle(p.bytes).hash;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<PackedBundle> PackFolder(const fs::path& description, const fs::path& outDir) {
    fs::path file = fs::is_directory(description) ? description / "bundles.json" : description;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BundleError("cannot read " + file.string());
    json desc = json::parse(in, nullptr, false);
    if (desc.is_discarded()) throw BundleError(file.string() + ": not valid JSON");
    // Asset files are looked up from the description's own folder. For a bare file name
    // parent_path() is empty, which resolves from the working directory.
    return PackInto(desc, file.parent_path(), outDir);
}

std::vector<PackedBundle> PackInto(const json& description, const fs::path& baseDir, const fs::path& outDir) {
    std::vector<PackedBundle> packed = PackDescription(description, baseDir);
    for (const PackedBundle& p : packed) {
        // A slash in the name becomes a subfolder. The names were checked by IsValidBundleName
        // during packing, which is why they can be joined to `outDir` here.
        fs::path target = outDir / fs::path(p.name);
        // A bundle cut short would be served whole until its hash is checked.
        std::string failure;
        // Bundles are replaced one at a time, so when one fails the ones before it in the list
        // have already been written.
        if (!SavedFile::Replace(target,
                                std::string_view(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size()),
                                &failure))
            throw BundleError("cannot write " + target.string() + ": " + failure);
    }
    return packed;
}

}  // namespace engine::assets
