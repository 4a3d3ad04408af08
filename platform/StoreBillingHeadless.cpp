/*
 * Plays the phone store in memory: a call changes the purchase lists and queues JSON replies,
 * which a pump component later sends to the "AndroidNative" scene object. A paid purchase sits in
 * the unconsumed list until a consume names its token; a pending one joins that list through
 * CompletePending. With a state file set, both lists and the order counter are written to the file
 * and a copy after the steps that can change them. Loading takes the file whole or, failing that,
 * merges what can be salvaged from it with the copy. Prices, scripts and consumed tokens are not
 * saved.
 */
#include "platform/StoreBillingHeadless.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/JsonParse.h"
#include "engine/Object.h"
#include "engine/SavedFile.h"
#include "engine/Sleep.h"
#include "platform/AndroidActivity.h"

namespace platform {

namespace {

using json = nlohmann::json;
constexpr const char* Bridge = "AndroidNative";

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
std::shared_ptr<StoreBillingHeadless>& Slot() {
    static std::shared_ptr<StoreBillingHeadless> billing;
    return billing;
}

// Delivers the store's answers one frame after the calls, as the store library does.
// Hands the queued replies over a frame after they were queued; asleep while none waits.
class StoreBillingPump final : public engine::Component {
public:
    void Update() override {
        if (StoreBillingHeadless* billing = StoreBillingHeadless::Current()) billing->Flush();
        engine::SleepUntilWoken(*this);  // until the next reply is queued
    }
};

// One pump serves whichever billing is installed, since Update looks up Current afresh. It
// outlives scene loads because it is what calls Flush frame by frame.
StoreBillingPump& EnsurePump() {
    static engine::Ref<StoreBillingPump> pump;
    if (pump) return *pump;
    engine::GameObject* go = engine::GameObject::Create("StoreBillingHeadless");
    engine::DontDestroyOnLoad(go);
    pump = go->AddComponent<StoreBillingPump>();
    return *pump;
}

// The same shape goes into the state file and into a paid result, and FromJson reads these names
// back. Renaming a key would make saved purchases load with that member empty.
json ToJson(const StoreBillingHeadless::Purchase& p) {
    return {{"orderId", p.orderId}, {"sku", p.sku}, {"token", p.token}, {"originalJson", p.originalJson},
            {"signature", p.signature}};
}

// A member that is missing reads as empty; one of another type makes the file unreadable.
std::string TextMember(const json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}

StoreBillingHeadless::Purchase FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a purchase is not an object");
    // The values fill Purchase by position, so their order must follow the order of its members.
    return {TextMember(j, "orderId"), TextMember(j, "sku"), TextMember(j, "token"), TextMember(j, "originalJson"),
            TextMember(j, "signature")};
}

// Strict: a missing list is empty, but a wrong type or a single bad purchase throws and fails the
// whole read.
std::vector<StoreBillingHeadless::Purchase> PurchasesOf(const json& state, const char* name) {
    std::vector<StoreBillingHeadless::Purchase> out;
    const auto it = state.find(name);
    if (it == state.end()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    for (const json& p : *it) out.push_back(FromJson(p));
    return out;
}

struct BillingState {
    int next = 1;
    std::vector<StoreBillingHeadless::Purchase> unconsumed;
    std::vector<StoreBillingHeadless::Purchase> pending;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole state, or throws with what does not read.
BillingState ReadState(const std::string& text) {
    std::string why;
    const json state = engine::TryParseJson<json>(text, &why);
    if (state.is_discarded()) throw std::runtime_error(why);
    if (!state.is_object()) throw std::runtime_error("not an object");
    BillingState out;
    if (const auto it = state.find("next"); it != state.end()) {
        // Tested as 64 bits before it is narrowed: 3000000000 is refused here, where get<int>
        // would yield some other number. A missing counter leaves 1.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > INT_MAX)
            throw std::runtime_error("\"next\" is not a positive number");
        out.next = it->get<int>();
    }
    out.unconsumed = PurchasesOf(state, "unconsumed");
    out.pending = PurchasesOf(state, "pending");
    return out;
}

// What can be read of a state that does not read whole: each purchase that reads, in
// lists that are lists, and the counter when it is one. Nothing of text that is no JSON.
BillingState SalvageState(const std::string& text) {
    BillingState out;
    const json state = engine::TryParseJson<json>(text);
    // A failed parse gives a discarded value, which is no object either, so broken and empty text
    // both end here with the default state.
    if (!state.is_object()) return out;
    if (const auto it = state.find("next");
        it != state.end() && it->is_number_integer() && it->get<std::int64_t>() >= 1 && it->get<std::int64_t>() <= INT_MAX)
        out.next = it->get<int>();
    for (auto [name, list] : {std::pair{"unconsumed", &out.unconsumed}, std::pair{"pending", &out.pending}}) {
        const auto it = state.find(name);
        if (it == state.end() || !it->is_array()) continue;
        for (const json& p : *it) {
            // The try sits inside the loop, so one bad entry costs only itself.
            try {
                StoreBillingHeadless::Purchase purchase = FromJson(p);
                // A purchase without a token is dropped, because Merge and consume tell purchases
                // apart by token alone.
                if (!purchase.token.empty()) list->push_back(std::move(purchase));
            } catch (const std::exception&) {
                // That one is lost; the others stand.
            }
        }
    }
    return out;
}

// `into` gains the purchases of `more` it does not hold (by token), and the higher counter.
void Merge(BillingState& into, const BillingState& more) {
    // With 3 and tokens A, B in `into`, and 5 and tokens B, C in `more`, the result is 5 and A, B,
    // C. Where both hold a token, the purchase in `into` stands.
    into.next = std::max(into.next, more.next);
    auto add = [](std::vector<StoreBillingHeadless::Purchase>& to, const std::vector<StoreBillingHeadless::Purchase>& from) {
        for (const StoreBillingHeadless::Purchase& p : from)
            if (std::none_of(to.begin(), to.end(), [&](const StoreBillingHeadless::Purchase& q) { return q.token == p.token; }))
                to.push_back(p);
    };
    add(into.unconsumed, more.unconsumed);
    add(into.pending, more.pending);
}

}  // namespace

// Must be kept in step with the branches of Call. "init" has no branch there: it is recorded and
// gets no reply.
bool StoreBillingHeadless::Handles(std::string_view method) {
    return method == "init" || method == "setup" || method == "loadProductList" || method == "makePurchase" ||
           method == "consume";
}

StoreBillingHeadless* StoreBillingHeadless::Current() { return Slot().get(); }
void StoreBillingHeadless::Install(std::shared_ptr<StoreBillingHeadless> billing) { Slot() = std::move(billing); }
void StoreBillingHeadless::Reset() { Slot() = nullptr; }

// Replaces whatever was left of an earlier script.
void StoreBillingHeadless::Script(std::vector<Outcome> outcomes) { _script.assign(outcomes.begin(), outcomes.end()); }

int StoreBillingHeadless::CallCount(std::string_view method) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const Call_& c) { return c.method == method; }));
}

