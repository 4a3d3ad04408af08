#pragma once
// The cash-out event's pictures: the player's country bundle ("earningcountry_<code>")
// and the event's skin bundle (the activity record's skin), looked up by name, the skin
// first. A failed download only logs; lookups then answer from the other bundle or with
// nothing, and callers keep their default pictures.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game::cashout {

class EarningOnlineSkinMgr {
public:
    static constexpr const char* LogTag = "EarningOnlineSkinMgr";
    static constexpr const char* CountryBundlePrefix = "earningcountry_";

    engine::Routine DownloadCountryAssets();
    engine::Routine DownloadSkinAssets();

    // Empty unless the country code is ASCII letters only: the code names a file.
    std::string GetCountryBundleName() const;
    static std::string CountryBundleName(const std::string& country);

    std::shared_ptr<engine::assets::Sprite> GetSprite(const std::string& spriteName) const;
    std::shared_ptr<engine::assets::Texture2D> GetTexture(const std::string& spriteName) const;
    std::shared_ptr<engine::assets::Prefab> GetPrefab(const std::string& objectName) const;

    bool IsCountryBundleBack() const { return _isCountryBundleBack; }
    // A country download is under way: the windows wait only while it runs.
    bool IsCountryBundleLoading() const { return _countryLoading; }
    const std::shared_ptr<engine::assets::AssetBundle>& CountryBundle() const { return _countryBundle; }
    const std::shared_ptr<engine::assets::AssetBundle>& SkinBundle() const { return _skinUIBundle; }

private:
    template <class T>
    std::shared_ptr<T> Lookup(const std::string& name) const;

    std::shared_ptr<engine::assets::AssetBundle> _countryBundle;
    std::shared_ptr<engine::assets::AssetBundle> _skinUIBundle;
    bool _isCountryBundleBack = false;
    bool _countryLoading = false;
};

}  // namespace game::cashout
