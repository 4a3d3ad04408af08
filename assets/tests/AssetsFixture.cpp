/*
 * Builds and takes down the surroundings of each asset test: folders under a temporary root, a
 * reset asset layer, captured log lines and, on request, a loopback CDN. Pack and WriteCdn both
 * end in Write, which turns JSON descriptions into bundle files. StartCdn has to run before
 * WriteCdn, which asks cdn_ for its addresses.
 */
#include "assets/tests/AssetsFixture.h"

namespace game::test {

AssetsTest::AssetsTest() = default;
AssetsTest::~AssetsTest() = default;

void AssetsTest::SetUp() {
    ProcessTest::SetUp();
    fs::create_directories(root_ / "package");
    fs::create_directories(root_ / "data");
    engine::Application::set_streamingAssetsPath((root_ / "package").string());
    engine::Application::set_persistentDataPath((root_ / "data").string());
    ResetState();
    pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
    // Attached before InitializeAssets, so lines logged during startup are captured too.
    lines_ = std::make_shared<CapturedLines>();
    pivotra::KTLogger::AddLoggerOutput(lines_);
    InitializeAssets();
}

void AssetsTest::TearDown() {
    if (server_) {
        // Open transfers are settled while the engine, the settler and the server all still exist.
        server_->Settle(&InFlight);
        engine().RemoveSettler(settler_);
    }
    ResetState();
    // The server reads the engine's clock on its own thread: it stops before the
    // engine goes, so a late request never reads a freed clock.
    if (server_) server_->Stop();
    engine_.reset();
    // The CDN was built on a reference to the server, so it goes first.
    cdn_.reset();
    server_.reset();
    ProcessTest::TearDown();
}

void AssetsTest::Write(const std::vector<json>& bundles, const fs::path& folder, bool withManifest,
                       const std::string& suffix) {
    json description = {{"bundles", json(bundles)}};
    if (withManifest) description["manifest"] = AssetBundleManager::PlatformFolder;
    for (const auto& packed : engine::assets::PackDescription(description, root_)) {
        const fs::path path = folder / (packed.name + suffix);
        // Bundle names may contain slashes, as in assets/common, so the folders between are
        // created.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
    }
}

void AssetsTest::StartCdn() {
    devserver::Server::Options options;
    options.clock = &engine().clock();
    server_ = std::make_unique<devserver::Server>(options);
    fs::create_directories(root_ / "cdn");
    cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = (root_ / "cdn").string()});
    server_->Start();
    settler_ = engine().AddSettler(server_->Settler(&InFlight));
    Global::CdnUrl = cdn_->CdnRoot();
}

void AssetsTest::WriteCdn(const std::vector<json>& bundles, const std::string& suffix) {
    Write(bundles, root_ / "cdn", false, suffix);
    for (const json& bundle : bundles) {
        const std::string name = bundle.at("name");
        // The address is filed under the plain name while the file carries the suffix: island_3
        // points to island_3-v1.
        AssetBundleManager::SetUrl(name, cdn_->Url(name + suffix));
    }
}

void AssetsTest::LoadManifest() {
    engine::RoutineHandle h = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
    RunUntil([&] { return !h.IsRunning(); });
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_NE(AssetBundleManager::Loader().manifest(), nullptr);
}

}  // namespace game::test
