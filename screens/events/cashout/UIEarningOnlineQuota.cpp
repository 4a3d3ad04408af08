/*
 * Shows the amounts a player can withdraw and leads from the chosen one to the cash or phone-card
 * form. The list holds the selected Index; an entry knows only its own position and looks its
 * quota up in the manager each time it draws. A click passes from the entry to the list, which
 * moves the selection, informs its listeners and updates the highlights and the exchange button.
 * Show(true) builds the entries and starts the timer, so it has to come before Show(false), which
 * refreshes only the price and the button.
 */
#include "screens/events/cashout/UIEarningOnlineQuota.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "screens/events/cashout/CashoutUi.h"
#include "screens/events/common/EventWindows.h"
#include "state/Global.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

using namespace widgets;
using ui::Mgr;

// Gives 0 while there is no island data, so a quota with a LimitIsland above 0 counts as locked
// until then.
std::int32_t IslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

// The result is never null: without a manager, or when it has no quota for the index, a default
// one is made. Callers may dereference it at once but still have to test its Reward.
EarningOnlineQuotaPtr QuotaAt(int index) {
    EarningOnlineMgr* mgr = Mgr();
    EarningOnlineQuotaPtr quota = mgr ? mgr->GetQuotaDataByIndex(index) : nullptr;
    return quota ? quota : std::make_shared<EarningOnlineQuota>();
}

// 1234567 -> "1,234,567".
std::string WithCommas(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so an insertion does not move the places still to come: 1234567 has
    // seven digits and gets commas at 4 and then 1. The at > 0 test keeps 999 from gaining a
    // leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    // The sign goes on after grouping; counted as a digit, it would turn -123456 into "-,123,456".
    return value < 0 ? "-" + digits : digits;
}

void Tip(const char* key) { TopTip::ShowTopTip(Language::GetText(key), EarningOnlineMgr::TipSeconds); }

}  // namespace

// ---- an entry ----

void UIEarningOnlineQuotaItem::Awake() {
    const engine::Transform& root = transform();
    _bg = gameObject().GetComponent<engine::ui::Image>();
    _stateIcon = engine::ComponentAt<engine::ui::Image>(root, "State");
    _islandLimitTip = engine::ComponentAt<engine::ui::Text>(root, "IslandTip");
    _icon = engine::ComponentAt<engine::ui::Image>(root, "Icon");
    _num = engine::ComponentAt<engine::ui::Text>(root, "Num");
    EventCenter::AddListener(EventNames::EarningOnlineRefreshUI, {this, &UIEarningOnlineQuotaItem::OnRefreshUI}, this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        engine::Ref<UIEarningOnlineQuotaItem> self(this);
        button->onClick().AddListener([self] {
            // _uiQuota is set in Show, so a click before that is ignored.
            if (self && self->_uiQuota) self->_uiQuota->OnClick(self->_index);
        });
    }
}

void UIEarningOnlineQuotaItem::Show(UIEarningOnlineQuota& list, int index) {
    // The list and index are stored first, because Refresh finds the quota by _index and SetFocus
    // compares it with the list's Index.
    _uiQuota = &list;
    _index = index;
    Refresh();
    SetFocus();
}

void UIEarningOnlineQuotaItem::Refresh() {
    const EarningOnlineQuotaPtr quota = QuotaAt(_index);
    EarningOnlineMgr* mgr = Mgr();
    // When the manager has no sprite for the reward, the icon keeps its current picture. A quota
    // without a reward shows an amount of 0.
    if (_icon && quota->Reward && mgr)
        if (auto sprite = mgr->GetIcon(quota->Reward->PropertyKey())) _icon->set_sprite(sprite);
    if (_num && mgr) _num->set_text(mgr->FormatCurrency(quota->Reward ? quota->Reward->Num() : 0));
    SetStateIcon();
}

void UIEarningOnlineQuotaItem::SetFocus() {
    // OnClick runs this on each entry, so the one selected before finds that the index no longer
    // matches and returns to the normal background.
    const bool selected = _uiQuota && _uiQuota->Index == _index;
    SetSprite(_bg.get(), selected ? SelectedBgName : NormalBgName, false);
    _bgName = selected ? SelectedBgName : NormalBgName;
}

