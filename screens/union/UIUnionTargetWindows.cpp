/*
 * Turns union tree data into three small views: ranking rows, a short gain tip and a timed effect
 * of heads and a score. The ranking empties itself on opening, sends a request and keeps the
 * reply; its virtual list then asks for rows by index, and each row is filled from that kept
 * reply. The tip and the effect run as routines whose waits set their timing, and both end by
 * hiding themselves.
 */
#include "screens/union/UIUnionTargetWindows.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/HeadImage.h"
#include "features/union/UnionRequest.h"
#include "features/union/target/UnionTargetMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;
using ItemListener = engine::Event<VirtualListItem&>::Listener;

// Accepts null, so callers can pass a reference that was not assigned without testing it first.
void SetShown(engine::GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}

// Searches depth first: the object itself, then its children in index order, each with its whole
// subtree. Gives null when there is no text, which callers have to test.
engine::ui::Text* FirstText(engine::GameObject& root) {
    if (auto* text = root.GetComponent<engine::ui::Text>()) return text;
    engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* text = FirstText(t.GetChild(i)->gameObject())) return text;
    return nullptr;
}

}  // namespace

// ---- the ranking ----

void UIUnionTargetRankItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _top3Image);
    Remap(map, _rankText);
    Remap(map, _txtScore);
    Remap(map, _nick);
    Remap(map, _leaveTip);
}

// The rank counts from 1. Both the picture and the number are switched on every call, because a
// reused row may have shown the other one before.
void UIUnionTargetRankItem::Init(const pb::FamilyTreeRankItem& item, int rank) {
    const bool top3 = rank >= 1 && rank <= 3;
    if (_top3Image) {
        _top3Image->gameObject().SetActive(top3);
        if (top3) {
            // Rank 2 reads entry 1, "UnionTarget_Rank2". The top3 test keeps the index between 0
            // and 2, so the list needs at least three names.
            _top3Image->gameObject().set_name(_rankSpriteList[static_cast<std::size_t>(rank - 1)]);
            _top3Image->SetNativeSize();
        }
    }
    if (_rankText) {
        _rankText->gameObject().SetActive(!top3);
        if (!top3) {
            _rankText->set_text(std::to_string(rank));
            // Longer numbers get smaller type: rank 9 is set at 45, rank 10 at 40 and rank 100 at
            // 32.
            _rankText->set_fontSize(FontSizeOf(rank));
        }
    }
    // An empty fbpic falls back to the numbered head, so a curpic of 7 gives "head/7". This must
    // come before the player data below, which takes the path.
    HeadPath = item.fbpic().empty() ? fmt::format("head/{0}", item.curpic()) : item.fbpic();
    auto player = std::make_shared<PlayerBaseData>(static_cast<UserId>(item.uid()), item.name(), HeadPath);
    player->RefreshStarNum(static_cast<std::int32_t>(item.star()));
    if (_nick) _nick->Init(PlayerInfoUI::PlayerInfoUIParam(player, 4, false));
    SetShown(_leaveTip.get(), item.isleave());
    if (_txtScore) _txtScore->set_text(std::to_string(item.score()));
}

void UIUnionTargetRank::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _btnClose);
    Remap(map, _loading);
    Remap(map, _empty);
    Remap(map, _virtualList);
    Remap(map, _itemPrefab);
}

void UIUnionTargetRank::OnAwake() {
    if (_btnClose) _btnClose->onClick().AddListener(Listener(this, &UIUnionTargetRank::CloseWithoutParam));
    if (_loading) {
        if (engine::GameObject* prefab = Global::Assets().LoadingPrefab())
            engine::Instantiate(*prefab, &_loading->transform())->SetActive(true);
        // The spinner copy stays active for good; only its parent is switched, and it starts
        // hidden until OnOpen.
        _loading->SetActive(false);
    }
    if (_virtualList) {
        if (_itemPrefab) _virtualList->SetItemPrefabs({_itemPrefab.get()});
        _virtualList->OnRequestItem += ItemListener(this, &UIUnionTargetRank::OnRequestItem);
    }
}

void UIUnionTargetRank::OnOpen(const std::any&) {
    SetShown(_loading.get(), true);
    SetShown(_empty.get(), false);
    // Dropping the old reply makes OnRequestItem return early, so no row of an earlier opening is
    // served while the new request runs.
    _rsp.reset();
    if (_virtualList) _virtualList->ClearList();
    engine::Ref<UIUnionTargetRank> self(this);
    UnionRequest::TargetRankingList(
        [self](const std::shared_ptr<const pb::FamilyTreeRankRpcRsp>& rsp) {
            if (self) self->OnReply(rsp);
        },
        false);
}

