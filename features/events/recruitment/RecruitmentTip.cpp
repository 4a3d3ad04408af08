/*
 * Finds the tip's three child widgets once in Awake and fills them in Init; until Awake has run
 * the references are null and Init changes nothing.
 */
#include "features/events/recruitment/RecruitmentTip.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "features/social/HeadImage.h"

namespace game::recruitment {

namespace {

// Null when the child is absent and also when it lacks the component, so Init tests each widget
// and a prefab with gaps still shows what it has.
template <class T>
T* ChildOf(engine::Transform& root, const char* path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void RecruitmentTip::Awake() {
    transform().set_localScale({1, 1, 1});
    _head = ChildOf<HeadImage>(transform(), "Head");
    _desc = ChildOf<engine::ui::Text>(transform(), "Desc");
    _earnings = ChildOf<engine::ui::Text>(transform(), "Earnings");
}

void RecruitmentTip::Init(const std::string& headUrl, const std::string& recruitDesc, const std::string& earningsStr) {
    if (_head) _head->SetHead(headUrl);
    if (_desc) _desc->set_text(recruitDesc);
    if (_earnings) _earnings->set_text(earningsStr);
}

}  // namespace game::recruitment
