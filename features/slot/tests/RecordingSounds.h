#pragma once
// The sounds a slot test hears, in order.

#include <string>
#include <vector>

#include "core/ISoundPlayer.h"

namespace game::slot::test {

class RecordingSounds final : public ISoundPlayer {
public:
    void PlaySound(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

}  // namespace game::slot::test
