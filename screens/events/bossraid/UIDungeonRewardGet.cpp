/*
 * Shows what a finished battle earned, claims it from the server and then leaves the battle.
 * OnOpen copies DungeonMgr's last reward into _info, and Init fills the reward list from it and
 * requests the damage ranking. The close button starts the claim: ClaimReward passes through the
 * share toggle to ClaimRequest, and the reply goes to OnHide, which presents the reward, closes
 * the window and awaits ExitBattle. The reward cells read their amounts from DungeonMgr's last
 * reward and not from _info, so that record must stay in place while cells are being filled.
 */
#include "screens/events/bossraid/UIDungeonRewardGet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "core/ReplyFields.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/ProcessState.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/ShareToggle.h"
#include "net/ErrorCodeHelper.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/VirtualList.h"

namespace game::dungeon {

namespace {

// Shared by the whole process and not kept per window, so code without a window pointer can ask
// through IsClaim. Init sets it; OnHide and OnWinDestroy clear it.
bool g_isClaim = false;
ISLAND_PROCESS_STATE("UIDungeonRewardGet.isClaim", [] { g_isClaim = false; });

const Json& LastRewardJson() {
    // Gives the function something lasting to return by reference when there is no manager or no
    // reward.
    static const Json none;
    const DungeonMgr* mgr = DungeonMgr::Instance();
    return mgr && mgr->Data.LastRewardInfo ? mgr->Data.LastRewardInfo->rewardJson : none;
}

}  // namespace

// ---- one reward ----

void UIDungeonRewardGetItem::OnEnable() {
    // The effect node goes off each time the cell is enabled, so a reused cell doesn't start with
    // it showing.
    if (_skeletonNode) _skeletonNode->SetActive(false);
}

void UIDungeonRewardGetItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _num);
    engine::Remap(map, _icon);
    engine::Remap(map, _skeletonNode);
}

std::int64_t UIDungeonRewardGetItem::ParseValue(const std::string& key) {
    return JsonUtils::GetLong(LastRewardJson(), key);
}

// Money is shortened to fit; other rewards are written out in full.
std::string UIDungeonRewardGetItem::FormatNum(const std::string& key) {
    const std::int64_t value = ParseValue(key);
    return key == "money" ? Utils::ShortenMoney(value) : std::to_string(value);
}

void UIDungeonRewardGetItem::SetView(const std::string& key, std::shared_ptr<engine::assets::Sprite> icon,
                                     std::int32_t extraRate) {
    if (_icon) {
        _icon->set_sprite(std::move(icon));
        // Has to follow set_sprite, because the native size is taken from the sprite.
        _icon->SetNativeSize();
    }
    // Just money with a bonus rate is animated. Other rewards, or a rate of 0, show their final
    // amount straight away.
    if (extraRate > 0 && key == "money") {
        targetNum = ParseValue(key);
        // The reply's amount already includes the bonus, so the base is found by dividing: 1500 at
        // a rate of 50 gives 1500 / 1.5 = 1000, and the label counts from 1000 to 1500. The float
        // division can be slightly off for large amounts, but targetNum stays exact.
        originalNum = static_cast<std::int64_t>(static_cast<float>(targetNum) / (static_cast<float>(extraRate) / 100.0f + 1.0f));
        if (_num) _num->set_text(Utils::ShortenMoney(originalNum));
        PlayExtraEffect();
    } else if (_num) {
        _num->set_text(FormatNum(key));
    }
}

void UIDungeonRewardGetItem::PlayExtraEffect() { StartRoutine(PlaySkeleton()); }