void StoreBillingHeadless::Queue(std::string method, std::string argument) {
    engine::Wake(EnsurePump());
    _queue.emplace_back(std::move(method), std::move(argument));
}

void StoreBillingHeadless::Flush() {
    // The queue is taken out before sending, because a receiver may call the store again and so
    // append to _queue, which would invalidate the loop's iterators. Such replies wait for a later
    // Flush.
    auto queue = std::move(_queue);
    _queue.clear();
    for (const auto& [method, argument] : queue) AndroidActivityHeadless::SendMessage(Bridge, method, argument);
}

// With _next at 5 the order is "GPA.1000-5", the token "headless-token-5" and the signature
// "sig:GPA.1000-5", and _next becomes 6. Load reads the number back out of the token, so the two
// must keep the same form.
StoreBillingHeadless::Purchase StoreBillingHeadless::NewPurchase(const std::string& sku) {
    const int n = _next++;
    Purchase p;
    p.orderId = "GPA.1000-" + std::to_string(n);
    p.sku = sku;
    p.token = "headless-token-" + std::to_string(n);
    p.originalJson = json{{"orderId", p.orderId},
                          {"packageName", "com.pivotra.island"},
                          {"productId", sku},
                          {"purchaseState", 0},
                          {"purchaseToken", p.token}}
                         .dump();
    p.signature = "sig:" + p.orderId;
    return p;
}

void StoreBillingHeadless::SendResult(const Purchase& p) {
    json result = ToJson(p);
    // Added to the reply only; the saved form of a purchase has no "ret".
    result["ret"] = 0;
    Queue("OnTransactionComplete", result.dump());
}

