#pragma once
// What the settings' windows are opened with by others, by their ids.

namespace game {

// The e-mail window (WinID::SubmitEmailPanel): why the address is asked for.
struct SubmitEmailWinParams {
    static constexpr int ExchangeCode = 1;
    static constexpr int SystemReward = 2;
    static constexpr int BindFacebook = 3;
    int reportType = 0;
};

}  // namespace game
