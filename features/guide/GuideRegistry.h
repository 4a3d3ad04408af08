#pragma once
// Guide id to guide class: each guide's file registers how its guide is built from the
// arguments of ActiveGuide. A builder returning null starts nothing (a guide whose
// required argument is missing).

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/guide/GuideTypes.h"

namespace game {

class GuideBase;

class GuideRegistry {
public:
    using Builder = std::function<std::shared_ptr<GuideBase>(const std::vector<std::any>& args)>;

    // The guides built so far, filled once on first use.
    static const std::map<GuideID, Builder>& Builders();
    static void Register(GuideID id, Builder builder);
    // A guide built without arguments.
    template <class G>
    static void Register(GuideID id) {
        Register(id, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> { return G::template Make<G>(); });
    }
};

// The registration of each guide file; GuideRegistry.cpp calls them all.
void RegisterGuide_Story();

}  // namespace game
