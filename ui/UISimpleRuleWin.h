#pragma once
// The rule window (a numbered list of rule lines, or numbered titles each with its
// lines, from the language pack or ready texts) and the plainest window.
//
// UISimpleRuleWin parts by child name: "CloseBtn", "Content" (the parent of the rows),
// and the inactive row templates "RuleItem" (a UIRuleDetailItem) and "RuleTitleItem"
// (a UIRuleTitlesItem). UISimpleWin: an optional "CloseBtn".

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

enum class RuleOpenType : std::int32_t { SingleIndex = 0, TitleIndex = 1 };

struct SimpleRuleWinOpenParam {
    SimpleRuleWinOpenParam() = default;
    SimpleRuleWinOpenParam(RuleOpenType type, std::string languageKeyPrefix, std::vector<std::string> contents = {},
                           std::vector<std::string> titles = {},
                           std::vector<std::vector<std::string>> doubleContents = {})
        : type(type),
          languageKeyPrefix(std::move(languageKeyPrefix)),
          contents(std::move(contents)),
          titles(std::move(titles)),
          doubleContents(std::move(doubleContents)) {}

    RuleOpenType type = RuleOpenType::SingleIndex;
    std::string languageKeyPrefix;
    std::vector<std::string> contents;                     // SingleIndex
    std::vector<std::string> titles;                       // TitleIndex
    std::vector<std::vector<std::string>> doubleContents;  // TitleIndex: the lines of each title
};

// The window of both ids (UISimpleRuleWin, UIRuleWin); an open without a record is refused.
class UISimpleRuleWin : public UIWinOf<std::optional<SimpleRuleWinOpenParam>> {
public:
    static constexpr const char* Tag = "UISimpleRuleWin";
    using TitledContents = std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>>;

    // Open the short window (UISimpleRuleWin) or the long one (UIRuleWin); each ends when
    // the window manager's open ends, and opens nothing for wrong input.
    static engine::Routine Show(std::string languageKeyPrefix, bool openShortWin = true,
                                RuleOpenType type = RuleOpenType::SingleIndex);
    static engine::Routine Show(std::vector<std::string> contents, bool openShortWin = true);
    static engine::Routine Show(std::vector<std::string> titles, std::vector<std::vector<std::string>> contents,
                                bool openShortWin = true);

    static std::vector<std::string> GetSingleContsByLggKey(const std::string& key);
    // The titles of prefix + ".ruleTitles" and, per title i, the lines of
    // prefix + ".ruleContents" + i + "_"; nothing when there are no titles.
    static std::optional<TitledContents> GetDoubleContsByLggKey(const std::string& prefix);

    const SimpleRuleWinOpenParam& param() const { return _param; }
    engine::Transform* contentTrans() const { return _contentTrans.get(); }

    void OnAwake() override;
    void OnOpen(const std::optional<SimpleRuleWinOpenParam>& param) override;

private:
    static engine::Routine Open(SimpleRuleWinOpenParam param, bool openShortWin);
    engine::Routine FillContent();
    void FillSingle(const std::vector<std::string>& contents);
    void FillTitles(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& lines);
    engine::GameObject* Row(int index, const engine::Ref<engine::GameObject>& prefab);

    engine::Ref<engine::GameObject> _ruleItemPrefab, _ruleTitleItem;
    engine::Ref<engine::Transform> _contentTrans;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::RectTransform> _rectTrans;
    SimpleRuleWinOpenParam _param;
};

class UISimpleWin : public UIWin {
public:
    void OnAwake() override;

private:
    engine::Ref<engine::ui::Button> _closeButton;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::RuleOpenType> {
    static constexpr EnumMember<game::RuleOpenType> members[] = {
        {game::RuleOpenType::SingleIndex, "SingleIndex"},
        {game::RuleOpenType::TitleIndex, "TitleIndex"},
    };
};
