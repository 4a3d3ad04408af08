#pragma once
// The attribution identifiers read at start: the advertising ids (Google's on Android,
// the phone's on iPhone), the install's tracker name and the attribution device id.

#include <string>

namespace game {

class AdjustEventReportParams {
public:
    std::string googleAdid;
    std::string idfa;
    std::string trackerName;

    // The stored device id; when empty, the SDK's current one, kept from then on.
    const std::string& AdjustId();
    void set_AdjustId(std::string id) { _adjustid = std::move(id); }

    // "adjust: googleadid={0}, idfa={1}, adjustid={2}, trackerName={3}" (the stored id).
    std::string ToString() const;
    // The same with every id that is set masked, as the login request's log shows them:
    // what log lines write.
    std::string LogText() const;

private:
    std::string _adjustid;
};

}  // namespace game
