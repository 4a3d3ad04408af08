#include "platform/StoreBillingHeadless.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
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

StoreBillingHeadless::Purchase FromJson(const json& j) {
    return {j.value("orderId", ""), j.value("sku", ""), j.value("token", ""), j.value("originalJson", ""),
            j.value("signature", "")};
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

void StoreBillingHeadless::SetStateFile(std::string path) {
    _stateFile = std::move(path);
    Load();
}

void StoreBillingHeadless::Save() const {
    if (_stateFile.empty()) return;
    json state{{"next", _next}, {"unconsumed", json::array()}, {"pending", json::array()}};
    for (const Purchase& p : _unconsumed) state["unconsumed"].push_back(ToJson(p));
    for (const Purchase& p : _pending) state["pending"].push_back(ToJson(p));
    std::ofstream(_stateFile, std::ios::trunc) << state.dump();
}

void StoreBillingHeadless::Load() {
    if (_stateFile.empty() || !std::filesystem::exists(_stateFile)) return;
    std::ifstream in(_stateFile);
    const json state = json::parse(in, nullptr, false);
    if (!state.is_object()) return;
    _next = state.value("next", 1);
    _unconsumed.clear();
    _pending.clear();
    for (const json& p : state.value("unconsumed", json::array())) _unconsumed.push_back(FromJson(p));
    for (const json& p : state.value("pending", json::array())) _pending.push_back(FromJson(p));
}

}  // namespace platform
