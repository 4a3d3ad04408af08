/*
 * Turns the server's pushes into new values in Global::islandData and Global::userData, then into
 * events, sound, vibration and a banner. Data is written before the event that tells of it, so
 * listeners read the new state. Banners run as routines on CoroutineProxy, and the handlers return
 * without waiting for them.
 */
#include "features/island/scene/IslandPushes.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "interface.pb.h"
#include "net/PushDispatch.h"
#include "state/Global.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"

namespace game {

namespace {

void Vibrate() {
    Services::Get<ISelfIslandHost>().VibrateShort();
}

// The other player's picture and frame, when the push names the player.
template <class Message>
void TakeProfile(OnlineInformData& banner, const Message& message) {
    if (!message.has_info()) return;
    PlayerBaseData player(message.info());
    banner.headUrl = player.HeadUrl();
    banner.headFrameId = player.HeadFrameId;
}

}  // namespace

// The handlers capture this, so their registrations must not outlive the object.
void IslandPushes::OnAwake() {
    PushDispatch::RegisterFire([this](const Json&, const pb::BroadcastFired& fired) { OnSelfBeAttacked(fired); }, this);
    PushDispatch::RegisterSteal([this](const Json&, const pb::BroadcastStolen& stolen) { OnSelfBeStolen(stolen); },
                                this);
    PushDispatch::Register(
        BroadcastMsgType::Architecture, [this](const Json& frame) { OnArchitecture(frame); }, this);
}

void IslandPushes::OnSelfBeAttacked(const pb::BroadcastFired& fired) {
    AudioPlayer::Play("UnderAttack.mp3");
    Vibrate();
    IslandData& island = *Global::islandData;
    if (fired.has_property() && fired.property().has_planetinfo()) {
        const pb::UserProfileProperty& property = fired.property();
        // Buildings are taken only when the push is about the island the player is on now; another
        // island's levels would overwrite the current ones. The shield count is taken in both
        // cases, but the stars and SelfBeAttacked belong to the matching island only.
        if (static_cast<int>(property.planetinfo().planet()) == island.islandId) {
            island.ParseBuildings(&property.planetinfo());
            if (auto star = Global::userData->Star()) star->set_Value(property.star());
            island.shield = static_cast<std::int32_t>(property.shield());
            EventCenter::Invoke(EventNames::SelfBeAttacked, std::make_shared<const pb::BroadcastFired>(fired));
        } else {
            island.shield = static_cast<std::int32_t>(property.shield());
        }
    }
    HandleType kind = HandleType::Attack;
    float delay = 0;
    // A damage result keeps the attack banner without delay. A shield result changes the banner's
    // kind and holds it back by ShieldBannerDelay, half a second. Any other result shows the
    // attack banner and sends neither event.
    if (fired.result() == pb::SlotFireResultTypeDamage) {
        EventCenter::Invoke(EventNames::MiniShieldBeAttacked, static_cast<std::int32_t>(fired.buildingid()));
    } else if (fired.result() == pb::SlotFireResultTypeShield) {
        EventCenter::Invoke(EventNames::ShieldAttacked);
        kind = HandleType::Shield;
        delay = ShieldBannerDelay;
    }
    auto banner = std::make_shared<InformDataBeAttacked>(kind, fired);
    TakeProfile(*banner, fired);
    CoroutineProxy::Start(AttackedTips(banner, delay));
    EventCenter::Invoke(EventNames::OnLineLoss);
}

// The banner is held by value, so it lives through the delay.
engine::Routine IslandPushes::AttackedTips(std::shared_ptr<OnlineInformData> banner, float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    co_await UIInform::Show(std::move(banner));
}

void IslandPushes::OnSelfBeStolen(const pb::BroadcastStolen& stolen) {
    AudioPlayer::Play("UnderStole.mp3");
    // The push carries the balance left after the raid, so it is set, not subtracted.
    if (auto money = Global::userData->Money()) money->set_Value(stolen.surplusmoney());
    Vibrate();
    auto banner = std::make_shared<InformDataBeStolen>(stolen);
    TakeProfile(*banner, stolen);
    CoroutineProxy::Start(UIInform::Show(banner));
    EventCenter::Invoke(EventNames::OnLineLoss);
}

// Parses into a scratch record first, to find which places differ. With own levels 3, 2 and pushed
// levels 3, 3 and equal health, only index 1 is announced. A malformed frame, another island or an
// unchanged record leaves everything as it was.
void IslandPushes::OnArchitecture(const Json& frame) {
    if (!frame.is_object() || !frame.contains("message") || !frame["message"].is_object()) return;
    const Json& message = frame["message"];
    IslandData pushed;
    pushed.ParseBuildings(message, false);
    IslandData& own = *Global::islandData;
    if (pushed.islandId != own.islandId) return;
    std::vector<std::int32_t> changed;
    for (std::size_t i = 0; i < pushed.buildingDataList.size(); ++i) {
        const IslandBuildingData& now = pushed.buildingDataList[i];
        // A place the own record does not have yet is compared with a default one.
        const IslandBuildingData before = i < own.buildingDataList.size() ? own.buildingDataList[i] : IslandBuildingData{};
        if (now.level != before.level || now.hp != before.hp) changed.push_back(static_cast<std::int32_t>(i));
    }
    if (changed.empty()) return;
    // Written only after the comparison, which needs the old values, and before the events, whose
    // listeners need the new ones.
    own.ParseBuildings(message, true);
    for (std::int32_t index : changed) EventCenter::Invoke(EventNames::RecoverBuilding, index);
}

}  // namespace game
