#pragma once
// One bottom-navigation page's record: whether its tab shows a red or a green dot with a
// count, a special background, a speech bubble, and whether the tab is locked during the
// novice tutorial. The base answers as a page without notices; the card, build and union
// pages keep the counts their features last reported, and those features refresh the
// record (RefreshNoticeStatus) after reporting.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace game {

struct NavigationName {
    static constexpr const char* Shop = "shop";
    static constexpr const char* GuardCard = "guardCard";
    static constexpr const char* Wheel = "wheel";
    static constexpr const char* Union = "union";
    static constexpr const char* Build = "build";
};

struct NavigationConstDefine {
    static constexpr int DefaultSelectPage = 2;
    static constexpr float DistanceFromBottom = -30.0f;
    static constexpr int TotalPageCount = 5;
    static constexpr float NormalTabWidth = 108.0f;
    static constexpr float NormalPageBottomDis = 106.0f;
    static constexpr float SpecialPageBottomDis = 136.0f;
    static constexpr float CutlineNormalHeight = 100.0f;
    static constexpr float CutlineSpecialHeight = 120.0f;
};

enum class NoticeType : std::int32_t { None = 0, RedDot = 1, GreenDot = 2 };

class NavigationData {
public:
    virtual ~NavigationData() = default;

    std::string ID;
    std::string TipsWords;

    virtual bool IsShowSpecial() const { return false; }
    virtual bool IsShowRedNotice() const { return false; }
    virtual bool IsShowGreenNotice() const { return false; }
    virtual bool IsShowBubble() const { return false; }
    virtual int RedNoticeNum() const { return 0; }
    virtual int GreenNoticeNum() const { return 0; }
    // The dot container hides while the tab is selected.
    virtual bool IsSelectedHideDotNotice() const { return true; }
    virtual NoticeType CurrentNoticeType() const;
    // Runs before a notice refresh is announced.
    virtual void OnRefreshStatus() {}
    virtual bool LockOnNoviceGuide() const { return false; }

    bool IsSpecial() const { return IsShowSpecial(); }
    bool IsRedNotice() const { return IsShowRedNotice(); }
    bool IsGreenNotice() const { return IsShowGreenNotice(); }
    bool IsNotice() const { return IsShowRedNotice() || IsShowGreenNotice(); }
    int RedNum() const { return RedNoticeNum(); }
    int GreenNum() const { return GreenNoticeNum(); }
    NoticeType GetNoticeType() const { return CurrentNoticeType(); }
    bool SelectedHideDotNotice() const { return IsSelectedHideDotNotice(); }
    bool IsLockOnNoviceGuide() const { return LockOnNoviceGuide(); }
    // Only while the slot view is shown.
    bool IsBubble() const;
    // Locked pages open only outside the novice tutorial.
    bool IsUnlock() const;

    // OnRefreshStatus, then "RefreshNavigationNoticeStatus" with the ID.
    void RefreshNoticeStatus();
    // "RefreshNavigationSpecialStatus" with the ID.
    void RefreshSpecialStatus();
    // An empty text is ignored; otherwise kept and "ShowNavigationBubble" raised.
    void ShowBubble(const std::string& tipsWords);
};

using NavigationDataPtr = std::shared_ptr<NavigationData>;

// The card collection's tab: a red dot counting the universal cards while the player
// holds any, else the card messages' notices.
class NavigationDataGuardCard : public NavigationData {
public:
    bool IsShowSpecial() const override { return _universalCardNum >= 1; }
    bool IsShowRedNotice() const override { return RedNoticeNum() > 0; }
    bool IsShowGreenNotice() const override { return GreenNoticeNum() > 0; }
    int RedNoticeNum() const override { return _universalCardNum >= 1 ? _universalCardNum : _msgNoticeNum; }
    // The green flag below never shows: the count stays 0.
    int GreenNoticeNum() const override { return 0; }
    bool IsSelectedHideDotNotice() const override { return false; }
    bool LockOnNoviceGuide() const override { return true; }

    // The card feature's counts (GuardCardMgr.UniversalCardNum, MsgNoticeNum).
    void SetCardNums(int universalCardNum, int msgNoticeNum) {
        _universalCardNum = universalCardNum;
        _msgNoticeNum = msgNoticeNum;
    }
    void TriggerRedNotice();
    void TriggerGreenNotice();
    void ClearNotice();
    bool GreenNoticeFlag() const { return _isShowGreenNotice; }

private:
    int _universalCardNum = 0;
    int _msgNoticeNum = 0;
    bool _isShowGreenNotice = false;
};

// The island building tab: a green dot counting the buildings the player can afford.
class NavigationBuildData : public NavigationData {
public:
    bool IsShowGreenNotice() const override { return GreenNoticeNum() > 0; }
    int GreenNoticeNum() const override { return _canBuildNum; }
    bool IsSelectedHideDotNotice() const override { return false; }

    // BuildMgr.CanBuildNum as the build feature last counted it.
    void SetCanBuildNum(int num) { _canBuildNum = num; }

private:
    int _canBuildNum = 0;
};

// The union tab: red for join applications, green for task and sign-in rewards.
class NavigationDataUnion : public NavigationData {
public:
    // The union's red flags (UnionRedController's types) this tab reads.
    static constexpr int ApplyMessage = 3;
    static constexpr int TaskReward = 4;
    static constexpr int SignReward = 5;

    bool IsShowRedNotice() const override { return GetUnionRedByType(ApplyMessage); }
    bool IsShowGreenNotice() const override { return GetUnionRedByType(TaskReward) || GetUnionRedByType(SignReward); }
    int RedNoticeNum() const override { return GetNumByRedType(ApplyMessage); }
    int GreenNoticeNum() const override { return GetNumByRedType(TaskReward) + GetNumByRedType(SignReward); }
    bool IsSelectedHideDotNotice() const override { return false; }
    bool LockOnNoviceGuide() const override { return true; }

    bool GetUnionRedByType(int type) const { return _redFlags.count(type) != 0; }
    int GetNumByRedType(int type) const { return GetUnionRedByType(type) ? 1 : 0; }
    // A union flag as the union's red-dot controller last set it.
    void SetUnionRed(int type, bool isRed);

private:
    std::set<int> _redFlags;
};

struct NavigationDataFactory {
    // The record of a page name; "wheel" and unknown names get the plain record. The shop
    // page's tip record comes with the shop: until then the shop page has a plain one.
    static NavigationDataPtr CreateNavigationData(const std::string& name);
};

}  // namespace game