// Plays in fixed steps: half a second's wait, the skeleton, half a second more, one second of
// counting and one second's hold, about three seconds in all. The cell may be destroyed during any
// wait, so self is tested after each one before a member is touched.
engine::Routine UIDungeonRewardGetItem::PlaySkeleton() {
    engine::Ref<UIDungeonRewardGetItem> self(this);
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    engine::anim::SkeletonRenderer* skeleton =
        _skeletonNode ? _skeletonNode->GetComponent<engine::anim::SkeletonRenderer>() : nullptr;
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    // OnEnable left the node off, so it is activated before the animation is started.
    if (_skeletonNode) _skeletonNode->SetActive(true);
    // Plays on track 0 without looping. A missing skeleton skips the animation, but the number
    // still counts up.
    if (skeleton && skeleton->animationState()) skeleton->animationState()->SetAnimation(0, "animation", false);
    co_await IncreaseNum();
    if (!self) co_return;
    co_await engine::Seconds{1.0f};
    if (self && _skeletonNode) _skeletonNode->SetActive(false);
}

engine::Routine UIDungeonRewardGetItem::IncreaseNum() {
    engine::Ref<UIDungeonRewardGetItem> self(this);
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    constexpr float Duration = 1.0f;
    // Progress comes from elapsed time, so the count takes one second at any frame rate.
    const float start = engine::Time::time();
    for (;;) {
        const float t = (engine::Time::time() - start) / Duration;
        if (t >= 1) break;
        // Moves evenly between the two amounts: from 1000 to 1500, halfway through, it shows 1250.
        // The label changes here from the shortened form set by SetView to FormatNum's.
        const float value = static_cast<float>(originalNum) + static_cast<float>(targetNum - originalNum) * t;
        if (_num) _num->set_text(Utils::FormatNum(static_cast<std::int64_t>(value)));
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // The loop ends before drawing the last step, and its values go through float, so the exact
    // target is written once at the end.
    if (_num) _num->set_text(Utils::FormatNum(targetNum));
}

// ---- one ranking row ----

void UIDungeonDamageItem::Init(const DungeonDamageInfo* info) {
    // A null entry leaves the row's texts as they were.
    if (!info) return;
    if (nick) nick->set_text(Utils::ShortenNick(info->name, 3, true));
    if (damage) damage->set_text(std::to_string(info->damage));
}

void UIDungeonDamageItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, damage);
    engine::Remap(map, nick);
}

// ---- the window ----

bool UIDungeonRewardGet::IsClaim() { return g_isClaim; }
void UIDungeonRewardGet::set_IsClaim(bool value) { g_isClaim = value; }

// Compares the start of the boss id with the digits of the player's uid: for uid 1001 an id
// beginning with 1001 matches. Without user data the digits are just 0.
bool UIDungeonRewardGet::IsSelfDungeon() const {
    const std::string uid = std::to_string(Global::userData ? Global::userData->uid : 0);
    return _info.Id.starts_with(uid);
}

void UIDungeonRewardGet::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, closeBtn);
    engine::Remap(map, detail);
    engine::Remap(map, detailRequestFailed);
    engine::Remap(map, toggle);
    engine::Remap(map, vList);
    engine::Remap(map, damageItem);
    engine::Remap(map, detailList);
    engine::Remap(map, list);
}

void UIDungeonRewardGet::OnAwake() {
    // The close button claims the reward instead of closing the window; OnHide closes it later.
    if (closeBtn)
        if (auto* button = closeBtn->GetComponent<engine::ui::Button>()) button->onClick().AddListener([this] { ClaimReward(); });
    if (vList) {
        vList->set_RequestInterval(0);
        vList->OnRequestItem += engine::Delegate<void(VirtualListItem&)>(this, &UIDungeonRewardGet::RequestItem);
    }
    if (detail) detail->SetActive(false);
    if (detailRequestFailed) detailRequestFailed->SetActive(false);
    if (toggle) {
        const DungeonMgr* mgr = DungeonMgr::Instance();
        // The kind of share depends on the stage when the window awakes: another player's battle
        // counts as help, everything else as the player's own kill.
        toggle->Init(mgr && mgr->IsStage(DungeonStage::InOthersBattle) ? ShareType::HelpKillBoss : ShareType::KillBoss);
    }
}

