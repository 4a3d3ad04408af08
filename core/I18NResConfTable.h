#pragma once
// A language's resource table: one entry per localised resource, naming where it lies
// and which loader unpacks it, in table order. The server sends it as XML:
//
//   <resources>
//     <res name="Language" resourcePath="https://cdn/.../Language-0a1b2c.txt" unpackerType="stringtable"/>
//     <res name="Font.General" resourcePath="https://cdn/.../dynamiclanguage_generalfont_english-3f.ab"
//          unpackerType="assetbundle" platform="Android"/>
//   </resources>
//
// Element names are not read; an element whose "platform" is not this build's platform
// folder is left out, and a later element with the same name replaces the earlier one
// in its place. The XML reader loads no DTD and expands no entities beyond the
// predefined ones.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class I18NResConf {
public:
    std::string name;
    std::string resourcePath;
    std::string unpackerType;

    // Stores the value of "name", "resourcePath" or "unpackerType"; ignores others.
    void Set(std::string_view propertyName, std::string_view propertyValue);
    std::string ToString() const;
};

class I18NResConfTable {
public:
    static constexpr const char* LogTag = "I18NResConfTable";

    void AddConfItem(I18NResConf conf);
    // Null when the table has no resource of that name.
    const I18NResConf* GetResConf(const std::string& name) const;
    // The entries in table order.
    const std::vector<I18NResConf>& GetResConfList() const { return _resConfigTable; }

    // The table in a registered format (any letter case), or null with the error
    // "not supported conf type:" + the type, or when the parser refuses the bytes.
    static std::shared_ptr<I18NResConfTable> Parse(const std::string& type, std::string_view bytes);

private:
    std::vector<I18NResConf> _resConfigTable;
    std::map<std::string, std::size_t, std::less<>> _index;
};

class II18NResConfTableParser {
public:
    virtual ~II18NResConfTableParser() = default;
    virtual std::shared_ptr<I18NResConfTable> Parse(std::string_view bytes) = 0;
};

class I18NResConfTableParser_XML : public II18NResConfTableParser {
public:
    static constexpr const char* LogTag = "I18NResConfTableParser_XML";
    // Null, with the error "parse res conf error. xml:" and the text, for text that is
    // not well-formed XML or has no root element.
    std::shared_ptr<I18NResConfTable> Parse(std::string_view bytes) override;
};

class I18NResConfTableParserFactory {
public:
    // A new parser for a registered type ("xml"; exact), else null.
    static std::unique_ptr<II18NResConfTableParser> GetParser(const std::string& parserType);
};

}  // namespace game
