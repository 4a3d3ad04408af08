#pragma once
// The rows a chat view draws: a plain text bubble sized to its text, a system line, a
// compact one-line row, and the rows of structured messages (a dungeon help call, a
// union recruit post, a union chat-group invitation) whose button hands the extra on to
// the feature it points at.

#include <any>
#include <memory>
#include <string>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "screens/chat/IChatExtraInfo.h"
#include "screens/chat/UIChatMsgBase.h"

namespace game {

class ExtraInfo;
class RoomChatMsg;
class UnionRecruitExtra;

class UIChatNormalMsg : public UIChatMsgBase {
public:
    static constexpr float WidthPadding = 10;
    static constexpr float HeightPadding = 10;
    static constexpr float MinBackgroundHeight = 57;

    // Defaults where the row's asset sets nothing else; a max of 2^31 is no limit.
    engine::Vector2 textMin{0, 0};
    engine::Vector2 textMax{264, 2147483648.0f};
    engine::Vector2 bgSizeOffset{40, 15};
    float minHeight = 100;
    engine::Ref<engine::ui::RectTransform> _contentBgRect;
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    engine::Ref<engine::ui::Text> _content;

    void RemapReferences(const engine::CloneMap& map) override;
    // Sets the text and sizes the bubble to it.
    void SetMsg(const std::string& msg);
};

class UIChatSysMsg : public engine::Component {
public:
    static constexpr float MinWidth = 150;
    static constexpr float WidthPadding = 20;
    static constexpr float Height = 32;

    engine::Ref<engine::ui::RectTransform> _bg;
    engine::Ref<engine::ui::Text> _txt;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetMsg(const std::string& msg);
};

class UIChatSimpleMsg : public engine::Component {
public:
    static constexpr int NameLengthLimit = 6;
    static constexpr const char* CaptainFormat = "<color=#FF8780FF>{0}</color>";
    static constexpr float TextWidth = 300;
    static constexpr float MinHeight = 35;

    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    engine::Ref<engine::ui::Text> _txt;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetMsg(const RoomChatMsg& msg, UserId captainUId);
};

class UIChatDungeonMsg : public UIChatMsgBase, public IChatExtraInfo {
public:
    static constexpr const char* DungeonActivity = "dungeon";

    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::Text> _desc;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any& obj) override;
    void OnBtnClick();
    const std::shared_ptr<ExtraInfo>& extraInfo() const { return _extraInfo; }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<ExtraInfo> _extraInfo;
};

class UIChatUnionRecruitMsg : public UIChatMsgBase, public IChatExtraInfo {
public:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::Text> _desc, _name, _unionLevel, _btnText;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any& obj) override;
    void OnBtnClick();
    const std::shared_ptr<UnionRecruitExtra>& extraInfo() const { return _extraInfo; }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<UnionRecruitExtra> _extraInfo;
};

class UIChatUnionSkipMsg : public UIChatNormalMsg, public IChatExtraInfo {
public:
    engine::Ref<engine::ui::Button> _btnSkip;

    void RemapReferences(const engine::CloneMap& map) override;
    void SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any& obj) override;
    void OnBtnClick();

protected:
    void OnAwake() override;

private:
    std::shared_ptr<ExtraInfo> _extraInfo;
};

}  // namespace game
