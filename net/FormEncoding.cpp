#include "net/FormEncoding.h"

#include "core/PercentEncoding.h"

namespace game::FormEncoding {

std::string Escape(std::string_view text) {
    return PercentEncoding::Encode(text, {.keep = "*-._", .spaceAsPlus = true});
}

std::string Unescape(std::string_view text) { return PercentEncoding::Decode(text, true); }

std::vector<std::pair<std::string, std::string>> Parse(std::string_view encoded) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!encoded.empty()) {
        std::size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        out.emplace_back(Unescape(pair.substr(0, eq)),
                         eq == std::string_view::npos ? std::string{} : Unescape(pair.substr(eq + 1)));
    }
    return out;
}

std::string Encode(const WWWForm& form) {
    std::string out;
    for (const auto& [name, value] : form.fields()) {
        if (!out.empty()) out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace game::FormEncoding
