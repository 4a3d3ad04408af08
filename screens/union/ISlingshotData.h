#pragma once
// What the my-union page asks of the slingshot game before donations: its data, which the
// game loads on request. Until the game provides it, the data never arrives.

#include <string_view>

namespace game {

class ISlingshotData {
public:
    static constexpr std::string_view ServiceName = "ISlingshotData";
    static ISlingshotData& Null();
    virtual ~ISlingshotData() = default;

    // The game's detail has been parsed once.
    virtual bool IsDataBack() = 0;
    // Asks for the detail quietly (no error dialog).
    virtual void RequestData() = 0;
};

}  // namespace game
