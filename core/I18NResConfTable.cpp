/*
 * Turns the bytes of a resource table into an ordered list of entries with a lookup by name.
 * I18NResConfTable::Parse asks the factory for a parser of the given format, and the XML parser
 * feeds the attributes of each element into an I18NResConf and adds those meant for this platform.
 * List and index are changed together in AddConfItem, which keeps names unique.
 */
#include "core/I18NResConfTable.h"

#include <pugixml.hpp>

#include "core/I18NConstDefine.h"
#include "core/KTDebug.h"
#include "core/AsciiLower.h"
#include "core/StringUtils.h"

namespace game {

void I18NResConf::Set(std::string_view propertyName, std::string_view propertyValue) {
    if (propertyName == "name") name = propertyValue;
    else if (propertyName == "resourcePath") resourcePath = propertyValue;
    else if (propertyName == "unpackerType") unpackerType = propertyValue;
}

std::string I18NResConf::ToString() const {
    return StringUtils::Format("name={0}, resourcePath={1}, unpackerType={2}", name, resourcePath, unpackerType);
}

// _index holds positions, not pointers, because the vector may move its entries when it grows.
// Adding A, B and then a second A gives the list A (second), B.
void I18NResConfTable::AddConfItem(I18NResConf conf) {
    if (auto it = _index.find(conf.name); it != _index.end()) {
        _resConfigTable[it->second] = std::move(conf);
        return;
    }
    // Must run before push_back: size() is then the position the entry will get, and conf.name has
    // not been moved away yet.
    _index.emplace(conf.name, _resConfigTable.size());
    _resConfigTable.push_back(std::move(conf));
}

// The pointer refers into the vector, so a later AddConfItem may invalidate it.
const I18NResConf* I18NResConfTable::GetResConf(const std::string& name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_resConfigTable[it->second];
}

std::shared_ptr<I18NResConfTable> I18NResConfTable::Parse(const std::string& type, std::string_view bytes) {
    std::unique_ptr<II18NResConfTableParser> parser = I18NResConfTableParserFactory::GetParser(AsciiLower(type));
    if (!parser) {
        KTDebug::LogError(LogTag, "not supported conf type:" + type);
        return nullptr;
    }
    return parser->Parse(bytes);
}

std::shared_ptr<I18NResConfTable> I18NResConfTableParser_XML::Parse(std::string_view bytes) {
    pugi::xml_document doc;
    // pugixml reads no DTD and expands only the predefined entities and character
    // references, so a table cannot pull in files or grow without bound.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = doc.document_element();
    // A root without children passes this test and gives an empty table, not null.
    if (!parsed || !root) {
        KTDebug::LogError(LogTag, "parse res conf error. xml:" + std::string(bytes));
        return nullptr;
    }
    auto table = std::make_shared<I18NResConfTable>();
    for (const pugi::xml_node& node : root.children()) {
        // Skips nodes that carry no attributes, such as text between elements.
        if (!node.first_attribute()) continue;
        I18NResConf conf;
        // An element without a "platform" attribute applies to all platforms. The comparison with
        // the platform folder is exact, letter case included.
        bool forThisPlatform = true;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view attributeName = attribute.name();
            if (attributeName == "platform")
                forThisPlatform = std::string_view(attribute.value()) == I18NConstDefine::PlatformFolder;
            conf.Set(attributeName, attribute.value());
        }
        if (!forThisPlatform) continue;
        // Without a name the entry could never be asked for.
        if (conf.name.empty()) {
            KTDebug::LogError(LogTag, "res conf without name skipped: " + conf.ToString());
            continue;
        }
        table->AddConfItem(std::move(conf));
    }
    return table;
}

std::unique_ptr<II18NResConfTableParser> I18NResConfTableParserFactory::GetParser(const std::string& parserType) {
    if (parserType == I18NConstDefine::I18NConfParserType_Xml) return std::make_unique<I18NResConfTableParser_XML>();
    return nullptr;
}

}  // namespace game