void UIDungeonRewardGet::OnOpen(const std::optional<DungeonRewardInfoItem>& entry) {
    DungeonMgr* mgr = DungeonMgr::Instance();
    // There is nothing to show or claim outside the raid or without a last reward, so the window
    // closes itself before Init can run.
    if (!mgr || mgr->IsStage(DungeonStage::OutOfDungeon) || !mgr->Data.LastRewardInfo) {
        CloseWithoutParam();
        return;
    }
    // A copy, so the claim still sends the right boss id if DungeonMgr's record is replaced in the
    // meantime.
    _info = *mgr->Data.LastRewardInfo;
    // Has a value when the window stands for an entry in DungeonMgr's reward list; ClaimRequest
    // then removes that entry.
    _rewardItemInfo = entry;
    StartRoutine(Init());
}

// Clears the flag also when the window goes without a finished claim.
void UIDungeonRewardGet::OnWinDestroy() { set_IsClaim(false); }

engine::Routine UIDungeonRewardGet::Init() {
    engine::Ref<UIDungeonRewardGet> self(this);
    set_IsClaim(true);
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) co_return;
    // A battle without rewards has nothing to claim, so it is left directly and neither list is
    // filled.
    if (_info.rewardJson.is_null() || _info.rewardJson.empty()) {
        co_await mgr->ExitBattle();
        co_return;
    }
    // One row for each member of the reward object; RequestItem turns a row's index back into a
    // member.
    if (vList) vList->Rebuild(static_cast<int>(_info.rewardJson.size()));
    auto form = std::make_shared<WWWForm>();
    form->AddField("dungeon_id", _info.Id);
    // Started separately and not awaited: the rewards can be seen and claimed while the ranking is
    // still loading.
    CoroutineProxy::Start(mgr->Request("dungeon/detail", form, [self](const Json& json) {
        if (self) self->RequestCallback_Detail(json);
    }));
}

void UIDungeonRewardGet::RequestItem(VirtualListItem& item) {
    // An array could pass the size test but has no keys, so the reward must be an object.
    if (!_info.rewardJson.is_object() || item.Index < 0 || item.Index >= static_cast<int>(_info.rewardJson.size())) return;
    auto it = _info.rewardJson.begin();
    // Steps to the member at the row's index. The order is the object's own and _info stays
    // unchanged meanwhile, so an index gives the same key each time.
    std::advance(it, item.Index);
    const std::string& key = it.key();
    if (key.empty() || !item.itemObject) return;
    auto* view = item.itemObject->GetComponent<UIDungeonRewardGetItem>();
    if (!view) return;
    SpriteCache* sprites = Global::Assets().RewardAssets();
    view->SetView(key, sprites ? sprites->Get(key) : nullptr, _info.extraRewardRate);
}

void UIDungeonRewardGet::RequestCallback_Detail(const Json& json) {
    const bool ok = JsonUtils::GetRequestRet(json) == 0 && !json.is_null();
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (ok && mgr) {
        // Has to run before the rows are made, as they are read from the manager's damageList.
        mgr->Data.ParseBattleDetail(json);
        if (detailList) {
            // Goes from the last child to the first, so the remaining indices stay right even if a
            // child is removed at once.
            for (int i = detailList->transform().childCount() - 1; i >= 0; --i)
                engine::Destroy(&detailList->transform().GetChild(i)->gameObject());
            if (damageItem)
                for (const DungeonDamageInfo& row : mgr->Data.damageList) {
                    engine::GameObject* copy = engine::Instantiate(*damageItem, &detailList->transform());
                    copy->SetActive(true);
                    if (auto* item = copy->GetComponent<UIDungeonDamageItem>()) item->Init(&row);
                }
        }
    }
    // Exactly one of the ranking and the failure notice is shown. A failed ranking doesn't affect
    // the claim.
    if (detail) detail->SetActive(ok);
    if (detailRequestFailed) detailRequestFailed->SetActive(!ok);
}

