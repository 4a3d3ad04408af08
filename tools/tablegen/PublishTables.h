#pragma once
// For tests: tables published on a configuration CDN as one new server record, each
// table built from its JSON rows. Record and file names carry a version unique in the
// process, because the configuration centre keeps a record it has read under its name.
//
//   const std::string record = tablegen::PublishTables(cdn, {{"Planet.bytes", rows}});
//   centre->InitAndPreLoad(record, {});

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/ConfigCdn.h"
#include "tools/tablegen/TableGen.h"

namespace tablegen {

// Returns the record's file name ("gae_v<n>.json").
inline std::string PublishTables(devserver::ConfigCdn& cdn, const std::map<std::string, nlohmann::json>& tables) {
    static int s_version = 0;
    const std::string version = std::to_string(++s_version);
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, rows] : tables) {
        const std::string file = key.substr(0, key.size() - 6) + "_" + version + ".bytes";
        cdn.Put(file, EncodeTable(key, nlohmann::json{{"ary", rows}}.dump()));
        record[key] = file;
    }
    const std::string name = "gae_v" + version + ".json";
    cdn.Put(name, record.dump());
    return name;
}

}  // namespace tablegen
