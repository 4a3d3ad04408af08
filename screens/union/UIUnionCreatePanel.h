#pragma once
// Founding a union or changing its settings (window 59; modify mode when opened with the
// union's record), and the flag picker (window 58).

#include <any>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "features/union/UnionTypes.h"
#include "ui/WindowBase.h"

namespace game {

class UnionInfoData;

class UIUnionCreatePanel : public UIWinOf<std::shared_ptr<UnionInfoData>> {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionCreatePanel";
    static constexpr int NameWidth = 6;

    // The choice after a step of `delta` in a list of `count`, wrapping at both ends.
    static int WrapApproveIndex(int current, int delta, int count);
    // The star position after a step, wrapping between the first allowed and the last.
    static int WrapNeedStarIndex(int current, int delta);
    // The name cut to NameWidth width units.
    static std::string CutName(const std::string& text);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<UnionInfoData>& data) override;
    void OnWinEnable() override;
    void OnWinDisable() override;

    void OnClickApprove(int delta);
    void OnClickNeedStar(int delta);
    void OnClickCreate();
    void OnClickModify();
    void OnClickFlag();

    int CurrentFlagIndex() const { return _currentFlagIndex; }
    int CurrentApproveIndex() const { return _currentApproveType; }
    int CurrentNeedStarIndex() const { return _currentNeedStarIndex; }
    bool IsModifyMode() const { return _data != nullptr; }

private:
    void SetText(const char* part, const std::string& text);
    void Show(const char* part, bool visible);
    engine::ui::InputField* Input(const char* part) const;
    void ShowFlag();
    void ShowChoices();
    bool FillFrom(UnionInfoData& info);
    void OnNameChanged(const std::string& text);
    void OnFlagChange(const int& flag);
    void Unsubscribe();

    UnionApproveType _approveType = UnionApproveType::AnyOne;
    int _currentApproveType = 0;
    int _approveTypeCount = 3;
    int _currentNeedStarIndex = 0;
    int _currentFlagIndex = 1;
    std::shared_ptr<UnionInfoData> _data;
    bool _subscribed = false;
};

class UIUnionFlagPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionFlagPanel";
    void OnAwake() override;
    // A flag was tapped: "UnionFlagChange" with its number, then the window closes.
    void OnClickFlag(int flag);
    int Selected() const { return _selected; }

private:
    int _selected = 0;
};

}  // namespace game
