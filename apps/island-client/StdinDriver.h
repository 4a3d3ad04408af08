#pragma once
// Turns text commands into engine input, so a person or a script can drive the
// headless client through its standard input. One command a line:
//   key NAME        a key goes down and up (Escape, Return, Space, A-Z, 0-9)
//   down X Y        the pointer goes down at a screen point
//   move X Y
//   up X Y
//   tap PATH        taps the object at a path ("UILogin/LoginButtons/LoginButton/Group/GuestButton")
//   windows         prints the open windows and their visible texts
//   quit            asks the application to quit
// Unknown lines are reported and ignored.

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <thread>

namespace island {

// Applies one command; returns an error text, empty when it was understood.
std::string ApplyCommand(std::string_view line);

// What "windows" prints, run on the engine thread; the client sets it to the window
// manager's dump (the driver knows no game code).
void SetWindowsDump(std::function<std::string()> dump);

// Reads commands from a stream on a thread of its own until end of input.
class StdinDriver {
public:
    explicit StdinDriver(std::istream& in);
    ~StdinDriver();

private:
    std::istream& in_;
    std::thread thread_;
};

}  // namespace island