void UIDungeonRewardGet::ClaimReward() {
    engine::Ref<UIDungeonRewardGet> self(this);
    // The result of sharing is ignored: once the toggle calls back, the reward is claimed whether
    // or not the share succeeded.
    auto claim = [self](const PlatformSocialResult&) {
        if (self) self->TencentCallBack();
    };
    if (toggle)
        toggle->Share(claim, {});
    else
        TencentCallBack();
}

void UIDungeonRewardGet::TencentCallBack() { ClaimRequest(); }

void UIDungeonRewardGet::ClaimRequest() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    engine::Ref<UIDungeonRewardGet> self(this);
    auto form = std::make_shared<WWWForm>();
    form->AddField("dungeon_id", _info.Id);
    GameStateUtils::ActiveLoadingUntil(mgr->Request("dungeon/reward", form, [self](const Json& json) {
        if (!self) return;
        const DungeonMgr* owner = DungeonMgr::Instance();
        // A lost reply says nothing about whether the claim was made, so no error is shown for it;
        // OnHide treats it separately.
        const bool lost = owner && owner->ReplyLost();
        if (const std::int32_t ret = JsonUtils::GetRequestRet(json); ret != 0 && !lost)
            ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        if (self->_rewardItemInfo) {
            if (DungeonMgr* owner = DungeonMgr::Instance()) {
                std::vector<DungeonRewardInfoItem>& entries = owner->Data.rewardInfo;
                const std::string id = self->_rewardItemInfo->id;
                // Matches by id, and happens before the event below, so that the main overlay,
                // which redraws on that event, reads the list without this entry.
                std::erase_if(entries, [&](const DungeonRewardInfoItem& e) { return e.id == id; });
            }
            EventCenter::Invoke(EventNames::DungeonGetAssistReward);
        }
        // The routine keeps the reply, which reads as the reply it copies.
        auto kept = std::make_shared<const Json>(json);
        ReplyFields::Follow(kept, json);
        // Run by CoroutineProxy and not by the window, because the routine still has work to do
        // after closing it.
        CoroutineProxy::Start(self->OnHide(std::move(kept), lost));
    }));
}

engine::Routine UIDungeonRewardGet::OnHide(std::shared_ptr<const Json> reply, bool replyLost) {
    engine::Ref<UIDungeonRewardGet> self(this);
    // The reference stays good across the waits because the routine holds the shared pointer as
    // its own parameter.
    const Json& json = *reply;
    // A refused claim keeps the window: closing it again retries. A lost one may have been
    // made: the window goes rather than claim it again, and the raid is read back.
    const bool claimed = !json.is_null() && JsonUtils::GetRequestRet(json) == 0;
    if (!claimed && !replyLost) co_return;
    std::shared_ptr<RewardDisplayInfo> display =
        claimed ? RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(json, "data")) : nullptr;
    if (display) {
        display->Display();
        // The reward display is awaited before anything is closed. After a lost reply there is no
        // display and this step is skipped.
        co_await display->WaitForComplete();
    }
    // Comes before the test of self, so the flag is cleared even if the window was destroyed
    // during the display.
    set_IsClaim(false);
    if (!self) co_return;
    // Asked before the window goes: the offer follows the battle's end.
    const bool selfDungeon = IsSelfDungeon();
    if (DungeonSceneManager::Instance()) {
        CloseWithoutParam();
        // Awaited so that the battle is over before the subsidy is offered.
        if (DungeonMgr* mgr = DungeonMgr::Instance()) co_await mgr->ExitBattle();
    }
    TriggerSceneSubsidy(selfDungeon);
}

// Gets the answer as a parameter and reads no member, because it runs after the window may have
// been closed.
void UIDungeonRewardGet::TriggerSceneSubsidy(bool selfDungeon) {
    // The offer is for players who fought their own boss and have no summon prop left: with 1
    // prop, or after helping a friend, nothing is offered.
    if (!selfDungeon || DungeonData::summonNum() != 0) return;
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (subsidies && subsidies->IsTriggerAble(SceneSubsidyType::DefeatBoss))
        subsidies->Trigger(SceneSubsidyType::DefeatBoss, {}, true, "");
}

}  // namespace game::dungeon
