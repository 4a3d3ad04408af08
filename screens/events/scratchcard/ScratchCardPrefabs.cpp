/*
 * Builds in code the object trees of the two scratch card windows, their small popups and the
 * progress slider, and registers one builder per asset path. The two full-screen windows share the
 * same helpers for the news roller, the board and the effects, so a change to one of those helpers
 * shows in both. Lists and boards are prepared as switched-off templates from which their
 * components make the visible items. Child names and trigger names tie the trees to the
 * components, and each builder adds its window's own component last, when the tree below it is
 * complete.
 */
#include "screens/events/scratchcard/ScratchCardPrefabs.h"

#include <any>
#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/events/scratchcard/UIScratchEntranceSlider.h"
#include "screens/events/scratchcard/SCAutoRollTips.h"
#include "screens/events/scratchcard/SCGainCreditCfg.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "screens/events/scratchcard/UIScratchCard.h"
#include "screens/events/scratchcard/UIScratchCardWheel.h"
#include "screens/events/scratchcard/UIScratchSideWins.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RichText.h"
#include "ui/SkinComponents.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::scratchcard {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::PassTaps;
using PrefabBuilder::TextChild;

// Shared by each motion made through Animate below, from a position's click to the flash of the
// whole window, so a new value changes the pace of them all together.
constexpr float kMotionSeconds = 0.3f;

// Every trigger plays a short state of its name and goes back to "Idle".
void Animate(GameObject& go, const std::string& name, std::initializer_list<PrefabBuilder::TriggerMotion> triggers) {
    // PrefabBuilder::Animate is not among the using-declarations above, so an unqualified Animate
    // here means this wrapper, with its fixed length. The qualified call takes motions that are
    // already built.
    PrefabBuilder::Animate(go, PrefabBuilder::TriggerMotions(name, kMotionSeconds, triggers));
}

// The scratch cover's three animations: the quick and the slow reveal, and the rest.
std::shared_ptr<engine::anim::SkeletonData> Cover() {
    // The lambda runs once, on the first call; later calls hand out the same pointer. All covers
    // therefore share one SkeletonData, and a change made through one of them would show on the
    // others.
    static const auto data = [] {
        auto d = std::make_shared<engine::anim::SkeletonData>("ScratchCardCover");
        // The names come from ScratchItem's constants, odd spelling included, so that the code
        // that plays them and the data agree. Writing a corrected literal on one side only would
        // break the match.
        d->animations.push_back({ScratchItem::ScratchSpineName_Normal, 0.5f, {}});
        d->animations.push_back({ScratchItem::ScratchSpineName_Slow, 0.9f, {}});
        d->animations.push_back({ScratchItem::ScratchSpineName_Default, 0.01f, {}});
        return d;
    }();
    return data;
}

// Makes the pattern for one covered position. The root carries both the state machine and the
// ScratchItem, while the parts that change during a reveal are separate children.
void PositionTemplate(GameObject& templates) {
    GameObject& item = ImageChild(templates, "Position", {180, 180});
    Animate(item, "ScratchItem",
            {ScratchItem::Click, ScratchItem::InitTrigger, ScratchItem::ShowOut, ScratchItem::Light,
             ScratchItem::RotateText});
    ImageChild(item, "LuckyIcon", {120, 120});
    // NormalNum and LuckyNum have the same size, font size and place, so showing both at once
    // would print one number over the other.
    TextChild(item, "NormalNum", {160, 50}, {.fontSize = 30});
    TextChild(item, "LuckyNum", {160, 50}, {.fontSize = 30});
    // The prize's icon and amount hang under one parent, so they can be shown, hidden or moved
    // together.
    GameObject& reward = At(Child(item, "Reward", {160, 80}), {0, -50});
    ImageChild(reward, "Icon", {60, 60});
    TextChild(reward, "Num", {100, 40}, {.fontSize = 24});
    ImageChild(item, "Effect", {180, 180}).SetActive(false);
    ImageChild(item, "RewardGlow", {180, 180}).SetActive(false);
    // Stays active, unlike Effect and RewardGlow above: PlayTrigger does nothing for a state
    // machine that is not active and enabled, so a mask switched off here would miss its first
    // trigger.
    Animate(ImageChild(item, "Mask", {180, 180}), "ScratchItemMask", {"ShowMask", "FadeMask"});
    GameObject& cover = Child(item, "Cover", {180, 180});
    auto* coverSpine = cover.AddComponent<engine::anim::SkeletonGraphic>();
    coverSpine->set_skeletonDataAsset(Cover());
    // The event's skin may bring its own cover: data and material named as these.
    coverSpine->set_material(std::make_shared<engine::assets::Material>("ScratchCardCover_Mat"));
    cover.AddComponent<SkinUISkeletonReplace>()->skinKey = "scratchCard";
    // The pointer handlers sit on the root's ScratchItem, so the parts drawn over it must not keep
    // the finger for themselves. The loop has to come after the last ImageChild or Child call, or
    // a part added later is left out. It visits direct children only: Reward is passed, its Icon
    // and Num are not visited separately.
    for (engine::Transform* part : item.transform().children()) PassTaps(part->gameObject());
    item.AddComponent<ScratchItem>();
}

