/*
 * Two coroutines each load one asset bundle, and the getters then search whatever has arrived
 * through the shared Lookup. The country bundle's name is built from the player's country code,
 * the skin bundle's from the activity record's skin name. An empty name ends a download before
 * anything is requested. A bundle that is already held is kept, so later calls return at once.
 * After a load of its own, either coroutine stores the bundle and then raises the same event,
 * which therefore does not tell listeners which of the two came in.
 */
#include "features/events/cashout/EarningOnlineSkinMgr.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOperation.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"

namespace game::cashout {

std::string EarningOnlineSkinMgr::CountryBundleName(const std::string& country) {
    // "TH" gives "earningcountry_th"; "T1" or an empty code gives an empty string, which
    // DownloadCountryAssets takes as nothing to load.
    if (country.empty()) return {};
    std::string code;
    for (char c : country) {
        const bool upper = c >= 'A' && c <= 'Z';
        if (!upper && !(c >= 'a' && c <= 'z')) return {};
        code += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return CountryBundlePrefix + code;
}

std::string EarningOnlineSkinMgr::GetCountryBundleName() const {
    return Global::userData ? CountryBundleName(Global::userData->Country()) : std::string();
}

engine::Routine EarningOnlineSkinMgr::DownloadCountryAssets() {
    // A second call during a running load returns at once instead of waiting for it.
    if (_countryBundle || _countryLoading) co_return;
    const std::string name = GetCountryBundleName();
    if (name.empty()) co_return;
    // Set before the first suspension, so a call made while this one waits sees it.
    _countryLoading = true;
    auto operation = AssetBundleManager::Load(name);
    co_await operation;
    // Cleared before the result is examined: a failed load also ends the waiting, and with no
    // bundle stored a later call tries again.
    _countryLoading = false;
    if (!operation->Error().empty() || !operation->Bundle()) {
        KTDebug::LogError(LogTag, operation->Error().empty() ? name + ": no bundle" : operation->Error());
        co_return;
    }
    // The bundle and the flag are in place before the event, so a handler can look up pictures
    // straight away.
    _countryBundle = operation->Bundle();
    _isCountryBundleBack = true;
    EventCenter::Invoke(EventNames::EarningOnlineSkinBack);
}

engine::Routine EarningOnlineSkinMgr::DownloadSkinAssets() {
    if (_skinUIBundle) co_return;
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    activity::ActivityDataPtr record = centre ? centre->GetActDataByID(activity::ActivityName::EarningOnline) : nullptr;
    const std::string skinName = record ? record->SkinName : std::string();
    if (skinName.empty()) co_return;
    // A bundle the skin manager already holds is shared instead of being loaded again.
    if (SkinUIMgr* skins = SkinUIMgr::Instance())
        if (auto held = skins->GetSkinUIBundle(skinName)) {
            _skinUIBundle = std::move(held);
            co_return;
        }
    auto operation = AssetBundleManager::Load(skinName);
    co_await operation;
    if (!operation->Error().empty() || !operation->Bundle()) {
        KTDebug::LogError(LogTag, operation->Error().empty() ? skinName + ": no bundle" : operation->Error());
        co_return;
    }
    _skinUIBundle = operation->Bundle();
    EventCenter::Invoke(EventNames::EarningOnlineSkinBack);
}

template <class T>
std::shared_ptr<T> EarningOnlineSkinMgr::Lookup(const std::string& name) const {
    // The list holds pointers, so no shared_ptr is copied. A skin asset that is present but does
    // not load as T falls through to the country bundle.
    for (const auto* bundle : {&_skinUIBundle, &_countryBundle})
        if (*bundle && (*bundle)->Contains(name))
            if (auto asset = (*bundle)->template LoadAsset<T>(name)) return asset;
    return nullptr;
}

std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinMgr::GetSprite(const std::string& spriteName) const {
    return Lookup<engine::assets::Sprite>(spriteName);
}

std::shared_ptr<engine::assets::Texture2D> EarningOnlineSkinMgr::GetTexture(const std::string& spriteName) const {
    return Lookup<engine::assets::Texture2D>(spriteName);
}

std::shared_ptr<engine::assets::Prefab> EarningOnlineSkinMgr::GetPrefab(const std::string& objectName) const {
    return Lookup<engine::assets::Prefab>(objectName);
}

}  // namespace game::cashout
