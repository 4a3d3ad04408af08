/*
 * Turns a server item into a head frame the client can show and ties it to the player's own
 * record. The constructor checks the id, bundle name and state; a state of Using goes on through
 * RefreshState to SetCurrentHeadFrame, which updates the record and raises the event. IsUsing
 * reads that record and not the stored state, so a frame still listed as Using stops counting once
 * another is worn.
 */
#include "features/social/HeadFrameData.h"

#include <limits>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/assets/BundleFile.h"
#include "interface.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/Global.h"

namespace game {

namespace {

std::int64_t NowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

std::shared_ptr<PlayerBaseData> OwnRecord() {
    const auto user = Global::userData;
    return user ? user->BaseData() : nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

HeadFrameData::HeadFrameData(const pb::AvatarFrameConfigItem& item, std::int64_t nowSeconds) {
    // Ids are 32-bit on the client; a larger one cannot name a frame it could show.
    const std::int64_t id = item.avatarid();
    Id = id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()
             ? 0
             : static_cast<std::int32_t>(id);
    if (IsPlainBundleName(item.bundlename())) {
        AvatarFrameBundleName = item.bundlename();
    } else if (!item.bundlename().empty()) {
        KTDebug::LogWarning("HeadFrameData", "frame bundle name refused: not a plain bundle name");
    }
    // onlinesec counts from the item's arrival: with nowSeconds 1000 and onlinesec 60 the frame
    // opens at 1060, and IsOnline first holds at 1061.
    _openTimestamp = nowSeconds + item.onlinesec();
    StarNumColorHexString = item.starnumcolor();
    const int stat = item.stat();
    // Comes after Id is set, because a Using item passes Id on to the player's record. A stat
    // outside 0 to 2, such as 5, counts as Locked.
    RefreshState(stat >= 0 && stat <= 2 ? static_cast<AvatarFrameStat>(stat) : AvatarFrameStat::Locked);
}

bool HeadFrameData::IsUsing() const {
    const auto own = OwnRecord();
    return own && own->HeadFrameId == Id;
}

bool HeadFrameData::IsOnline() const { return IsOnline(NowSeconds()); }

void HeadFrameData::RefreshState(AvatarFrameStat state) {
    _state = state;
    if (state == AvatarFrameStat::Using) SetCurrentHeadFrame(Id);
}

void HeadFrameData::SetCurrentHeadFrame(std::int64_t id) {
    // Without a user there is no record to change, but the event is still raised.
    if (const auto own = OwnRecord()) own->RefreshHeadFrame(id);
    EventCenter::Invoke(EventNames::HeadFrameChanged);
}

engine::Color HeadFrameData::ParseStarNumColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return engine::Color::white();
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return engine::Color::white();
        // "9B4217" gives 155/255, 66/255 and 23/255, about 0.61, 0.26 and 0.09; with only six
        // digits the alpha keeps its preset 1.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

bool HeadFrameData::IsPlainBundleName(std::string_view name) {
    return name.find('/') == std::string_view::npos && engine::assets::IsValidBundleName(name);
}

}  // namespace game
