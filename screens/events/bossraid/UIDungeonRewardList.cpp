/*
 * Shows the player's raid rewards as a list and passes a chosen one on to the reward window.
 * Opening the window sends the "dungeon/rewards" request; its reply is parsed into DungeonMgr's
 * Data.rewardInfo, and the virtual list is rebuilt to that count. The list then asks for one row
 * at a time, and each row is filled from the entry at its index, so rewardInfo is the state that
 * window and rows share. Pressing a row's button stores that reward as the last one, opens the
 * reward window with the entry and closes the list.
 */
#include "screens/events/bossraid/UIDungeonRewardList.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "net/ErrorCodeHelper.h"
#include "screens/events/common/EventWindows.h"
#include "state/Global.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

std::string RewardListBossName() { return Language::GetText("UI.Dungeon.BossName"); }

}  // namespace

// ---- one row ----

void UIDungeonRewardItem::Awake() {
    if (btn)
        if (auto* button = btn->GetComponent<engine::ui::Button>()) button->onClick().AddListener([this] { Get(); });
}

void UIDungeonRewardItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, text);
    engine::Remap(map, btn);
    engine::Remap(map, _imgGo);
    engine::Remap(map, _claimStatusText);
}

// Keeps its own copy of the entry, because Get() needs it later, when the button is pressed. nick
// must be set before GetItemText() runs, since the text uses the shortened name and not info.name.
void UIDungeonRewardItem::Init(const DungeonRewardInfoItem& info) {
    _info = info;
    nick = Utils::ShortenNick(info.name, 6, true);
    dungeonId = info.id;
    fbpic = info.fbpic;
    damage = info.damage;
    if (text) text->set_text(GetItemText());
    SetupUI();
}

// Picks the wording by owner: an entry whose uid equals the player's takes the plain key, any
// other the assist key. Without user data each entry counts as assisted. All the wordings get the
// same four arguments in the same order: boss name, nick, reward description, multiple.
std::string UIDungeonRewardItem::GetItemText() const {
    const bool own = Global::userData && _info.uid == Global::userData->uid;
    const std::string format = Language::GetText(own ? GetRewardStr() : GetAssistRewardStr());
    const RewardData reward(_info.rewardJson);
    return StringUtils::Format(format, RewardListBossName(), nick, PropertyUtils::GetRewardDescription(&reward),
                               std::to_string(_info.multiple));
}

std::string UIDungeonRewardItem::GetRewardStr() const {
    // A multiple of 0 or 1 takes the wording without a multiple; from 2 upwards the other one is
    // used.
    return _info.multiple < 2 ? "UI.Dungeon.RewardList.reward.noMultiple" : "UI.Dungeon.RewardList.reward";
}

std::string UIDungeonRewardItem::GetAssistRewardStr() const {
    return _info.multiple < 2 ? "UI.Dungeon.RewardList.reward.assist.noMultiple" : "UI.Dungeon.RewardList.reward.assist";
}

void UIDungeonRewardItem::SetupUI() {
    const bool claimable = _info.CanReward();
    // The button and _imgGo are never active together: one stands for a claimable reward, the
    // other for one that can't be claimed.
    if (btn) btn->SetActive(claimable);
    if (_imgGo) _imgGo->SetActive(!claimable);
    if (!_claimStatusText) return;
    if (_info.HasRewarded())
        _claimStatusText->set_text(Language::GetText("Common.hasClaim"));
    else if (_info.HasOutOfTime())
        _claimStatusText->set_text(Language::GetText("Common.RewardFail"));
}

