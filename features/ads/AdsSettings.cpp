#include "features/ads/AdsSettings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/KTDebug.h"
#include "core/StreamingAsset.h"
#include "engine/JsonParse.h"
#include "features/ads/TrackerReportHandlerAdjust.h"

namespace game {

namespace {

constexpr const char* kTag = "AdsSettings";

[[noreturn]] void Refuse(const std::string& key, const std::string& why) {
    throw std::invalid_argument("settings key \"" + key + "\": " + why);
}

const nlohmann::json* Object(const nlohmann::json& parent, const char* key, const std::string& path) {
    if (!parent.contains(key)) return nullptr;
    const nlohmann::json& value = parent[key];
    if (!value.is_object()) Refuse(path, "expected an object");
    return &value;
}

std::string Text(const nlohmann::json& parent, const char* key, const std::string& path) {
    if (!parent.contains(key)) return {};
    const nlohmann::json& value = parent[key];
    if (!value.is_string()) Refuse(path, "expected a text");
    return value.get<std::string>();
}

}  // namespace

AdsSettings AdsSettings::FromJson(std::string_view text) {
    std::string error;
    const auto json = engine::TryParseJson<nlohmann::json>(text, &error);
    if (json.is_discarded()) throw std::invalid_argument("the settings are " + error);
    if (!json.is_object()) throw std::invalid_argument("the settings are not a JSON object");
    AdsSettings settings;
    if (const nlohmann::json* attribution = Object(json, "attribution", "attribution")) {
        settings.attributionAppToken = Text(*attribution, "appToken", "attribution.appToken");
        if (const nlohmann::json* events = Object(*attribution, "events", "attribution.events")) {
            const auto& names = TrackerReportHandlerAdjust::EventNames();
            for (auto it = events->begin(); it != events->end(); ++it) {
                const std::string path = "attribution.events." + it.key();
                if (std::find(names.begin(), names.end(), it.key()) == names.end())
                    Refuse(path, "not an event of the attribution table");
                if (!it.value().is_string()) Refuse(path, "expected a text");
                settings.attributionEventTokens[it.key()] = it.value().get<std::string>();
            }
        }
    }
    if (const nlohmann::json* support = Object(json, "support", "support")) {
        settings.supportAppKey = Text(*support, "appKey", "support.appKey");
        settings.supportDomain = Text(*support, "domain", "support.domain");
        settings.supportAppId = Text(*support, "appId", "support.appId");
    }
    if (const nlohmann::json* adverts = Object(json, "adverts", "adverts"))
        settings.advertRewardedUnitId = Text(*adverts, "rewardedUnitId", "adverts.rewardedUnitId");
    return settings;
}

std::unique_ptr<AdsSettings> AdsSettings::Make() {
    std::unique_ptr<AdsSettings> slot;
    if (const std::optional<std::string> text = ReadStreamingAsset(FileName)) {
        try {
            slot = std::make_unique<AdsSettings>(FromJson(*text));
        } catch (const std::invalid_argument& e) {
            KTDebug::LogError(kTag, std::string(FileName) + ": " + e.what());
        }
    } else {
        KTDebug::LogWarning(kTag, std::string("No ") + FileName + ": the analytics and support accounts are empty");
    }
    if (!slot) slot = std::make_unique<AdsSettings>();
    return slot;
}

void AdsSettings::SetCurrent(AdsSettings settings) { Replace(std::make_shared<AdsSettings>(std::move(settings))); }

}  // namespace game
