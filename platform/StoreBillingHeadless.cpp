#include "platform/StoreBillingHeadless.h"

#include <algorithm>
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
#include "platform/AndroidActivity.h"

namespace platform {

namespace {

using json = nlohmann::json;
constexpr const char* Bridge = "AndroidNative";

std::shared_ptr<StoreBillingHeadless>& Slot() {
    static std::shared_ptr<StoreBillingHeadless> billing;
    return billing;
}

// Delivers the store's answers one frame after the calls, as the store library does.
class StoreBillingPump final : public engine::Component {
public:
    void Update() override {
        if (StoreBillingHeadless* billing = StoreBillingHeadless::Current()) billing->Flush();
    }
};

void EnsurePump() {
    static engine::Ref<engine::GameObject> pump;
    if (pump) return;
    engine::GameObject* go = engine::GameObject::Create("StoreBillingHeadless");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<StoreBillingPump>();
    pump = go;
}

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
    return {TextMember(j, "orderId"), TextMember(j, "sku"), TextMember(j, "token"), TextMember(j, "originalJson"),
            TextMember(j, "signature")};
}

std::vector<StoreBillingHeadless::Purchase> PurchasesOf(const json& state, const char* name) {
    std::vector<StoreBillingHeadless::Purchase> out;
    const auto it = state.find(name);
    if (it == state.end()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    for (const json& p : *it) out.push_back(FromJson(p));
    return out;
}

}  // namespace

bool StoreBillingHeadless::Handles(std::string_view method) {
    return method == "init" || method == "setup" || method == "loadProductList" || method == "makePurchase" ||
           method == "consume";
}

StoreBillingHeadless* StoreBillingHeadless::Current() { return Slot().get(); }
void StoreBillingHeadless::Install(std::shared_ptr<StoreBillingHeadless> billing) { Slot() = std::move(billing); }
void StoreBillingHeadless::Reset() { Slot() = nullptr; }

void StoreBillingHeadless::Script(std::vector<Outcome> outcomes) { _script.assign(outcomes.begin(), outcomes.end()); }

int StoreBillingHeadless::CallCount(std::string_view method) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const Call_& c) { return c.method == method; }));
}

void StoreBillingHeadless::Queue(std::string method, std::string argument) {
    EnsurePump();
    _queue.emplace_back(std::move(method), std::move(argument));
}

void StoreBillingHeadless::Flush() {
    auto queue = std::move(_queue);
    _queue.clear();
    for (const auto& [method, argument] : queue) AndroidActivityHeadless::SendMessage(Bridge, method, argument);
}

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
    result["ret"] = 0;
    Queue("OnTransactionComplete", result.dump());
}

std::string StoreBillingHeadless::Call(std::string_view method, const std::vector<std::string>& args) {
    _calls.push_back({std::string(method), args});
    if (method == "setup") {
        Queue("OnSetupComplete", std::to_string(_setupCode));
        if (_setupCode == 0)
            for (const Purchase& p : _unconsumed) SendResult(p);
    } else if (method == "loadProductList") {
        json list = json::array();
        std::stringstream ids(args.empty() ? std::string() : args[0]);
        for (std::string id; std::getline(ids, id, ',');)
            if (auto it = _prices.find(id); it != _prices.end()) list.push_back({{"sku", id}, {"price", it->second}});
        Queue("OnProductInfoBack", list.dump());
    } else if (method == "makePurchase") {
        const std::string sku = args.size() > 1 ? args[1] : std::string();
        const Outcome outcome = _script.empty() ? Outcome::Paid : _script.front();
        if (!_script.empty()) _script.pop_front();
        switch (outcome) {
            case Outcome::Paid: {
                Purchase p = NewPurchase(sku);
                _unconsumed.push_back(p);
                SendResult(p);
                break;
            }
            case Outcome::NoAnswer: _unconsumed.push_back(NewPurchase(sku)); break;
            case Outcome::PendingThenPaid: {
                Purchase p = NewPurchase(sku);
                _pending.push_back(p);
                Queue("OnTransactionComplete", json{{"ret", 7}, {"sku", sku}, {"orderId", p.orderId}}.dump());
                break;
            }
            case Outcome::Cancelled: Queue("OnTransactionComplete", json{{"ret", 2}, {"sku", sku}}.dump()); break;
            case Outcome::Failed: Queue("OnTransactionComplete", json{{"ret", 6}, {"sku", sku}}.dump()); break;
        }
        Save();
    } else if (method == "consume") {
        const std::string token = args.empty() ? std::string() : args[0];
        auto it = std::find_if(_unconsumed.begin(), _unconsumed.end(), [&](const Purchase& p) { return p.token == token; });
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
        const auto it = list.is_object() ? list.find("prices") : list.end();
        if (it == list.end() || !it->is_object()) throw std::runtime_error("no \"prices\" object");
        for (const auto& entry : it->items()) {
            if (!entry.value().is_string() || entry.value().get<std::string>().empty())
                throw std::runtime_error("the price of \"" + entry.key() + "\" is not a text");
            prices[entry.key()] = entry.value().get<std::string>();
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    for (auto& [sku, price] : prices) _prices[sku] = std::move(price);
    return true;
}

void StoreBillingHeadless::SetStateFile(std::string path) {
    _stateFile = std::move(path);
    Load();
}

void StoreBillingHeadless::Save() const {
    if (_stateFile.empty()) return;
    json state{{"next", _next}, {"unconsumed", json::array()}, {"pending", json::array()}};
    for (const Purchase& p : _unconsumed) state["unconsumed"].push_back(ToJson(p));
    for (const Purchase& p : _pending) state["pending"].push_back(ToJson(p));
    std::string error;
    if (!engine::SavedFile::Replace(_stateFile, state.dump(), &error))
        engine::Console::LogError("StoreBillingHeadless: the state is not saved: " + error);
}

void StoreBillingHeadless::Load() {
    std::error_code ec;
    if (_stateFile.empty() || !std::filesystem::exists(_stateFile, ec)) return;
    // Read whole before anything is taken: a file that does not read leaves the store
    // empty, as a new install's would be, and is kept aside for a person to look at.
    try {
        std::ifstream in(_stateFile, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open");
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        const json state = engine::TryParseJson<json>(text.str(), &why);
        if (state.is_discarded()) throw std::runtime_error(why);
        if (!state.is_object()) throw std::runtime_error("not an object");
        int next = 1;
        if (const auto it = state.find("next"); it != state.end()) {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > INT_MAX)
                throw std::runtime_error("\"next\" is not a positive number");
            next = it->get<int>();
        }
        std::vector<Purchase> unconsumed = PurchasesOf(state, "unconsumed");
        std::vector<Purchase> pending = PurchasesOf(state, "pending");
        _next = next;
        _unconsumed = std::move(unconsumed);
        _pending = std::move(pending);
    } catch (const std::exception& e) {
        engine::SavedFile::SetAside(_stateFile, e.what());
    }
}

}  // namespace platform
