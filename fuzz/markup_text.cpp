// Fuzzes the readers of mark-up text from the server and the packs. The first input byte
// picks the reader for the rest:
//   0: rich-text content with underlined spans ("<material=underline ...>...</material>");
//   1: one underline tag's attributes over a span;
//   2: an inline object tag's attributes ("<quadType=image ...>"), sized and placed;
//   3: the resources' XML table (I18NResConfTable), looked up by each name it lists;
//   4: a decimal number of an attribute.
// Readers may refuse; they must not crash or read past the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/I18NResConfTable.h"
#include "core/KTDebug.h"
#include "engine/Console.h"
#include "ui/RichTextTag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: {
            game::RichTextContentParser parser;
            for (const auto& tag : parser.Parse(text))
                if (!tag || tag->start > tag->end) __builtin_trap();
            break;
        }
        case 1:
            (void)game::ContentSingleParser::Parse(text, 0, static_cast<int>(text.size()));
            break;
        case 2: {
            game::QuadTag quad;
            quad.SetValues(text);
            quad.ComputeSizes();
            (void)quad.Placeholder();
            break;
        }
        case 3:
            if (auto table = game::I18NResConfTable::Parse("xml", text))
                for (const auto& conf : table->GetResConfList()) (void)table->GetResConf(conf.name);
            break;
        default:
            (void)game::RichTextParsing::ParseFloat(text);
            break;
    }
    return 0;
}