void LuckyNumTemplate(GameObject& templates) {
    GameObject& item = ImageChild(templates, "LuckyNum", {100, 100});
    Animate(item, "ScratchLuckyNum",
            {ScratchLuckyNumItem::Init, ScratchLuckyNumItem::ShowOut, ScratchLuckyNumItem::Rotate});
    TextChild(item, "Num", {90, 60}, {.fontSize = 34});
    // Here the root itself lets taps through, because ScratchLuckyNumItem has no pointer handlers;
    // a position's root must keep receiving them.
    PassTaps(item);
    item.AddComponent<ScratchLuckyNumItem>();
}

// Returns the board so that the caller decides whether it starts visible: BuildCard hides it,
// BuildWheel leaves it on.
GameObject& Board(GameObject& parent) {
    GameObject& board = At(Child(parent, "Board", {900, 900}), {0, -50});
    At(Child(board, "LuckyNums", {800, 120}), {0, 360}).AddComponent<engine::ui::HorizontalLayoutGroup>();
    auto* grid = At(Child(board, "Positions", {600, 400}), {0, -60}).AddComponent<engine::ui::GridLayoutGroup>();
    // Equal to the size of the Position template. Three cells with two gaps need 3 * 180 + 2 * 20
    // = 580 of the 600 width, a fourth would need 780; two rows need 380 of the 400 height.
    grid->set_cellSize({180, 180});
    grid->set_spacing({20, 20});
    Animate(ImageChild(board, "Mask", {900, 900}), "ScratchBoardMask", {"ShowMask", "FadeMask"});
    // The mask is as large as the board and so covers the positions too; it must not catch the
    // finger that is meant to scratch them.
    PassTaps(board.transform().Find("Mask")->gameObject());
    GameObject& templates = Child(board, "Templates", {200, 200});
    PositionTemplate(templates);
    LuckyNumTemplate(templates);
    // Only the parent is switched off. The two templates keep their own active state, so a copy
    // placed under an active parent does not have to be switched on first.
    templates.SetActive(false);
    board.AddComponent<ScratchCardPanelItem>();
    return board;
}

void Roller(GameObject& parent) {
    GameObject& roller = At(Child(parent, "Roller", {900, 260}), {0, 640});
    GameObject& max = At(Child(roller, "Max", {860, 60}), {0, 100});
    max.AddComponent<RichText>()->set_fontSize(28);
    // The energy icon the top prize's line places inline (asset "tili").
    max.AddComponent<ObjectCache>()->sprites.push_back(
        {"tili", engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("tili", 64, 64), {0, 0, 64, 64})});
    GameObject& news = At(Child(roller, "News", {860, 160}), {0, -30});
    news.AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(roller, "Templates", {860, 50});
    GameObject& line = Child(templates, "Line", {860, 50});
    line.AddComponent<RichText>()->set_fontSize(24);
    // The prize icon each news line places inline ("scratchNewsRwd", asset "reward").
    GameObject& prize = ImageChild(templates, "Reward", {54, 46});
    // The icon is only decoration inside a line of text, so it takes no part in hit testing.
    prize.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    prize.AddComponent<ScratchReward>();
    // The std::any holds exactly a GameObject*, so a reader must cast to that type; asking for a
    // component or a const pointer fails. It does not own the object, which belongs to the
    // Templates branch.
    line.AddComponent<ObjectCache>()->resources.push_back({"reward", std::any(&prize), nullptr});
    templates.SetActive(false);
    roller.AddComponent<SCAutoRollTips>();
}

