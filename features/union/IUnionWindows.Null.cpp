/*
 * Fallback for the union windows: the join and confirm requests go to Missing, the sign-in state
 * is dropped without a word, and the page query is really answered.
 */
#include "features/union/IUnionWindows.h"

#include "core/NullService.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class NullUnionWindows final : public NullService<IUnionWindows> {
public:
    void SetSignState(bool) override {}
    void JoinUnionFromRecruit(const UnionRecruitExtra&) override { Missing("JoinUnionFromRecruit"); }
    void ShowHandleConfirm() override { Missing("ShowHandleConfirm"); }
    // With no UIManager the page counts as not showing.
    bool IsUnionPanelShowing() override {
        UIManager* ui = UIManager::Instance();
        return ui && ui->IsWinShowing(WinID::UnionMainPanel);
    }
};

}  // namespace

IUnionWindows& IUnionWindows::Null() { return NullInstance<NullUnionWindows>(); }

ISLAND_SERVICE(IUnionWindows);

}  // namespace game
