/*
 * Runs the chat area of the union's page and builds its object tree in code. BuildUnionChatArea
 * creates the children and hands the component its references; Awake then wires the buttons, and
 * each enabling refreshes the championship badge from the activity service and the championship
 * manager. The chat itself appears when the page calls ShowUnionChat. The badge's visibility and
 * the tap on it are decided separately, so a badge still on screen can refuse to open the ranking
 * once the activity's time is up.
 */
#include "screens/union/UIUnionChatArea.h"

#include <nlohmann/json.hpp>

#include "assets/IActivity.h"
#include "assets/PrefabBuilder.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/union/championship/ActDataUnionChampion.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "screens/chat/UIChatFoot.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/union/UIUnionAssistPanel.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

void UIUnionChatArea::Awake() {
    if (_championBtn) _championBtn->onClick().AddListener([this] { ShowUnionChampion(); });
    if (_askDotationBtn) {
        _askDotationBtn->onClick().AddListener([this] { OnClickAskDotation(); });
        Services::Get<IGuide>().SetTarget(GuideTargetID::UnionDotationEntrance, &_askDotationBtn->transform(),
                                          GuideTargetType::UI);
    }
    // The badge stays hidden until SetUnionChampionInfo finds the activity on show.
    if (_championArea) _championArea->SetActive(false);
}

void UIUnionChatArea::OnEnable() { SetUnionChampionInfo(); }

// The limit itself is already shortened: 99999999 prints in full, while 100000000 and 250000000
// both print as 99999999+. From 0 upward the text therefore has at most nine characters, which
// bounds the room the label needs.
std::string UIUnionChatArea::StarText(std::int64_t stars) {
    return stars >= StarShownLimit ? std::to_string(StarShownLimit - 1) + "+" : std::to_string(stars);
}

// The texts are filled before the badge is switched on, so it does not appear with old numbers.
// Without a championship manager both read 0.
void UIUnionChatArea::SetUnionChampionInfo() {
    if (!Services::Get<IActivity>().IsActivityShow(UnionChampionshipMgr::ActivityId, false)) {
        if (_championArea) _championArea->SetActive(false);
        return;
    }
    const UnionChampionshipMgr* champion = UnionChampionshipMgr::Instance();
    if (_championRankText) _championRankText->set_text(std::to_string(champion ? champion->UnionChampionshipRank() : 0));
    if (_championStarText) _championStarText->set_text(StarText(champion ? champion->UnionChampionshipStar() : 0));
    if (_championArea) _championArea->SetActive(true);
}

// Opens the ranking after three tests: the activity is known, its record is of the championship's
// type, and its time is not over.
void UIUnionChatArea::ShowUnionChampion() {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->HasActivity(UnionChampionshipMgr::ActivityId)) return;
    const auto record = centre->GetActDataByID(UnionChampionshipMgr::ActivityId);
    // The cast gives null for a missing record as well as for one of another type, so the record
    // can be used freely after this line.
    if (!dynamic_cast<const ActDataUnionChampion*>(record.get())) return;
    // The time counts just for records that show a countdown: with 0 seconds left the tap does
    // nothing, with 1 it still opens.
    if (record->IsShowLeftSecond() && record->LeftSecond() < 1) return;
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UnionChampionshipRankPanel, {}, false));
}

void UIUnionChatArea::OnClickAskDotation() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUnionRequestDotation));
}

// The view is switched on before its content is rebuilt, so the rebuild works on an active object.
void UIUnionChatArea::ShowUnionChat() {
    if (!_chatComponent) return;
    _chatComponent->gameObject().SetActive(true);
    _chatComponent->SetChatTypeAndRebuildContent(ChatRoomType::Union);
}

// Swaps the references for those of the cloned tree. A reference added to the class needs its line
// here, or a clone would go on using the object it was copied from.
void UIUnionChatArea::RemapReferences(const engine::CloneMap& map) {
    _championArea = map.Map(_championArea.get());
    _championRankText = map.Map(_championRankText.get());
    _championStarText = map.Map(_championStarText.get());
    _championBtn = map.Map(_championBtn.get());
    _askDotationBtn = map.Map(_askDotationBtn.get());
    _chatComponent = map.Map(_chatComponent.get());
}

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

void BuildChatAreaAsset(GameObject& root, const nlohmann::json&) {
    // As large as the my-union tab's place for it.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1000, 600});
    BuildUnionChatArea(root, {1000, 600});
}

}  // namespace

UIUnionChatArea& BuildUnionChatArea(GameObject& parent, engine::Vector2 size) {
    GameObject& area = Child(parent, "ChatArea", size);
    // Offsets count from the area's centre. At 1000 by 600 the badge sits at (-340, 250) and
    // covers x from -490 to -190; the help button covers -50 to 170 and the donation button 290 to
    // 490, so the three do not overlap. A much narrower area would push them into each other.
    GameObject& champion = At(Child(area, "Champion", {300, 90}), -size.x / 2 + 160, size.y / 2 - 50);
    engine::ui::Text& rank = TextChild(champion, "Rank", {120, 40}, {.fontSize = 24});
    At(rank.gameObject(), -70, 0);
    engine::ui::Text& star = TextChild(champion, "Star", {160, 40}, {.fontSize = 24});
    At(star.gameObject(), 70, 0);
    // As large as the badge, so a tap anywhere on it counts.
    GameObject& championButton = ButtonChild(champion, "Button", {300, 90});
    GameObject& ask = At(ButtonChild(area, "AskDotation", {200, 80}), size.x / 2 - 110, size.y / 2 - 50);
    TextChild(ask, "Text", {180, 70}).gameObject().AddComponent<Language>()->key = "Union.Dotation.AskBtn";
    // Between the badge and the donation button: asking the union for help with the boss.
    GameObject& assist = At(Child(area, "Assist", {220, 80}), 60, size.y / 2 - 50);
    GameObject& send = ButtonChild(assist, "SendBtn", {220, 80});
    TextChild(send, "Text", {200, 70}, {.fontSize = 24, .text = std::string("Boss help")});
    assist.AddComponent<UIUnionAssistPanel>()->_sendBtn = send.GetComponent<engine::ui::Button>();
    // The view between the badge's row and the input bar at the bottom.
    constexpr float footHeight = 100;
    // The top row takes 110 and the input bar 100. With a height of 600 the view is 390 high and
    // centred at -5, so it reaches from -200 to 190; the bar is centred at -250 and fills -300 to
    // -200. Changing one of these heights means changing both offsets below.
    UIChatUnionComponent& chat = BuildUnionChatView(area, {size.x, size.y - 110 - footHeight});
    At(chat.gameObject(), 0, (footHeight - 110) / 2);
    At(BuildChatFoot(area, ChatRoomType::Union, {size.x, footHeight}).gameObject(), 0, (footHeight - size.y) / 2);
    auto* component = area.AddComponent<UIUnionChatArea>();
    component->_championArea = &champion;
    component->_championRankText = &rank;
    component->_championStarText = &star;
    component->_championBtn = championButton.GetComponent<engine::ui::Button>();
    component->_askDotationBtn = ask.GetComponent<engine::ui::Button>();
    component->_chatComponent = &chat;
    return *component;
}

void RegisterUnionChatAreaPrefabs() {
    engine::assets::PrefabRegistry::Register(UIUnionChatArea::AssetPath, &BuildChatAreaAsset);
}

}  // namespace game
