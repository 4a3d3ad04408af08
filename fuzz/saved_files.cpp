// Fuzzes the files the client reads from its data folder at start, written by an earlier
// run that a full disk, a crash or a person may have left cut or changed. The first
// input byte chooses the file, the rest is its content:
//   0: a player's private chat history, through its reader;
//   1: the pending pay orders;
//   2: the price cache;
//   3: the store's billing state, through the store's start;
//   4: the head pictures' cache index, parsed and read by the cache at its start.
// A file that does not read must be refused (and set aside), never crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/Console.h"
#include "features/chat/ChatHistory.h"
#include "features/social/HeadImageCache.h"
#include "platform/StoreBillingHeadless.h"
#include "table.pb.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fuzz_support::ScratchFolder folder = [] {
        engine::Console::SetStderrEnabled(false);
        return fuzz_support::ScratchFolder("saved_files");
    }();
    return folder.path();
}

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path& folder = Folder();
    switch (data[0] % 5) {
        case 0: {
            const fs::path path = folder / "1001.data";
            Put(path, rest);
            try {
                for (const auto& chat : game::ChatHistory::Read(path.string()))
                    for (int i = 0; i < chat->MsgCount(); ++i) (void)chat->GetMsg(i)->msg.size();
            } catch (const std::exception&) {
                game::ChatHistory::SetAside(path.string());
            }
            break;
        }
        case 1: {
            pb::PayOrderInfoItemList orders;
            if (orders.ParseFromString(rest))
                for (const auto& order : orders.itemlist()) (void)(order.platid().size() + order.pid());
            break;
        }
        case 2: {
            pb::ProductPriceList prices;
            if (prices.ParseFromString(rest))
                for (const auto& price : prices.itemlist()) (void)(price.pid().size() + price.localprice().size());
            break;
        }
        case 3: {
            const fs::path path = folder / "store-billing.json";
            Put(path, rest);
            platform::StoreBillingHeadless billing;
            billing.SetStateFile(path.string());
            (void)billing.Unconsumed().size();
            break;
        }
        default: {
            for (const auto& node : game::HeadImageCache::ParseIndex(rest)) (void)node.usedTime;
            Put(folder / game::HeadImageCache::CacheDir / game::HeadImageCache::CacheTextName, rest);
            game::HeadImageCache cache(folder);
            (void)cache.IsFresh("0123456789abcdef0123456789abcdef", 1'700'000'000);
            break;
        }
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    return 0;
}
