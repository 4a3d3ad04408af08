// Frames while collected rewards fly: three rewards of 45 models each burst out and fly
// to a target, and each frame moves every model along its curves. Reports the models in
// the air beside the time per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Renderer.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardCollectItem.h"
#include "features/reward/RewardDetailData.h"
#include "state/Global.h"

namespace {

using engine::GameObject;
using game::RewardCollectEffect;
using game::RewardCollectItem;

// Forty-five copies of a fixed model, so no asset load is timed.
class FixedModel final : public RewardCollectEffect::PropertyHandler {
public:
    FixedModel(game::RewardDetailPtr reward, GameObject* model) : PropertyHandler(std::move(reward)), _model(model) {}
    GameObject* CustomFlyEffectPrefab() const override { return _model; }

private:
    GameObject* _model;
};

int ModelsInTheAir() {
    int count = 0;
    for (GameObject* root : GameObject::Roots())
        if (root->GetComponent<RewardCollectItem>()) ++count;
    return count;
}

void BM_ThreeRewardsFly(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    GameObject* curves = GameObject::Create("CurveRecord");
    auto* record = curves->AddComponent<game::CurveRecord>();
    for (const char* name : {RewardCollectItem::_CurveFly, RewardCollectItem::_CurveBlow, RewardCollectItem::_CurveScale,
                             RewardCollectItem::_CurveRotate})
        record->_curves.push_back({name, engine::anim::AnimationCurve::Linear(0, 0, 1, 1)});
    game::Global::Assets().SetCurvesForTests(record);

    GameObject* model = GameObject::CreateTemplate("Model");
    GameObject::Create("Mesh", &model->transform())->AddComponent<engine::MeshRenderer>();
    auto* root = GameObject::Create("RewardCollectEffect")->AddComponent<RewardCollectEffect>();

    auto launch = [&] {
        for (const char* key : {"money", "diamond", "star"}) {
            // Built bare: the construction hooks would ask for the replacement table.
            auto reward = std::make_shared<game::RewardDetailData>();
            reward->propertyItem = {key, 0};
            reward->minNum = reward->maxNum = 100;
            auto handler = std::make_shared<FixedModel>(reward, model);
            RewardCollectItem::Param param({1, 2, 2}, {}, nullptr);
            param.NoRewardNumTextTip = true;
            root->StartRoutine(root->PlayEffect(param, handler, false));
        }
    };
    launch();
    long frames = 0, models = 0;
    for (auto _ : state) {
        engine.RunFrame();
        const int live = ModelsInTheAir();
        models += live;
        ++frames;
        if (live == 0 && root->EffectCount() == 0) launch();
    }
    state.counters["models_in_the_air"] = static_cast<double>(models) / static_cast<double>(frames ? frames : 1);
}

}  // namespace

BENCHMARK(BM_ThreeRewardsFly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
