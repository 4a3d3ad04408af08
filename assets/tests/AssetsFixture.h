#pragma once
// Set-up for the asset layer's tests: a fresh engine on the virtual clock, a package
// folder and a data folder of their own, every process-wide state of the asset layer
// (and what it reads) reset, the SDK logger's lines captured, and helpers to pack
// bundles into the package or onto a loopback bundle CDN.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tests/TempDir.h"
#include "state/Global.h"
#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/tests/AssetLayerReset.h"
#include "assets/AudioPlayer.h"
#include "assets/CanvasSingleton.h"
#include "assets/GameAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "assets/TopTip.h"
#include "core/CdnFetch.h"
#include "core/tests/CoreFakes.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "core/EventCenter.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/tests/CapturedLines.h"
#include "core/tests/ProcessFixture.h"
#include "core/LanguageController.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/KTLogger.h"
#include "tools/devserver/BundleCdn.h"
#include "tools/devserver/Server.h"

namespace game::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

// {"name": ..., "dependencies": [...], "assets": [...]}
inline json Bundle(const std::string& name, json assets, std::vector<std::string> dependencies = {}) {
    json bundle = {{"name", name}, {"assets", std::move(assets)}};
    if (!dependencies.empty()) bundle["dependencies"] = dependencies;
    return bundle;
}
inline json SpriteEntry(const std::string& name) { return {{"name", name}, {"kind", "Sprite"}, {"width", 8}, {"height", 8}}; }
inline json TextEntry(const std::string& name, const std::string& text = "text") {
    return {{"name", name}, {"kind", "TextAsset"}, {"text", text}};
}
inline json ClipEntry(const std::string& name, float length) {
    return {{"name", name}, {"kind", "AudioClip"}, {"length", length}};
}

class AssetsTest : public ProcessTest {
protected:
    // Out of line (AssetsFixture.cpp): every test file of the layers above would compile
    // the set-up and the loopback CDN's again.
    AssetsTest();
    ~AssetsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Transfers of the CDN downloader and of the core services' fetch (the language
    // resources) still unanswered.
    static std::size_t InFlight() { return WebRequest::InFlight() + CdnFetch::InFlight(); }

    static void ResetState() { ResetAssetLayerState(); }

    fs::path PackageFolder() const { return root_ / "package" / "AssetBundles" / "Android"; }

    // Writes the bundles (and, when asked, their manifest "Android") into the package.
    void Pack(const std::vector<json>& bundles, bool withManifest = true) { Write(bundles, PackageFolder(), withManifest); }

    void Write(const std::vector<json>& bundles, const fs::path& folder, bool withManifest, const std::string& suffix = "");

    // A loopback bundle CDN; its bundles are written with WriteCdn. Replies reach the
    // client at exact frames.
    void StartCdn();
    // Puts bundles on the CDN under "<name><suffix>" and points their addresses there.
    void WriteCdn(const std::vector<json>& bundles, const std::string& suffix = "-v1");
    std::string CdnPath(const std::string& file) const {
        return "/cdn/" + std::string(devserver::BundleCdn::BundlePath) + file;
    }
    std::size_t CdnRequests(const std::string& file) const { return server_->RequestCount("GET", CdnPath(file)); }

    // Loads the manifest (the package's "Android") through the loader.
    void LoadManifest();

    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }
    // Frames until the next frame whose count is a multiple of `n` has run.
    void RunThroughFrameMultipleOf(int n) {
        do engine().RunFrame();
        while ((engine::Time::frameCount() - 1) % n != 0);
    }

    int Lines(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_->lines.begin(), lines_->lines.end(),
                                              [&](const CapturedLines::Line& l) { return l.text.find(part) != std::string::npos; }));
    }

    static int Count(const std::string& bundle) { return AssetBundleManager::GetReferencedCount(bundle); }
    static bool Opened(const std::string& bundle) { return engine::assets::AssetBundle::GetLoaded(bundle) != nullptr; }

    engine::test::TempDir temp_{"assets"};
    fs::path root_ = temp_.path();
    std::shared_ptr<CapturedLines> lines_;
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::BundleCdn> cdn_;
    int settler_ = 0;
};

}  // namespace game::test
