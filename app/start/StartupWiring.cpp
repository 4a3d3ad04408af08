/*
 * Connects the layers below to the game's state, texts and downloader by handing them callbacks.
 * The CoreContext and downloader callbacks look their values up when called, so later changes to
 * Global show through, while the NetSettings values are taken from Global once, at the moment of
 * the call.
 */
#include "app/start/StartupWiring.h"

#include "app/GameStateUtils.h"
#include "app/Global.h"
#include "assets/AssetsStartup.h"
#include "core/CdnFetch.h"
#include "core/CoreContext.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "net/DownloadHelper.h"
#include "net/NetSettings.h"

namespace game {

void InstallStartupContext() {
    InitializeAssets();
    CoreContext::Source source;
    source.userData = [] { return Global::userData; };
    source.islandData = [] { return Global::islandData; };
    source.Version = [] { return Global::Version(); };
    source.FullVersion = [] { return Global::FullVersion(); };
    source.ConfigCdnUrl = [] { return Global::ConfigCdnUrl; };
    source.CgiBaseUrl = [] { return Global::CgiBaseUrl; };
    source.IsGuest = [] { return Global::IsGuest(); };
    source.ActiveLoadingUntil = [](engine::Routine routine) {
        return GameStateUtils::ActiveLoadingUntil(std::move(routine));
    };
    source.GetText = [](const std::string& key) { return Language::GetText(key, true); };
    source.ServerLanguageKey = [] { return LanguageController::Instance()->GetCurrentServerLanguageKey(); };
    // The source is moved away here, so a callback set after this line would not reach the core.
    CoreContext::Install(std::move(source));

    NetServices::LanguageContainsKey = [](std::string_view key) { return Language::ContainsKey(std::string(key)); };
    NetSettings::IsEnableSymCrypt = Global::IsEnableSymCrypt;
    NetSettings::SymVersion = Global::SymVersion;
    // With no key in Global, the one NetSettings already holds stays in place instead of being
    // overwritten by an empty one.
    if (!Global::SymKey.empty()) NetSettings::SymKey = Global::SymKey;

    CdnFetch::Downloader downloader;
    downloader.DownloadData = [](std::string url, CdnFetch::DoneCallback onDone, int timeoutSeconds) {
        return DownloadHelper::Instance().DownloadData(std::move(url), std::move(onDone), timeoutSeconds);
    };
    downloader.DropCachedCopy = [](std::string_view url) { DownloadHelper::DropCachedCopy(url); };
    CdnFetch::InstallDownloader(std::move(downloader));
}

}  // namespace game
