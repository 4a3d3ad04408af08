/*
 * Builds the rules window from localised titles and lines and keeps its countdown texts current.
 * The texts are read once on awake, while the objects showing them are made anew on each opening
 * and destroyed when the window is disabled. Building also remembers the two labels that contain
 * the remaining time. A routine started afterwards rewrites them every second through the same
 * formatting that first filled them, so building has to come before the routine.
 */
#include "screens/events/bossraid/UIDungeonRule.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/reward/RewardData.h"
#include "ui/RuleItems.h"
#include "ui/UISimpleRuleWin.h"

namespace game::dungeon {

namespace {

std::string BossName() { return Language::GetText("UI.Dungeon.BossName"); }

// Without a scene manager the time is shown as zero seconds, in the manager's own format.
std::string FreeSummonTime() {
    const DungeonSceneManager* view = DungeonSceneManager::Instance();
    return view ? view->GetFreeSummonTime() : DungeonSceneManager::SecondsText(0);
}

// Attaches a fresh copy without keeping its world position, then resets scale and position so that
// nothing of the template's own placement remains. Activating it makes the copy show even if the
// template is inactive.
engine::GameObject& Place(engine::GameObject& go, engine::Transform& parent) {
    go.transform().SetParent(&parent, false);
    go.transform().set_localScale({1, 1, 1});
    go.transform().set_localPosition({0, 0, 0});
    go.SetActive(true);
    return go;
}

// Null when the line has no "detail" child or that child has no text; SetRulesContent then leaves
// the line unfilled.
engine::ui::Text* DetailText(engine::GameObject& line) {
    engine::Transform* detail = line.transform().Find("detail");
    return detail ? detail->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void UIDungeonRule::OnAwake() {
    // If the key yields no contents, both lists stay empty and the window opens without sections.
    if (auto contents = UISimpleRuleWin::GetDoubleContsByLggKey(RuleKey)) {
        _titles = contents->first;
        _detailRules = contents->second;
    }
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (const DungeonMgr* mgr = DungeonMgr::Instance()) _rewardDataList = mgr->Data.RewardRules.rewardData;
}

void UIDungeonRule::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _closeBtn);
    engine::Remap(map, _contentGo);
    engine::Remap(map, _titleGo);
    engine::Remap(map, _rewardItemGo);
}

void UIDungeonRule::OnOpen(const std::any&) {
    // Read again on each opening, since the reward rules may have changed after the window awoke.
    if (const DungeonMgr* mgr = DungeonMgr::Instance()) _rewardDataList = mgr->Data.RewardRules.rewardData;
    SetRulesContent();
    CoroutineProxy::Start(UpdateRemianTime());
}

void UIDungeonRule::OnWinDisable() {
    // Destroying a title takes its lines with it, as they are its children.
    for (auto& go : _made)
        if (go) engine::Destroy(go.get());
    _made.clear();
    if (_rewardListGo) engine::Destroy(_rewardListGo.get());
    // Must be null again before the next opening: SetRulesContent builds the table only while no
    // list is held.
    _rewardListGo = nullptr;
    _nextCallBossTime = nullptr;
    _nextSendPropTime = nullptr;
}

std::string UIDungeonRule::Line(int section, int line) const {
    const std::string& text = _detailRules[static_cast<std::size_t>(section)][static_cast<std::size_t>(line)];
    const DungeonMgr* mgr = DungeonMgr::Instance();
    const DungeonData empty;
    const DungeonData& data = mgr ? mgr->Data : empty;
    if (section == 0 && line == 0) return StringUtils::Format(text, data.RewardRules.baseRate);
    if (section == CountdownSection && line == 0) return StringUtils::Format(text, BossName(), FreeSummonTime());
    if (section == CountdownSection && line == 1)
        return StringUtils::Format(text, data.shellNumEveryDay, FreeSummonTime());
    if (section == CountdownSection && line == 4)
        return StringUtils::Format(text, data.RewardRules.minDamageCanGetReward);
    return text;
}

void UIDungeonRule::SetRulesContent() {
    if (!_contentGo || !_titleGo) return;
    for (std::size_t i = 0; i < _titles.size(); ++i) {
        const int section = static_cast<int>(i);
        engine::GameObject& titleGo = Place(*engine::Instantiate(*_titleGo), _contentGo->transform());
        _made.emplace_back(&titleGo);
        auto* title = titleGo.GetComponent<UIRuleTitlesItem>();
        const std::string text =
            section == CountdownSection ? StringUtils::Format(_titles[i], BossName()) : _titles[i];
        // Sections are numbered from 1 on screen: the countdown section, index 3, is shown as 4.
        if (title) title->InitTitle(section + 1, text);
        // A title without a matching entry in _detailRules gets no lines and stands alone.
        const auto& lines = i < _detailRules.size() ? _detailRules[i] : std::vector<std::string>{};
        for (std::size_t j = 0; j < lines.size(); ++j) {
            // The rank table stands once at the head of its section.
            if (section == RewardSection && !_rewardListGo) SetRewardContent(titleGo);
            if (!title || !title->_contentItem) continue;
            engine::GameObject& line = Place(*engine::Instantiate(*title->_contentItem), titleGo.transform());
            engine::ui::Text* detail = DetailText(line);
            if (!detail) continue;
            detail->set_text(Line(section, static_cast<int>(j)));
            // These labels are kept for RefreshCountdown, which rewrites the text without building
            // the line again.
            if (section == CountdownSection && j == 0) _nextCallBossTime = detail;
            if (section == CountdownSection && j == 1) _nextSendPropTime = detail;
        }
    }
    // Lays the window out at once, now that all titles, lines and the table are in place.
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIDungeonRule::CreateRewardList(engine::GameObject& parent) {
    engine::GameObject* list = engine::GameObject::Create("rewardList", &parent.transform());
    list->AddComponent<engine::ui::RectTransform>();
    list->transform().set_localScale({1, 1, 1});
    list->transform().set_localPosition({0, 0, 0});
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->set_spacing(6);
    column->set_childAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Without forced expansion the rows keep their own size, and the fitter below sizes the list
    // to what they prefer.
    column->set_childForceExpandWidth(false);
    column->set_childForceExpandHeight(false);
    auto* fitter = list->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->set_horizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    _rewardListGo = list;
}

void UIDungeonRule::SetRewardContent(engine::GameObject& parent) {
    CreateRewardList(parent);
    // Without a row template the list stays empty but is still held, so later lines of the section
    // don't create another.
    if (!_rewardItemGo) return;
    for (std::size_t k = 0; k < _rewardDataList.size(); ++k) {
        if (!_rewardDataList[k]) continue;
        engine::GameObject& row = Place(*engine::Instantiate(*_rewardItemGo), _rewardListGo->transform());
        // The rank comes from the position, so a missing entry leaves a gap: with entry 1 null,
        // entries 0 and 2 are shown as ranks 1 and 3.
        if (auto* item = row.GetComponent<UIRuleRewardItem>()) item->Init(std::to_string(k + 1), *_rewardDataList[k]);
    }
}

void UIDungeonRule::RefreshCountdown() {
    // Guards the unchecked indexing in Line(): at least 4 sections are needed, and each label is
    // rewritten only if its line exists.
    if (_detailRules.size() <= static_cast<std::size_t>(CountdownSection)) return;
    const auto& lines = _detailRules[CountdownSection];
    if (_nextCallBossTime && !lines.empty()) _nextCallBossTime->set_text(Line(CountdownSection, 0));
    if (_nextSendPropTime && lines.size() > 1) _nextSendPropTime->set_text(Line(CountdownSection, 1));
}

engine::Routine UIDungeonRule::UpdateRemianTime() {
    // The window can be destroyed during the one-second wait, so each pass tests the Ref before
    // touching a member. The routine ends by itself once the window or its content is inactive.
    // The first refresh comes before the first wait.
    engine::Ref<UIDungeonRule> self(this);
    while (self && self->gameObject().activeInHierarchy() && self->_contentGo && self->_contentGo->activeInHierarchy()) {
        self->RefreshCountdown();
        co_await engine::Seconds{1};
    }
}

}  // namespace game::dungeon
