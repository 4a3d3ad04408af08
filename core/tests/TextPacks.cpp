/*
 * Loads a whole language pack into memory and lets TextParser split it into keys and texts; the
 * paths start from the ISLAND_CONTENT_DIR macro.
 */
#include "core/tests/TextPacks.h"

#include <fstream>
#include <sstream>

#include "core/TextParser.h"

namespace game::test {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // An unreadable or empty file inserts no characters, which sets a fail bit on `out` but throws
    // nothing, so the result is "".
    out << in.rdbuf();
    return out.str();
}

std::map<std::string, std::string> PackTexts(const std::filesystem::path& file) {
    std::map<std::string, std::string> texts;
    TextParser::Parse(FileText(file), texts);
    return texts;
}

std::filesystem::path ContentDevserverDir() { return std::filesystem::path(ISLAND_CONTENT_DIR) / "devserver"; }

std::filesystem::path ServedEnglishPack(const std::filesystem::path& devserverRoot) {
    return devserverRoot / "i18n" / "English" / "Language-1d0005.txt";
}

std::map<std::string, std::string> ServedEnglishTexts(const std::filesystem::path& devserverRoot) {
    return PackTexts(ServedEnglishPack(devserverRoot));
}

}  // namespace game::test
