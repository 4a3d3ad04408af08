#include "features/settings/ISubmitEmail.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSubmitEmail final : public ISubmitEmail {
public:
    void ShowSubmitEmailPanel(int, std::function<void(bool)> callback) override {
        Services::LogMissing(ServiceName, "ShowSubmitEmailPanel");
        if (callback) callback(false);
    }
    engine::Routine OnSubmitEmailHandler(std::string, int, std::function<void(bool)> callback) override {
        Services::LogMissing(ServiceName, "OnSubmitEmailHandler");
        if (callback) callback(false);
        co_return;
    }
};

}  // namespace

ISubmitEmail& ISubmitEmail::Null() {
    static NullSubmitEmail instance;
    return instance;
}
ISLAND_SERVICE(ISubmitEmail);

}  // namespace game
