/*
 * Drives the guide manager through its whole life: requests, the waiting queue, finish flags and
 * reports, events, targets, exits, logout and sleep. Tests usually start a held guide, run a few
 * frames so that it becomes current, make a second request or an exit, and then look at the
 * current guide, the queue and the guide's channel in the game states. Frames between the steps
 * matter, because guides start and leave over several frames. Guides often share an id, so where
 * it matters which one runs, pointers are compared and not ids.
 */
#include "features/guide/tests/engine/GuideFixture.h"

#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "enum.pb.h"
#include "features/guide/GuideRegistry.h"

namespace game::test {

namespace {

// CompletedNotLeft is the moment when a forced guide is marked completed but the manager still
// holds it as current.
enum class Current { None, Optional, Forced, CompletedNotLeft };
enum class Request { Optional, Forced, SameId, FinishedId };

// An expectedCurrent of None stands for having no current guide at all.
struct QueueCase {
    const char* name;
    Current current;
    Request request;
    GuideID expectedCurrent;
    std::vector<GuideID> expectedQueue;
};

TEST_F(GuideTest, RequestsAgainstTheCurrentGuideGiveTheCurrentGuideAndQueue) {
    // Running guides use Pet (forced) and ToBuild (optional); requests use Bet (forced),
    // ToPlayWheel (optional) and Dungeon (finished by the mark).
    const std::vector<QueueCase> cases = {
        {"idle, optional starts at once", Current::None, Request::Optional, GuideID::ToPlayWheel, {}},
        {"idle, forced starts from the queue", Current::None, Request::Forced, GuideID::Bet, {}},
        {"idle, finished id starts nothing", Current::None, Request::FinishedId, GuideID::None, {}},
        {"optional gives way to an optional", Current::Optional, Request::Optional, GuideID::ToPlayWheel, {}},
        {"optional gives way to a forced", Current::Optional, Request::Forced, GuideID::Bet, {}},
        {"optional, same id dropped", Current::Optional, Request::SameId, GuideID::ToBuild, {}},
        {"optional, finished id ignored", Current::Optional, Request::FinishedId, GuideID::ToBuild, {}},
        {"forced keeps an optional waiting", Current::Forced, Request::Optional, GuideID::Pet, {GuideID::ToPlayWheel}},
        {"forced keeps a forced waiting", Current::Forced, Request::Forced, GuideID::Pet, {GuideID::Bet}},
        {"forced, same id dropped", Current::Forced, Request::SameId, GuideID::Pet, {}},
        {"forced, finished id ignored", Current::Forced, Request::FinishedId, GuideID::Pet, {}},
        {"completed not left, same id dropped", Current::CompletedNotLeft, Request::SameId, GuideID::Pet, {}},
        {"completed not left, forced waits", Current::CompletedNotLeft, Request::Forced, GuideID::Pet, {GuideID::Bet}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset manager, so the cases do not depend on their order. The
        // frames let the reset settle before the sleep check.
        mgr_->ResetData();
        Frames(3);
        EXPECT_TRUE(engine::IsAsleep(*mgr_));  // nothing running or queued
        // The flag of id n is bit n - 1 of the mark, hence the shift by one less than the id. This
        // replaces the flags of the case before and leaves only Dungeon finished.
        mgr_->InitGuideFinishData(1ll << (static_cast<int>(GuideID::Dungeon) - 1));
        if (c.current == Current::Optional) mgr_->StartGuide(GuideBase::Make<HeldOptional>(GuideID::ToBuild));
        if (c.current == Current::Forced || c.current == Current::CompletedNotLeft)
            mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Pet));
        // A forced guide goes through the queue even when nothing runs, so it needs frames to
        // become current before the request under test is made.
        Frames(2);
        // Set by hand, without Exit, so that the guide is completed yet nothing has removed it
        // from the manager.
        if (c.current == Current::CompletedNotLeft) mgr_->CurrentGuide()->IsCompleted = true;
        switch (c.request) {
            case Request::Optional: mgr_->StartGuide(GuideBase::Make<HeldOptional>(GuideID::ToPlayWheel)); break;
            case Request::Forced: mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Bet)); break;
            case Request::SameId:
                // The two Make calls return different pointer types, and the conditional needs one
                // common type, so the first is converted to the base and the second follows.
                mgr_->StartGuide(c.current == Current::Optional ? std::shared_ptr<GuideBase>(GuideBase::Make<HeldOptional>(GuideID::ToBuild))
                                                                : GuideBase::Make<HeldForced>(GuideID::Pet));
                break;
            // The finished case goes by id through ActiveGuide, while the others hand StartGuide a
            // guide that is already built.
            case Request::FinishedId: mgr_->ActiveGuide(GuideID::Dungeon); break;
        }
        Frames(3);
        const auto& current = mgr_->CurrentGuide();
        // Without a current guide the pointer is null, which is compared as None.
        EXPECT_EQ(current ? current->Type() : GuideID::None, c.expectedCurrent);
        EXPECT_EQ(mgr_->WaitingGuides(), c.expectedQueue);
        // Awake only under a guide whose update has something to look at.
        EXPECT_EQ(engine::IsAsleep(*mgr_), !current || !current->HasFrameWork());
    }
}

