#pragma once
// Notices shown above core. The top tip belongs to the asset layer (TopTip.Show without a
// tap action), the confirm notice to the interface layer (UIConfirmOption.Show on the
// routine host: no confirm handler, no title, no close button, the LittleGirlInset
// picture), so each is a service of its own. Unprovided: the message is only logged.
// The asset layer and those above show tips through TopTip itself.

#include <string>
#include <string_view>

namespace game {

class ITopTip {
public:
    static constexpr std::string_view ServiceName = "ITopTip";
    static ITopTip& Null();
    virtual ~ITopTip() = default;

    virtual void ShowTopTip(const std::string& message, float seconds) = 0;
};

class IConfirmNotice {
public:
    static constexpr std::string_view ServiceName = "IConfirmNotice";
    static IConfirmNotice& Null();
    virtual ~IConfirmNotice() = default;

    virtual void ShowConfirmNotice(const std::string& message) = 0;
};

}  // namespace game