// The slot results that give collect points, one line each.
void GainCreditList(GameObject& gain) {
    GameObject& events = At(Child(gain, "Events", {900, 240}), {0, -500});
    Child(events, "List", {900, 240}).AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(events, "Templates", {900, 60});
    GameObject& line = Child(templates, "Event", {900, 60});
    auto* item = line.AddComponent<SCEventIntroduceItem>();
    // The row's parts are handed over as pointers, so these three fields do not depend on the
    // children's names. They are set after AddComponent, so nothing that runs during that call can
    // see them yet.
    item->_icon = At(ImageChild(line, "Icon", {60, 60}), {-380, 0}).GetComponent<engine::ui::Image>();
    engine::ui::Text& name = TextChild(line, "Name", {500, 50}, {.fontSize = 26});
    At(name.gameObject(), {-60, 0});
    item->_eventName = &name;
    engine::ui::Text& num = TextChild(line, "Num", {160, 50}, {.fontSize = 26});
    At(num.gameObject(), {340, 0});
    item->_num = &num;
    // Mind the names: the variable `line` is the object "Event", the row to be repeated, while the
    // child called "Line" is a bar 4 high. Both are patterns under the switched-off Templates;
    // "List" is the separate, visible branch with the vertical layout.
    auto* credit = events.AddComponent<SCGainCreditCfg>();
    credit->_wheelEventItem = &line;
    credit->_lineObj = &ImageChild(templates, "Line", {860, 4});
    templates.SetActive(false);
}

// RewardEffect, HappenEffect and Trail start hidden and need switching on. Flash and NoReward stay
// active because they are driven by triggers, which PlayTrigger drops for an inactive object.
void Effects(GameObject& content) {
    ImageChild(content, "RewardEffect", {900, 900}).SetActive(false);
    ImageChild(content, "HappenEffect", {300, 300}).SetActive(false);
    Animate(ImageChild(content, "Flash", {900, 900}), "ScratchCardFlash", {"saoguang", "complete", "shake"});
    Animate(ImageChild(content, "NoReward", {600, 120}), "ScratchCardNoReward", {"display"});
    GameObject& trail = ImageChild(content, "Trail", {60, 60});
    trail.SetActive(false);
    // These names must match the children made above, since the result of Find is used directly.
    // Each of these images can lie over the board or the buttons and must let presses through.
    for (const char* name : {"RewardEffect", "HappenEffect", "Flash", "NoReward"})
        PassTaps(content.transform().Find(name)->gameObject());
}