TEST_F(GuideTest, TwoRequestsForOneIdWhileAForcedGuideRunsKeepTheFirst) {
    mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Pet));
    auto first = GuideBase::Make<HeldForced>(GuideID::Bet);
    mgr_->StartGuide(first);
    mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Bet));
    mgr_->InvokeEvent(GuideEvent::SkipGuide);
    // Both waiting requests have the id Bet, so only the pointer shows which was kept. Starting a
    // guide clears the events, so the SkipGuide that ended Pet does not end this one too.
    RunUntil([&] { return mgr_->CurrentGuide() == first; });
    EXPECT_TRUE(mgr_->WaitingGuides().empty());
}

// A mark as the server sends it, and the ids that must read as finished, in the order of the enum.
struct MarkCase {
    const char* name;
    std::int64_t mark;
    std::vector<GuideID> finished;
};

TEST_F(GuideTest, TheGuideMarkSetsOneFinishFlagPerBit) {
    // Taken from the enum itself, so a new id joins the checks unasked. The case of -1 then also
    // demands that the new id has a bit among those that are read.
    std::vector<GuideID> all;
    for (const auto& member : pivotra::EnumInfo<GuideID>::members)
        if (member.value != GuideID::None) all.push_back(member.value);
    // Bit 40 is id 41, Recruitment. The constant with the top byte 0xFE has bits 57 to 63 set and
    // bit 56 clear, so it must finish nothing, while -1 has every bit set and finishes all ids.
    const std::vector<MarkCase> cases = {
        {"zero", 0, {}},
        {"one", 1, {GuideID::Pet}},
        {"bit 40", 1ll << 40, {GuideID::Recruitment}},
        {"bits 57 to 63 are not read", static_cast<std::int64_t>(0xFE00000000000000ull), {}},
        {"a negative mark is its two's complement", -1, all},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        mgr_->InitGuideFinishData(c.mark);
        std::vector<GuideID> finished;
        for (GuideID id : all)
            if (mgr_->IsGuideFinish(id)) finished.push_back(id);
        EXPECT_EQ(finished, c.finished);
    }
    // The last mark loaded was -1, so None stays unfinished even when every bit is set.
    EXPECT_FALSE(mgr_->IsGuideFinish(GuideID::None));
}

TEST_F(GuideTest, FinishedGuidesStartNothingNotEvenTheMiniShield) {
    // Only Story is finished by this mark. The other three requests, MiniShield, None and a number
    // without a name in the enum, have to come to nothing without the help of a flag.
    mgr_->InitGuideFinishData(1ll << (static_cast<int>(GuideID::Story) - 1));
    mgr_->ActiveGuide(GuideID::Story, {std::vector<int>{1001}});
    mgr_->ActiveGuide(GuideID::MiniShield);
    mgr_->ActiveGuide(GuideID::None);
    mgr_->ActiveGuide(static_cast<GuideID>(99));
    Frames(2);
    EXPECT_EQ(mgr_->CurrentGuide(), nullptr);
    EXPECT_TRUE(mgr_->WaitingGuides().empty());
}

struct ReportCase {
    const char* name;
    const char* script;  // the devserver's scripted reply, none for its default
    bool initMark;       // the finish flags exist before the report
    bool expectedFlag;
};

