/*
 * Serves the language folders through a StaticFolder whose callback fills this server's address
 * into the XML tables as they are read. Locals scans the same folder for languages on each call,
 * and LocalConfigs turns its result into protobuf entries.
 */
#include "tools/devserver/LanguageCdn.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/devserver/Server.h"

#include "table.pb.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // cannot loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

LanguageCdn::LanguageCdn(Server& server, Options options)
    : options_(std::move(options)),
      files_(server, options_.prefix, options_.folder,
             [&server, prefix = options_.prefix](const std::string& relativePath, std::string body) {
                 if (!relativePath.ends_with(".xml")) return body;
                 return ReplaceAll(std::move(body), Placeholder, server.BaseUrl() + prefix);
             }) {}

std::string LanguageCdn::BaseUrl() const { return files_.Url(""); }

std::vector<LanguageCdn::Local> LanguageCdn::Locals() const {
    std::vector<Local> locals;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(options_.folder, ec)) {
        if (!entry.is_directory(ec)) continue;
        const std::string name = entry.path().filename().string();
        // A folder without a table is not offered as a language. If the root folder cannot be
        // opened, the list is empty.
        if (!files_.Resolve(name + "/" + options_.tableName)) continue;
        locals.push_back({name, files_.Url(name + "/" + options_.tableName), "xml"});
    }
    // Directory iteration has no fixed order, so sorting keeps the list stable.
    std::sort(locals.begin(), locals.end(), [](const Local& a, const Local& b) { return a.name < b.name; });
    return locals;
}

std::vector<pb::I18NLocalV2Config> LanguageCdn::LocalConfigs() const {
    std::vector<pb::I18NLocalV2Config> configs;
    for (const Local& local : Locals()) {
        pb::I18NLocalV2Config& entry = configs.emplace_back();
        entry.set_name(local.name);
        entry.set_url(local.url);
        entry.set_parsetype(local.parseType);
    }
    return configs;
}

}  // namespace devserver
