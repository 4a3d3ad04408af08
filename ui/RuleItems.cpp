/*
 * Fills the rows of rule pages with texts and rewards. Labels are looked up by child path on
 * waking and tested before use, so a row lacking one leaves that part out. The titled row relies
 * on its child order: child 0 is the title and child i shows text i - 1, and lines are reused,
 * added or hidden on that basis. The reward row hands its preview objects to the IRewardPreview
 * service.
 */
#include "ui/RuleItems.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "core/Services.h"
#include "ui/IRewardPreview.h"

namespace game {

namespace {

// Null when the path finds nothing or no text is found there.
engine::ui::Text* TextAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void SetDetail(engine::Transform& line, const std::string& text) {
    if (engine::ui::Text* detail = TextAt(line, "detail")) detail->set_text(text);
}

}  // namespace

void UIRuleDetailItem::Awake() {
    engine::Transform* index = transform().Find("Index");
    _indexGo = index ? &index->gameObject() : nullptr;
    _txtIndex = TextAt(transform(), "Index");
    _txtDetail = TextAt(transform(), "Detail");
}

void UIRuleDetailItem::Init(int index, const std::string& detail) {
    if (_indexGo) _indexGo->SetActive(true);
    if (_txtIndex) _txtIndex->set_text(std::to_string(index));
    if (_txtDetail) _txtDetail->set_text(detail);
}

// The number is switched off rather than emptied, and the numbered Init switches it on again, so
// one row can change between both forms.
void UIRuleDetailItem::Init(const std::string& detail) {
    if (_indexGo) _indexGo->SetActive(false);
    if (_txtDetail) _txtDetail->set_text(detail);
}

void UIRuleTitlesItem::Awake() {
    if (transform().childCount() == 0) return;
    engine::Transform& titleRow = *transform().GetChild(0);
    indexText = TextAt(titleRow, "Index");
    titleText = TextAt(titleRow, "Title");
}

void UIRuleTitlesItem::RemapReferences(const engine::CloneMap& map) { _contentItem = map.Map(_contentItem.get()); }

void UIRuleTitlesItem::InitTitle(int index, const std::string& detail) {
    // An item made under a window not shown yet has not woken, and a copy made of its
    // template holds the template's labels: its own are found now, or the page would
    // show its number and title empty.
    const auto own = [this](const engine::Ref<engine::ui::Text>& label) {
        return label && label->transform().IsChildOf(transform());
    };
    if (!own(indexText) || !own(titleText)) Awake();
    if (indexText) indexText->set_text(std::to_string(index) + ".");
    if (titleText) titleText->set_text(detail);
}

void UIRuleTitlesItem::InitContents(const std::vector<std::string>& content) {
    const int n = static_cast<int>(content.size());
    for (int i = 1; i <= n; ++i) {
        // Counting starts at 1 to step over the title row. With a title, two lines and three
        // texts, children 1 and 2 are refilled and the third text makes a new child 3.
        if (i < transform().childCount()) {
            engine::Transform& line = *transform().GetChild(i);
            line.gameObject().SetActive(true);
            SetDetail(line, content[static_cast<std::size_t>(i - 1)]);
        } else {
            AddContent(content[static_cast<std::size_t>(i - 1)]);
        }
    }
    // Lines left from a longer fill are kept, hidden, for later use; with n = 0 just the title
    // stays.
    HideExtraContentItem(n);
}

void UIRuleTitlesItem::AddContent(const std::string& content) {
    if (!_contentItem) return;
    engine::GameObject* line = engine::Instantiate(*_contentItem, &transform(), false);
    line->SetActive(true);
    line->transform().SetAsLastSibling();
    SetDetail(line->transform(), content);
}

void UIRuleTitlesItem::HideExtraContentItem(int contentsLength) {
    for (int i = contentsLength + 1; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(false);
}

void UIRuleTitlesItem::ClearContentChildren() {
    // Runs from the last child down, so the indexes still to come stay valid even if a child
    // leaves the list at once.
    for (int i = transform().childCount() - 1; i >= 1; --i) engine::Destroy(&transform().GetChild(i)->gameObject());
}

void UIRuleRewardItem::Init(const std::string& title, const RewardData& reward) {
    if (_title) {
        _title->gameObject().SetActive(!title.empty());
        _title->set_text(title);
    }
    std::vector<engine::GameObject*> items;
    // Empty slots are dropped, so the service gets a list without gaps.
    for (const auto& item : _rewards)
        if (item) items.push_back(item.get());
    Services::Get<IRewardPreview>().ShowForRewardPreviewItem(reward, items);
}

void UIRuleRewardItem::RemapReferences(const engine::CloneMap& map) {
    _title = map.Map(_title.get());
    for (auto& item : _rewards) item = map.Map(item.get());
}

}  // namespace game
