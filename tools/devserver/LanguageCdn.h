#pragma once
// The CDN of language resources: one folder per language holding its resource table
// (XML, "ResConf.xml" by default) and the files the table names (string tables
// "Name-<md5>.txt", asset bundles), served below "/cdn/i18n/" over a StaticFolder.
//
// In a table, "{cdn}" stands for this CDN's address (ending with "/"), so fixture
// tables name their files on whatever port the server got:
//
//   <res name="Language" resourcePath="{cdn}English/Language-0a1b.txt" unpackerType="stringtable"/>
//
// Locals() is the version-check reply's language list for these folders.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/StaticFolder.h"

namespace pb {
class I18NLocalV2Config;
}

namespace devserver {

class Server;

class LanguageCdn {
public:
    struct Options {
        std::string prefix = "/cdn/i18n/";
        // The folder whose files are served.
        std::string folder;
        std::string tableName = "ResConf.xml";
    };
    // One language's entry of the version-check reply (I18NLocalV2Config).
    struct Local {
        std::string name;
        std::string url;
        std::string parseType;
    };

    static constexpr std::string_view Placeholder = "{cdn}";

    // Registers the route on `server`, which must outlive this object's use.
    LanguageCdn(Server& server, Options options);

    // This CDN's address, ending with "/".
    std::string BaseUrl() const;
    std::string Url(std::string_view relativePath) const { return files_.Url(relativePath); }
    // The folders that hold a resource table, by name.
    std::vector<Local> Locals() const;
    // The same as the reply's entries, for a client's localisation manager.
    std::vector<pb::I18NLocalV2Config> LocalConfigs() const;
    // Requests per relative path.
    std::size_t Hits(std::string_view relativePath) const { return files_.Hits(relativePath); }
    void ClearHits() { files_.ClearHits(); }

private:
    Options options_;
    StaticFolder files_;
};

}  // namespace devserver
