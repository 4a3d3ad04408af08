#pragma once
// The e-mail prompt of the game's general logic (above the features): whether the
// player may still be asked for an address, with its daily and total counts, and the
// address's report. The gift-code and message-centre rewards ask through it, the
// e-mail window submits through it. Unprovided: nobody is asked and nothing is sent.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class ISubmitEmail {
public:
    static constexpr std::string_view ServiceName = "ISubmitEmail";
    static ISubmitEmail& Null();
    virtual ~ISubmitEmail() = default;

    // Opens the e-mail window (SubmitEmailWinParams with `openType`) when no address is
    // bound and prompts are left, using one; the callback, when given, hears whether it
    // opens, before it does.
    virtual void ShowSubmitEmailPanel(int openType, std::function<void(bool shown)> callback) = 0;
    // Reports the address ("email/report"); the callback hears whether the server took it.
    virtual engine::Routine OnSubmitEmailHandler(std::string email, int openType,
                                                 std::function<void(bool success)> callback) = 0;
};

// The report itself, "email/report" with "email" and "type", without the request
// layer's error message: `done` hears whether the reply's code is 0.
engine::Routine PostSubmitEmail(std::string email, int openType, std::function<void(bool success)> done);

}  // namespace game