// The return value is empty for every method; answers travel only as queued messages. An unknown
// method is just recorded.
std::string StoreBillingHeadless::Call(std::string_view method, const std::vector<std::string>& args) {
    _calls.push_back({std::string(method), args});
    if (method == "setup") {
        // Queued ahead of the purchases, so the app hears that setup succeeded before it is handed
        // old receipts. With a nonzero code no purchase is sent.
        Queue("OnSetupComplete", std::to_string(_setupCode));
        if (_setupCode == 0)
            for (const Purchase& p : _unconsumed) SendResult(p);
    } else if (method == "loadProductList") {
        json list = json::array();
        // The ids come as one comma-separated argument. An id without a price is left out: "a,b"
        // with only b priced answers a list of one.
        std::stringstream ids(args.empty() ? std::string() : args[0]);
        for (std::string id; std::getline(ids, id, ',');)
            if (auto it = _prices.find(id); it != _prices.end()) list.push_back({{"sku", id}, {"price", it->second}});
        Queue("OnProductInfoBack", list.dump());
    } else if (method == "makePurchase") {
        // The product id is the second argument; when it is missing the purchase still goes ahead
        // with an empty sku.
        const std::string sku = args.size() > 1 ? args[1] : std::string();
        const Outcome outcome = _script.empty() ? Outcome::Paid : _script.front();
        if (!_script.empty()) _script.pop_front();
        switch (outcome) {
            case Outcome::Paid: {
                Purchase p = NewPurchase(sku);
                // Listed as well as sent: should the app quit before it consumes the purchase, the
                // next setup delivers it again.
                _unconsumed.push_back(p);
                SendResult(p);
                break;
            }
            case Outcome::NoAnswer: _unconsumed.push_back(NewPurchase(sku)); break;
            case Outcome::PendingThenPaid: {
                Purchase p = NewPurchase(sku);
                // Held apart from _unconsumed, so until CompletePending neither setup delivers it
                // nor consume finds it. The reply carries the order id but no token.
                _pending.push_back(p);
                Queue("OnTransactionComplete", json{{"ret", 7}, {"sku", sku}, {"orderId", p.orderId}}.dump());
                break;
            }
            case Outcome::Cancelled: Queue("OnTransactionComplete", json{{"ret", 2}, {"sku", sku}}.dump()); break;
            case Outcome::Failed: Queue("OnTransactionComplete", json{{"ret", 6}, {"sku", sku}}.dump()); break;
        }
        // Runs for every outcome; after a cancelled or failed one it writes the same lists and
        // counter again.
        Save();
    } else if (method == "consume") {
        const std::string token = args.empty() ? std::string() : args[0];
        auto it = std::find_if(_unconsumed.begin(), _unconsumed.end(), [&](const Purchase& p) { return p.token == token; });
        // Consuming sends no reply. A repeated or unknown token matches nothing, so it changes
        // neither the lists nor the file.
        if (it != _unconsumed.end()) {
            _unconsumed.erase(it);
            _consumed.push_back(token);
            Save();
        }
    }
    return {};
}

void StoreBillingHeadless::CompletePending() {
    for (const Purchase& p : _pending) {
        _unconsumed.push_back(p);
        // SendResult only queues, so no receiver runs during the loop and _pending cannot change
        // under it.
        SendResult(p);
    }
    _pending.clear();
    Save();
}

bool StoreBillingHeadless::LoadPrices(const std::string& path, std::string* error) {
    // Read whole before anything is taken: a list that does not read prices nothing.
    std::map<std::string, std::string, std::less<>> prices;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path);
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        const json list = engine::TryParseJson<json>(text.str(), &why);
        if (list.is_discarded()) throw std::runtime_error(why);
        // For a value that is not an object, end() stands in for the lookup, so one test covers
        // both the wrong type and the missing member.
        const auto it = list.is_object() ? list.find("prices") : list.end();
        if (it == list.end() || !it->is_object()) throw std::runtime_error("no \"prices\" object");
        for (const auto& entry : it->items()) {
            // An empty price is refused like a non-text one, and it fails the whole file.
            if (!entry.value().is_string() || entry.value().get<std::string>().empty())
                throw std::runtime_error("the price of \"" + entry.key() + "\" is not a text");
            prices[entry.key()] = entry.value().get<std::string>();
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // Merged into the known prices: a listed product is overwritten, others keep the price they
    // had.
    for (auto& [sku, price] : prices) _prices[sku] = std::move(price);
    return true;
}

