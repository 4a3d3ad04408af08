/*
 * Packs small bundles in memory or in the fixture's folder and loads them back, covering the path
 * from description to live asset. The tests follow asset decoding, one-time loading by name,
 * unloading with and without objects, prefab builders, asynchronous loading, manifest order and
 * the refusal of bad input. Several of them check the collected errors_ as well as the returned
 * pointer, because some failures are reported there and a missing asset is not.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/tests/AssetsFixture.h"
#include "engine/tests/DiskFull.h"

namespace engine::assets::test {
namespace {

using nlohmann::json;

// One asset for each case the tests need. PetIcon is cut from Atlas while Loose names no texture.
// BadSprite's rect ends at x 200 + 100 = 300, beyond the 256 pixel wide Atlas; packing accepts it,
// since only the JSON form is checked there, and loading it fails.
json CommonBundle() {
    return {{"name", "assets/common"},
            {"assets",
             {{{"name", "Atlas"}, {"kind", "Texture2D"}, {"width", 256}, {"height", 128}},
              {{"name", "PetIcon"}, {"kind", "Sprite"}, {"texture", "Atlas"}, {"rect", {0, 64, 64, 64}}, {"border", {4, 5, 6, 7}}, {"pixelsPerUnit", 50}},
              {{"name", "Loose"}, {"kind", "Sprite"}, {"width", 30}, {"height", 20}},
              {{"name", "Main"}, {"kind", "Font"}, {"fontSize", 20}, {"characters", {{{"index", 65}, {"advance", 12}}}}},
              {{"name", "Note"}, {"kind", "TextAsset"}, {"text", "hello"}},
              {{"name", "Grey"}, {"kind", "Material"}, {"shader", "UI/Grey"}, {"floats", {{"_Amount", 0.5}}}, {"textures", {{"_MainTex", "Atlas"}}}, {"keywords", {"GREY_ON"}}},
              {{"name", "BadSprite"}, {"kind", "Sprite"}, {"texture", "Atlas"}, {"rect", {200, 0, 100, 10}}}}}};
}

// Shows whether components ran: awakes is shared by all instances, so a test that counts must
// reset it first. `value` carries a number from the prefab's data into its copies.
class Marker : public Component {
public:
    void Awake() override { ++awakes; }
    int value = 0;
    static inline int awakes = 0;
};

using AssetBundleTest = AssetsTest;

// Loads assets from one bundle and compares each field with the description above.
TEST_F(AssetBundleTest, LoadsEachKindWithItsFields) {
    auto bundle = AssetBundle::LoadFromMemory(Pack(CommonBundle()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "assets/common");

    auto sprite = bundle->LoadAsset<Sprite>("PetIcon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), bundle->LoadAsset<Texture2D>("Atlas"));  // one object per asset
    EXPECT_EQ(sprite->rect(), (Rect{0, 64, 64, 64}));
    EXPECT_EQ(sprite->border(), (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 50);
    // The rect's edges divided by the 256 x 128 texture: left 0/256, bottom 64/128, right 64/256,
    // top 128/128.
    EXPECT_EQ(sprite->outerUV(), (Vector4{0, 0.5f, 0.25f, 1}));
    // The border {4, 5, 6, 7} is taken off left, bottom, right and top: 0 + 4 = 4, 64 + 5 = 69, 64
    // - 6 = 58, 128 - 7 = 121.
    EXPECT_EQ(sprite->innerUV(), (Vector4{4 / 256.f, 69 / 128.f, 58 / 256.f, 121 / 128.f}));
    EXPECT_EQ(sprite->bundleName(), "assets/common");
    // Without a "texture" the sprite gets one of its own, sized by its width and height.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Loose")->texture()->width(), 30);

    auto font = bundle->LoadAsset<Font>("Main");
    EXPECT_EQ(font->fontSize(), 20);
    // The table gives 12 at font size 20, so size 40 gives 12 * 40 / 20 = 24. 'B' is not in the
    // table and gets half the size.
    EXPECT_FLOAT_EQ(font->Advance('A', 40), 24);  // from the table, scaled
    EXPECT_FLOAT_EQ(font->Advance('B', 40), 20);  // the default metrics
    // The asset is called "Note": lookup by name ignores case.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("note")->text(), "hello");

    auto grey = bundle->LoadAsset<Material>("Grey");
    EXPECT_EQ(grey->shader(), "UI/Grey");
    EXPECT_FLOAT_EQ(grey->GetFloat("_Amount"), 0.5f);
    EXPECT_EQ(grey->GetTexture("_MainTex"), bundle->LoadAsset<Texture2D>("Atlas"));
    EXPECT_TRUE(grey->IsKeywordEnabled("GREY_ON"));
    // BadSprite is in the bundle too but causes no error here, as assets are decoded only when
    // asked for.
    EXPECT_TRUE(errors_.empty());
}

// Three ways to get null, told apart by message and by whether they are reported.
TEST_F(AssetBundleTest, MissingWrongKindAndUndecodableAssetsGiveNull) {
    auto bundle = AssetBundle::LoadFromMemory(Pack(CommonBundle()));
    std::string error;
    EXPECT_FALSE(bundle->LoadAsset<Sprite>("Nothing", &error));
    EXPECT_TRUE(errors_.empty());  // a missing asset is not an error of the bundle

    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("PetIcon", &error));
    EXPECT_NE(error.find("it is a Sprite, not a Texture2D"), std::string::npos) << error;

    EXPECT_FALSE(bundle->LoadAsset<Sprite>("BadSprite", &error));
    EXPECT_NE(error.find("Sprite 'BadSprite': rect lies outside its texture"), std::string::npos) << error;
    // The wrong kind and the bad rect; the missing name added nothing.
    EXPECT_EQ(errors_.size(), 2u);
}

// The loaded name is what blocks a second load, even of the very same bytes, and a refused load
// leaves the first bundle in the list.
TEST_F(AssetBundleTest, ABundleNameLoadsOnceUntilUnloaded) {
    auto bytes = Pack(CommonBundle());
    auto first = AssetBundle::LoadFromMemory(bytes);
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, &error));
    EXPECT_NE(error.find("already loaded"), std::string::npos);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    first->Unload(false);
    // The bundle object still exists after unloading but no longer hands out assets, not even with
    // Unload(false).
    EXPECT_FALSE(first->LoadAsset<TextAsset>("Note"));
    // Unloading gave the name free again, so the same bytes load once more.
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes));
}

// Runs the same steps for both unload modes. Only Unload(true) takes the assets the test still
// holds; the copy made from the template survives either way.
TEST_F(AssetBundleTest, UnloadWithObjectsReleasesLoadedAssetsAndTemplates) {
    PrefabRegistry::Register("Common/Panel", [](GameObject& root, const json& data) {
        root.AddComponent<Marker>()->value = data.value("value", 0);
        GameObject::Create("Child", &root.transform());
    });
    json desc = {{"name", "assets/ui"},
                 {"assets", {{{"name", "Panel"}, {"kind", "Prefab"}, {"prefab", "Common/Panel"}, {"data", {{"value", 7}}}},
                             {{"name", "Note"}, {"kind", "TextAsset"}, {"text", "x"}}}}};
    for (bool withObjects : {false, true}) {
        // Needed in each pass, since the counter is static and the first pass leaves it at 1.
        Marker::awakes = 0;
        auto bundle = AssetBundle::LoadFromMemory(Pack(desc));
        auto prefab = bundle->LoadAsset<Prefab>("Panel");
        auto note = bundle->LoadAsset<TextAsset>("Note");
        ASSERT_TRUE(prefab && prefab->gameObject());
        GameObject* tmpl = prefab->gameObject();
        EXPECT_EQ(tmpl->name(), "Panel");
        EXPECT_FALSE(tmpl->inScene());
        EXPECT_EQ(Marker::awakes, 0);  // a template never runs
        GameObject* copy = Instantiate(*tmpl);
        EXPECT_EQ(Marker::awakes, 1);
        EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
        EXPECT_TRUE(copy->transform().Find("Child"));
        // Panel and Note; the copy made by Instantiate is not an asset and does not count.
        EXPECT_EQ(bundle->loadedAssetCount(), 2);

        bundle->Unload(withObjects);
        engine().RunFrame();
        EXPECT_EQ(bundle->loadedAssetCount(), 0);
        // The test's own pointer keeps the asset object alive in both modes, so it can still be
        // asked whether it counts as loaded.
        EXPECT_EQ(note->isLoaded(), !withObjects);
        EXPECT_EQ(prefab->gameObject() != nullptr, !withObjects);
        // The template is not in the scene, so what Find returns here is the copy.
        EXPECT_TRUE(GameObject::Find("Panel")) << "live copies stay";
        Destroy(copy);
        // The copy has to be gone before the next pass, or Find("Panel") could succeed through it.
        engine().RunFrame();
    }
}

// Both entries pack and the bundle loads: the builder is needed only when the prefab itself is
// loaded. A names a path nobody registered, B one whose builder throws, and the exception's text
// ends up in the message.
TEST_F(AssetBundleTest, PrefabsNeedARegisteredWorkingBuilder) {
    PrefabRegistry::Register("Broken", [](GameObject&, const json&) { throw std::runtime_error("boom"); });
    json desc = {{"name", "p"},
                 {"assets", {{{"name", "A"}, {"kind", "Prefab"}, {"prefab", "Unknown/A"}},
                             {{"name", "B"}, {"kind", "Prefab"}, {"prefab", "Broken"}}}}};
    auto bundle = AssetBundle::LoadFromMemory(Pack(desc));
    std::string error;
    EXPECT_FALSE(bundle->LoadAsset<Prefab>("A", &error));
    EXPECT_NE(error.find("no builder is registered"), std::string::npos) << error;
    EXPECT_FALSE(bundle->LoadAsset<Prefab>("B", &error));
    EXPECT_NE(error.find("its builder failed: boom"), std::string::npos) << error;
}

// Even bytes already in memory are not ready at once: the request stays unfinished until a frame
// has run.
TEST_F(AssetBundleTest, AsyncLoadsFinishOnALaterFrame) {
    auto request = AssetBundle::LoadFromMemoryAsync(Pack(CommonBundle()));
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->assetBundle());
    engine().RunFrame();
    ASSERT_TRUE(request->isDone());
    auto bundle = request->assetBundle();
    ASSERT_TRUE(bundle);

    // Awaited from a routine, which polls it once per frame.
    std::shared_ptr<Asset> got;
    GameObject* host = GameObject::Create("Host");
    auto* c = host->AddComponent<Marker>();
    // The lambda captures nothing on purpose: it is a temporary that dies with this statement,
    // while the coroutine runs on in later frames. Parameters taken by value live in the
    // coroutine's own frame; `out` is a reference, so `got` must outlive the routine.
    c->StartRoutine([](std::shared_ptr<AssetBundle> b, std::shared_ptr<Asset>& out) -> Routine {
        auto r = b->LoadAssetAsync("Note", TextAsset::Type());
        co_await r;
        out = r->asset();
    }(bundle, got));
    EXPECT_FALSE(got);
    // Two frames leave time for the load to finish and for the routine to notice it and go on.
    engine().RunFrames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(AssetCast<TextAsset>(got)->text(), "hello");

    // A file that cannot be opened still gives a request, which finishes without a bundle and
    // carries the reason.
    auto missing = AssetBundle::LoadFromFileAsync((dir_ / "nope").string());
    engine().RunFrame();
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->assetBundle());
    EXPECT_NE(missing->error().find("cannot open the file"), std::string::npos);
}

// Checks that dependencies come out in loading order, and that a manifest with a cycle or an
// unknown name cannot be built at all.
TEST_F(AssetBundleTest, ManifestOrdersDependenciesAndRefusesCycles) {
    using Info = AssetBundleManifest::BundleInfo;
    AssetBundleManifest m("m", {{"ui", Info{{"common", "fonts"}, "h1"}}, {"common", Info{{"fonts", "shaders"}, "h2"}},
                                {"fonts", Info{{"shaders"}, "h3"}}, {"shaders", Info{{}, "h4"}}});
    // Each bundle follows everything it needs: fonts needs shaders, common needs both, so the
    // order is shaders, fonts, common. Shared ones appear once and "ui" itself is left out.
    EXPECT_EQ(m.GetAllDependencies("ui"), (std::vector<std::string>{"shaders", "fonts", "common"}));
    // Direct dependencies keep the order they were declared in, while the list of all bundles
    // below is sorted by name.
    EXPECT_EQ(m.GetDirectDependencies("common"), (std::vector<std::string>{"fonts", "shaders"}));
    EXPECT_TRUE(m.GetAllDependencies("unknown").empty());
    EXPECT_EQ(m.GetAssetBundleHash("fonts"), "h3");
    EXPECT_EQ(m.GetAllAssetBundles(), (std::vector<std::string>{"common", "fonts", "shaders", "ui"}));

    try {
        AssetBundleManifest bad("m", {{"a", Info{{"b"}, ""}}, {"b", Info{{"c"}, ""}}, {"c", Info{{"a"}, ""}}});
        ADD_FAILURE() << "cycle accepted";
    } catch (const BundleError& e) {
        // The message repeats the first name at the end to show where the cycle closes.
        EXPECT_STREQ(e.what(), "manifest: dependency cycle a -> b -> c -> a");
    }
    EXPECT_THROW(AssetBundleManifest("m", {{"a", Info{{"ghost"}, ""}}}), BundleError);
}

// Goes the whole way a program would: pack to disk, read the manifest, load in its order, use an
// asset and unload.
TEST_F(AssetBundleTest, PackedFolderRoundTripLoadsDependenciesFirstAndReleasesEverything) {
    // The length is given because the data holds a zero byte; without it the string would end
    // after two bytes.
    Write("tables/Scene.bytes", std::string("\x01\x02\x00\x03", 4));
    Write("spine/login.json", R"({"animations": {"loop": {"duration": 2}}})");
    Write("bundles.json", json{{"manifest", "Android"},
                               {"bundles",
                                {{{"name", "assets/fonts"}, {"assets", {{{"name", "Main"}, {"kind", "Font"}}}}},
                                 {{"name", "assets/common"},
                                  {"dependencies", {"assets/fonts"}},
                                  {"assets", {{{"name", "Scene.bytes"}, {"kind", "TextAsset"}, {"file", "tables/Scene.bytes"}},
                                              {{"name", "Login"}, {"kind", "SkeletonData"}, {"file", "spine/login.json"}}}}},
                                 {{"name", "ui_island_1"}, {"dependencies", {"assets/common"}}, {"assets", json::array()}}}}}
                              .dump());
    auto packed = PackFolder(dir_, dir_ / "out");
    // Three described bundles and the manifest's own.
    ASSERT_EQ(packed.size(), 4u);
    ASSERT_TRUE(std::filesystem::exists(dir_ / "out/assets/common"));

    auto manifestBundle = AssetBundle::LoadFromFile((dir_ / "out/Android").string());
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
    ASSERT_TRUE(manifest);
    manifestBundle->Unload(false);  // the manifest object outlives its bundle
    // Index 1 is assets/common, since the packed list follows the description's order.
    EXPECT_EQ(manifest->GetAssetBundleHash("assets/common"), packed[1].hash);

    std::vector<std::string> order = manifest->GetAllDependencies("ui_island_1");
    // The dependency list leaves out the bundle asked about, so it is added last, after all it
    // needs.
    order.push_back("ui_island_1");
    EXPECT_EQ(order, (std::vector<std::string>{"assets/fonts", "assets/common", "ui_island_1"}));
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    for (const std::string& name : order) {
        auto b = AssetBundle::LoadFromFile((dir_ / "out" / name).string());
        ASSERT_TRUE(b) << name;
        // Each direct dependency must already be loaded when its user is, which shows that the
        // manifest's order works.
        for (const std::string& dep : b->dependencies()) EXPECT_TRUE(AssetBundle::GetLoaded(dep)) << dep << " before " << name;
        loaded.push_back(b);
    }
    auto table = loaded[1]->LoadAsset<TextAsset>("Scene.bytes");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->bytes(), (std::vector<std::uint8_t>{1, 2, 0, 3}));
    EXPECT_EQ(table->size(), 4u);
    EXPECT_EQ(loaded[1]->Find("Login")->kind, AssetKind::SkeletonData);

    // Backwards, so that a bundle goes before the ones it depends on.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->Unload(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // Only `loaded` still holds each bundle: the loop variable is a reference and adds no count,
    // so a higher number would mean something kept it after unloading.
    for (auto& b : loaded) EXPECT_EQ(b.use_count(), 1) << b->name();
    EXPECT_EQ(table.use_count(), 1);
    EXPECT_FALSE(table->isLoaded());
}

// Damage inside the file is caught by its content hash, is reported once and leaves no bundle
// registered.
TEST_F(AssetBundleTest, CorruptFilesAreRefused) {
    // Opening an output stream does not create missing folders.
    std::filesystem::create_directories(dir_ / "out");
    auto bytes = Pack(CommonBundle());
    // Flips a single bit in the middle byte and leaves the length unchanged.
    bytes[bytes.size() / 2] ^= 0x40;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(dir_ / "out/bad", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromFile((dir_ / "out/bad").string(), &error));
    EXPECT_NE(error.find("content hash mismatch"), std::string::npos) << error;
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Both the direct and the asynchronous load must turn this into an ordinary failure. The
// asynchronous one is checked around RunFrame, where its work is done.
TEST_F(AssetBundleTest, AFolderWhereABundleShouldBeIsRefusedWithoutThrowing) {
    std::filesystem::create_directories(dir_ / "out/common/sub");
    std::string error;
    std::shared_ptr<AssetBundle> bundle;
    EXPECT_NO_THROW(bundle = AssetBundle::LoadFromFile((dir_ / "out/common").string(), &error));
    EXPECT_FALSE(bundle);
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    auto async = AssetBundle::LoadFromFileAsync((dir_ / "out/common").string());
    EXPECT_NO_THROW(engine().RunFrame());
    EXPECT_TRUE(async->isDone());
    EXPECT_FALSE(async->assetBundle());
}

// Packing over an earlier pack on a full disk fails and keeps the earlier bundle whole:
// a bundle cut short would be served as it stands.
TEST_F(AssetBundleTest, APackTheDiskCannotHoldKeepsTheEarlierBundle) {
    // Rewrites the asset file and the description, so the same bundle name can be packed again
    // with other content.
    const auto describe = [&](const std::string& text) {
        Write("tables/Note.bytes", text);
        Write("bundles.json", json{{"bundles", {{{"name", "assets/notes"},
                                                 {"assets", {{{"name", "Note.bytes"}, {"kind", "TextAsset"},
                                                              {"file", "tables/Note.bytes"}}}}}}}}
                                  .dump());
    };
    describe(std::string(200, 'a'));
    PackFolder(dir_, dir_ / "out");
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = read(dir_ / "out/assets/notes");
    describe(std::string(5000, 'b'));
    {
        // Room for the old bundle plus 16 bytes, far less than the 5000 byte text needs. The block
        // ends the limit before the file is read again.
        engine::test::DiskFull full(before.size() + 16);
        EXPECT_THROW(PackFolder(dir_, dir_ / "out"), BundleError);
    }
    EXPECT_EQ(read(dir_ / "out/assets/notes"), before);
}

// Each case breaks one rule of the description and must throw with a message holding the given
// fragment. PackDescription works in memory, so no output is written, and the "../secret" path is
// refused before any file is opened.
TEST_F(AssetBundleTest, PackRefusesBadDescriptions) {
    struct Case {
        const char* what;
        json desc;
        const char* message;
    } cases[] = {
        {"unknown dependency", {{"bundles", {{{"name", "a"}, {"dependencies", {"b"}}}}}}, "unknown bundle b"},
        {"cycle", {{"bundles", {{{"name", "a"}, {"dependencies", {"b"}}}, {{"name", "b"}, {"dependencies", {"a"}}}}}}, "dependency cycle"},
        {"unsafe name", {{"bundles", {{{"name", "../x"}}}}}, "not a safe relative path"},
        {"unknown kind", {{"bundles", {{{"name", "a"}, {"assets", {{{"name", "x"}, {"kind", "Mesh"}}}}}}}}, "unknown kind"},
        {"file outside", {{"bundles", {{{"name", "a"}, {"assets", {{{"name", "x"}, {"kind", "TextAsset"}, {"file", "../secret"}}}}}}}}, "inside"},
        {"twice", {{"bundles", {{{"name", "a"}}, {{"name", "a"}}}}}, "described twice"},
    };
    for (const Case& c : cases) {
        try {
            PackDescription(c.desc, dir_);
            // Reached only if nothing was thrown. It records the failure without ending the test,
            // so the remaining cases still run.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const BundleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::assets::test
