#pragma once
// Constants of localisation: resource names, retry counts, table and loader kinds.

namespace game {

struct I18NConstDefine {
    // Extra download attempts of the resource table and string tables, and of a
    // string table loading in the background.
    static constexpr int HttpRetryTimes = 2;
    static constexpr int HttpRetryTimesForNotLoginRequireType = 5;
    static constexpr const char* I18NConfParserType_Xml = "xml";
    static constexpr const char* I18NUnpackerType_StringTable = "stringtable";
    static constexpr const char* I18NUnpackerType_AssetBundle = "assetbundle";
    // The platform folder of this build (as Utils.GetPlatformFolder names it): the
    // "platform" of resource-table elements and the suffix of per-platform keys.
    static constexpr const char* PlatformFolder = "Android";
};

// The resources the game queries, by name in the resource table.
struct I18NGameResType {
    static constexpr const char* Language = "Language";
    static constexpr const char* CdnImageUrl = "CdnImageUrl";
    static constexpr const char* AssetBundleTable = "AssetBundleTable";
    static constexpr const char* LocalizedSprite = "Sprite.Localized";
    static constexpr const char* LocalizedArtFont = "Font.Localized";
    static constexpr const char* LocalizedTTFFont = "Font.General";
};

}  // namespace game