void UIEarningOnlineQuotaItem::SetStateIcon() {
    const EarningOnlineQuotaPtr quota = QuotaAt(_index);
    // The limit itself is enough: with a LimitIsland of 5, island 4 is locked and island 5 is
    // open.
    const bool locked = IslandId() < quota->LimitIsland;
    const bool usedUp = quota->Claim() >= quota->Limit;
    if (_islandLimitTip) {
        _islandLimitTip->gameObject().SetActive(locked);
        if (locked) _islandLimitTip->set_text(Fmt(Language::GetText("EarningOnline.islandLimitTip"), quota->LimitIsland));
    }
    // The lock is tested first, so an entry that is both locked and used up shows the lock.
    _stateIconName = locked ? LockIconName : usedUp ? FinishIconName : "";
    if (_stateIcon) {
        _stateIcon->gameObject().SetActive(!_stateIconName.empty());
        if (!_stateIconName.empty()) SetSprite(_stateIcon.get(), _stateIconName, true);
    }
}

// The cached sprite serves twice: its own name is the key for the skin lookup, and it is the
// fallback when the skin has no replacement. A name absent from the cache gives null without
// asking the skin.
std::shared_ptr<engine::assets::Sprite> UIEarningOnlineQuotaItem::GetSkinIcon(const std::string& name) const {
    auto it = _spriteCache.find(name);
    if (it == _spriteCache.end() || !it->second) return nullptr;
    const EarningOnlineMgr* mgr = Mgr();
    if (auto skinned = mgr ? mgr->EarningSkinMgr.GetSprite(it->second->name()) : nullptr) return skinned;
    return it->second;
}

void UIEarningOnlineQuotaItem::SetSprite(engine::ui::Image* image, const std::string& name, bool nativeSize) {
    if (!image) return;
    // If no sprite is found, the image keeps both its picture and its size. Resizing follows the
    // assignment because the native size comes from the new sprite.
    if (auto sprite = GetSkinIcon(name)) {
        image->set_sprite(sprite);
        if (nativeSize) image->SetNativeSize();
    }
}

// ---- the list ----

void UIEarningOnlineQuota::Awake() {
    engine::Ref<UIEarningOnlineQuota> self(this);
    if (_btnExchange) _btnExchange->onClick().AddListener([self] {
        if (self) self->OnBtnExchangeClick();
    });
}

// A cloned list starts with references to the source's parts. Each one is exchanged for its copy
// when the map has one and is otherwise left alone, as for an object outside the cloned tree.
void UIEarningOnlineQuota::RemapReferences(const engine::CloneMap& map) {
    if (auto* t = map.Map(_consumeText.get())) _consumeText = t;
    if (auto* l = map.Map(_list.get())) _list = l;
    if (auto* i = map.Map(_itemTemplate.get())) _itemTemplate = i;
    if (auto* b = map.Map(_btnExchange.get())) _btnExchange = b;
}

// Stops the timer before destroying the entries. Show(true) is then needed to build them again.
void UIEarningOnlineQuota::Clean() {
    StopAllRoutines();
    for (const auto& item : _listItems)
        if (item) engine::Destroy(&item->gameObject());
    _listItems.clear();
    gameObject().SetActive(false);
}

void UIEarningOnlineQuota::Show(bool isFirst) {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    gameObject().SetActive(true);
    // The timer comes through here after each successful check. Falling through would rebuild the
    // entries, reset the selection and stop the very routine that asked for the refresh.
    if (!isFirst) {
        SetBtnStatus();
        return;
    }
    const auto& quotas = mgr->GetQuotaData();
    // Selects the first quota with claims left: claims of 2/2, 0/1 and 0/3 select index 1. If all
    // are used up, Index keeps its value. The island limit plays no part in this choice.
    for (std::size_t i = 0; i < quotas.size(); ++i)
        if (quotas[i] && quotas[i]->Claim() < quotas[i]->Limit) {
            Index = static_cast<int>(i);
            break;
        }
    SetBtnStatus();
    // Entries from an earlier Show(true) go first, or reopening would list each amount twice.
    for (const auto& item : _listItems)
        if (item) engine::Destroy(&item->gameObject());
    _listItems.clear();
    if (_itemTemplate && _list) {
        for (int i = 0; i < mgr->QuotaCount(); ++i) {
            engine::GameObject* go = engine::Instantiate(*_itemTemplate, _list.get());
            go->SetActive(true);
            if (auto* item = go->GetComponent<UIEarningOnlineQuotaItem>()) {
                _listItems.emplace_back(item);
                // Index is settled by now, so the SetFocus inside this call highlights the right
                // entry at once.
                item->Show(*this, i);
            }
        }
    }
    // Ends a timer left from an earlier Show(true), so that only one keeps checking.
    StopAllRoutines();
    StartRoutine(CheckTimer(true));
}

