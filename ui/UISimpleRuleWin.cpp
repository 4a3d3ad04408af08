/*
 * Shows rules as numbered rows, either plain lines or titles that each carry their own lines. The
 * static Show overloads check their input, build a SimpleRuleWinOpenParam and pass it through Open
 * to the window manager. On the window's side OnOpen keeps a copy of that record and starts
 * FillContent, which looks up texts by language key where the record has none, then fills the
 * rows. Rows are children of the content transform and are reused by position between fills.
 */
#include "ui/UISimpleRuleWin.h"

#include "core/KTDebug.h"
#include "core/Language.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/RuleItems.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

std::vector<std::string> UISimpleRuleWin::GetSingleContsByLggKey(const std::string& key) {
    return Language::GetArray(key);
}

// Gives each title the line list found under its own index: with two titles the keys read are
// prefix.ruleContents0_ and prefix.ruleContents1_. The two vectors therefore have the same length,
// though a line list may be empty.
std::optional<UISimpleRuleWin::TitledContents> UISimpleRuleWin::GetDoubleContsByLggKey(const std::string& prefix) {
    std::vector<std::string> titles = Language::GetArray(prefix + ".ruleTitles");
    if (titles.empty()) return std::nullopt;
    std::vector<std::vector<std::string>> lines;
    lines.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        lines.push_back(Language::GetArray(prefix + ".ruleContents" + std::to_string(i) + "_"));
    return TitledContents{std::move(titles), std::move(lines)};
}

// Takes the record by value so that the coroutine owns it while it waits on the manager. Without a
// manager it logs and ends with no window opened.
engine::Routine UISimpleRuleWin::Open(SimpleRuleWinOpenParam param, bool openShortWin) {
    UIManager* manager = UIManager::Instance();
    if (!manager) {
        KTDebug::LogError(Tag, "no window manager to show RuleWins");
        co_return;
    }
    co_await manager->OpenWin(openShortWin ? WindowIds::UISimpleRuleWin : WindowIds::UIRuleWin, {}, std::move(param));
}

engine::Routine UISimpleRuleWin::Show(std::string languageKeyPrefix, bool openShortWin, RuleOpenType type) {
    if (languageKeyPrefix.empty()) {
        KTDebug::LogError(Tag, "Wrong languageKeyPrefix to show RuleWins");
        co_return;
    }
    if (type == RuleOpenType::TitleIndex) {
        auto titled = GetDoubleContsByLggKey(languageKeyPrefix);
        SimpleRuleWinOpenParam param(RuleOpenType::TitleIndex, languageKeyPrefix);
        // When the lookup finds no titles the window still opens, carrying only the key;
        // FillContent then tries the lookup once more.
        if (titled) {
            param.titles = std::move(titled->first);
            param.doubleContents = std::move(titled->second);
        }
        co_await Open(std::move(param), openShortWin);
    } else {
        co_await Open(SimpleRuleWinOpenParam(RuleOpenType::SingleIndex, languageKeyPrefix,
                                             GetSingleContsByLggKey(languageKeyPrefix)),
                      openShortWin);
    }
}

engine::Routine UISimpleRuleWin::Show(std::vector<std::string> contents, bool openShortWin) {
    if (contents.empty()) {
        KTDebug::LogError(Tag, "No contents to show RuleWins");
        co_return;
    }
    // The key can stay empty: FillContent falls back to it only for empty contents, which were
    // refused above.
    co_await Open(SimpleRuleWinOpenParam(RuleOpenType::SingleIndex, "", std::move(contents)), openShortWin);
}

engine::Routine UISimpleRuleWin::Show(std::vector<std::string> titles, std::vector<std::vector<std::string>> contents,
                                      bool openShortWin) {
    if (titles.empty()) {
        KTDebug::LogError(Tag, "No titles to show RuleWins");
        co_return;
    }
    // Titles and line lists are paired by index, so their counts must match; a title without lines
    // needs an empty list in its place.
    if (contents.size() != titles.size()) {
        KTDebug::LogError(Tag, "Titles to show RuleWins");
        co_return;
    }
    co_await Open(SimpleRuleWinOpenParam(RuleOpenType::TitleIndex, "", {}, std::move(titles), std::move(contents)),
                  openShortWin);
}

void UISimpleRuleWin::OnAwake() {
    engine::Transform& root = *_transform;
    _ruleItemPrefab = engine::ObjectAt(root, "RuleItem");
    _ruleTitleItem = engine::ObjectAt(root, "RuleTitleItem");
    _contentTrans = root.Find("View/Content");
    if (engine::GameObject* close = engine::ObjectAt(root, "CloseBtn"))
        _closeBtn = close->GetComponent<engine::ui::Button>();
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWin::CloseWithoutParam));
    // Null when the root is not a RectTransform, in which case FillContent skips its final layout
    // rebuild.
    _rectTrans = dynamic_cast<engine::ui::RectTransform*>(_transform);
}

