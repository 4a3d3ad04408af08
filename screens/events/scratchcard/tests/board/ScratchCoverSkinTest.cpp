// The scratch positions' cover wears the event's skin: with the "scratchCard" skin loaded
// the cover's skeleton and material are the skin's, and a covered position still rests
// on the cover's "default" pose; without a skin the cover is the card's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "interface.pb.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "screens/events/scratchcard/UIScratchCardWheel.h"
#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"
#include "ui/SkinUIMgr.h"

namespace game::test {
namespace {

using namespace scratchcard;

// Four positions, the first open.
pb::ScratchCardZhuanpanDestiny Card() {
    pb::ScratchCardZhuanpanDestiny outcome;
    outcome.add_wins(7);
    for (int i = 0; i < 4; ++i) {
        auto* position = outcome.add_positions();
        position->set_position(static_cast<std::uint32_t>(i));
        // The numbers run from 20 to 23, so none equals the winning 7 and the NoWin status set on
        // each position agrees with them.
        position->set_num(static_cast<std::uint32_t>(20 + i));
        position->set_status(pb::ScratchCardPositionTypeNoWin);
        position->mutable_reward()->set_type("money");
        position->mutable_reward()->set_num(100);
        position->set_isopen(i == 0);
    }
    outcome.mutable_rewarddata()->add_amount()->set_type("money");
    return outcome;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// LoadSkin is a call of its own and not part of the set-up, so a test chooses whether the skin is
// there before Covers opens the wheel window and gathers what its board shows.
class ScratchCoverSkinTest : public ScratchWindowTest {
protected:
    void LoadSkin() {
        mgr_ = SkinUIMgr::Instance();
        // A manager that already exists is used again; one is created only when there is none.
        if (!mgr_) mgr_ = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
        engine::assets::BundleSource source;
        source.name = "skin_scratch";
        // Three animations, a count the test reads back to recognise this skeleton. "default" has
        // to be among them, because that is the pose a covered position is expected to rest on.
        const char* cover =
            R"({"animations": {"nomal": {"duration": 0.5}, "slow": {"duration": 0.9}, "default": {"duration": 0.01}},
                "slots": [], "skins": {"default": {}}})";
        source.assets.push_back({"ScratchCardCover", engine::assets::AssetKind::SkeletonData, "", Bytes(cover)});
        source.assets.push_back(
            {"ScratchCardCover_Mat", engine::assets::AssetKind::Material, "", Bytes(R"({"shader": "Gold"})")});
        auto bundle = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
        // A failed assertion here leaves only LoadSkin; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(bundle);
        mgr_->SetActSkinNameCfg("scratchCard", source.name);
        mgr_->OnDownloadSkinBundleSuccess(std::string("scratchCard"), bundle);
    }
    std::vector<engine::anim::SkeletonGraphic*> Covers() {
        auto* win = OpenWin<UIScratchCardWheel>(UIScratchCardWheel::AssetPath, std::any(ScratchWheelOpenParam(Card())),
                                                [](const WinClosed<>&) {});
        Seconds(1);
        std::vector<engine::anim::SkeletonGraphic*> covers;
        // Without a window or board the result is empty, so callers check the size before they
        // index or loop.
        if (!win || !win->Board()) return covers;
        // An item with no "Cover" child is skipped, while a cover without a SkeletonGraphic adds a
        // null entry. The size therefore counts cover objects, not usable skeletons.
        for (ScratchItem* item : win->Board()->ShownItems())
            if (engine::Transform* t = item->transform().Find("Cover"))
                covers.push_back(t->gameObject().GetComponent<engine::anim::SkeletonGraphic>());
        return covers;
    }
    SkinUIMgr* mgr_ = nullptr;
};

TEST_F(ScratchCoverSkinTest, TheSkinsCoverReplacesTheCardsOwn) {
    // The skin goes in before Covers opens the window, so the board is built with the skin already
    // present.
    LoadSkin();
    const std::vector<engine::anim::SkeletonGraphic*> covers = Covers();
    ASSERT_EQ(covers.size(), 4u);
    // The open position's cover stays hidden; each covered one wears the skin's.
    EXPECT_FALSE(covers[0]->gameObject().activeSelf());
    // Starts at 1 because position 0 is the one Card() opens.
    for (std::size_t i = 1; i < covers.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(covers[i], nullptr);
        EXPECT_TRUE(covers[i]->gameObject().activeSelf());
        ASSERT_TRUE(covers[i]->material());
        EXPECT_EQ(covers[i]->material()->shader(), "Gold") << "the skin's material";
        ASSERT_TRUE(covers[i]->skeletonDataAsset());
        EXPECT_EQ(covers[i]->skeletonDataAsset()->animations.size(), 3u);
        engine::anim::AnimationState* state = covers[i]->animationState();
        ASSERT_NE(state, nullptr);
        // Track 0 has no entry when nothing has been set on the skeleton, so the entry is checked
        // before its animation is read.
        ASSERT_NE(state->GetCurrent(0), nullptr);
        EXPECT_EQ(state->GetCurrent(0)->animation()->name, "default") << "set again on the skin's skeleton";
    }
}

TEST_F(ScratchCoverSkinTest, WithoutASkinTheCoverIsTheCardsOwn) {
    const std::vector<engine::anim::SkeletonGraphic*> covers = Covers();
    // An empty list would let the loop below pass without checking a single cover.
    ASSERT_FALSE(covers.empty());
    for (engine::anim::SkeletonGraphic* cover : covers) {
        ASSERT_TRUE(cover->material());
        // Only the skin's shader name is ruled out, so the card's own material may change without
        // touching this test.
        EXPECT_NE(cover->material()->shader(), "Gold");
    }
}

}  // namespace
}  // namespace game::test
