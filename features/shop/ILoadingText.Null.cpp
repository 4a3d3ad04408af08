#include "features/shop/ILoadingText.h"

#include "core/Services.h"

namespace game {

namespace {

class NullLoadingText final : public ILoadingText {
public:
    void SetLoadingText(const std::string&) override { Services::LogMissing(ServiceName, "SetLoadingText"); }
};

}  // namespace

ILoadingText& ILoadingText::Null() {
    static NullLoadingText instance;
    return instance;
}
ISLAND_SERVICE(ILoadingText);

}  // namespace game