void UISimpleRuleWin::OnOpen(const std::optional<SimpleRuleWinOpenParam>& param) {
    if (!param) {
        KTDebug::LogError(Tag, "Wrong openParams to open UISimpleRuleWin");
        CloseWithoutParam();
        return;
    }
    // Copied into the member because FillContent runs as a routine and goes on using the record,
    // even filling in looked-up texts.
    _param = *param;
    StartRoutine(FillContent());
}

engine::Routine UISimpleRuleWin::FillContent() {
    if (_param.type == RuleOpenType::TitleIndex) {
        // Either list being empty discards both and looks both up again, so titles and lines come
        // from one source. With no key to look up, the routine ends before any row is touched.
        if (_param.titles.empty() || _param.doubleContents.empty()) {
            if (_param.languageKeyPrefix.empty()) {
                KTDebug::LogError(Tag, "Wrong openParams:");
                co_return;
            }
            if (auto titled = GetDoubleContsByLggKey(_param.languageKeyPrefix)) {
                _param.titles = std::move(titled->first);
                _param.doubleContents = std::move(titled->second);
            } else {
                _param.titles.clear();
                _param.doubleContents.clear();
            }
        }
        FillTitles(_param.titles, _param.doubleContents);
    } else {
        if (_param.contents.empty()) {
            if (_param.languageKeyPrefix.empty()) {
                KTDebug::LogError(Tag, "Wrong openParams:");
                co_return;
            }
            _param.contents = GetSingleContsByLggKey(_param.languageKeyPrefix);
        }
        FillSingle(_param.contents);
    }
    // Row heights fit their texts once the texts have been laid out.
    co_await engine::Seconds{0.1};
    if (_rectTrans) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_rectTrans);
}

// Returns the row at a child position, reactivating an existing child or cloning the template. The
// caller must ask for positions in ascending order from 0, so that a new clone lands at the
// position asked for. Null means that the children ran out and there is no template.
engine::GameObject* UISimpleRuleWin::Row(int index, const engine::Ref<engine::GameObject>& prefab) {
    if (index < _contentTrans->childCount()) {
        engine::GameObject& row = _contentTrans->GetChild(index)->gameObject();
        row.SetActive(true);
        return &row;
    }
    if (!prefab) return nullptr;
    engine::GameObject* row = engine::Instantiate(*prefab, _contentTrans.get(), false);
    row->SetActive(true);
    return row;
}

void UISimpleRuleWin::FillSingle(const std::vector<std::string>& contents) {
    // A key without texts leaves the rows as they were.
    if (!_contentTrans || contents.empty()) return;
    const int n = static_cast<int>(contents.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* row = Row(i, _ruleItemPrefab);
        if (!row) break;
        if (auto* item = row->GetComponent<UIRuleDetailItem>())
            item->Init(i + 1, contents[static_cast<std::size_t>(i)]);
    }
    // Surplus rows are hidden, not destroyed: with 5 children and 3 lines, children 3 and 4 go
    // inactive, and Row reactivates them when a longer list needs them.
    for (int i = n; i < _contentTrans->childCount(); ++i) _contentTrans->GetChild(i)->gameObject().SetActive(false);
}

// Unlike FillSingle, an empty list is not ignored here: with no titles the final loop starts at 0
// and hides all the rows.
void UISimpleRuleWin::FillTitles(const std::vector<std::string>& titles,
                                 const std::vector<std::vector<std::string>>& lines) {
    if (!_contentTrans) return;
    const int n = static_cast<int>(titles.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* page = Row(i, _ruleTitleItem);
        if (!page) break;
        if (auto* item = page->GetComponent<UIRuleTitlesItem>()) {
            item->InitTitle(i + 1, titles[static_cast<std::size_t>(i)]);
            const auto index = static_cast<std::size_t>(i);
            // A title beyond the end of the line lists gets an empty list, which keeps the index
            // within range.
            item->InitContents(index < lines.size() ? lines[index] : std::vector<std::string>{});
        }
    }
    for (int i = n; i < _contentTrans->childCount(); ++i) _contentTrans->GetChild(i)->gameObject().SetActive(false);
}

void UISimpleWin::OnAwake() {
    if (engine::Transform* close = _transform->Find("CloseBtn"))
        _closeButton = close->gameObject().GetComponent<engine::ui::Button>();
    if (_closeButton)
        _closeButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWin::CloseWithoutParam));
}

}  // namespace game
