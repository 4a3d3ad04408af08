#pragma once
// What the jump helper asks of the picture bulletins (the activity centre provides it):
// show every bulletin, as a tap on their entrance does.

#include <string_view>

namespace game {

class IPictureBulletins {
public:
    static constexpr std::string_view ServiceName = "IPictureBulletins";
    static IPictureBulletins& Null();
    virtual ~IPictureBulletins() = default;
    virtual void ShowAllBulletins() = 0;
};

}  // namespace game
