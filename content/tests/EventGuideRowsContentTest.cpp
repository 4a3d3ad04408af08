// The event guides' lines and targets in the shipped guide tables: a guide step whose
// target has no row frames it with an empty hole, and a line without a row shows
// nothing, so every id the event guides name needs its row, and every line's key an
// English text in the pack the devserver serves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "core/TextParser.h"
#include "engine/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "core/tests/ProcessFixture.h"
#include "engine/tests/EngineFixture.h"
#include "features/events/bossraid/DungeonInviteGuide.h"
#include "features/events/bossraid/DungeonNewGuide.h"
#include "features/events/mining/MinecraftGuide.h"
#include "features/events/ordermission/IndentMissionGuide.h"
#include "features/events/puzzle/PuzzleNewGuide.h"
#include "features/events/recruitment/RecruitmentGuide.h"
#include "features/events/slingshot/AngryBirdPlayGuide.h"
#include "features/events/treasurehunt/LunaTreasureHuntGuides.h"
#include "features/guide/GuideConfig.h"
#include "features/union/target/UnionTaskGuide.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using GT = GuideTargetID;

// One guide with the dialog rows it shows and the target rows it points at; either list may be
// empty, and then that half has nothing to check.
struct EventGuide {
    GuideID guide;
    std::vector<int> dialogs;
    std::vector<GuideTargetID> targets;
};

// The list both tests walk. It is kept by hand: a guide, dialog or target that is not entered here
// is not checked, so a new event guide step needs its id added. The dialog ids come from the guide
// classes' own constants, so a changed number there is followed without an edit here.
const std::vector<EventGuide>& EventGuides() {
    // Built on the first call and then shared by reference, so the callers get it as const.
    static const std::vector<EventGuide> guides = {
        {GuideID::EarningOnlineNovice,
         {},
         {GT::EarningOnlineWithDrawTab, GT::EarningOnlineInformationArea, GT::EarningOnlineQuotaArea,
          GT::EarningOnlineTaskArea, GT::EarningOnlineLotteryTab, GT::EarningOnlineLottery, GT::EarningOnlinePlayBtn}},
        {GuideID::EarningOnlineEntrance, {}, {GT::EarningOnlineEntranceIcon}},
        {GuideID::Puzzle,
         {puzzle::PuzzleNewGuide::IntroDialog, puzzle::PuzzleNewGuide::InfoDialog, puzzle::PuzzleNewGuide::ListDialog},
         {GT::ActionActivityEntrance, GT::ActivityPuzzleBtn, GT::PuzzleInfo, GT::PuzzleBottomList}},
        {GuideID::IndentMission,
         {ordermission::IndentMissionGuide::IntroDialog, ordermission::IndentMissionGuide::OrdersDialog,
          ordermission::IndentMissionGuide::BoxDialog, ordermission::IndentMissionGuide::TradeDialog},
         {GT::IndentMissions, GT::IndentMissionBox, GT::IndentMissionTrade}},
        {GuideID::Minecraft, {mining::MinecraftGuide::FirstDialog, mining::MinecraftGuide::LastDialog}, {}},
        {GuideID::Dungeon,
         {dungeon::DungeonNewGuide::IntroDialog, dungeon::DungeonNewGuide::SummonDialog,
          dungeon::DungeonNewGuide::CannonDialog},
         {GT::DungeonClickSummon, GT::DungeonClickOpenBtn, GT::DungeonCannon}},
        {GuideID::DungeonInvite,
         {dungeon::DungeonInviteNewGuide::NoShellDialog, dungeon::DungeonInviteNewGuide::InvitedDialog,
          dungeon::DungeonInviteNewGuide::DefeatDialog, dungeon::DungeonInviteNewGuide::ShellDialog},
         {GT::DungeonInviteBtn, GT::UIDungeonInviteBtn}},
        {GuideID::AngryBird, {}, {GT::ActionActivityEntrance, GT::AngryBirdBtn}},
        {GuideID::AngryBirdPlay, {slingshot::AngryBirdPlayGuide::Dialog}, {}},
        {GuideID::ScratchCard, {}, {GT::ScratchCardItem}},
        {GuideID::Recruitment, {recruitment::RecruitmentGuide::IntroDialog}, {GT::RecruitmentBtn}},
        {GuideID::UnionTask, {UnionTaskGuide::FirstDialog, UnionTaskGuide::SecondDialog}, {}},
        {GuideID::LunaTreasureHuntIntroduce,
         {treasurehunt::LunaTreasureHuntNoviceGuide::IntroDialogs[0],
          treasurehunt::LunaTreasureHuntNoviceGuide::IntroDialogs[1],
          treasurehunt::LunaTreasureHuntNoviceGuide::MapDialog},
         {GT::LunaTreasureHuntMapCloseBtn}},
        {GuideID::LunaTreasureHuntFirstGetCard,
         {treasurehunt::LunaTreasureHuntCardGuide::CardDialog},
         {GT::LunaTreasureHuntCardEntranceBtn}},
        {GuideID::LunaTreasureHuntFirstUpgradeBet,
         {treasurehunt::LunaTreasureHuntBetGuide::BetDialog},
         {GT::LunaTreasureHuntBetAddBtn}},
    };
    return guides;
}

