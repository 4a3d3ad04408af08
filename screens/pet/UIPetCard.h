#pragma once
// The pet list of the seabed window: UIPet1stPages lays the cards out four to a page
// (two rows of two) in a horizontal scroll view with one indicator per page, and
// UIPetCard shows one pet: locked (its unlock hint), owned (name, level, experience) or
// on trial (the time left). Only the shown page's cards render their pet.
// Pages children: "scroll" (a ScrollRect; "viewport", its "content" holding "page0",
// the template page with a GridLayoutGroup), "points" (holding "point0", the template
// indicator with "Image" and "notice"), "cardPre" (the inactive card template).
// Card children: "rawImg" (a RawImage), "locked" ("unlockDesc"), "detail" ("nick",
// "lv", "pichNum", "progress", "newTag"), "experience" ("experienceTime"), "selfBtn".

#include <map>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Gestures.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/pet/PetData.h"

namespace game {
class UIFillSlicedImage;
}

namespace game::pet {

class UIPetCard : public engine::Component {
public:
    static constexpr float RawImgMargin = 128;
    static constexpr float JumpScale = 1.1f;
    static constexpr float JumpTime = 0.2f;

    void Awake() override;
    void OnDestroy() override;

    engine::Routine Init(std::shared_ptr<PetData> petData);
    engine::Routine RefreshPanel();
    void SetContents();
    void LightRawImg();
    void JumpRawImg();

    const std::shared_ptr<PetData>& Data() const { return _data; }
    int Id() const { return _data ? _data->Id : 0; }
    engine::ui::RawImage* RawImg() const { return _rawImg; }
    engine::GameObject* Locked() const { return _locked; }
    engine::GameObject* DetailGroup() const { return _detail; }
    engine::GameObject* Experience() const { return _experience; }
    engine::ui::Text* Nick() const { return nick; }
    engine::ui::Text* Lv() const { return lv; }
    engine::ui::Text* PichNum() const { return _pichNum; }
    UIFillSlicedImage* Progress() const { return _progress; }
    engine::ui::Text* UnlockDesc() const { return _unlockDesc; }
    engine::ui::Text* ExperienceTime() const { return _experienceTime; }
    engine::GameObject* NewTag() const { return newTag; }
    engine::ui::Button* SelfBtn() const { return _selfBtn; }

private:
    void Bind();
    void OnClick();
    engine::Routine TrialTimer();

    std::shared_ptr<PetData> _data;
    engine::ui::RawImage* _rawImg = nullptr;
    engine::GameObject* _locked = nullptr;
    engine::GameObject* _detail = nullptr;
    engine::GameObject* _experience = nullptr;
    engine::ui::Text* nick = nullptr;
    engine::ui::Text* lv = nullptr;
    engine::ui::Text* _pichNum = nullptr;
    UIFillSlicedImage* _progress = nullptr;
    engine::ui::Button* _selfBtn = nullptr;
    engine::ui::Text* _unlockDesc = nullptr;
    engine::ui::Text* _experienceTime = nullptr;
    engine::GameObject* newTag = nullptr;
    engine::RoutineHandle _trialTimer;
    bool _bound = false;
};

class UIPet1stPages : public GameComponent {
public:
    static constexpr int PetNumOfOnePage = 4;
    static constexpr float PageTweenTime = 0.4f;

    void Awake() override;
    void OnEnable() override;

    engine::Routine Init();
    int PageNum() const { return _cutPageNum; }
    void set_PageNum(int value);
    engine::Routine RefreshCards(bool asyn);
    UIPetCard* FindCard(int id) const;
    void UpdatePageNotice();
    void OnFingerSwipe(const engine::Finger& finger);

    int PageCount() const { return _pageCount; }
    float Gap() const { return _gap; }
    bool HasCards() const { return !_dictCards.empty(); }
    // Every card is made and the first page's are drawn.
    bool Ready() const { return _ready; }
    const std::vector<UIPetCard*>& CardsOf(int page) const;
    const std::vector<engine::GameObject*>& PagePoints() const { return pagePoints; }
    const std::vector<engine::GameObject*>& PageNotices() const { return pageNotice; }
    engine::GameObject* PointsParent() const;
    engine::ui::ScrollRect* Scroll() const { return _scrollRect; }

    // The layout for `count` pets (exposed for tests).
    void InitSize(int count);

private:
    void Find();
    engine::Routine InitCards(std::vector<std::shared_ptr<PetData>> pets);
    void SetPagePoints(int page);

    engine::GameObject* _cardPre = nullptr;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    engine::GameObject* _originalPage = nullptr;
    engine::GameObject* _originalPoint = nullptr;
    std::vector<engine::GameObject*> pages;
    std::vector<engine::GameObject*> pagePoints;
    std::vector<engine::GameObject*> pageNotice;
    std::map<int, std::vector<UIPetCard*>> _dictCards;
    float _gap = 1;
    int _pageCount = 0;
    int _cutPageNum = 0;
    bool _found = false;
    bool _ready = false;
};

}  // namespace game::pet
