/*
 * Shows the state of the running wheel activity and closes itself when that activity runs out.
 * OnAwake looks up the scene children once; each opening then fetches the activity data into
 * _data, which the Set methods and the countdown read without fetching it again, so it must be set
 * before they run. Score variants fill one reusable item per rule group and download their icon,
 * while other variants hide that block and take a sprite at hand. Children missing from the scene
 * are mostly skipped, so a partial layout still opens.
 */
#include "screens/activity/UIWheelEventDetails.h"

#include "assets/GlobalAssets.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/ActDataWheelEvent.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/slot/ScoreTypeIcon.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"
#include "ui/UICdnImage.h"

namespace game::activity {

namespace {

// Cuts the text at each separator and keeps empty pieces, so the result has one piece more than
// there are separators: "Win [icon] now" cut at "[icon]" gives "Win " and " now", and a text
// without it comes back whole. The separator must not be empty, or the search would never move
// forward.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace

// ---- the rule item ----

WheelEventIntroduceItem_Score::OperationItem WheelEventIntroduceItem_Score::Bind(engine::GameObject& row) {
    // Collects one row's children and puts a loading object under its anchor. Each call
    // instantiates another one, so a row must be bound only once.
    OperationItem item;
    item._gameObject = &row;
    if (engine::Transform* anchor = row.transform().Find("ScoreInfo/LoadingAnchor")) {
        item._loadingAnchorGO = &anchor->gameObject();
        if (engine::GameObject* loading = Global::Assets().LoadPrefab("Common/Loading"))
            engine::Instantiate(*loading, anchor);
    }
    item._descriptionText = engine::ComponentAt<engine::ui::Text>(row.transform(), "Description");
    item._scoreNumText = engine::ComponentAt<engine::ui::Text>(row.transform(), "ScoreInfo/Num");
    item._scoreIconImage = engine::ComponentAt<UICdnImage>(row.transform(), "ScoreInfo/Icon");
    return item;
}

void WheelEventIntroduceItem_Score::Awake() {
    // SetItem calls Awake itself, so the children are bound even if the engine has not woken the
    // item yet. The flag makes the second call do nothing; without it the rows would be listed
    // twice and get a second loading object.
    if (_bound) return;
    _bound = true;
    _typeIconImage = engine::ComponentAt<engine::ui::Image>(transform(), "TypeIcon");
    if (engine::Transform* single = transform().Find("SingleOperation")) {
        _singleOperationGO = &single->gameObject();
        _singleOperationItem = Bind(single->gameObject());
    }
    if (engine::Transform* multiple = transform().Find("MultipleOperation")) {
        _multipleOperationGO = &multiple->gameObject();
        for (int i = 0; i < multiple->childCount(); ++i)
            _multipleOperationItemList.push_back(Bind(multiple->GetChild(i)->gameObject()));
    }
}

void WheelEventIntroduceItem_Score::SetActive(bool active) { gameObject().SetActive(active); }

// Writes one rule into a row and starts its icon download. The loading object is shown first and
// goes away when the download reports back.
void WheelEventIntroduceItem_Score::ShowRow(OperationItem& row, const ActDataWheelEvent& data,
                                           const std::string& description, int score) {
    if (row._gameObject) row._gameObject->SetActive(true);
    if (row._descriptionText) row._descriptionText->set_text(Language::GetText(description));
    if (row._scoreNumText) row._scoreNumText->set_text(std::to_string(score));
    if (row._loadingAnchorGO) row._loadingAnchorGO->SetActive(true);
    if (!row._scoreIconImage) return;
    // The callback holds references rather than the row itself, and tests them, since the download
    // may end after the row's objects are destroyed.
    engine::Ref<engine::GameObject> loading = row._loadingAnchorGO;
    engine::Ref<UICdnImage> icon = row._scoreIconImage;
    // The result flag is ignored: a failed download also ends the loading display. The callback is
    // set before the address, so it is in place however soon the download ends.
    row._scoreIconImage->SetDownloadCompleteCallback([loading, icon](bool) {
        if (loading) loading->SetActive(false);
        if (icon) icon->gameObject().SetActive(true);
    });
    row._scoreIconImage->set_Url(data.ScoreIconURL);
}

// Fills the item for one group and can be called again with another. One rule uses the single
// block, two or more use the multiple block, and the block not in use is hidden because an earlier
// call may have shown it.
void WheelEventIntroduceItem_Score::SetItem(const ActDataWheelEvent& data, const WheelEventScoreItemConfig& scoreConfig) {
    Awake();
    SetActive(true);
    if (_typeIconImage) {
        if (scoreConfig.WheelType() == "score") {
            WheelEventMgr* mgr = WheelEventMgr::Instance();
            auto sprite = mgr ? mgr->EntranceIconSprite() : nullptr;
            // Without a manager, or before it has an entrance icon, the "default" sprite of the
            // wheel icon asset stands in.
            if (!sprite && Global::Assets().WheelEventIconSpriteAsset())
                sprite = Global::Assets().WheelEventIconSpriteAsset()->Get("default");
            _typeIconImage->set_sprite(sprite);
            // An item reused from another group may still carry that group's icon scale, so it is
            // set back to one.
            _typeIconImage->transform().set_localScale(engine::Vector3::one());
        } else {
            const slot::TypeIcon icon = slot::GetTypeIconSprite(scoreConfig.WheelType());
            _typeIconImage->set_sprite(icon.sprite);
            _typeIconImage->transform().set_localScale({icon.scale, icon.scale, icon.scale});
        }
        // The sprite has to be assigned first, as the native size is taken from it.
        _typeIconImage->SetNativeSize();
        _typeIconImage->gameObject().set_name(scoreConfig.WheelType());
    }
    const auto& rules = scoreConfig.itemList;
    if (rules.empty()) return;
    if (rules.size() == 1) {
        if (_singleOperationGO) _singleOperationGO->SetActive(true);
        if (_multipleOperationGO) _multipleOperationGO->SetActive(false);
        ShowRow(_singleOperationItem, data, rules[0].DescriptionKey(), rules[0].Score());
        return;
    }
    if (_singleOperationGO) _singleOperationGO->SetActive(false);
    if (_multipleOperationGO) _multipleOperationGO->SetActive(true);
    // With four rows and two rules, rows 0 and 1 are filled and rows 2 and 3 hidden, which clears
    // what a longer group left behind.
    for (std::size_t i = 0; i < _multipleOperationItemList.size(); ++i) {
        OperationItem& row = _multipleOperationItemList[i];
        if (i < rules.size())
            ShowRow(row, data, rules[i].DescriptionKey(), rules[i].Score());
        else if (row._gameObject)
            row._gameObject->SetActive(false);
    }
}

// ---- the window ----

void UIWheelEventDetails::OnAwake() {
    engine::Transform& root = transform();
    if (auto* close = engine::ComponentAt<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWheelEventDetails::OnCloseBtn));
    if (auto* action = engine::ComponentAt<engine::ui::Button>(root, "Container/Move/Button"))
        action->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWheelEventDetails::OnActionBtn));
    if (engine::Transform* t = root.Find("Container/Title")) _titleLanguage = t->gameObject().GetComponent<Language>();
    if (engine::Transform* t = root.Find("Container/Move")) _moveTran = t;
    if (engine::Transform* t = root.Find("Container/Move/Details")) _transDetails = t;
    if (engine::Transform* t = root.Find("Container/RewardCur")) _rewardCur = &RewardPreviewItem::Of(t->gameObject());
    if (engine::Transform* t = root.Find("Container/RewardLimited"))
        _rewardLimited = &RewardPreviewItem::Of(t->gameObject());
    if (engine::Transform* t = root.Find("Container/MaxReward")) _maxRewardItem = &RewardPreviewItem::Of(t->gameObject());
    if (engine::Transform* tips = root.Find("Container/RewardTips"))
        for (int i = 0; i < tips->childCount(); ++i)
            if (auto* text = tips->GetChild(i)->gameObject().GetComponent<engine::ui::Text>()) _txtRewardTips.push_back(text);
    _txtProgress = engine::ComponentAt<engine::ui::Text>(root, "Container/Progress/Text");
    _imgProgress = engine::ComponentAt<engine::ui::Image>(root, "Container/Progress");
    _countDown = engine::ComponentAt<engine::ui::Text>(root, "Container/CountDown");
    _limitedCoutDown = engine::ComponentAt<engine::ui::Text>(root, "Container/LimitedCountDown");
    if (engine::Transform* icons = root.Find("Container/Icons"))
        for (int i = 0; i < icons->childCount(); ++i)
            if (auto* icon = icons->GetChild(i)->gameObject().GetComponent<UICdnImage>()) {
                engine::Ref<engine::GameObject> go(&icon->gameObject());
                // Installed once per icon, for the downloads that OnOpen starts later. Success
                // needs nothing more here; on failure the default sprite is put in at its native
                // size and enlarged to 1.2.
                icon->SetDownloadCompleteCallback([go](bool success) {
                    if (success || !go) return;
                    if (auto* image = go->GetComponent<engine::ui::Image>()) {
                        if (Global::Assets().WheelEventIconSpriteAsset())
                            image->set_sprite(Global::Assets().WheelEventIconSpriteAsset()->Get("default"));
                        image->SetNativeSize();
                    }
                    go->transform().set_localScale(engine::Vector3::one() * 1.2f);
                });
                _icons.push_back(icon);
            }
}