void UIDungeonRewardItem::Get() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    UIManager* ui = UIManager::Instance();
    if (!mgr || !ui) return;
    // Turns the entry into the form of a finished raid's reward: the raid's id and a JSON object
    // of amounts by property key. Two details with the same key don't add up; the later amount
    // replaces the earlier.
    DungeonRewardInfo last;
    last.Id = _info.id;
    last.rewardJson = Json::object();
    const RewardData reward(_info.rewardJson);
    for (const auto& detail : reward.DetailRwardList)
        if (detail) last.rewardJson[detail->PropertyKey()] = detail->Num();
    // Stored before the window is started, so that its code finds this reward as the last one from
    // the beginning.
    mgr->Data.LastRewardInfo = std::move(last);
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UIDungeonReward, {}, _info));
    // Closing comes last: the row belongs to this window, and its _info must still be there for
    // the OpenWin call above.
    ui->CloseWin(WinID::UIDungeonRewardList);
}

// ---- the window ----

void UIDungeonRewardList::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _closeBtn);
    engine::Remap(map, _loading);
    engine::Remap(map, _noReward);
    engine::Remap(map, _virtualList);
}

// The object that is shown or hidden for the whole list is the parent of the virtual list, not the
// list itself. Null when the list is unset or has no parent.
engine::GameObject* UIDungeonRewardList::ListParent() const {
    engine::Transform* parent = _virtualList ? _virtualList->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void UIDungeonRewardList::OnAwake() {
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (_virtualList)
        _virtualList->OnRequestItem += engine::Delegate<void(VirtualListItem&)>(this, &UIDungeonRewardList::OnRequestItem);
    // Everything starts hidden: OnOpen shows the loading animation, and RequestCallback later
    // shows either the list or the no-reward text.
    if (_loading) _loading->SetActive(false);
    if (engine::GameObject* parent = ListParent()) parent->SetActive(false);
    if (_noReward) {
        _noReward->SetActive(false);
        if (auto* label = _noReward->GetComponentInChildren<engine::ui::Text>(true))
            label->set_text(StringUtils::Format(Language::GetText("UI.Dungeon.RewardList.NoReward"), RewardListBossName()));
    }
}

void UIDungeonRewardList::OnStart() { PlaceLoadingAnimation(_loading.get()); }

void UIDungeonRewardList::OnOpen(const std::any&) {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    // Sized from the entries already held, before the reply arrives; RequestCallback rebuilds it
    // with the new count.
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(mgr->Data.rewardInfo.size()));
    if (_loading) _loading->SetActive(true);
    // The reply can arrive after the window is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<UIDungeonRewardList> self(this);
    CoroutineProxy::Start(mgr->Request("dungeon/rewards", [self](const Json& json) {
        if (self) self->RequestCallback(json);
    }));
}

void UIDungeonRewardList::RequestCallback(const Json& json) {
    if (_loading) _loading->SetActive(false);
    // A null reply is treated as a failure even when its code is 0. The entries held so far stay
    // as they are.
    if (const std::int32_t ret = JsonUtils::GetRequestRet(json); ret != 0 || json.is_null()) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        return;
    }
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    mgr->Data.ParseRewardList(json);
    // Raised only after parsing, so listeners that read rewardInfo see the new entries. It is
    // raised for an empty list too.
    EventCenter::Invoke(EventNames::DungeonGetAssistReward);
    const int count = static_cast<int>(mgr->Data.rewardInfo.size());
    if (count == 0) {
        if (_noReward) _noReward->SetActive(true);
        return;
    }
    if (engine::GameObject* parent = ListParent()) parent->SetActive(true);
    if (_virtualList) _virtualList->Rebuild(count);
}

void UIDungeonRewardList::OnRequestItem(VirtualListItem& item) {
    DungeonMgr* mgr = DungeonMgr::Instance();
    // The index is checked against the current size because parsing a reply can change rewardInfo
    // after a rebuild. With 3 entries, indexes 0 to 2 are filled and 3 is ignored.
    if (!mgr || !item.itemObject || item.Index < 0 || item.Index >= static_cast<int>(mgr->Data.rewardInfo.size())) return;
    if (auto* row = item.itemObject->GetComponent<UIDungeonRewardItem>())
        row->Init(mgr->Data.rewardInfo[static_cast<std::size_t>(item.Index)]);
}

}  // namespace game::dungeon
