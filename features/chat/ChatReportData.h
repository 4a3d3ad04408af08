#pragma once
// The data centre's record of a private line sent: table "t_chat", content
// "uid|partner uid|option|chat type" (option 2 when the partner has written in this
// chat, else 1; chat type 1).

#include <cstdint>
#include <string>

#include "core/ReportDataBase.h"
#include "core/UserId.h"

namespace game {

class ChatReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_chat";

    ChatReportData(UserId uid, UserId fuid, std::int32_t optionType, std::int32_t chatType)
        : ReportDataBase(TableName), _content(std::to_string(uid) + "|" + std::to_string(fuid) + "|" +
                                              std::to_string(optionType) + "|" + std::to_string(chatType)) {}

    std::string FormatContent(std::string* builder) override {
        if (builder) *builder = _content;
        return _content;
    }

private:
    std::string _content;
};

}  // namespace game