void UIWheelEventDetails::OnActionBtn() {
    // The window closes first; the camera move is then started on the camera rig, so it does not
    // run as a routine of the closing window.
    CloseWithoutParam();
    if (GameCamera* rig = Global::Camera()) rig->StartRoutine(rig->Play(CameraStatus::Wheel, {}, {}));
}

void UIWheelEventDetails::OnOpen(const std::any&) {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    // The cast gives null both when the activity is absent and when the entry under that name is
    // of another type. Either way the window logs the bad opening and closes before any setter
    // reads _data.
    _data = registry ? std::dynamic_pointer_cast<ActDataWheelEvent>(registry->GetActDataByID(ActivityName::WheelEvent))
                     : nullptr;
    if (!_data) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    SetTitle();
    SetRewards();
    SetScoreDetails();
    SetProgress();
    if (_data->IsScoreType()) {
        for (const auto& icon : _icons)
            if (icon) icon->set_Url(_data->ScoreIconURL);
    } else {
        // A count variant shows the icon of the slot result it counts.
        const slot::TypeIcon type = slot::GetTypeIconSprite(WheelEventId::MapEventIdToWheelItemType(_data->SubId));
        // These sprites are assigned directly, without a download, and each takes the scale that
        // belongs to its type.
        for (const auto& icon : _icons) {
            engine::ui::Image* image = icon ? icon->Image() : nullptr;
            if (!image) continue;
            image->set_sprite(type.sprite);
            image->SetNativeSize();
            image->transform().set_localScale({type.scale, type.scale, type.scale});
        }
    }
    // A second opening of the same window would otherwise leave the earlier loop running beside
    // the new one, both writing the same texts.
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    _countdown = StartRoutine(Countdown());
}