void UIEarningOnlineQuota::SetBtnStatus() {
    const EarningOnlineQuotaPtr quota = QuotaAt(Index);
    if (_consumeText) _consumeText->set_text(WithCommas(quota->THBCoin()));
    _exchangeEnabled = quota->CanExchange();
    if (_btnExchange) Utils::SetGreyStatusRecursively(&_btnExchange->gameObject(), _exchangeEnabled);
}

void UIEarningOnlineQuota::OnClick(int index) {
    // Stored before anyone is told, because SetFocus and SetBtnStatus both read Index, and a
    // listener may do so too.
    Index = index;
    for (const auto& listener : _onQuotaChange)
        if (listener) listener(index);
    for (const auto& item : _listItems)
        if (item) item->SetFocus();
    SetBtnStatus();
}

engine::Routine UIEarningOnlineQuota::CheckTimer(bool isFirst) {
    engine::Ref<UIEarningOnlineQuota> self(this);
    // Starting at 1 skips the check that a start at 0 would make at once. With a CheckSeconds of
    // 10, the first check comes after nine seconds, when the counter reaches 10 and wraps to 0,
    // and later ones follow every ten.
    int counter = isFirst ? 1 : 0;
    // Tested again after each one-second wait, so the loop ends once the list is gone.
    while (self) {
        counter %= CheckSeconds;
        if (counter == 0)
            if (EarningOnlineMgr* mgr = Mgr())
                mgr->CheckWithdraw(false, [self](bool ok) {
                    if (self && ok) self->Show(false);
                });
        co_await engine::Seconds{1};
        ++counter;
    }
}

void UIEarningOnlineQuota::OnBtnExchangeClick() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    const EarningOnlineQuotaPtr quota = QuotaAt(Index);
    if (quota->CanExchange()) {
        engine::Ref<UIEarningOnlineQuota> self(this);
        // The quota is captured along with the list, so the form opens for the amount that was
        // clicked even if the player selects another while the check runs.
        mgr->CheckWithdraw(true, [self, quota](bool ok) {
            if (!self || !ok) return;
            self->Show(false);
            const std::int64_t amount = quota->Reward ? quota->Reward->Num() : 0;
            auto req = std::make_shared<EarningOnlineApplyClientReq>(0, amount, quota->Stage, 0);
            const bool phone = quota->Reward && quota->Reward->PropertyKey() == EarningRewardType::PhoneCard;
            if (UIManager* ui = UIManager::Instance())
                CoroutineProxy::Start(ui->OpenWin(phone ? WindowIds::UIEarningOnlineWithdrawPhone : WindowIds::UIEarningOnlineWithdrawCash,
                                                  {}, req));
        });
        return;
    }
    // The first matching reason is shown, so a player short of coins on too low an island hears
    // only about the coins and is taken to the invitation window. A quota that passes both tests
    // and still has claims left is reported as used up by all users; the player's own limit comes
    // last.
    if (EarningOnlineMgr::THBNum() < quota->THBCoin()) {
        Tip("EarningOnline.CoinNotEnough");
        OpenWinAsync(WinID::UIEarningOnlineInvite);
    } else if (IslandId() < quota->LimitIsland) {
        Tip("EarningOnline.NotReachIsland");
    } else if (quota->Claim() < quota->Limit) {
        Tip("EarningOnline.AllUserLimit");
    } else {
        Tip("EarningOnline.ClaimLimit");
    }
}

}  // namespace game::cashout
