#pragma once
// What "PetRawImg" carries: one touch or motion for the drawn pet of `id`; every stage
// hears it and the one showing that pet acts.

namespace game::pet {

struct PetRawImgAction {
    enum class Kind { Show, PointerDown, PointerUp, Click, Rotate, GainShow };
    int id = 0;
    Kind kind = Kind::Click;
    float rotate = 0;  // degrees, for Rotate
};

}  // namespace game::pet
