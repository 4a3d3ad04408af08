#pragma once
// What the union core asks of the union windows above it: the sign-in state each own-union
// reply carries, a tap on a recruit post's join action, the member-handling confirm window
// and whether the union page shows. Until the windows provide it, the sign-in state and the
// tap go nowhere, no confirm opens and the window manager answers for the page.

#include <string_view>

namespace game {

class UnionRecruitExtra;

class IUnionWindows {
public:
    static constexpr std::string_view ServiceName = "IUnionWindows";
    static IUnionWindows& Null();
    virtual ~IUnionWindows() = default;

    virtual void SetSignState(bool isSigned) = 0;
    virtual void JoinUnionFromRecruit(const UnionRecruitExtra& post) = 0;
    // Opens the confirm window on the handle controller's current info.
    virtual void ShowHandleConfirm() = 0;
    virtual bool IsUnionPanelShowing() = 0;
};

}  // namespace game
