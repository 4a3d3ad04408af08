#pragma once
// The side menu's entries: friends, leaderboard, message centre and settings, in the
// menu's order. Each knows its type key (the item's name, icon key and text-key tail),
// its click module id, whether it shows, its notice and what a tap does. The same
// entries feed the HUD's menu dot ("UpdateMenuNotice").

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class MenuFunctionNoticeInfo {
public:
    MenuFunctionNoticeInfo() = default;
    MenuFunctionNoticeInfo(bool showNotice, std::string noticeString, bool showSpecialNotice);
    MenuFunctionNoticeInfo(bool showNotice, int number, bool showSpecialNotice);
    void Setup(bool showNotice, std::string noticeString, bool showSpecialNotice);

    bool isShowNumNotice = false;
    std::string numNoticeString;
    bool isShowSpecialNotice = false;
};

class MenuFunctionData {
public:
    using NoticeHandler = std::function<void(const MenuFunctionNoticeInfo&)>;
    struct FunctionType {
        static constexpr const char* Friend = "friends";
        static constexpr const char* MessageCenter = "news";
        static constexpr const char* Setting = "settings";
        static constexpr const char* Rank = "Rank";
    };
    // Entrance-click module ids of the entries and the menu's head.
    enum ClickModule : int { Friend = 8, RankingList = 12, Message = 99, Setting = 100, MenuHead = 114, MenuEdit = 115 };

    MenuFunctionData(std::string type, int clickModuleID) : Type(std::move(type)), ClickModuleID(clickModuleID) {}
    virtual ~MenuFunctionData() = default;

    virtual bool IsShow() { return true; }
    virtual void ProcessItemOnCreate(engine::Transform&) {}
    virtual engine::Routine OnClick();
    virtual bool SetupNotice(const NoticeHandler& handler);

    // The four entries, made on first use and kept.
    static const std::vector<std::shared_ptr<MenuFunctionData>>& ListMenuData();
    // The HUD's menu dot: a new head frame, else the first entry with a notice; raises
    // "UpdateMenuNotice" with the result.
    static bool RefreshMenuNotice();

    std::string Type;
    int ClickModuleID = 0;
};

class MenuFriendData final : public MenuFunctionData {
public:
    MenuFriendData() : MenuFunctionData(FunctionType::Friend, Friend) {}
    bool SetupNotice(const NoticeHandler& handler) override;
    engine::Routine OnClick() override;
};

class MenuRankData final : public MenuFunctionData {
public:
    MenuRankData() : MenuFunctionData(FunctionType::Rank, RankingList) {}
    engine::Routine OnClick() override;
};

class MenuMessageCenterData final : public MenuFunctionData {
public:
    MenuMessageCenterData() : MenuFunctionData(FunctionType::MessageCenter, Message) {}
    bool SetupNotice(const NoticeHandler& handler) override;
    engine::Routine OnClick() override;
};

class MenuSettingData final : public MenuFunctionData {
public:
    MenuSettingData() : MenuFunctionData(FunctionType::Setting, Setting) {}
    bool SetupNotice(const NoticeHandler& handler) override;
    engine::Routine OnClick() override;
};

}  // namespace game