// Holds two pages in one window: Gain, with collecting and buying, is visible from the start, and
// the board waits hidden. The JSON argument is unused, but the builders share one signature so
// that they can be registered alike.
void BuildCard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1080, 1920});
    Animate(content, "ScratchCardWindow", {"shake"});
    At(LabelledButton(content, "Close", "X", {90, 90}), {480, 900});
    At(TextChild(content, "CountDown", {400, 50}, {.fontSize = 26}).gameObject(), {0, 860});
    Roller(content);
    GameObject& gain = Child(content, "Gain", {1000, 1200});
    GameObject& process = At(Child(gain, "Process", {900, 300}), {0, 200});
    Animate(process, "ScratchCollectProcess", {"FullTrigger"});
    TextChild(process, "Tips", {860, 60}, {.fontSize = 28});
    GameObject& bar = At(Child(process, "Bar", {800, 60}), {0, -40});
    // Starts empty, so no progress shows before a real value has been set.
    ImageChild(bar, "Fill", {800, 40}).GetComponent<engine::ui::Image>()->set_fillAmount(0);
    TextChild(bar, "Text", {300, 40}, {.fontSize = 24});
    At(TextChild(bar, "Cards", {100, 40}, {.fontSize = 24}).gameObject(), {430, 0});
    At(TextChild(process, "BuyTips", {860, 50}, {.fontSize = 24}).gameObject(), {0, -110});
    process.AddComponent<ScratchCollectProcess>();
    GameObject& remain = At(Child(gain, "RemainTip", {600, 80}), {0, -100});
    Animate(TextChild(remain, "Remain", {100, 60}, {.fontSize = 34}).gameObject(), "ScratchRemainNum", {"change"});
    At(TextChild(remain, "Origin", {120, 60}, {.fontSize = 34}).gameObject(), {110, 0});
    // Starts hidden while Remain and Origin show; it lies across the same middle area, so it would
    // overlap Remain.
    TextChild(remain, "Buy", {560, 60}, {.fontSize = 26}).gameObject().SetActive(false);
    remain.AddComponent<ScratchRemainCardTip>();
    GameObject& quick = At(Child(gain, "QuickBuy", {400, 200}), {0, -300});
    GameObject& button = ButtonChild(quick, "Button", {360, 120});
    Animate(button, "ScratchQuickBuy", {"ShakeAppear"});
    TextChild(button, "Price", {200, 60}, {.fontSize = 32});
    At(TextChild(button, "Struck", {120, 40}, {.fontSize = 22}).gameObject(), {120, 40});
    // Price and Struck lie on the button, and a press on either text has to count as a press on
    // the button.
    for (const char* name : {"Price", "Struck"}) PassTaps(button.transform().Find(name)->gameObject());
    GameObject& subsidy = At(ImageChild(quick, "Subsidy", {80, 80}), {170, 60});
    PassTaps(subsidy);
    subsidy.SetActive(false);
    quick.AddComponent<ScratchQuickBuy>();
    GainCreditList(gain);
    GameObject& mutiple = At(ButtonChild(content, "Mutiple", {160, 160}), {400, 420});
    // The triggers are ScratchMutipleUI's own constants, so renaming one there carries over here.
    // Literal triggers such as "FullTrigger" or "change" have no such link and must be changed by
    // hand on both sides.
    Animate(mutiple, "ScratchMutiple",
            {ScratchMutipleUI::Collect, ScratchMutipleUI::Empty, ScratchMutipleUI::Break, ScratchMutipleUI::Stain,
             ScratchMutipleUI::ShowOut});
    TextChild(mutiple, "Num", {140, 60}, {.fontSize = 36});
    // Same size, font size and place as Num, so it lies exactly over the number.
    TextChild(mutiple, "Effect", {140, 60}, {.fontSize = 36});
    mutiple.AddComponent<ScratchMutipleUI>();
    Board(content).SetActive(false);
    Effects(content);
    // As large as the content and added after the other parts. Unlike the effects it is not given
    // PassTaps, so it can hold back presses while it is switched on.
    GameObject& blocker = ImageChild(content, "Blocker", {1080, 1920});
    blocker.SetActive(false);
    GameObject& templates = Child(root, "Templates", {100, 100});
    ImageChild(templates, "LuckyIcon", {100, 100});
    templates.SetActive(false);
    // The event's screen, over the activity list it is opened from: none of that list's
    // cards takes a press while it shows.
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIScratchCard>()->_destroyAtClose = true;
}

// Uses the same roller, board and effects as BuildCard but has no Gain page, so the board is
// visible at once. Bet takes the place that Mutiple has there, at (400, 420).
void BuildWheel(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1080, 1920});
    Roller(content);
    GameObject& bet = At(ImageChild(content, "Bet", {160, 80}), {400, 420});
    TextChild(bet, "Num", {140, 60}, {.fontSize = 32});
    Board(content);
    Effects(content);
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIScratchCardWheel>()->_destroyAtClose = true;
}