// A state that loads replaces the purchases held in memory. When neither the file nor its copy
// exists, memory stays as it is and nothing is written until the next Save.
void StoreBillingHeadless::SetStateFile(std::string path) {
    _stateFile = std::move(path);
    Load();
}

std::string StoreBillingHeadless::LastGoodCopy(const std::string& stateFile) { return stateFile + ".last-good"; }

void StoreBillingHeadless::Save() const {
    if (_stateFile.empty()) return;
    json state{{"next", _next}, {"unconsumed", json::array()}, {"pending", json::array()}};
    for (const Purchase& p : _unconsumed) state["unconsumed"].push_back(ToJson(p));
    for (const Purchase& p : _pending) state["pending"].push_back(ToJson(p));
    // The copy too: a state file damaged on the device loses no purchase the copy holds.
    std::string error;
    // The two writes are independent: if the first fails it is logged and the copy is still
    // attempted.
    if (!engine::SavedFile::Replace(_stateFile, state.dump(), &error))
        engine::Console::LogError("StoreBillingHeadless: the state is not saved: " + error);
    if (!engine::SavedFile::Replace(LastGoodCopy(_stateFile), state.dump(), &error))
        engine::Console::LogError("StoreBillingHeadless: the state's copy is not saved: " + error);
}

void StoreBillingHeadless::Load() {
    std::error_code ec;
    if (_stateFile.empty()) return;
    const std::string copy = LastGoodCopy(_stateFile);
    const bool hasFile = std::filesystem::exists(_stateFile, ec);
    // The copy alone is enough to go on, so a deleted state file is restored from it.
    if (!hasFile && !std::filesystem::exists(copy, ec)) return;
    // Read whole before anything is taken. A file that does not read is kept aside for a
    // person to look at; the purchases come from the last good copy and from what of the
    // file still reads, and the state is written whole again.
    std::string text;
    if (hasFile) {
        try {
            text = ReadWhole(_stateFile);
            // ReadState throws before any member is assigned, so a bad file leaves no half-loaded
            // state behind.
            BillingState state = ReadState(text);
            _next = state.next;
            _unconsumed = std::move(state.unconsumed);
            _pending = std::move(state.pending);
            return;
        } catch (const std::exception& e) {
            engine::SavedFile::SetAside(_stateFile, e.what());
        }
    }
    // The text is empty when the file was missing or could not be opened; everything then comes
    // from the copy.
    BillingState state = SalvageState(text);
    if (std::filesystem::exists(copy, ec)) {
        try {
            // Salvage goes first, so the file's version of a purchase wins over the copy's. The
            // copy is read strictly: one bad entry in it and it adds nothing.
            Merge(state, ReadState(ReadWhole(copy)));
        } catch (const std::exception& e) {
            engine::Console::LogWarning("StoreBillingHeadless: the state's last good copy does not read: " +
                                        std::string(e.what()));
        }
    }
    // New orders never take the number of one kept.
    for (const auto* list : {&state.unconsumed, &state.pending})
        for (const Purchase& p : *list) {
            constexpr std::string_view prefix = "headless-token-";
            int n = 0;
            const char* digits = p.token.data() + prefix.size();
            // If the counter was lost and reads 1 while "headless-token-7" survives, it becomes 8;
            // otherwise a later purchase would repeat that token and be taken for the old one. The
            // upper bound keeps n + 1 from overflowing.
            if (p.token.starts_with(prefix) &&
                std::from_chars(digits, p.token.data() + p.token.size(), n).ec == std::errc() && n >= 1 && n < INT_MAX)
                state.next = std::max(state.next, n + 1);
        }
    _next = state.next;
    _unconsumed = std::move(state.unconsumed);
    _pending = std::move(state.pending);
    // With no purchase kept, nothing is logged or written here, though the counter is still taken
    // over.
    if (!_unconsumed.empty() || !_pending.empty()) {
        engine::Console::LogWarning("StoreBillingHeadless: the state is read from what of it was kept");
        Save();
    }
}

}  // namespace platform