TEST_F(GuideTest, AReportSetsTheFlagOnlyOnCodeZeroAndOnlyWhenTheFlagExists) {
    // Expected flags need both halves: a reply with code 0 and an entry that the mark made. The
    // last case gets a good reply and still stays false, as a report changes an entry but does not
    // create one.
    const std::vector<ReportCase> cases = {
        {"code 0", nullptr, true, true},
        {"a refusal", R"({"ret": 7})", true, false},
        {"a reply without a code", R"({"omit": true})", true, false},
        {"no entry before the mark", nullptr, false, false},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager: its finish list is empty until the mark arrives.
        engine::Destroy(&mgr_->gameObject());
        // The old manager goes at the end of the frame, so that Instance() below makes a new one.
        Frames(1);
        mgr_ = &GuideMgr::Instance();
        if (c.initMark) mgr_->InitGuideFinishData(0);
        if (c.script) {
            ASSERT_EQ(PostDev("/dev/guide/ret", c.script), 200);
        }
        // The server's list of calls grows over the cases, so a new report is recognised by the
        // count rising above this one.
        const std::size_t before = api_->Calls("guideMark/set").size();
        mgr_->ReportGuide(GuideID::Bet);
        RunUntil([&] { return api_->Calls("guideMark/set").size() > before; });
        // The wait above ends when the request has reached the server. The reply still has to
        // travel back, and without these frames a flag expected to be false would prove nothing.
        Frames(30);
        const auto calls = api_->Calls("guideMark/set");
        // The report names the guide by its position, which is 5 for Bet.
        EXPECT_EQ(calls.back().Field("pos").value_or(""), "5");
        EXPECT_EQ(mgr_->IsGuideFinish(GuideID::Bet), c.expectedFlag);
    }
}

TEST_F(GuideTest, EventsAreFlagsClearedWhenAGuideStarts) {
    EXPECT_FALSE(mgr_->GetEventValue(GuideEvent::UIPetShow));
    mgr_->InvokeEvent(GuideEvent::UIPetShow);
    EXPECT_TRUE(mgr_->GetEventValue(GuideEvent::UIPetShow));
    // An event may carry its value: without one it is set to true, with false it is kept but reads
    // false. This is why HasEvent and GetEventValue differ below.
    mgr_->InvokeEvent(GuideEvent::UIPetShow, {false});
    EXPECT_FALSE(mgr_->GetEventValue(GuideEvent::UIPetShow));
    EXPECT_TRUE(mgr_->HasEvent(GuideEvent::UIPetShow));
    mgr_->InvokeEvent(GuideEvent::EnterDungeonBattle);
    mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Pet));
    // No frame has run since StartGuide, so the clearing is part of the call itself. An event that
    // a guide waits for therefore has to be invoked after the guide was started.
    EXPECT_FALSE(mgr_->HasEvent(GuideEvent::EnterDungeonBattle));
    EXPECT_FALSE(mgr_->HasEvent(GuideEvent::UIPetShow));
}

TEST_F(GuideTest, TargetsRegisterOnlyWithATableRow) {
    engine::GameObject* wheel = Target(GuideTargetID::Wheel, false);
    ASSERT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::Wheel));
    const GuideTarget* target = mgr_->GetTarget(GuideTargetID::Wheel);
    EXPECT_EQ(target->transform.get(), &wheel->transform());
    // The scale comes from the table row of target 1, not from the scene object.
    EXPECT_FLOAT_EQ(target->scale.x, 1.2f);
    // No row: refused.
    Target(GuideTargetID::PetButton, false);
    EXPECT_FALSE(mgr_->IsContainTargetKey(GuideTargetID::PetButton));
    // A register component removes what SetTarget registered under its id.
    engine::GameObject* other = engine::GameObject::Create("Register");
    auto* reg = other->AddComponent<GuideTargetRegister>();
    reg->targetid = GuideTargetID::Wheel;
    // The register component sits on a different object from the one registered above, so the
    // removal goes by targetid and not by the transform.
    mgr_->RemoveRegisterTarget(*reg);
    EXPECT_FALSE(mgr_->IsContainTargetKey(GuideTargetID::Wheel));
    // Targets outlive a reset.
    Target(GuideTargetID::ConfirmButton, false);
    mgr_->ResetData();
    EXPECT_TRUE(mgr_->IsContainTargetKey(GuideTargetID::ConfirmButton));
}



