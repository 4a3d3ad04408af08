#pragma once
// The language packs the content ships, read in tests as the client parses them: a test
// of what a player reads takes its texts from the pack itself, not from a copy of them.

#include <filesystem>
#include <map>
#include <string>

namespace game::test {

// The file's bytes; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

// The pack's texts by key; empty when the file cannot be read.
std::map<std::string, std::string> PackTexts(const std::filesystem::path& file);

// The content's devserver folder, whose "i18n" the language CDN serves.
std::filesystem::path ContentDevserverDir();

// The English pack the language CDN serves from `devserverRoot`: the content's own
// folder, or the copy a devserver was staged with.
std::filesystem::path ServedEnglishPack(const std::filesystem::path& devserverRoot = ContentDevserverDir());

// That pack's texts.
std::map<std::string, std::string> ServedEnglishTexts(const std::filesystem::path& devserverRoot = ContentDevserverDir());

}  // namespace game::test
