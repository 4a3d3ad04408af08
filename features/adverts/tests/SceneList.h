#pragma once
// One scene of the devserver's scene list ("/dev/ads/scenes"), in the pull item's JSON
// form: the advert way only unless `share`, five shows and rewards, 100 coins; `more`
// sets members, and members of "cfg" when it holds "cfg".

#include <string>

#include <nlohmann/json.hpp>

namespace game::test {

inline nlohmann::json Scene(int id, const std::string& name, nlohmann::json more = nlohmann::json::object(),
                            bool share = false) {
    using nlohmann::json;
    json scene{{"popCount", 0}, {"rewardCount", 0}, {"ad", share ? 0 : 1}, {"share", share ? 1 : 0},
               {"cfg", {{"id", id}, {"name", name}, {"adValue", share ? 0 : 1}, {"shareValue", share ? 1 : 0},
                        {"popLimit", 5}, {"rewardLimit", 5}, {"rewardList", json::array({{{"type", "money"}, {"num", 100}}})}}}};
    for (const auto& [key, value] : more.items()) {
        if (key == "cfg") {
            for (const auto& [k, v] : value.items()) scene["cfg"][k] = v;
        } else {
            scene[key] = value;
        }
    }
    return scene;
}

}  // namespace game::test
