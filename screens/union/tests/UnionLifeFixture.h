#pragma once
// The union windows' tests: the union's life on the devserver with the windows' root.

#include "features/union/tests/UnionLifeFixture.h"
#include "core/Services.h"
#include "features/union/IUnionWindows.h"
#include "screens/union/UnionUIManager.h"

namespace game::test {

// The windows' root serves the core; whether the union page shows is the test's.
class RootUnionWindows final : public IUnionWindows {
public:
    RootUnionWindows(UnionUIManager*& root, const bool& showing) : root_(root), showing_(showing) {}
    void SetSignState(bool isSigned) override { root_->SetSignState(isSigned); }
    void JoinUnionFromRecruit(const UnionRecruitExtra& post) override { root_->JoinUnionFromRecruit(post); }
    void ShowHandleConfirm() override { root_->ShowHandleConfirm(); }
    bool IsUnionPanelShowing() override { return showing_; }

private:
    UnionUIManager*& root_;
    const bool& showing_;
};

class UnionLifeTest : public UnionLifeBaseTest {
protected:
    void SetUp() override {
        UnionLifeBaseTest::SetUp();
        ui_ = UnionUIManager::GetInstance();
        Services::Remove<IUnionWindows>();
        Services::Provide<IUnionWindows>(rootWindows_, this);
    }
    void TearDown() override {
        if (ui_) engine::Destroy(&ui_->gameObject());
        UnionLifeBaseTest::TearDown();
    }

    UnionUIModel& Model() { return UnionUIManager::Model(); }

    UnionUIManager* ui_ = nullptr;
    RootUnionWindows rootWindows_{ui_, panel_};
};

}  // namespace game::test
