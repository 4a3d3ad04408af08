/*
 * Takes a time window, an interval and an island range from a broadcast record, then checks every
 * tenth frame whether the next numbered text is due and hands it to Horn. Elapsed time counts from
 * recordTime, which is set after parsing and again on a new day, and which each play moves back by
 * one. The place in the day's sequence is index, mirrored in a preference that Play reads back
 * only while index is 0.
 */
#include "features/main/entrance/HornGuide.h"

#include <charconv>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "features/main/entrance/Horn.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game {

namespace {

// The whole text must be a number: "12" gives 12, while empty text, "12x" or a value too big for
// 64 bits gives -1.
std::int64_t ToNumber(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

void HornGuide::PlayHornGuide(const pb::BroadInfo* info) {
    if (!info) return;
    engine::GameObject* go = engine::GameObject::Create("HornGuide");
    engine::DontDestroyOnLoad(go);
    HornGuide* guide = go->AddComponent<HornGuide>();
    guide->Parse(*info);
    guide->RecordTime();
}

void HornGuide::OnAwake() {
    EventCenter::AddListener(EventNames::NewDays, {this, &HornGuide::Reset}, this);
    EventCenter::AddListener(EventNames::Logout, {this, &HornGuide::OnLogout}, this);
}

// With fewer than two planets the limits stay as they were, 0 to 0 on a new guide, which admits
// only island 0.
void HornGuide::Parse(const pb::BroadInfo& info) {
    interval = static_cast<std::int32_t>(info.broadtime());
    startTime = static_cast<std::int32_t>(info.starttime());
    endTime = static_cast<std::int32_t>(info.endtime());
    if (info.planets_size() >= 2) {
        minPlanetLimit = static_cast<std::int32_t>(info.planets(0));
        maxplanetLimit = static_cast<std::int32_t>(info.planets(1));
    }
}

void HornGuide::RecordTime() { recordTime = NewDays::LocalTimeStamp(); }

std::int64_t HornGuide::timeSpan() const { return NewDays::LocalTimeStamp() - recordTime; }

bool HornGuide::isTimeToshow() const {
    std::int64_t localSeconds = engine::Clock::Current().LocalNowMicros() / 1'000'000;
    // The second modulo keeps a negative clock value within 0 to 86399. At 09:30 this is 34200, so
    // m is 540 + 30 = 570; both window ends are exclusive.
    std::int64_t ofDay = ((localSeconds % 86400) + 86400) % 86400;
    std::int64_t m = ofDay / 3600 * 60 + ofDay % 3600 / 60;
    return startTime < m && m < endTime;
}

bool HornGuide::isIslandLimit() const {
    std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    return minPlanetLimit <= island && island <= maxplanetLimit;
}

void HornGuide::Update() {
    const int frame = engine::Time::frameCount();
    engine::CatchUpAtRest(*this);  // looks for the hour to show the horn
    // Wakes at the next multiple of ten: from frame 37 it sleeps until 40.
    engine::SleepUntilFrame(*this, frame - frame % 10 + 10);
    if (frame % 10 != 0) return;
    std::int64_t span = timeSpan();
    // An interval of 60 makes spans 10, 70 and 130 due; an interval of 0 only span 10.
    std::int64_t phase = interval == 0 ? span : span % interval;
    if (phase == 10 && isTimeToshow() && isIslandLimit()) Play();
}

void HornGuide::ParseStartIndexToday() {
    std::string stored = UserPrefs::GetString(PrefsKey, "");
    std::size_t slash = stored.find('/');
    if (slash == std::string::npos || stored.find('/', slash + 1) != std::string::npos) return;
    std::int64_t date = ToNumber(std::string_view(stored).substr(0, slash));
    std::int64_t today = ToNumber(Utils::GetDate("yyyyMMdd"));
    // An unreadable date counts as -1 and so as an earlier day, which starts again at text 0.
    if (date < today) {
        index = 0;
    } else if (std::int64_t number = ToNumber(std::string_view(stored).substr(slash + 1)); number >= 0) {
        index = static_cast<std::int32_t>(number);
    }
}

void HornGuide::Play() {
    if (index > MaxIndex) return;
    if (index == 0) ParseStartIndexToday();
    // Checked again because the stored number may lie above MaxIndex.
    if (index > MaxIndex) return;
    Horn::Show(Language::GetText(TextKey + std::to_string(index)));
    UserPrefs::SetString(PrefsKey, Utils::GetDate("yyyyMMdd") + "/" + std::to_string(index));
    ++index;
    // Moves the phase from 10 to 11 at once, so later checks within the same second do not play
    // the next text.
    --recordTime;
}

void HornGuide::Reset() {
    index = 0;
    RecordTime();
}

void HornGuide::OnLogout(const ::pb::LoginType&) { engine::Destroy(&gameObject()); }

}  // namespace game
