#pragma once
// The phone store's billing behind the Android activity's store methods ("init",
// "setup", "loadProductList", "makePurchase", "consume"). It answers the way the store
// library does, one frame after the call, with messages to the scene object
// "AndroidNative": the setup code ("OnSetupComplete"), the prices set here
// ("OnProductInfoBack"), and each purchase's result ("OnTransactionComplete") by the
// scripted outcomes. A paid purchase stays unconsumed until "consume" names its token,
// and every unconsumed one is delivered again at the next setup, across restarts when
// a state file is set. Every call is recorded.
//
//   auto billing = std::make_shared<platform::StoreBillingHeadless>();
//   billing->SetPrice("coins_099", "US$0.99");   // or LoadPrices(a price list file)
//   billing->Script({platform::StoreBillingHeadless::Outcome::Cancelled});
//   platform::StoreBillingHeadless::Install(billing);

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StoreBillingHeadless {
public:
    enum class Outcome {
        Paid,             // "ret" 0 with a receipt the devserver's fixtures know
        Cancelled,        // "ret" 2
        PendingThenPaid,  // "ret" 7 now; paid when CompletePending is called
        Failed,           // "ret" 6, the store's error
        NoAnswer,         // paid, but the app hears nothing until the next setup
    };
    struct Purchase {
        std::string orderId, sku, token, originalJson, signature;
    };
    struct Call_ {
        std::string method;
        std::vector<std::string> args;
    };

    // Whether the store library answers this activity method.
    static bool Handles(std::string_view method);
    std::string Call(std::string_view method, const std::vector<std::string>& args);

    void SetSetupCode(int code) { _setupCode = code; }
    void SetPrice(std::string sku, std::string price) { _prices[std::move(sku)] = std::move(price); }
    // The store's price list from a file: {"prices": {"<product id>": "US$0.99", ...}}.
    // A file that does not read adds nothing and says why.
    bool LoadPrices(const std::string& path, std::string* error = nullptr);
    // The price the store answers for the product, or null when it knows none.
    const std::string* Price(std::string_view sku) const {
        const auto it = _prices.find(sku);
        return it == _prices.end() ? nullptr : &it->second;
    }
    // The outcomes of the next purchases, in order; Paid once they are used up.
    void Script(std::vector<Outcome> outcomes);
    // Where the unconsumed purchases and the order counter live between runs (empty:
    // only in memory), beside a last good copy (LastGoodCopy) that stands in when the
    // file does not read. Reads the file at once.
    void SetStateFile(std::string path);
    static std::string LastGoodCopy(const std::string& stateFile);
    // The pending payments are paid: each result is sent (one frame later).
    void CompletePending();
    // Delivers the queued messages now (the frame hook calls it).
    void Flush();

    const std::vector<Call_>& Calls() const { return _calls; }
    int CallCount(std::string_view method) const;
    const std::vector<Purchase>& Unconsumed() const { return _unconsumed; }
    const std::vector<std::string>& Consumed() const { return _consumed; }

    // The process's billing, or null when none is installed (the activity then answers
    // the store methods from its own settings).
    static StoreBillingHeadless* Current();
    static void Install(std::shared_ptr<StoreBillingHeadless> billing);
    static void Reset();

private:
    Purchase NewPurchase(const std::string& sku);
    void SendResult(const Purchase& purchase);
    void Queue(std::string method, std::string argument);
    void Save() const;
    void Load();

    int _setupCode = 0;
    std::map<std::string, std::string, std::less<>> _prices;
    std::deque<Outcome> _script;
    std::string _stateFile;
    int _next = 1;
    std::vector<Purchase> _unconsumed;
    std::vector<Purchase> _pending;
    std::vector<std::string> _consumed;  // tokens
    std::vector<Call_> _calls;
    std::vector<std::pair<std::string, std::string>> _queue;
};

}  // namespace platform
