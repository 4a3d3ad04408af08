#pragma once
// The union windows' tests: the union's life on the devserver with the windows' root.

#include "features/union/tests/UnionLifeFixture.h"
#include "screens/union/UnionUIManager.h"

namespace game::test {

class UnionLifeTest : public UnionLifeBaseTest {
protected:
    void SetUp() override {
        UnionLifeBaseTest::SetUp();
        ui_ = UnionUIManager::GetInstance();
    }
    void TearDown() override {
        if (ui_) engine::Destroy(&ui_->gameObject());
        UnionLifeBaseTest::TearDown();
    }

    UnionUIModel& Model() { return UnionUIManager::Model(); }

    UnionUIManager* ui_ = nullptr;
};

}  // namespace game::test
