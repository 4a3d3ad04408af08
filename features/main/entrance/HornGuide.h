#pragma once
// The daily guide texts on the horn: up to ten a day ("Horn.Guide0" to "Horn.Guide9"),
// one every `interval` seconds inside a daily window of the device clock and an island
// range, made from the login reply's broadcast settings. The last number shown on a date
// is kept in the preference "hornGuide" ("yyyyMMdd/n"), so a restart on the same date
// goes on from there. Lives from the fifth loading phase until logout; the newest made is
// Instance().

#include <cstdint>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"

namespace pb {
class BroadInfo;
enum LoginType : int;
}

namespace game {

class HornGuide : public ComponentSingleton<HornGuide> {
public:
    static constexpr const char* PrefsKey = "hornGuide";
    static constexpr const char* TextKey = "Horn.Guide";
    static constexpr int MaxIndex = 9;

    static void PlayHornGuide(const pb::BroadInfo* info);

    void Parse(const pb::BroadInfo& info);
    void RecordTime();
    void Reset();
    void ParseStartIndexToday();
    void Play();
    void OnLogout(const ::pb::LoginType&);

    std::int64_t timeSpan() const;
    bool isTimeToshow() const;
    bool isIslandLimit() const;

    std::int32_t startTime = 0;
    std::int32_t endTime = 0;
    std::int32_t interval = 0;
    std::int32_t minPlanetLimit = 0;
    std::int32_t maxplanetLimit = 0;
    std::int64_t recordTime = 0;
    std::int32_t index = 0;

    void OnAwake() override;
    void Update() override;
};

}  // namespace game
