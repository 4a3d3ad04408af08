#include "features/social/trade/IBindAccountPrompt.h"

#include "core/Services.h"

namespace game {

namespace {

class NullBindAccountPrompt final : public IBindAccountPrompt {
public:
    bool IsNeedShowBindAccount(std::string_view, DynamicConfigKeys) override {
        Services::LogMissing(ServiceName, "IsNeedShowBindAccount");
        return false;
    }
    void RecordPopBindAccountTimes(std::string_view) override {
        Services::LogMissing(ServiceName, "RecordPopBindAccountTimes");
    }
};

}  // namespace

IBindAccountPrompt& IBindAccountPrompt::Null() {
    static NullBindAccountPrompt null;
    return null;
}
ISLAND_SERVICE(IBindAccountPrompt);

}  // namespace game
