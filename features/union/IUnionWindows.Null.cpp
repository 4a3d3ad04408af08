#include "features/union/IUnionWindows.h"

#include "core/Services.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class NullUnionWindows final : public IUnionWindows {
public:
    void SetSignState(bool) override {}
    void JoinUnionFromRecruit(const UnionRecruitExtra&) override {
        Services::LogMissing(ServiceName, "JoinUnionFromRecruit");
    }
    void ShowHandleConfirm() override { Services::LogMissing(ServiceName, "ShowHandleConfirm"); }
    bool IsUnionPanelShowing() override {
        UIManager* ui = UIManager::Instance();
        return ui && ui->IsWinShowing(WinID::UnionMainPanel);
    }
};

}  // namespace

IUnionWindows& IUnionWindows::Null() {
    static NullUnionWindows instance;
    return instance;
}

ISLAND_SERVICE(IUnionWindows);

}  // namespace game
