/*
 * Connects the novice guide to code that knows it through interfaces alone. Three small adapters
 * forward each call to the guide manager, the guide server, the island and main windows or another
 * service, and hold no state of their own. ProvideNoviceTutorial registers them under the caller's
 * owner, then lets the guide server and the guide register themselves. StartNoviceTutorial is the
 * entry that supplies an owner lasting as long as the process.
 */
#include "client/NoviceTutorial.h"

#include <string>

#include "client/ClientPeers.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "features/guide/novice/GuideServerNew.h"
#include "features/guide/novice/NoviceGuide.h"
#include "features/guide/novice/NoviceGuideMgr.h"
#include "features/guide/novice/INoviceGuideScreens.h"
#include "features/island/build/IBuildPage.h"
#include "features/island/passage/IPassagePrompts.h"
#include "features/settings/RatingController.h"
#include "engine/ui/RectTransform.h"
#include "screens/island/UIBuild.h"
#include "screens/main/UIMainVisible.h"
#include "screens/main/UINavigationPage.h"

namespace game {

namespace {

class NoviceTutorial final : public INoviceTutorial {
public:
    // The key is stored in the guide manager, whereas the guide record below goes to the guide
    // server.
    void SetGuideConfigKeys(const std::string& key) override { NoviceGuideMgr::Instance().GuideConfigKeys = key; }
    void InitGuideData(const pb::GuideInfo& guide) override { GuideServerNew::Instance().InitData(guide); }
};

// The passage's end for the tutorial; the rating prompt is the settings', the island
// offer the gift bags'.
class PassagePrompts final : public island::IPassagePrompts {
public:
    void CompleteFindNewIsland() override { NoviceGuideMgr::Instance().CompleteFindNewIsland = true; }
    void ShowRatePanel() override { RatingController::Instance()->ShowRatePanel(); }
    // The service is looked up at the time of the call, so the gift bags may be provided later
    // than this adapter, but must be there before the prompt is shown.
    void ShowAchieveGiftBagPanel() override { Services::Get<IGiftBags>().ShowAchieveGiftBagPanel(); }
};

// The main screen's windows the script drives.
class NoviceGuideScreens final : public INoviceGuideScreens {
public:
    void SetMainPropVisible(bool visible, std::vector<MainPart> parts) override {
        UIMainVisible::EventParam param;
        param.visible = visible;
        // The cast goes by number, so MainPart and UIMainVisible::Type must keep matching values.
        // Reordering one enum alone would show or hide the wrong part.
        for (MainPart part : parts) param.listType.push_back(static_cast<UIMainVisible::Type>(part));
        EventCenter::Invoke(EventNames::SetUIMainPropVisible, param);
    }
    engine::Transform* GetBuildItem(int index) override { return island::UIBuild::GetBuildItem(index); }
    void HandleBuildPartVisibility(bool visible, bool showAni) override {
        Services::Get<island::IBuildPage>().HandleBuildPartVisibility(visible, showAni);
    }
    void HandleProgressVisibility(bool visible, bool showAni) override {
        Services::Get<island::IBuildPage>().HandleProgressVisibility(visible, showAni);
    }
    void ShowNavigationBar(bool isShow, bool needAni) override { UINavigationPage::ShowNaviationBar(isShow, needAni); }
    bool IsNavigationMoving() override { return UINavigationPage::IsMoving; }
    void SetNavigationRaycastMaskDisable() override { UINavigationPage::SetRaycastMaskDisable(); }
};

}  // namespace

void ProvideNoviceTutorial(Owner owner) {
    // Static, so that the registered objects outlive any owner passed in.
    static NoviceTutorial tutorial;
    static PassagePrompts prompts;
    static NoviceGuideScreens screens;
    // A static initialiser runs once, so repeated calls join the process state a single time. The
    // reset assigns fresh values in place, which keeps the objects' addresses valid for whoever
    // holds them.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("NoviceTutorial ProvideNoviceTutorial", [] { tutorial = {}; prompts = {}; screens = {}; });
    // An interface that already has a provider keeps it, so a second call does not replace the
    // first owner's registration. The last two calls of this function have no such check here and
    // run every time.
    if (!Services::Has<INoviceGuideScreens>()) Services::Provide<INoviceGuideScreens>(screens, owner);
    if (!Services::Has<INoviceTutorial>()) Services::Provide<INoviceTutorial>(tutorial, owner);
    if (!Services::Has<island::IPassagePrompts>()) Services::Provide<island::IPassagePrompts>(prompts, owner);
    GuideServerNew::Provide(owner);
    NoviceGuide::Register();
}

namespace features {
void StartNoviceTutorial(engine::GameObject*) {
    // The variable's address is the owner token, and its value is not used. Being static, it gives
    // the same token on each call.
    static const int owner = 0;
    ProvideNoviceTutorial(&owner);
}
}  // namespace features

}  // namespace game