void UIWheelEventDetails::SetTitle() {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins || !_titleLanguage) return;
    const std::optional<nlohmann::json> skin = skins->GetJsonData(ActivityName::WheelEvent, SkinCfgName);
    // The key is checked before it is read, because indexing a const JSON object with a missing
    // key is undefined. Without a usable skin entry the title stays as it is.
    if (!skin || !skin->is_object() || !skin->contains(TittleCfgName)) return;
    Utils::ParseSkinTextJsonCfg(_titleLanguage.get(), (*skin)[TittleCfgName]);
}

void UIWheelEventDetails::SetRewards() {
    if (_rewardLimited) _rewardLimited->SetItem(_data->CurrentLevelLimitedReward);
    if (_maxRewardItem) _maxRewardItem->SetItem(_data->GetMaxShowReward());
    std::string tip = Language::GetText("WheelEvent.Details.rewardTip");
    // The text is a translated format string, so a malformed one may make Format throw. The
    // unformatted text is then kept and still split below.
    try {
        tip = StringUtils::Format(tip, _data->CurrentLevelTargetValue);
    } catch (const std::exception&) {
    }
    const std::vector<std::string> pieces = SplitAt(tip, "[icon]");
    // The tip is spread over separate texts, one per piece between icon marks. Pairing stops at
    // the shorter of the two lists.
    for (std::size_t i = 0; i < std::min(pieces.size(), _txtRewardTips.size()); ++i)
        if (_txtRewardTips[i]) _txtRewardTips[i]->set_text(pieces[i]);
}