// A null reply only hides the loading sign. Otherwise _rsp is stored before Rebuild, because
// OnRequestItem reads its rows from there.
void UIUnionTargetRank::OnReply(const std::shared_ptr<const pb::FamilyTreeRankRpcRsp>& rsp) {
    SetShown(_loading.get(), false);
    if (!rsp) return;
    _rsp = rsp;
    if (rsp->head().code() == 0 && _virtualList) {
        _virtualList->ClearList();
        _virtualList->Rebuild(rsp->list_size());
    }
    SetShown(_empty.get(), rsp->list_size() == 0);
}

int UIUnionTargetRank::RowCount() const { return _rsp && _rsp->head().code() == 0 ? _rsp->list_size() : 0; }

void UIUnionTargetRank::OnRequestItem(VirtualListItem& item) {
    if (!_rsp || item.Index < 0 || item.Index >= _rsp->list_size() || !item.itemObject) return;
    // A row's rank is its place in the reply plus one: index 0 is rank 1. The reply has to arrive
    // already in ranking order.
    if (auto* row = item.itemObject->GetComponent<UIUnionTargetRankItem>()) row->Init(_rsp->list(item.Index), item.Index + 1);
}

// ---- the score tip ----

void UIUnionTargetScoreTip::OnOpen(const std::optional<std::int32_t>& gain) {
    AudioPlayer::Play("unionTarget_gainScore.mp3");
    const std::string value = gain ? std::to_string(*gain) : std::string();
    if (auto* text = FirstText(gameObject())) text->set_text("+" + value);
    StartRoutine(CloseLater());
}

engine::Routine UIUnionTargetScoreTip::CloseLater() {
    co_await engine::Seconds{ShowSeconds};
    CloseWithoutParam();
}

// ---- gains from others ----

void UIUnionTargetScoreEffectFromOthers::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _headPref);
    Remap(map, _score);
    // Heads in this list are spawned by Show, not part of the prefab, so a clone starts with none
    // and its Hide destroys only heads it made itself.
    _listHead.clear();
}

engine::Routine UIUnionTargetScoreEffectFromOthers::Show() {
    SetShown(_headPref.get(), false);
    SetShown(_score.get(), false);
    // The gain is copied before the first wait, so a later change of the cached score cannot alter
    // the number shown at the end.
    const std::int32_t gain = UnionTargetMgr::Instance()->animCacheScore;
    if (gain < 1) co_return;
    AudioPlayer::Play("unionTarget_OthersScore.mp3");
    gameObject().SetActive(true);
    std::vector<std::shared_ptr<FriendData>> friends;
    if (FriendMgr* mgr = FriendMgr::Instance()) {
        const FriendType types[] = {FriendType::Union};
        friends = mgr->GetFriendListByType(types);
    }
    // The index pick below needs Range to exclude its upper bound, which makes this 3 or 4 heads,
    // capped by the number of friends. With no friends the loop is skipped and only the score
    // appears. One friend can be picked more than once.
    const int n = std::min(engine::Random::Range(3, 5), static_cast<int>(friends.size()));
    for (int i = 0; i < n; ++i) {
        const auto& pick = friends[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(friends.size())))];
        if (_headPref) {
            engine::GameObject* head = engine::Instantiate(*_headPref, &transform());
            head->transform().SetAsFirstSibling();
            head->SetActive(true);
            if (auto* image = head->GetComponent<HeadImage>()) image->SetHead(pick->HeadUrl());
            _listHead.emplace_back(head);
        }
        co_await engine::Seconds{_gap};
    }
    // The loop has already waited one gap after the last head. With a gap of 0.2 this adds 1.3, so
    // the score follows the last head by 1.5 seconds; the max keeps the wait from going negative
    // for a larger gap.
    co_await engine::Seconds{std::max(0.0f, 1.5f - _gap)};
    if (_score) {
        _score->SetActive(true);
        if (auto* text = FirstText(*_score)) text->set_text("+" + std::to_string(gain));
    }
    co_await engine::Seconds{0.833f};
    Hide();
}

// Can be called again without harm, since the head list is emptied and the rest only switches
// objects off.
void UIUnionTargetScoreEffectFromOthers::Hide() {
    for (auto& head : _listHead)
        if (head) engine::Destroy(head.get());
    _listHead.clear();
    SetShown(_score.get(), false);
    gameObject().SetActive(false);
}

}  // namespace game
