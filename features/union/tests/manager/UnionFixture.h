#pragma once
// The union manager's tests: the game API of the devserver with its union store (union
// 77, "Reef": 1001 Chief, 1002 Deputy, 1003 Elder, 1004 and 1005 Members) and its chat
// socket, on the virtual clock. The player is 1002 unless a test signs in another.
// "family" pushes are handed to the push dispatch as the push client would.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "features/chat/tests/ChatFixture.h"
#include "core/Services.h"
#include "features/union/IUnionWindows.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "net/PushDispatch.h"
#include "net/WebRequest.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

// Every announcement of the events a test looks at, in order, with its argument.
struct EventLog {
    void On(const std::string& name, const std::any& arg) { seen.emplace_back(name, arg); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : seen) out.push_back(e.first);
        return out;
    }
    const std::any* Arg(const std::string& name) const {
        for (const auto& e : seen)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    std::vector<std::pair<std::string, std::any>> seen;
};

// The union windows as the tests see them: only whether the union page shows.
struct UnionPageWindows final : IUnionWindows {
    explicit UnionPageWindows(const bool& showing) : showing_(showing) {}
    void SetSignState(bool) override {}
    void JoinUnionFromRecruit(const UnionRecruitExtra&) override {}
    void ShowHandleConfirm() override {}
    bool IsUnionPanelShowing() override { return showing_; }

private:
    const bool& showing_;
};

class UnionTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // The union manager provides the chat's union service here.
        Services::RemoveAllFor(this);
        SignIn(1002);
        for (UserId uid : {1001, 1003, 1004, 1005}) api_->AddSession(uid, "0123456789abcdefFEDCBA");
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        UserPrefs::SetInt(UnionLevelUp::LocalLevelKey, 0);
        texts_["ui.union.handle.up"] = "{0} is now {1}";
        texts_["ui.union.handle.down"] = "{0} is down to {1}";
        texts_["UI.union.jobchange.join"] = "{0} joined";
        texts_["union.MemberType.Elder"] = "Elder";
        texts_["union.MemberType.Deputy"] = "Deputy";
        texts_["union.MemberType.Member"] = "Member";
        texts_["ui.union.handle.noFireNum"] = "no removals left";
        texts_["UI.union.kickOut.tip1"] = "you were removed";
        texts_["UI.union.handle.exit"] = "leave {0}?";
        texts_["UI.union.handle.exitBreak"] = "break up {0}?";
        texts_["UI.union.handle.exitTittle"] = "Leave";
        texts_["UI.union.handle.exitBreakTittle"] = "Break up";
        texts_["UI.union.handle.fireTips"] = "{0}: {1}";
        texts_["Union.levelup.chat.tip3"] = "Level {0}!";
        texts_["ui.union.handle.SysagreeJoin"] = "welcome to {0}";
        Record(EventNames::UnionJoin);
        Record(EventNames::UnionQuit);
        Record(EventNames::OpenUnion);
        Record(EventNames::CloseUnion);
        Record(EventNames::UnionAgreeJoin);
        Record(EventNames::UnionMemberJoin);
        Record(EventNames::UnionMemberExit);
        Record(EventNames::UnionLevelUp);
        Record(EventNames::UnionMemberCountchange);
        Record(EventNames::PositionChangeSelf);
        Record(EventNames::PositionChangeMember);
        union_ = managers_->AddComponent<UnionManager>();
        Services::Provide<IUnionWindows>(windows_, this);
    }

    // Logs each raise of `event` under its name, with what it carries (nothing for a bare one).
    void Record(const EventName& event) {
        EventCenter::AddListener(event, [this, name = std::string(event)] { events_.On(name, {}); }, this);
    }
    template <class P>
    void Record(const TypedEventName<P>& event) {
        EventCenter::AddListener(
            event, [this, name = std::string(event.name())](const P& arg) { events_.On(name, arg); }, this);
    }

    void TearDown() override {
        Services::Remove<IUnionWindows>();
        EventCenter::RemoveAll();
        ChatTest::TearDown();
    }

    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    std::size_t CallsOf(const std::string& path) const { return api_->Calls(path).size(); }

    // The login's union block, and the manager started on it, its own record in.
    void Login(UserId uid, int position, int unionId = 77) {
        user_->uid = uid;
        pb::UserProfileFamily family;
        family.set_familyid(unionId);
        family.set_familyname("Reef");
        family.set_position(position);
        const std::size_t before = CallsOf("family/infoNew");
        UnionManager::InitUnion(family);
        if (unionId != 0) RunUntil([&] { return CallsOf("family/infoNew") > before && UnionData::Instance()->MyData->Level > 0; });
        Frames(5);
    }

    static void Push(Json frame) {
        frame["msgType"] = "family";
        PushDispatch::Dispatch(frame);
    }

    std::shared_ptr<UnionMemberData> MemberOf(UserId uid) { return UnionData::Instance()->MyData->GetMemberItemByUId(uid); }

    // A player action on a member, confirmed, run until its request has been answered.
    struct Outcome {
        bool sent = false;
        bool closed = false;
        std::shared_ptr<HandleInfoBase> info;
    };
    Outcome Act(UnionHandleType type, UserId targetUid, const std::string& path) {
        Outcome out;
        const std::size_t before = CallsOf(path);
        auto target = targetUid ? MemberOf(targetUid) : nullptr;
        out.info = union_->HandleController->AddSelf(type, target.get());
        auto closed = std::make_shared<bool>(false);
        const bool started = out.info->FinishHandle([closed] { *closed = true; });
        if (started) RunUntil([&] { return CallsOf(path) > before; });
        Frames(30);
        out.sent = CallsOf(path) > before;
        out.closed = *closed;
        return out;
    }

    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    UnionManager* union_ = nullptr;
    bool panel_ = false;
    UnionPageWindows windows_{panel_};
    EventLog events_;
};

}  // namespace game::test
