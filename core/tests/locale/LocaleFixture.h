/*
 * Runs the localisation singletons against throwaway copies of the packed and CDN folders, so a
 * test can rewrite files without touching the checked-in ones. SetUp points the engine's paths at
 * the copies, binds bundles_ as the bundle service and starts a server on the engine's own clock.
 * A test then feeds language switches or locals in, publishes files if it needs them, and runs
 * frames through RunUntil or InitI18N before it looks at results. TearDown takes the pieces down
 * so that downloads end while the server still exists.
 */
#pragma once
// Set-up for the localisation tests: the engine on its virtual clock, the packed
// language files of tests/locale/packed in a fresh package folder, the language CDN of
// tests/locale/cdn served by the devserver on loopback (settled before every frame), a
// stand-in asset-bundle service that fetches bundles from that CDN, and every
// localisation singleton fresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/CdnFetch.h"
#include "core/Config.h"
#include "core/tests/CoreFakes.h"
#include "core/CoroutineProxy.h"
#include "core/CultureInfo.h"
#include "core/I18NManager.h"
#include "core/ILocalisationBundles.h"
#include "core/Services.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Utils.Time.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "table.pb.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/Server.h"

namespace game::test {

namespace fs = std::filesystem;

// The asset-bundle service as the asset facade would give it: bundles fetched through
// the CDN downloader and opened from memory; the names registered and unloaded are
// recorded. The fixture owns it.
struct TestBundles final : ILocalisationBundles {
    std::vector<std::string> registered, unloaded, fetched;

    // Cuts at the last '-', so "font-de-1a2b" gives "font-de". Without a '-', rfind returns npos
    // and the whole file name is the bundle name.
    std::string GetBundleNameByFileName(std::string_view fileName) override {
        return std::string(fileName.substr(0, fileName.rfind('-')));
    }
    std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string& name) override {
        return engine::assets::AssetBundle::GetLoaded(name);
    }
    // The bundle pointer is dropped here, so this double keeps no bundle alive; a test sees just
    // the name in `registered`.
    void SetLoadedAssetBundles(const std::string& name, std::shared_ptr<engine::assets::AssetBundle>) override {
        registered.push_back(name);
    }
    bool IsPackedAssetBundle(const std::string& name) override {
        return std::find(Config::PackedAssetBundles.begin(), Config::PackedAssetBundles.end(), name) !=
               Config::PackedAssetBundles.end();
    }
    // The name is recorded before the lookup, so `unloaded` also lists requests for bundles that
    // were not loaded at the time.
    void Unload(const std::string& name) override {
        unloaded.push_back(name);
        if (auto bundle = engine::assets::AssetBundle::GetLoaded(name)) bundle->Unload(true);
    }
    // The url is taken by value because the coroutine suspends: the copy lives in its frame until
    // the download ends. `done` is called once on either path, with null when no bytes arrived.
    engine::Routine LoadFromWeb(std::string url, BundleCallback done) override {
        fetched.push_back(url);
        std::optional<std::string> bytes;
        // `bytes` and `take` both live in the coroutine frame, so the captured reference stays
        // valid while the download is awaited.
        std::function<void(std::optional<std::string>)> take = [&bytes](std::optional<std::string> b) {
            bytes = std::move(b);
        };
        co_await CdnFetch::DownloadData(url, take, 12);
        // Tests for a missing body, not an empty one: an empty string still goes on to
        // LoadFromMemoryAsync.
        if (!bytes) {
            done(nullptr);
            co_return;
        }
        auto request =
            engine::assets::AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        co_await request;
        done(request->assetBundle());
    }
};

class LocaleTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        fs::create_directories(root_ / "data");
        fs::copy(fs::path(LOCALE_FIXTURE_DIR) / "packed", root_ / "packed", fs::copy_options::recursive);
        fs::copy(fs::path(LOCALE_FIXTURE_DIR) / "cdn", root_ / "cdn", fs::copy_options::recursive);
        engine::Application::set_persistentDataPath((root_ / "data").string());
        engine::Application::set_streamingAssetsPath((root_ / "packed").string());
        engine::Application::set_version("3.5.1");
        test::ResetCoreFakes();
        // An earlier binding is removed first so that bundles_ becomes the service. The address
        // given as second argument is the owner key by which TearDown's RemoveAllFor finds the
        // binding again.
        Services::Remove<ILocalisationBundles>();
        Services::Provide<ILocalisationBundles>(bundles_, &bundles_);

        devserver::Server::Options options;
        // The server keeps time by the engine's clock through a pointer, so it has to go before
        // the engine does; TearDown resets it ahead of the base class.
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        devserver::LanguageCdn::Options cdn;
        cdn.folder = (root_ / "cdn").string();
        cdn_ = std::make_unique<devserver::LanguageCdn>(*server_, cdn);
        server_->Start();
        // The id is kept because the settler comes from server_ and has to be taken out of the
        // engine before the server is destroyed.
        settler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
    }

    // The order matters. Downloads in flight settle while the server can still answer, the manager
    // is disposed and one more frame runs with settler and services in place, and then the settler
    // goes. The CDN was built on the server, so it is reset first, and the base class comes last
    // because the steps above use its engine.
    void TearDown() override {
        server_->Settle([] { return CdnFetch::InFlight(); });
        I18NManager::Instance()->Dispose();
        engine().RunFrame();
        engine().RemoveSettler(settler_);
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        test::ResetCoreFakes();
        Services::RemoveAllFor(&bundles_);
        cdn_.reset();
        server_.reset();
        ServicesTest::TearDown();
    }

    static std::shared_ptr<LanguageController> Controller() { return LanguageController::Instance(); }
    static std::shared_ptr<I18NManager> Manager() { return I18NManager::Instance(); }

    static pb::I18NLocalV2SwitchConfig Switch(const std::string& language, const std::string& serverKey,
                                              const std::string& deviceCodes, bool on = true) {
        pb::I18NLocalV2SwitchConfig entry;
        entry.set_supportlan(language);
        entry.set_description(language + " (menu)");
        entry.set_serverkey(serverKey);
        entry.set_syslanenum(deviceCodes);
        // Protobuf adds the underscore to the setter because `switch` is a C++ keyword. The flag
        // is stored as a number, 1 for on and 0 for off.
        entry.set_switch_(on ? 1 : 0);
        return entry;
    }
    static void ParseSwitches(const std::vector<pb::I18NLocalV2SwitchConfig>& entries) {
        pb::I18NLocalV2SwitchConfigAry list;
        for (const auto& e : entries) *list.add_ary() = e;
        Controller()->ParseConfig(list.ary());
    }

    // The version-check reply's language list for the CDN's folders.
    std::vector<pb::I18NLocalV2Config> Locals() const {
        return cdn_->LocalConfigs();
    }

    // Starts the manager with `locals` and runs frames until it is done; its success.
    bool InitI18N(std::vector<pb::I18NLocalV2Config> locals) {
        Manager()->Initialize(std::move(locals));
        // A timeout is recorded as a failure inside RunUntil but does not stop this method, which
        // still returns the manager's state at that moment.
        RunUntil([] { return !I18NManager::Instance()->IsInitializing(); });
        return Manager()->IsInitedSuccess();
    }
    bool InitI18N() { return InitI18N(Locals()); }

    // The condition is checked before each frame, so one that already holds costs no frame. It is
    // evaluated again for the assertion and must therefore be repeatable. ASSERT_TRUE leaves just
    // this function; the calling test goes on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }

    // A bundle named `bundleName` holding `assets` (bundle description entries), written
    // into the CDN.
    void PublishBundle(const std::string& bundleName, const std::string& relativePath, nlohmann::json assets) {
        // nlohmann reads a list of string-keyed pairs as an object and other lists as an array.
        // The extra braces thus make "bundles" an array with one object in it; removing a pair
        // would change the shape.
        nlohmann::json description = {{"bundles", {{{"name", bundleName}, {"assets", std::move(assets)}}}}};
        // One bundle is described, so its bytes are entry 0; at() throws if packing produced
        // nothing.
        const auto packed = engine::assets::PackDescription(description, root_);
        fs::create_directories((root_ / "cdn" / relativePath).parent_path());
        // Opening the stream truncates, so publishing to the same path again replaces the bundle.
        // Binary mode keeps the bytes from being translated.
        std::ofstream(root_ / "cdn" / relativePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.at(0).bytes.data()),
                   static_cast<std::streamsize>(packed.at(0).bytes.size()));
    }
    // A general-font bundle holding "MainFont".
    void PublishFontBundle(const std::string& bundleName, const std::string& relativePath, int fontSize = 30) {
        PublishBundle(bundleName, relativePath, {{{"name", "MainFont"}, {"kind", "Font"}, {"fontSize", fontSize}}});
    }

    void WriteCdn(const std::string& relativePath, const std::string& text) {
        fs::create_directories((root_ / "cdn" / relativePath).parent_path());
        std::ofstream(root_ / "cdn" / relativePath, std::ios::binary) << text;
    }
    void WritePacked(const std::string& relativePath, const std::string& text) {
        fs::create_directories((root_ / "packed" / relativePath).parent_path());
        std::ofstream(root_ / "packed" / relativePath, std::ios::binary) << text;
    }

    // The packed files read as Initialize reads them (one frame later).
    void ReadPacked() {
        CoroutineProxy::StartWithoutStop(Controller()->ReadLocalFileMd5Record());
        CoroutineProxy::StartWithoutStop(Controller()->ReadLocalLanguageFile());
        engine().RunFrames(2);
    }

    // Declaration order counts: root_ is initialised from temp_, so temp_ must stand above it.
    // Members are destroyed in reverse, which also puts cdn_ before server_.
    engine::test::TempDir temp_{"core-locale"};
    fs::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::LanguageCdn> cdn_;
    int settler_ = 0;
    TestBundles bundles_;
};

}  // namespace game::test
