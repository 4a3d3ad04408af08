#pragma once
// The union's life on the devserver: the union manager's fixture (the devserver's union
// store and chat socket on the virtual clock) with an open union feature, a level table
// (level 1 holds 5, level 2 holds 30) and the texts the union's flows read. The union
// windows' tests add the windows' root (screens/union/tests/UnionLifeFixture.h).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/IFucUnlock.h"
#include "core/UserId.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "table.pb.h"

namespace game::test {

class Unlock final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override { return open; }
    bool open = true;
};

class UnionLifeBaseTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        Services::Provide<IFucUnlock>(unlock_, this);
        for (const char* key :
             {"UI.union.join.succ", "UI.union.nonunion.applyWait", "union.recruit.tips.frequently", "union.recruit.tips.Morethan",
              "union.recruit.tips.sendFinish", "union.recruit.tips.inviteLimit", "union.recruit.tips.stay",
              "union.recruit.tips.nounlock", "union.recruit.tips.fullMember", "union.recruit.tips.applyed",
              "UI.union.create.succ", "UI.union.modify.succ", "union.sign.chat.msg"})
            texts_[key] = key;
        texts_["union.recruit.tips.frequently"] = "wait {0} minutes";
        texts_["union.recruit.tips.Morethan"] = "at most {0} a day";
        texts_["union.sign.chat.msg"] = "signed in!";
        Record(EventNames::UnionApplyBack);
        Record(EventNames::UnionModify);
        // A level table: level 1 holds 5, level 2 holds 30, sign-in rewards 3 and 4.
        pb::FamilyLevelConfigAry table;
        for (auto [level, max, sign] : {std::tuple{1, 5, 3}, std::tuple{2, 30, 4}}) {
            auto* row = table.add_ary();
            row->set_level(level);
            row->set_maxmember(max);
            row->set_signreward(sign);
        }
        UnionConfig::Instance()->SetupFamilyLevelConfig(&table);
        api_->AddSession(1006, "0123456789abcdefFEDCBA");
        ASSERT_EQ(PostDev("/dev/union/reset", "{}"), 200);
    }
    void TearDown() override {
        engine().RunFrame();
        UnionTest::TearDown();
    }

    // A player without a union, signed in.
    void Outsider(UserId uid = 1006) {
        SignIn(uid);
        Login(uid, 4, 0);
    }

    void Advance(double seconds) {
        engine().virtualClock()->Advance(seconds);
        engine().RunFrame();
    }
    // Game time: frames until the seconds have passed.
    void Play(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until - 1e-9) engine().RunFrame();
    }

    Unlock unlock_;
};

}  // namespace game::test