// Places the movable block and fills its rule items, making an item only when a group has none yet
// and keeping it for later openings.
void UIWheelEventDetails::SetScoreDetails() {
    // Changes only the height; x and z keep the values from the layout.
    auto moveTo = [this](float y) {
        if (!_moveTran) return;
        engine::Vector3 local = _moveTran->localPosition();
        local.y = y;
        _moveTran->set_localPosition(local);
    };
    if (!_data->IsScoreType()) {
        moveTo(LowPosY);
        if (_transDetails) _transDetails->gameObject().SetActive(false);
        return;
    }
    if (_transDetails) _transDetails->gameObject().SetActive(true);
    const auto groups = _data->GetScoreConfigList();
    // Three groups leave the block at -90; a fourth raises it to 0.
    moveTo(groups.size() > 3 ? HighPosY : LowPosY);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i >= _itemList.size()) {
            engine::GameObject* go = _detailItemPref && _transDetails ? _detailItemPref(*_transDetails) : nullptr;
            auto* item = go ? go->GetComponent<WheelEventIntroduceItem_Score>() : nullptr;
            // If the builder is not set or gives no usable item, filling stops here and the items
            // already filled stay shown.
            if (!item) break;
            _itemList.emplace_back(item);
        }
        if (_itemList[i]) _itemList[i]->SetItem(*_data, *groups[i]);
    }
    // Hides leftovers of a longer earlier list: with four items made and two groups now, items 2
    // and 3 are hidden. SetItem shows them again when they are needed.
    for (std::size_t i = groups.size(); i < _itemList.size(); ++i)
        if (_itemList[i]) _itemList[i]->SetActive(false);
}

void UIWheelEventDetails::SetProgress() {
    // With all levels complete there is no current reward to show, so the bar is full and a fixed
    // message replaces the numbers.
    if (_data->IsCompleteAllLevel()) {
        if (_imgProgress) _imgProgress->set_fillAmount(1);
        if (_rewardCur) _rewardCur->gameObject().SetActive(false);
        if (_txtProgress) _txtProgress->set_text(Language::GetText("WheelEvent.Tips.CompleteAllLevel"));
        return;
    }
    if (_imgProgress) _imgProgress->set_fillAmount(_data->CurrentLevelProgress());
    if (_rewardCur) {
        // The reward may have been hidden by the branch above on an earlier call, so it is shown
        // again before it is filled.
        _rewardCur->gameObject().SetActive(true);
        _rewardCur->SetItem(_data->CurrentShowReward);
    }
    if (_txtProgress)
        _txtProgress->set_text(
            StringUtils::Format("{0}/{1}", _data->CurrentLevelGainedValue, _data->CurrentLevelTargetValue));
}

// Updates both time texts once a second. The limited activity is looked up once at the start, and
// its shared pointer stays in the routine for as long as it runs.
engine::Routine UIWheelEventDetails::Countdown() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    ActivityDataPtr limited = registry ? registry->GetActDataByID(ActivityName::WheelLimitedTime) : nullptr;
    bool limitedRunning = static_cast<bool>(limited);
    // The limited countdown's line shows while it counts: without the limited activity
    // there is no time of it to read.
    if (_limitedCoutDown) _limitedCoutDown->gameObject().SetActive(limitedRunning);
    engine::Ref<UIWheelEventDetails> self(this);
    // Tested again after each wait, with the window reference first, since reading _data needs a
    // living window.
    while (self && _data) {
        // Less than one second left counts as over: the window closes and the loop ends without
        // writing a zero time.
        if (_data->LeftSecond() < 1) {
            CloseWithoutParam();
            co_return;
        }
        if (_countDown) _countDown->set_text(_data->RemainTimeText());
        if (limitedRunning) {
            // An ended event, or one without an end, has no time left to write: its text
            // stays as it last was rather than counting below zero.
            const std::int64_t left = limited->LeftSecond();
            if (left < 1) {
                if (_rewardLimited) _rewardLimited->gameObject().SetActive(false);
                if (_limitedCoutDown) _limitedCoutDown->gameObject().SetActive(false);
                // The end of the limited offer is handled once; the loop goes on for the wheel
                // event itself.
                limitedRunning = false;
            } else if (_limitedCoutDown) {
                _limitedCoutDown->set_text(Utils::GetCountdownString(left, "hh:mm:ss"));
            }
        }
        co_await engine::Seconds{1};
    }
}

float UIWheelEventDetails::MoveY() const { return _moveTran ? _moveTran->localPosition().y : 0; }
bool UIWheelEventDetails::DetailsShown() const { return _transDetails && _transDetails->gameObject().activeSelf(); }
std::string UIWheelEventDetails::ProgressText() const { return _txtProgress ? _txtProgress->text() : std::string(); }
std::string UIWheelEventDetails::CountDownText() const { return _countDown ? _countDown->text() : std::string(); }

}  // namespace game::activity
