#pragma once
// The union's windows and pages from their templates, on top of the union fixtures: made
// active, their builders given an empty data object.

#include <nlohmann/json.hpp>

#include "ui/tests/PrefabWindowTest.h"

namespace game::test {

template <class Base>
class UnionWindowTest : public PrefabWindowTest<Base> {
protected:
    UnionWindowTest() {
        this->activeCopies_ = true;
        this->templateData_ = nlohmann::json::object();
    }
};

}  // namespace game::test