TEST_F(GuideTest, AnOptionalGuideIsNotGuidingAndExitsOnPause) {
    auto guide = GuideBase::Make<HeldOptional>(GuideID::ToBuild);
    mgr_->StartGuide(guide);
    Frames(3);
    // IsGuideing counts forced guides alone; code that has to know of optional ones as well asks
    // IsGuidingIncludeOptional.
    EXPECT_FALSE(mgr_->IsGuideing());
    EXPECT_TRUE(mgr_->IsGuidingIncludeOptional());
    EXPECT_TRUE(mgr_->IsOptionalGuideingById(GuideID::ToBuild));
    // The guide's channel stays true, so the player can still swipe the camera under an optional
    // guide.
    EXPECT_TRUE(states_->CameraSwipEnabled().GetChannelValue(GameStateChannel::Guide));
    guide->paused = true;
    RunUntil([&] { return guide->IsCompleted; });
    EXPECT_EQ(mgr_->CurrentGuide(), nullptr);
}

TEST_F(GuideTest, AForcedGuideDisplacingAPausedOptionalOneKeepsRunning) {
    // The optional guide's pause exit and the exit the forced request asks of it overlap:
    // the later one must not end the forced guide the first one started.
    for (int gap : {0, 1, 2}) {
        SCOPED_TRACE(gap);
        mgr_->ResetData();
        Frames(3);
        auto optional = GuideBase::Make<HeldOptional>(GuideID::ToBuild);
        mgr_->StartGuide(optional);
        Frames(3);
        optional->paused = true;
        Frames(gap);
        auto forced = GuideBase::Make<HeldForced>(GuideID::Bet);
        mgr_->StartGuide(forced);
        // Enough frames for both exits of the optional guide to run out before the forced one is
        // checked.
        Frames(10);
        EXPECT_TRUE(optional->IsCompleted);
        EXPECT_EQ(mgr_->CurrentGuide(), forced);
        EXPECT_FALSE(forced->IsCompleted);
        // A stray exit would count here even if the forced guide stayed current afterwards.
        EXPECT_EQ(forced->exitHooks, 0);
        EXPECT_FALSE(states_->CameraSwipEnabled().GetChannelValue(GameStateChannel::Guide));
        // The forced guide must also still end by its own script, which shows that the overlap
        // left nothing stuck.
        mgr_->InvokeEvent(GuideEvent::SkipGuide);
        RunUntil([&] { return forced->IsCompleted; });
        EXPECT_EQ(mgr_->CurrentGuide(), nullptr);
    }
}

TEST_F(GuideTest, ExitDuringTheNoviceTutorialRunsOnlyTheHook) {
    auto guide = GuideBase::Make<HeldForced>(GuideID::Pet);
    mgr_->StartGuide(guide);
    Frames(3);
    // A step other than 0 puts the player inside the novice tutorial. It is set after the guide
    // has started, so only the exit meets it.
    user_->set_GuideStep(3);
    guide->Exit();
    Frames(5);
    EXPECT_EQ(guide->exitHooks, 1);
    // The exit stops after the hook: the guide is neither completed nor removed and could be asked
    // to exit again.
    EXPECT_FALSE(guide->IsCompleted);
    EXPECT_EQ(mgr_->CurrentGuide(), guide);
    user_->set_GuideStep(0);
}

TEST_F(GuideTest, LogoutMidGuideDropsTheQueueAndReplacesTheManager) {
    auto guide = GuideBase::Make<HeldForced>(GuideID::Pet);
    mgr_->StartGuide(guide);
    // Put in the queue behind Pet, so that the logout has a waiting guide to drop as well as a
    // running one.
    mgr_->StartGuide(GuideBase::Make<HeldForced>(GuideID::Bet));
    Frames(3);
    GuideMgr* old = mgr_;
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    Frames(3);
    EXPECT_FALSE(GuideMgr::HasInstance());
    // The old one, reset, answers what the rest of the logout asks, guiding nothing.
    EXPECT_EQ(&Services::Get<IGuide>(), static_cast<IGuide*>(old));
    EXPECT_EQ(old->CurrentGuide(), nullptr);
    EXPECT_TRUE(old->WaitingGuides().empty());
    // The logout has to open the camera and the wheel button again, although the forced guide
    // never reached its normal end.
    EXPECT_FALSE(GuideChannelBlocks());
    GuideMgr* fresh = &GuideMgr::Instance();
    EXPECT_EQ(fresh->CurrentGuide(), nullptr);
    EXPECT_TRUE(fresh->WaitingGuides().empty());
    // Making the new manager also moves the guide service over to it.
    EXPECT_EQ(&Services::Get<IGuide>(), static_cast<IGuide*>(fresh));
    // Both managers provide the same services, and the handover must not be counted as a second
    // provider turned away.
    EXPECT_TRUE(Services::Refused().empty());
    mgr_ = fresh;
}

