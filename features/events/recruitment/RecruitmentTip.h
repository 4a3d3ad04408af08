#pragma once
// The small tip of a recruit's earnings after an attack: the recruit's head, what the
// role earned and the amount.

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {
class HeadImage;
}

namespace game::recruitment {

class RecruitmentTip : public engine::Component {
public:
    // Children: "Head" (a head image), "Desc" and "Earnings" (texts).
    void Awake() override;
    void Init(const std::string& headUrl, const std::string& recruitDesc, const std::string& earningsStr);

    engine::ui::Text* DescText() const { return _desc.get(); }
    engine::ui::Text* EarningsText() const { return _earnings.get(); }

private:
    engine::Ref<HeadImage> _head;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<engine::ui::Text> _earnings;
};

}  // namespace game::recruitment
