// Fuzzes net's readers of small outside texts. The first input byte picks the reader for
// the rest:
//   0: the push server's address from the login reply ("wss://host:port/path");
//   1: a downloaded picture's header (PNG or JPEG), read for its width and height.
// Readers may refuse (an exception, no texture); they must not crash or read past the
// input, and what they take must be in range.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/assets/Asset.h"
#include "net/DownloadHelper.h"
#include "net/WebSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 2) {
        case 0:
            try {
                const auto uri = game::WebSocket::ParseUri(text);
                if (uri.host.empty() || uri.port == 0 || uri.target.empty() || (uri.scheme != "ws" && uri.scheme != "wss"))
                    __builtin_trap();
            } catch (const std::invalid_argument&) {
            }
            break;
        default:
            if (auto texture = game::DownloadHelper::TextureFromBytes("fuzz", text))
                if (texture->width() <= 0 || texture->height() <= 0 || texture->width() > 65536 || texture->height() > 65536) __builtin_trap();
            break;
    }
    return 0;
}
