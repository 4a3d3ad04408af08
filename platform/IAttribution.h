#pragma once
// The attribution SDK, as far as push messaging reaches it: the device's push token is
// handed over so that uninstalls and re-engagement can be measured.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SetDeviceToken(const std::string& pushToken) = 0;

    // The SDK in use: the headless one unless another is installed. Engine thread.
    static std::shared_ptr<IAttribution> Instance();
    static void Install(std::shared_ptr<IAttribution> attribution);
    static void Reset();
};

// Records every token handed over.
class AttributionHeadless final : public IAttribution {
public:
    void SetDeviceToken(const std::string& pushToken) override { tokens_.push_back(pushToken); }
    const std::vector<std::string>& DeviceTokens() const { return tokens_; }

private:
    std::vector<std::string> tokens_;
};

}  // namespace platform
