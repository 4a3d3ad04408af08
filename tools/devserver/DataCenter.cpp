/*
 * Accepts analytics reports as form posts and keeps each one, refused or not. The handler pulls
 * the info field out with FormField, decodes it with Base64Decode and stores a Record before it
 * answers. The list of records is shared with Records and ClearRecords, and all three hold the
 * mutex while they use it.
 */
#include "tools/devserver/DataCenter.h"

#include <openssl/evp.h>

#include <mutex>
#include <optional>
#include <string_view>

#include "tools/devserver/FormText.h"
#include "tools/devserver/Server.h"

namespace devserver {

struct DataCenter::State {
    std::mutex mutex;
    std::vector<Record> records;
};

namespace {

// Returns the first field of that name. A name without "=" yields an empty string, while a missing
// name yields nothing, so the caller can tell the two apart.
std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // Split before decoding, so an escaped "&" or "=" inside a value is not taken for a
        // separator.
        if (FormDecode(pair.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : FormDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Padding only closes the text: at most two "=", nothing after them.
    const std::size_t pad = text.find('=');
    if (pad != std::string_view::npos && (text.size() - pad > 2 || text.find_first_not_of('=', pad) != std::string_view::npos))
        return std::nullopt;
    // Every 4 characters give 3 bytes. For "QUI=" the buffer is 3 bytes and the decoder reports 3;
    // one padding character is taken off below, leaving the 2 bytes "AB".
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (pad != std::string_view::npos) size -= text.size() - pad;
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::string> DataCenter::Record::Columns() const {
    std::vector<std::string> columns;
    std::size_t start = 0;
    // Empty columns are kept: "a||b" gives "a", "" and "b". The text after the last bar is added
    // below, so an empty line still gives one empty column.
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        columns.push_back(line.substr(start, bar - start));
    columns.push_back(line.substr(start));
    return columns;
}

DataCenter::DataCenter(Server& server) : server_(server), state_(std::make_shared<State>()) {
    // The state is captured by shared pointer, so the handler does not reach through this object.
    server_.Handle("POST", Path, [state = state_](const Request& request) {
        Record record;
        const auto info = FormField(request.body, "info");
        std::optional<std::string> line;
        if (info) {
            record.info = *info;
            line = Base64Decode(*info);
        }
        // Either a missing field or a failed decode leaves line unset, and both count as refused.
        record.accepted = line.has_value();
        if (line) record.line = *line;
        {
            std::lock_guard lock(state->mutex);
            state->records.push_back(record);
        }
        return record.accepted ? Response::Text(200, "ok") : Response::Text(400, "bad info");
    });
}

DataCenter::~DataCenter() = default;

std::string DataCenter::Url() const { return server_.BaseUrl() + Path; }

// Returns a copy made under the lock, so later reports do not change what the caller holds.
std::vector<DataCenter::Record> DataCenter::Records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void DataCenter::ClearRecords() {
    std::lock_guard lock(state_->mutex);
    state_->records.clear();
}

}  // namespace devserver