void BuildBuyMutiple(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {860, 900});
    At(TextChild(content, "Mutiple", {300, 100}, {.fontSize = 60}).gameObject(), {0, 250});
    At(TextChild(content, "CountDown", {300, 60}, {.fontSize = 30}).gameObject(), {0, 150});
    TextChild(content, "Desc", {760, 160}, {.fontSize = 28});
    At(TextChild(content, "Cards", {200, 60}, {.fontSize = 30}).gameObject(), {0, -130});
    GameObject& buy = At(ButtonChild(content, "Buy", {320, 110}), {0, -300});
    TextChild(buy, "Price", {200, 60}, {.fontSize = 32});
    PassTaps(buy.transform().Find("Price")->gameObject());
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIScratchBuyMutiple>();
}

// A text of the asset's own: the language's text of `key`.
engine::ui::Text& KeyedText(GameObject& parent, const char* name, engine::Vector2 size, int fontSize, const char* key) {
    engine::ui::Text& text = TextChild(parent, name, size, {.fontSize = fontSize});
    // The key is set only after the component is attached, so Language cannot rely on it during
    // AddComponent.
    text.gameObject().AddComponent<Language>()->key = key;
    return text;
}

void BuildLeave(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 600});
    // The question and its two answers: stay on the card, or leave it.
    KeyedText(content, "Desc", {700, 200}, 30, "ScratchCard.Leave.Tips");
    // The two buttons are 360 apart and 300 wide, which leaves a gap of 60 between them; wider
    // buttons need larger offsets.
    KeyedText(At(ButtonChild(content, "Left", {300, 110}), {-180, -200}), "Text", {280, 90}, 30, "ScratchCard.Leave.Stay");
    KeyedText(At(ButtonChild(content, "Right", {300, 110}), {180, -200}), "Text", {280, 90}, 30, "ScratchCard.Leave.Leave");
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIScratchLeave>();
}

void BuildMutipleTips(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 700});
    KeyedText(content, "Desc", {700, 500}, 28, "ScratchCard.MutipleTips.Desc");
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIScratchCardMutipleTips>();
}

void BuildSlider(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root, {300, 80});
    // Starts at the slider's own HiddenX, so the panel is out of place until
    // UIScratchEntranceSlider moves it. The root is only as large as the panel and gets no popup
    // behaviour, unlike the windows above.
    GameObject& panel = At(Child(root, "Panel", {300, 80}), {UIScratchEntranceSlider::HiddenX, 0});
    ImageChild(panel, "Slider", {260, 30}).GetComponent<engine::ui::Image>()->set_fillAmount(0);
    TextChild(panel, "Num", {260, 40}, {.fontSize = 22});
    // Shown once the bar is full: the card is the player's.
    KeyedText(panel, "RewardTips", {260, 40}, 22, "ScratchCard.Process.Full").gameObject().SetActive(false);
    root.AddComponent<UIScratchEntranceSlider>();
}

}  // namespace

// Checked while compiling: if one of these classes stops fitting its window id, the build fails
// here instead of the window failing when it is opened.
static_assert(WindowFitsIdV<UIScratchBuyMutiple, WinID::UIScratchBuyMutiple>);
static_assert(WindowFitsIdV<UIScratchLeave, WinID::UIScratchLeave>);
static_assert(WindowFitsIdV<UIScratchCardWheel, WinID::UIScratchCardWheel>);

// Must run before one of these asset paths is asked for. It only hands over function pointers and
// builds no tree itself; the builders are local to this source, so the registry is the way to
// reach them.
void RegisterScratchCardPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(ScratchCardMgr::SliderAssetPath, &BuildSlider);
    PrefabRegistry::Register(UIScratchCard::AssetPath, &BuildCard);
    PrefabRegistry::Register(UIScratchBuyMutiple::AssetPath, &BuildBuyMutiple);
    PrefabRegistry::Register(UIScratchLeave::AssetPath, &BuildLeave);
    PrefabRegistry::Register(UIScratchCardMutipleTips::AssetPath, &BuildMutipleTips);
    PrefabRegistry::Register(UIScratchCardWheel::AssetPath, &BuildWheel);
}

}  // namespace game::scratchcard