// Reads the whole file as raw bytes, without changing line ends. A file that cannot be opened
// gives an empty string rather than an error, so it is the test's check for empty texts that has
// to notice it.
std::string ReadLanguagePack(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Feeds the guide tables from the packed bundle and the English texts from the devserver's pack.
// Both are set up before a test body runs, because the tests ask GuideConfig for rows straight
// away; a source that fails shows up as an empty table, which each test asserts against first.
class EventGuideRowsContentTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        // The tables straight from the packed bundle file, as the build wrote it.
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            // The bundle is opened anew on each call and closed again before the text is returned,
            // so no call depends on a bundle left open by another.
            auto bundle = engine::assets::AssetBundle::LoadFromFile(
                AssetBundleManager::GetLocalAssetBundlePath(GuideConfig::BundleName));
            // No bundle gives an empty table text, which leaves the failure to the tests' own
            // check that the table has rows.
            if (!bundle) return {};
            // Drops as many characters as Folder has, leaving the asset name: with a folder of 7
            // characters, a path of 20 keeps its last 13. The start is not compared with Folder,
            // and a path shorter than it would make substr throw.
            auto text =
                bundle->LoadAsset<engine::assets::TextAsset>(path.substr(std::string(GuideConfig::Folder).size()));
            // Copied into a string of its own before the unload below, which may take the asset
            // and its text away; a missing asset gives an empty string.
            std::string body = text ? text->text() : std::string();
            bundle->Unload(true);
            return body;
        });
        // Google Test makes a new fixture object for each test, so the map starts empty and is
        // filled again each time.
        TextParser::Parse(
            ReadLanguagePack(fs::path(ISLAND_DEVSERVER_ROOT) / "i18n" / "English" / "Language-1d0005.txt"), texts);
    }
    void TearDown() override {
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        ProcessTest::TearDown();
    }

    // A key with an empty text counts as missing, since either way the player would see no line.
    bool HasText(const std::string& key) const {
        auto it = texts.find(key);
        return it != texts.end() && !it->second.empty();
    }

    // Language key to English text, as parsed from the devserver's pack.
    std::map<std::string, std::string> texts;
};

// For each dialog id the row must exist, be filed under the guide that shows it, and name a
// context key with a text. The two assertions in front guard against the whole table or pack being
// absent, which would otherwise be reported once for each id.
TEST_F(EventGuideRowsContentTest, EveryLineAnEventGuideShowsHasItsRowAndAnEnglishText) {
    GuideConfig& config = GuideConfig::Instance();
    ASSERT_FALSE(config.Dialogs().empty()) << "no packed dialog table";
    ASSERT_FALSE(texts.empty()) << "no served English pack";
    for (const EventGuide& guide : EventGuides()) {
        const std::string name(pivotra::EnumExtensions::GetName(guide.guide));
        for (int id : guide.dialogs) {
            // The id alone finds the row, so a row that belongs to another guide is found too; the
            // type comparison below catches that.
            auto item = config.GetDialogConfigItem(id);
            // Records the failure and goes on to the next id, since the checks below read through
            // item and one run should list all the missing rows.
            if (!item) {
                ADD_FAILURE() << name << ": no dialog row " << id;
                continue;
            }
            EXPECT_EQ(item->type, guide.guide) << name << ": dialog " << id << " is filed under another guide";
            EXPECT_TRUE(HasText(item->Context))
                << name << ": dialog " << id << " has no English text for \"" << item->Context << "\"";
        }
    }
    // The cash-out tutorial builds its lines from language keys of its own.
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(HasText("EarningOnlineNoviceGuide_" + std::to_string(n))) << n;
}

// Looks up each target id and checks its scales. A guide with an empty target list passes through
// without a check, and a target used by two guides, such as ActionActivityEntrance, is checked
// once for each.
TEST_F(EventGuideRowsContentTest, EveryTargetAnEventGuidePointsAtHasARowThatFramesIt) {
    GuideConfig& config = GuideConfig::Instance();
    // Without this an empty table would be reported as a separate missing row for each target.
    ASSERT_FALSE(config.Targets().empty()) << "no packed target table";
    for (const EventGuide& guide : EventGuides()) {
        const std::string name(pivotra::EnumExtensions::GetName(guide.guide));
        for (GuideTargetID id : guide.targets) {
            // The enum's name goes into the messages, so a failure can be read without looking up
            // the id's number.
            const std::string target(pivotra::EnumExtensions::GetName(id));
            auto item = config.GetTargetConfigItem(id);
            // The scales cannot be read without a row, so this target is reported and the loop
            // moves on.
            if (!item) {
                ADD_FAILURE() << name << ": no target row for " << target;
                continue;
            }
            // A row without its scales frames the target with an empty hole.
            EXPECT_GT(item->ScaleX, 0) << name << ": " << target;
            // Both scales must be above zero, since a frame with one side of zero is as empty as
            // one with two.
            EXPECT_GT(item->ScaleY, 0) << name << ": " << target;
        }
    }
}

}  // namespace
}  // namespace game::test