// The next login's manager may be made before the old one's object goes at the frame's
// end: it serves the guide, not the old one, and no provider is refused.
TEST_F(GuideTest, AManagerMadeInTheLogoutsFrameServesTheGuide) {
    GuideMgr* old = mgr_;
    GuideMgr* fresh = nullptr;
    // The listener makes the new manager while the logout event is still being delivered, when the
    // old one's object has not gone yet.
    EventCenter::AddListener(
        EventNames::Logout, [&fresh](const pb::LoginType&) { fresh = &GuideMgr::Instance(); }, this);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // Listeners run inside Invoke, so the pointer is set without a frame in between. The assertion
    // stops the test before a null manager is used.
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(&Services::Get<IGuide>(), static_cast<IGuide*>(fresh));
    Frames(3);
    // Asked again once the old manager has gone, because its going must not withdraw the services
    // that now belong to the new one.
    EXPECT_EQ(&Services::Get<IGuide>(), static_cast<IGuide*>(fresh));
    EXPECT_EQ(&Services::Get<IForceGuide>(), static_cast<IForceGuide*>(fresh));
    EXPECT_TRUE(Services::Refused().empty());
    mgr_ = fresh;
}

// A forced guide whose update looks at something each frame.
class Watching final : public ForceGuideBase {
public:
    Watching() : ForceGuideBase(GuideID::Bet) {}
    // Does no more than the base, but the mere override counts: HasFrameWork goes by whether the
    // guide has a hook of its own, not by what the hook does.
    void Update() override { ForceGuideBase::Update(); }
};

// HeldForced overrides the exit hook and still has no frame work, since only the update and the
// pause check count. A guide built with make_shared answers true: nothing recorded what it
// overrides, and staying awake costs frames where sleeping could miss a check.
TEST_F(GuideTest, AGuideMadeByMakeHasFrameWorkOnlyWithAnUpdateOrPauseCheckOfItsOwn) {
    const struct {
        const char* name;
        std::shared_ptr<GuideBase> guide;
        bool frameWork;
    } cases[] = {
        {"forced, the bases' hooks", GuideBase::Make<HeldForced>(GuideID::Pet), false},
        {"the story", GuideBase::Make<GuideStory>(std::vector<int>{1001}), false},
        {"optional, its own pause check", GuideBase::Make<HeldOptional>(GuideID::ToBuild), true},
        {"forced, its own update", GuideBase::Make<Watching>(), true},
        {"made without Make", std::make_shared<HeldForced>(GuideID::Pet), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.guide->HasFrameWork(), c.frameWork);
    }
}

TEST_F(GuideTest, UnderAGuideWithNoFrameWorkTheManagerSleepsUntilTheNextGuideTakesOver) {
    auto forced = GuideBase::Make<HeldForced>(GuideID::Pet);
    auto next = GuideBase::Make<HeldOptional>(GuideID::ToBuild);
    mgr_->StartGuide(forced);
    mgr_->StartGuide(next);
    Frames(3);
    EXPECT_TRUE(engine::IsAsleep(*mgr_));
    EXPECT_EQ(mgr_->WaitingGuides(), std::vector<GuideID>{GuideID::ToBuild});
    // The manager is asleep here with a guide waiting, so the exit itself has to get it going
    // again; otherwise the next guide would never start.
    mgr_->ExitCurrentGuide();
    RunUntil([&] { return mgr_->CurrentGuide() == next; });
    Frames(3);
    // The exit was meant for the guide before; the one that takes over must not inherit it.
    EXPECT_FALSE(next->ExitRequested());
    EXPECT_FALSE(engine::IsAsleep(*mgr_));
    // Its pause check runs in the first update after the pause, as every frame's would.
    next->paused = true;
    Frames(1);
    // One frame is enough for the request, while the exit itself takes longer and is waited for
    // below.
    EXPECT_TRUE(next->ExitRequested());
    RunUntil([&] { return next->IsCompleted; });
    Frames(1);
    EXPECT_TRUE(engine::IsAsleep(*mgr_));
}

}  // namespace
}  // namespace game::test
