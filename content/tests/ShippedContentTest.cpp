// The content the build ships, read as the client and the devserver read it: every
// asset path the start-up opens whose builder exists is a prefab of the packed bundle
// its path names; the entrance kinds are packed with their parts; the language CDN serves every file its resource table names; the
// SDK's packed configuration presents the application the log server knows; the covers,
// the empty-list message and the curve record the shared widgets load are whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/tests/PlayedSounds.h"
#include "core/Config.h"
#include "core/TextParser.h"
#include "features/social/HeadImage.h"
#include "state/Global.h"
#include "client/LoginButtons.h"
#include "client/StartScene.h"
#include "screens/slot/BrokeProtectPrefabs.h"
#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/CurveRecord.h"
#include "assets/DolphinMgr.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "features/social/HeadImage.h"
#include "assets/SpriteCache.h"
#include "assets/TopTip.h"
#include "assets/tests/AssetLayerReset.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NConstDefine.h"
#include "core/Services.h"
#include "core/StealData.h"
#include "engine/Time.h"
#include "state/GameCamera.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "core/tests/CapturedLines.h"
#include "engine/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "core/tests/ProcessFixture.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "screens/activity/WheelEventPrefabs.h"
#include "screens/main/EntrancePrefabs.h"
#include "features/main/entrance/MainEntranceItemPet.h"
#include "features/main/entrance/MainEntranceItemUnlock.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetShow.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotColumnView.h"
#include "features/slot/SlotConfig.h"
#include "features/slot/SlotData.h"
#include "features/slot/SlotEffect.h"
#include "features/slot/SlotIconItem.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "assets/ObjectCache.h"
#include "assets/SpriteCache.h"
#include "screens/main/EntrancePrefabs.h"
#include "features/main/entrance/MainEntranceItemPet.h"
#include "features/main/entrance/MainEntranceItemUnlock.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "state/Button3D.h"
#include "screens/social/UIQuietMessageListPanel.h"
#include "screens/social/UISocialShare.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetShow.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "tools/devserver/LogServer.h"
#include "ui/CloudManage.h"
#include "ui/NoMessage.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/SceneChanger.h"
#include "ui/WindowRegistry.h"
#include "features/shop/LocalPayManager.h"
#include "core/StringUtils.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedContentTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
    }
    void TearDown() override {
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        ProcessTest::TearDown();
    }

    // The prefab at `path` from the packed bundle file its directory names; the reason
    // when there is none.
    static std::string PrefabError(const std::string& path) {
        std::string assetName, bundleName;
        if (!GameAssetRequest::ParsePath(path, assetName, bundleName)) return "not an asset path";
        std::string error;
        auto bundle = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath(bundleName), &error);
        if (!bundle) return "bundle " + bundleName + ": " + error;
        auto prefab = bundle->LoadAsset<engine::assets::Prefab>(assetName, &error);
        std::string result;
        if (!prefab || !prefab->gameObject())
            result = "no prefab " + assetName + " in " + bundleName + (error.empty() ? "" : ": " + error);
        else if (prefab->path() != path)
            result = bundleName + "/" + assetName + " is built as " + prefab->path();
        bundle->Unload(true);
        return result;
    }

    // A live copy of the packed prefab at `path`, its bundle left loaded.
    static engine::GameObject* PackedInstance(const std::string& path) {
        std::string assetName, bundleName;
        if (!GameAssetRequest::ParsePath(path, assetName, bundleName)) return nullptr;
        auto bundle = engine::assets::AssetBundle::GetLoaded(bundleName);
        if (!bundle) bundle = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath(bundleName));
        auto prefab = bundle ? bundle->LoadAsset<engine::assets::Prefab>(assetName) : nullptr;
        return prefab && prefab->gameObject() ? engine::Instantiate(*prefab->gameObject()) : nullptr;
    }

    // That the sprite at `path` (bundle and asset, as a window asks for it) is packed.
    static void ExpectPackedSprite(const std::string& path) {
        std::string assetName, bundleName, error;
        ASSERT_TRUE(GameAssetRequest::ParsePath(path, assetName, bundleName)) << path;
        auto bundle =
            engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath(bundleName), &error);
        ASSERT_NE(bundle, nullptr) << bundleName << ": " << error;
        EXPECT_NE(bundle->LoadAsset<engine::assets::Sprite>(assetName), nullptr) << path;
        bundle->Unload(true);
    }
};

TEST_F(ShippedContentTest, EveryStartUpPathWithABuilderIsAPackedPrefab) {
    StartScene::RegisterStartup();
    std::vector<std::string> paths = {TopTip::PrefabPath, GlobalAssets::LaunchCachePath, "Common/GlobalCanvas",
                                      "Platform/Marrowby/LoginButton/LoginButton", DolphinMgr::MgrPath,
                                      DolphinMgr::DolphinPath, CloudManage::LeafPath, CloudManage::CloudPath,
                                      NoMessageWrapper::AssetPath, CurveRecord::PrefabPath};
    for (const auto& [id, path] : WinConfig::WinAssetPathDict())
        if (!WinConfig::IsDynamicModule(path)) paths.push_back(path);
    std::set<std::string> checked;
    for (const std::string& path : paths) {
        if (!engine::assets::PrefabRegistry::IsRegistered(path)) continue;  // its subsystem is not built yet
        checked.insert(path);
        EXPECT_EQ(PrefabError(path), "") << path;
    }
    // The built windows are among them, so the check cannot pass by finding nothing.
    for (WinID id : {WinID::UILogin, WinID::UIQuit, WinID::UIConfirmOption, WinID::UIConfirmOptionWithProperty,
                     WinID::UIUpgrade})
        EXPECT_TRUE(checked.count(*WinConfig::GetPath(id))) << WinConfig::Name(id);
    for (const char* path : {CloudManage::LeafPath, CloudManage::CloudPath, NoMessageWrapper::AssetPath})
        EXPECT_TRUE(checked.count(path)) << path;
}

TEST_F(ShippedContentTest, EachCoverHasItsPartsAndPlaysAnimationsItsSkeletonHas) {
    StartScene::RegisterStartup();
    for (const char* path : {CloudManage::LeafPath, CloudManage::CloudPath}) {
        engine::GameObject* cover = PackedInstance(path);
        ASSERT_NE(cover, nullptr) << path;
        auto* changer = cover->GetComponent<SceneChanger>();
        ASSERT_NE(changer, nullptr) << path;
        EXPECT_FALSE(cover->activeSelf()) << path;  // hidden until shown
        ASSERT_NE(changer->maskSkeleton(), nullptr) << path;
        const auto& skeleton = changer->maskSkeleton()->skeletonDataAsset();
        ASSERT_NE(skeleton, nullptr) << path;
        for (const std::string& animation : {changer->_animShow, changer->_animHide}) {
            const auto* found = skeleton->FindAnimation(animation);
            ASSERT_NE(found, nullptr) << path << ": " << animation;
            EXPECT_GT(found->duration, 0) << path << ": " << animation;
        }
        EXPECT_NE(changer->_animShow, changer->_animHide) << path;
        EXPECT_NE(changer->progressText(), nullptr) << path;
        EXPECT_NE(changer->hintText(), nullptr) << path;
        ASSERT_NE(changer->loadingGO(), nullptr) << path;
        EXPECT_FALSE(changer->loadingGO()->activeSelf()) << path;
        // The percentage shows once a load reports one; a cover up without one reads no
        // empty percentage.
        cover->SetActive(true);
        EXPECT_FALSE(changer->progressText()->gameObject().activeInHierarchy()) << path;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(cover, {}))
            EXPECT_FALSE(fault.path.ends_with("/Progress")) << fault.path << " " << fault.what;
        changer->set_Progress(0.5f);
        EXPECT_TRUE(changer->progressText()->gameObject().activeInHierarchy()) << path;
        EXPECT_EQ(changer->progressText()->text(), "50%") << path;
    }
}

TEST_F(ShippedContentTest, TheShareWindowsArePackedWithEveryPartTheyLookUp) {
    StartScene::RegisterStartup();
    for (const char* path : {UISocialShare::AssetPath, UIQuietMessageListPanel::AssetPath})
        EXPECT_EQ(PrefabError(path), "") << path;
    engine::GameObject* offer = PackedInstance(UISocialShare::AssetPath);
    ASSERT_NE(offer, nullptr);
    auto* share = offer->GetComponent<UISocialShare>();
    ASSERT_NE(share, nullptr);
    for (auto* text : {share->_title.get(), share->_shareText.get(), share->_shareWayText.get()})
        EXPECT_NE(text, nullptr);
    for (auto* button : {share->_closeBtn.get(), share->_sendDialogueBtn.get(), share->_sendShareBtn.get()})
        ASSERT_NE(button, nullptr);
    // The copy's parts are its own, not the packed template's.
    EXPECT_EQ(&share->_closeBtn->transform().root(), &offer->transform());

    engine::GameObject* list = PackedInstance(UIQuietMessageListPanel::AssetPath);
    ASSERT_NE(list, nullptr);
    auto* quiet = list->GetComponent<UIQuietMessageListPanel>();
    ASSERT_NE(quiet, nullptr);
    for (auto* button : {quiet->_sendQuietBtn.get(), quiet->_closeBtn.get(), quiet->_cancelBtn.get()})
        EXPECT_NE(button, nullptr);
    EXPECT_NE(quiet->_tittleText, nullptr);
    EXPECT_NE(quiet->_bottomTipText, nullptr);
    ASSERT_NE(quiet->_selectAllToggle, nullptr);
    EXPECT_NE(quiet->_selectAllToggle->gameObject().GetComponent<engine::ui::Toggle>(), nullptr);
    ASSERT_NE(quiet->_vList, nullptr);
    EXPECT_NE(quiet->_vList->gameObject().GetComponent<engine::ui::ScrollRect>(), nullptr);
    ASSERT_NE(quiet->_itemTemplate, nullptr);
    EXPECT_FALSE(quiet->_itemTemplate->activeSelf());
    auto* row = quiet->_itemTemplate->GetComponent<UIQuietMessageListItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->_selectToggle, nullptr);
    EXPECT_NE(row->_unionNameText, nullptr);
    EXPECT_NE(row->_unionFlagImage, nullptr);
    EXPECT_NE(row->_nick, nullptr);
    EXPECT_NE(row->_srcIcon, nullptr);
    ASSERT_NE(row->_itemBtn, nullptr);
    EXPECT_EQ(&row->_itemBtn->gameObject(), quiet->_itemTemplate.get());
}

// The chest window of the broke protection: the press that opens the chest lies over
// the chest, which is what it shows; nothing of the press's own is drawn, so a player
// does not read an empty button there.
TEST_F(ShippedContentTest, TheBrokeProtectionChestIsWhatItsPressShows) {
    slot::RegisterBrokeProtectPrefabs();
    engine::GameObject* window = PackedInstance("BrokeProtect/UI_BrokeProtect");
    ASSERT_NE(window, nullptr);
    engine::Transform* press = window->transform().Find("BtnCheck");
    engine::Transform* chest = window->transform().Find("Chest");
    ASSERT_NE(press, nullptr);
    ASSERT_NE(chest, nullptr);
    EXPECT_NE(chest->gameObject().GetComponent<engine::anim::SkeletonGraphic>(), nullptr);
    for (const engine::ui::Graphic* graphic : press->gameObject().GetComponentsInChildren<engine::ui::Graphic>())
        EXPECT_EQ(graphic->color().a, 0) << "the press draws nothing of its own";
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(window, {}))
        EXPECT_EQ(fault.path.find("BtnCheck"), std::string::npos) << fault.path << " " << fault.what;
}

TEST_F(ShippedContentTest, TheEntranceKindsArePackedWithTheirParts) {
    RegisterEntrancePrefabs();
    for (const char* id : {"activity", "achievePackage", "bindAccount", "starBox", "inviteNew", "pet", "unlock", "wheelEvent",
                           "earningOnline", "unionStarComp", "starComp", "luna", "passMedal", "guess"})
        EXPECT_EQ(PrefabError(MainEntranceKinds::EntrancePath(id)), "") << id;

    engine::GameObject* unlockGo = PackedInstance(MainEntranceKinds::EntrancePath("unlock"));
    ASSERT_NE(unlockGo, nullptr);
    auto* unlock = unlockGo->GetComponent<MainEntranceItem_Unlock>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_NE(unlock->_roleAssets, nullptr);
    for (const char* feature : {"bet", "pet", "family", "mineShell", "guardCard"})
        EXPECT_NE(unlock->_roleAssets->GetSprite(feature), nullptr) << feature;
    EXPECT_NE(unlock->_icon, nullptr);
    EXPECT_NE(unlock->_ani, nullptr);
    EXPECT_NE(unlock->_canvasGroup, nullptr);

    engine::GameObject* cashGo = PackedInstance(MainEntranceKinds::EntrancePath("earningOnline"));
    ASSERT_NE(cashGo, nullptr);
    auto* cash = cashGo->GetComponent<MainEntranceItem_earningOnline>();
    ASSERT_NE(cash, nullptr);
    ASSERT_NE(cash->_iconCache, nullptr);
    for (const char* key : {MainEntranceItem_earningOnline::NormalSprite, MainEntranceItem_earningOnline::LockSprite})
        EXPECT_NE(cash->_iconCache->Get(key), nullptr) << key;

    engine::GameObject* petGo = PackedInstance(MainEntranceKinds::EntrancePath("pet"));
    ASSERT_NE(petGo, nullptr);
    auto* pet = petGo->GetComponent<MainEntranceItem_Pet>();
    ASSERT_NE(pet, nullptr);
    EXPECT_NE(pet->_anim, nullptr);
    EXPECT_NE(pet->_tapItem, nullptr);
    EXPECT_NE(pet->_flyTarget, nullptr);
    EXPECT_NE(petGo->GetComponentInChildren<Button3D>(true), nullptr);
    EXPECT_NE(pet->NormalStatus(), nullptr);

    engine::GameObject* wheelGo = PackedInstance(MainEntranceKinds::EntrancePath("wheelEvent"));
    ASSERT_NE(wheelGo, nullptr);
    auto* wheel = wheelGo->GetComponent<MainEntranceItem_WheelEvent>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(wheel->_cdnImage, nullptr);
    EXPECT_NE(wheel->_nameText, nullptr);
}

// An activity without an entrance kind of its own stands in a column as the anchor's
// default template, whose icon is the local sprite named after the activity: without it
// the entrance is a blank button.
TEST_F(ShippedContentTest, EveryActivityOnTheDefaultEntranceHasItsLocalIconPacked) {
    // The activities the devserver's fixtures and the runs' rows put on the main screen
    // or the activity panel that have no entrance asset of their own.
    for (const char* id : {"bigItem", "bigPack", "changeLog", "dailyPack", "dungeon", "familyTree", "friend", "fruit",
                           "giftCode", "hammyParty", "limitCardBox", "minecraft", "multiStagePack", "pic", "rank",
                           "recruitment", "scratchCard", "slingshot", "wishTree"}) {
        ExpectPackedSprite(StringUtils::Format(MainEntranceKinds::LocalIconFormat, id));
    }
}

// The wheel event's bar shows the event score icons' "default" when a score event's
// picture does not come; without it the bar's event button stands blank.
TEST_F(ShippedContentTest, TheEventScoreIconsHoldTheDefaultTheWheelEventBarFallsBackTo) {
    activity::RegisterWheelEventPrefabs();
    engine::GameObject* icons = PackedInstance("Common/TextureAssets/EventsScoreIcon");
    ASSERT_NE(icons, nullptr);
    auto* cache = icons->GetComponent<SpriteCache>();
    ASSERT_NE(cache, nullptr);
    EXPECT_NE(cache->Get("default"), nullptr);
}

TEST_F(ShippedContentTest, ThePetModelsStageAndRewardsArePackedWithTheirParts) {
    StartScene::RegisterStartup();
    std::vector<std::string> paths = {"Sync/Sync_Pet6/sharkShell", "Sync/Sync_Pet/Effect", pet::PetShow::StagePath};
    for (int id = 1; id <= 6; ++id) {
        const std::string folder = "Sync/Sync_Pet" + std::to_string(id);
        paths.push_back(folder + "/Model");
        paths.push_back(folder + "/Effect");
        if (id % 2 == 0) paths.push_back(folder + "/ExtraReward");
    }
    // Each check loads and unloads its bundle, so they come before the copies below.
    for (const std::string& path : paths) EXPECT_EQ(PrefabError(path), "") << path;
    for (int id = 1; id <= 6; ++id) {
        engine::GameObject* model = PackedInstance("Sync/Sync_Pet" + std::to_string(id) + "/Model");
        ASSERT_NE(model, nullptr) << id;
        auto* pet = model->GetComponent<pet::PetModel>();
        ASSERT_NE(pet, nullptr) << id;
        EXPECT_EQ(pet->id, id);
        EXPECT_NE(pet->animator, nullptr) << id;
        EXPECT_GT(pet->detailScale, 0) << id;
        if (id % 2 == 0) {
            engine::GameObject* reward = PackedInstance("Sync/Sync_Pet" + std::to_string(id) + "/ExtraReward");
            ASSERT_NE(reward, nullptr) << id;
            EXPECT_NE(reward->transform().Find("effectPos"), nullptr) << id;
        }
    }
    engine::GameObject* stage = PackedInstance(pet::PetShow::StagePath);
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->GetComponent<pet::PetShow>(), nullptr);
    EXPECT_NE(stage->transform().Find("container/PetHolder"), nullptr);
}

TEST_F(ShippedContentTest, TheIslandScenePiecesAndIslandOneArePackedWhole) {
    IslandScenePrefabs::Register();
    for (const char* path : {"Common/Scene/MainScene", "Common/Attack/AttackAssets", "Common/DropMoney", "Common/IslandLoading",
                             "Sync/Sync_Shield/Shield", "Sync/Sync_Island/BuildingDamage",
                             "Sync/Sync_Island/BuildingDestory", "Sync/Sync_Island/DefendBomb", "Sync/Sync_Island/Splash",
                             "Island/IslandHideEffect", "Island/IslandShowEffect", "Island/BuildingLevelUp", "Island/StarFly",
                             "Effects/Effect_Build/BuildEffect", "Effects/Effect_Bomb/BuildingBomb", "Steal/Steal",
                             "Steal/CashkingEffect", "Steal/Treasure"})
        EXPECT_EQ(PrefabError(path), "") << path;

    std::string error;
    auto island = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath("island_1"), &error);
    ASSERT_NE(island, nullptr) << error;
    auto config = island->LoadAsset<engine::assets::Prefab>("Config");
    ASSERT_TRUE(config && config->gameObject());
    auto* layout = config->gameObject()->GetComponent<IslandConfigAsset>();
    ASSERT_NE(layout, nullptr);
    for (int place = 0; place < 5; ++place)
        EXPECT_NE(layout->config.destory[place].scale, engine::Vector3{}) << "every place has a ruin placement";
    EXPECT_TRUE(island->Contains("Land"));
    // Every level a place of the island's table reaches, intact and damaged.
    for (int place = 0; place < 5; ++place)
        for (int level = 1; level <= 5; ++level)
            for (int status : {0, 1}) EXPECT_TRUE(island->Contains(Island::GetBuildingName(place, level, status)));
    island->Unload(true);

    engine::GameObject* scene = PackedInstance("Common/Scene/MainScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->transform().Find("Scene/Sea"), nullptr);
    EXPECT_NE(scene->transform().Find("Camera/WheelCamera"), nullptr);
    ASSERT_NE(scene->transform().Find(IslandScenePrefabs::SelfIslandName), nullptr);
    EXPECT_NE(scene->transform().Find(IslandScenePrefabs::SelfIslandName)->gameObject().GetComponent<Island>(), nullptr);
}

// The channel picker's icons of the local payment country the devserver's player is in:
// the store and every channel its switch table opens there, each a sprite of the packed
// bundle its path names.
TEST_F(ShippedContentTest, ThePaymentChannelIconsArePackedForEveryChannelOfVietnam) {
    for (const char* channel : {"OFFICIAL", "VNP", "VTT", "GATE", "MOMOPAY"}) {
        ExpectPackedSprite(StringUtils::Format(LocalPayManager::ChannelIconPath, "VN", channel));
    }
}

TEST_F(ShippedContentTest, TheEmptyListMessageHasAPictureForEveryKindAndColour) {
    StartScene::RegisterStartup();
    engine::GameObject* copy = PackedInstance(NoMessageWrapper::AssetPath);
    ASSERT_NE(copy, nullptr);
    auto* message = copy->GetComponent<NoMessage>();
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->_assetCache, nullptr);
    EXPECT_NE(message->_img, nullptr);
    EXPECT_NE(message->_text, nullptr);
    using P = NoMessageWrapper::PictureType;
    using C = NoMessageWrapper::ColorType;
    for (P picture : {P::Envelope, P::Role})
        for (C color : {C::Brown, C::Dark, C::Orange})
            EXPECT_NE(message->_assetCache->Get(NoMessage::SpriteName(picture, color)), nullptr)
                << NoMessage::SpriteName(picture, color);
}

// The start-up preload of the packed set, as the client runs it.
class PackedPreloadTest : public ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        fs::create_directories(data_);
        engine::Application::set_persistentDataPath(data_.string());
        ResetAssetLayerState();
        lines_ = std::make_shared<CapturedLines>();
        pivotra::KTLogger::AddLoggerOutput(lines_);
        StartScene::RegisterStartup();
    }
    void TearDown() override {
        ResetAssetLayerState();
        ShippedContentTest::TearDown();
    }
    int Lines(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_->lines.begin(), lines_->lines.end(), [&](const CapturedLines::Line& l) {
            return l.text.find(part) != std::string::npos;
        }));
    }
    void Preload() {
        engine::RoutineHandle preload = AssetBundleManager::Loader().StartRoutine(Global::Assets().PreloadOnStartup());
        for (int frame = 0; frame < 1000 && preload.IsRunning(); ++frame) engine().RunFrame();
        ASSERT_FALSE(preload.IsRunning());
    }

    engine::test::TempDir temp_{"content"};
    fs::path data_ = temp_.path();
    std::shared_ptr<CapturedLines> lines_;
};

// The lowest and highest value a curve takes over 0..1.
std::pair<float, float> Range(const engine::anim::AnimationCurve& curve) {
    float low = curve.Evaluate(0), high = low;
    for (int i = 1; i <= 100; ++i) {
        const float v = curve.Evaluate(i / 100.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return {low, high};
}

// The launch cache holds the built-in head pictures and the union flags: a player or a
// sender without a head of their own shows a built-in one, a union its flag.
TEST_F(PackedPreloadTest, TheLaunchCacheHoldsTheBuiltInHeadsAndTheUnionFlags) {
    Preload();
    EXPECT_FALSE(Global::Assets().HeadSprites().empty());
    EXPECT_NE(Global::GetHead(HeadImage::DefaultHeadId), nullptr);
    EXPECT_NE(Global::GetUnionFlag(0), nullptr);
}

TEST_F(PackedPreloadTest, TheLaunchCacheCarriesEveryCurveTheWidgetsAskFor) {
    Preload();
    ASSERT_NE(Global::Assets().Curves(), nullptr);
    struct Case {
        std::string name;
        engine::anim::AnimationCurve curve;
        float start, end;  // at 0 and 1
    };
    std::vector<Case> cases;
    // A scaling popup grows from 0 to its size (1); a dropping one falls from 1 (above)
    // to its resting place (0) as its percent runs from 1 down to 0.
    for (PopupType type : {PopupType::None, PopupType::Slider, PopupType::Fade, PopupType::Drop, PopupType::Scale})
        cases.push_back({"popup " + std::to_string(static_cast<int>(type)),
                         CurveRecord::GetPopupCurve(static_cast<std::int32_t>(type)), 0, 1});
    // A dropping item rests at 0 and starts from 1 above; a slider panel ends its show
    // where its hide starts, and its hide where its next show starts.
    for (const char* name : {"itemDrop", "sliderPanelShow", "sliderHeadShow"})
        cases.push_back({name, CurveRecord::GetCurve(name), 0, 1});
    for (const char* name : {"sliderPanelHide", "sliderHeadHide"}) cases.push_back({name, CurveRecord::GetCurve(name), 1, 0});
    for (const Case& c : cases) {
        ASSERT_GT(c.curve.length(), 1) << c.name;
        EXPECT_NEAR(c.curve.Evaluate(0), c.start, 1e-4f) << c.name;
        EXPECT_NEAR(c.curve.Evaluate(1), c.end, 1e-4f) << c.name;
        const auto [low, high] = Range(c.curve);
        EXPECT_GT(high - low, 0.9f) << c.name;
        EXPECT_GT(low, -0.3f) << c.name;  // a bounce or an overshoot, never a leap
        EXPECT_LT(high, 1.3f) << c.name;
    }
    // A drop popup's hide starts at this point, so it must be the resting place.
    EXPECT_NEAR(CurveRecord::GetPopupCurve(static_cast<std::int32_t>(PopupType::Drop)).Evaluate(0.3592f), 0, 1e-3f);
    EXPECT_EQ(Lines("No Curve"), 0);
}

// Every built-in head a player's head id names (1 to the non-player characters' 27) and
// every union flag a union can pick (1 to the flag count) has its own picture in the
// launch cache, so no list shows an empty head or flag.
TEST_F(PackedPreloadTest, TheLaunchCacheCarriesAHeadForEveryHeadIdAndAFlagForEveryUnionFlag) {
    Preload();
    std::set<const engine::assets::Sprite*> heads, flags;
    for (int id = 1; id <= HeadImage::NpcHeadId; ++id) {
        const auto head = Global::GetHead(id);
        ASSERT_NE(head, nullptr) << "head " << id;
        heads.insert(head.get());
    }
    EXPECT_EQ(heads.size(), static_cast<std::size_t>(HeadImage::NpcHeadId)) << "one picture a head id";
    for (int flag = 1; flag <= Config::UnionFlagCount; ++flag) {
        const auto sprite = Global::GetUnionFlag(flag);
        ASSERT_NE(sprite, nullptr) << "flag " << flag;
        flags.insert(sprite.get());
    }
    EXPECT_EQ(flags.size(), static_cast<std::size_t>(Config::UnionFlagCount)) << "one picture a flag";
    EXPECT_EQ(Lines("sprite set: no sprite"), 0);
}

// The slot machine of the launch cache, as the login makes it: three reels of four icons
// whose stop states are those the reels ask for and call both reel events, a sharp and a
// blurred picture for every icon type, the result text's states, the coin effects, the
// attack and raid effects and every sound the reels and effects play.
TEST_F(PackedPreloadTest, TheLaunchCacheSlotMachineHasTheReelsEffectsAndSoundsTheCodeAsksFor) {
    using namespace slot;
    for (const char* path : {SlotEffect::AttackAssetPath, SlotEffect::StealAssetPath})
        EXPECT_EQ(PrefabError(path), "") << path;
    {
        std::string error;
        auto audios = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath("lz4_audios"), &error);
        ASSERT_NE(audios, nullptr) << error;
        std::vector<std::string> sounds = {"SlotColumnLoop.mp3", "SlotFast.mp3", "SlotMiddle.mp3", "SlotSlow.mp3",
                                           "SlotStop1.mp3", "SlotStop2.mp3", "SlotStop3.mp3", "WheelWinSpins.mp3",
                                           "Destiny_Tili_Show.mp3", "Destiny_Tili_Action.mp3", "WheelWinShield.mp3",
                                           "CashKingBarChange.mp3"};
        for (const char* sound : SlotEffect::GainMoneyAudioNameList) sounds.push_back(sound);
        for (const std::string& sound : sounds) {
            const engine::assets::BundleEntry* entry = audios->Find(sound);
            ASSERT_NE(entry, nullptr) << sound;
            EXPECT_EQ(entry->kind, engine::assets::AssetKind::AudioClip) << sound;
        }
        audios->Unload(true);
    }

    Preload();
    ASSERT_NE(Global::Assets().SlotPrefab(), nullptr);
    EXPECT_EQ(Lines("a bare machine"), 0);
    // The sounds the audio player is asked for from here on.
    PlayedSounds sounds;
    sounds.clear();
    Slot::Initialize();
    Slot* machine = Slot::Instance();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->_contentTrans, nullptr);
    ASSERT_NE(machine->Effect(), nullptr);
    EXPECT_EQ(machine->Effect()->Light()->transform().parent(), machine->Effect()->MoneyEffect(0)->transform().parent());
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_NE(machine->Effect()->MoneyEffect(i), nullptr) << i;
        EXPECT_FALSE(machine->Effect()->MoneyEffect(i)->activeSelf()) << i;
    }
    std::vector<std::string_view> types(std::begin(SlotConfig::SupportTypes), std::end(SlotConfig::SupportTypes));
    types.insert(types.end(), SlotResultType::WheelItemTypes.begin(), SlotResultType::WheelItemTypes.end());
    for (std::string_view type : types)
        for (bool blur : {false, true})
            EXPECT_NE(machine->GetItemIconSprite(type, blur), nullptr) << type << (blur ? " blurred" : "");
    ASSERT_NE(machine->_resultTextAnimator, nullptr);
    for (const char* state : {Slot::ANI_APPEAR, Slot::ANI_VANISH})
        EXPECT_NE(machine->_resultTextAnimator->runtimeAnimatorController()->FindState(state), nullptr) << state;

    SlotData data;
    const std::vector<std::string> strip(std::begin(SlotConfig::SupportTypes), std::end(SlotConfig::SupportTypes));
    const std::vector<std::string> letters(strip.size(), "A");
    for (int reel = 0; reel < 3; ++reel)
        data.ReelItemDataList.emplace_back(strip, letters, reel, [](const std::string&) { return true; });
    machine->SetDatas(data);
    ASSERT_EQ(machine->Columns().size(), 3u);
    const SlotAnimType stops[] = {SlotAnimType::VeryFast, SlotAnimType::Fast1,   SlotAnimType::Fast2,
                                  SlotAnimType::Middle1,  SlotAnimType::Middle2, SlotAnimType::Slow};
    for (std::size_t reel = 0; reel < 3; ++reel) {
        SlotColumnView* column = machine->Columns()[reel];
        EXPECT_EQ(&column->transform().parent()->gameObject(), &machine->_contentTrans->gameObject());
        EXPECT_FLOAT_EQ(column->transform().localPosition().x, static_cast<float>(reel) * 240.0f - 240.0f);
        ASSERT_EQ(column->Icons().size(), 4u);
        for (const SlotIconItem* icon : column->Icons()) {
            ASSERT_NE(icon->_image, nullptr);
            EXPECT_NE(icon->_image->sprite(), nullptr) << icon->spriteName;
        }
        ASSERT_NE(column->_animator, nullptr);
        const auto& controller = column->_animator->runtimeAnimatorController();
        ASSERT_NE(controller, nullptr);
        for (SlotAnimType stop : stops) {
            const std::string name(SlotAnimTypeName(stop));
            const auto* state = controller->FindState(name);
            ASSERT_NE(state, nullptr) << name;
            const auto it = std::find_if(controller->clips.begin(), controller->clips.end(),
                                         [&](const auto& clip) { return clip.name == state->clip; });
            ASSERT_NE(it, controller->clips.end()) << name;
            std::vector<std::string> events;
            for (const auto& event : it->events) events.push_back(event.function);
            EXPECT_EQ(events, (std::vector<std::string>{"PayStopAudio", "OnReelStop"})) << name;
            EXPECT_FLOAT_EQ(it->events.back().time, it->length) << name;
            const auto info = std::find_if(column->_stateInfoList.begin(), column->_stateInfoList.end(),
                                           [&](const auto& i) { return i.stateName == name; });
            ASSERT_NE(info, column->_stateInfoList.end()) << name;
            EXPECT_GT(info->length, 0) << name;
        }
    }

    // Each stop style lands every reel on its drawn icon through the packed events.
    for (SlotAnimType stop : stops) {
        SCOPED_TRACE(std::string(SlotAnimTypeName(stop)));
        sounds.clear();
        int finished = 0;
        machine->StartRoutine(machine->StartRoll([&] { ++finished; }));
        engine().RunFor(0.5);
        SlotPlayResultData pattern;
        pattern.itemIconTypeList = {2, 5, 0};
        pattern.itemAnimList.assign(3, stop);
        auto landing = machine->StartRoutine(machine->OnPlayResult(pattern, data, {}, {}));
        for (int i = 0; i < 600 && landing.IsRunning(); ++i) engine().RunFrame();
        ASSERT_FALSE(landing.IsRunning());
        EXPECT_EQ(finished, 1);
        for (std::size_t reel = 0; reel < 3; ++reel) {
            const SlotIconItem* icon = machine->Columns()[reel]->IconAtResult();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->itemData.index, pattern.itemIconTypeList[reel]) << reel;
            EXPECT_EQ(icon->_image->sprite(), machine->GetItemIconSprite(icon->itemData.eventIconName, false));
        }
        for (const char* sound : {"SlotStop1.mp3", "SlotStop2.mp3", "SlotStop3.mp3"})
            EXPECT_EQ(sounds.Count(sound), 1) << sound;
    }

    // The cash-king panel: without a slot state the card is empty; a change held for the
    // wheel slides the panel out and back, with its sound and effect, once the wheel shows.
    ASSERT_NE(machine->_cashKingInfoUI, nullptr);
    ASSERT_NE(machine->_cashKingMoneyText, nullptr);
    ASSERT_NE(machine->_cashKingInfoTrans, nullptr);
    ASSERT_NE(machine->GetCKImgTransform(), nullptr);
    ASSERT_NE(machine->_cashKingChangeEffectGO, nullptr);
    EXPECT_FALSE(machine->_cashKingChangeEffectGO->activeSelf());
    sounds.clear();
    EventCenter::Invoke(EventNames::CashKingChange, CashKingUpdateParam(false, true, 0));
    EXPECT_TRUE(machine->NeedUpdateCashKing());
    engine().RunFor(1.0);
    EXPECT_TRUE(sounds.played().empty());
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_FALSE(machine->NeedUpdateCashKing());
    float lowest = 0;
    bool effectShown = false;
    for (double t = 0; t < 4.0; t += engine::Time::deltaTime()) {
        engine().RunFrame();
        lowest = std::min(lowest, machine->_cashKingInfoTrans->localPosition().y);
        effectShown = effectShown || machine->_cashKingChangeEffectGO->activeSelf();
    }
    EXPECT_NEAR(lowest, Slot::CashKingSlideY, 0.5f);
    EXPECT_FLOAT_EQ(machine->_cashKingInfoTrans->localPosition().y, 0);
    EXPECT_TRUE(effectShown);
    EXPECT_FALSE(machine->_cashKingChangeEffectGO->activeSelf());
    EXPECT_EQ(sounds.played(), std::vector<std::string>{"CashKingBarChange.mp3"});
    EXPECT_FALSE(machine->_cashKingInfoUI->infoParam().has_value());
    EXPECT_EQ(machine->_cashKingMoneyText->text(), "");

    engine::Destroy(&machine->gameObject());
    engine().RunFrame();
    Services::RemoveAllFor(this);
}

TEST_F(ShippedContentTest, TheLanguageCdnServesEveryResourceItsTablesName) {
    const fs::path i18n = fs::path(ISLAND_DEVSERVER_ROOT) / "i18n";
    int tables = 0;
    for (const auto& language : fs::directory_iterator(i18n)) {
        const fs::path table = language.path() / "ResConf.xml";
        if (!fs::exists(table)) continue;
        ++tables;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(table.c_str())) << table;
        std::set<std::string> names;
        for (pugi::xml_node res : doc.document_element().children()) {
            std::string path = res.attribute("resourcePath").value();
            ASSERT_TRUE(path.starts_with("{cdn}")) << path;
            EXPECT_TRUE(fs::is_regular_file(i18n / path.substr(5))) << path;
            names.insert(res.attribute("name").value());
        }
        // What the start-up queries of every language.
        for (const char* name : {I18NGameResType::Language, I18NGameResType::LocalizedTTFFont})
            EXPECT_TRUE(names.count(name)) << language.path().filename() << ": " << name;
    }
    EXPECT_GT(tables, 0);

    // The general font the labels take.
    auto fonts = engine::assets::AssetBundle::LoadFromFile(
        (i18n / "English" / "dynamiclanguage_generalfont_english-1d0004.ab").string());
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->name(), "dynamiclanguage_generalfont_english");
    EXPECT_NE(fonts->LoadAsset<engine::assets::Font>("MainFont"), nullptr);

    // The localised sprites: the advert confirm window's title pictures.
    auto sprites = engine::assets::AssetBundle::LoadFromFile(
        (i18n / "English" / "dynamiclanguage_sprite_english-1d0006.ab").string());
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->name(), "dynamiclanguage_sprite_english");
    for (const char* title : {"AdTitle_tili", "AdTitle_mallGuardCardBox", "AdTitle_picRewardLimit"})
        EXPECT_NE(sprites->LoadAsset<engine::assets::Sprite>(title), nullptr) << title;
}

// Every login button's picture is named by the language CDN's picture table, so the
// buttons of every variant show theirs.
TEST_F(ShippedContentTest, TheLanguageCdnNamesThePictureOfEveryLoginButton) {
    std::map<std::string, std::string> pictures;
    TextParser::Parse(ReadFile(fs::path(ISLAND_DEVSERVER_ROOT) / "i18n" / "English" / "CdnImageUrl-1d0002.txt"),
                      pictures);
    ASSERT_FALSE(pictures.empty());
    for (const char* key : {"FBBtn.Play", "AppleLogin", LoginButtonRovIdo::ImageName, LoginButtonVOZU::ImageName}) {
        auto it = pictures.find(key);
        EXPECT_TRUE(it != pictures.end() && it->second.starts_with("Pic_") && it->second.ends_with(".png")) << key;
    }
}

// Texts the client shows with no fallback of their own: a missing one is an empty tip.
TEST_F(ShippedContentTest, ThePackedAndServedEnglishHoldTheTextsShownWithoutAFallback) {
    const fs::path files[] = {fs::path(ISLAND_PACKED_DIR) / "Localization" / "English" / "Language.txt",
                              fs::path(ISLAND_DEVSERVER_ROOT) / "i18n" / "English" / "Language-1d0005.txt"};
    for (const fs::path& file : files) {
        const std::string text = "\n" + ReadFile(file);  // every key starts a line
        ASSERT_GT(text.size(), 1u) << file;
        for (const char* key : {"WindowOpen.Error", "Login.Request.Fail", "Common.loginFail"})
            EXPECT_NE(text.find(std::string("\n") + key + " = "), std::string::npos) << file << ": " << key;
    }
    // The quit prompt on the first islands' spin page and the time-ago texts of the rows,
    // asked of the served pack only.
    const std::string served = "\n" + ReadFile(files[1]);
    for (const char* key : {"UI.QuitBuildOrMiner.tip", "UI.QuitBuildOrMiner.nousegold", "UI.QuitBuildOrMiner.usegold",
                            "UI.msg.minute", "UI.msg.hour", "UI.msg.day"})
        EXPECT_NE(served.find(std::string("\n") + key + " = "), std::string::npos) << key;
}

TEST_F(ShippedContentTest, TheSdkConfigurationIsTheLogServersApplication) {
    const auto server = devserver::LogServer::OptionsFromJson(ReadFile(fs::path(ISLAND_DEVSERVER_ROOT) / "logsrv.json"));
    const auto config = pivotra::PivotraCoreConfig::Load();
    ASSERT_TRUE(config.has_value());
    EXPECT_FALSE(config->appId.empty());
    EXPECT_EQ(config->appId, server.appId);
    EXPECT_EQ(config->appSecret, server.appSecret);
    // Nothing else of the server's settings is shipped.
    const std::string shipped = ReadFile(fs::path(ISLAND_PACKED_DIR) / "PivotraCoreConfig.json");
    EXPECT_EQ(shipped.find("pullIntervalMs"), std::string::npos);
}

// The account values shipped beside the packed bundles: a token for every event of the
// attribution table, in the form the attribution account gives them.
TEST_F(ShippedContentTest, TheAdsSettingsHoldATokenForEveryAttributionEvent) {
    const AdsSettings settings = AdsSettings::FromJson(ReadFile(fs::path(ISLAND_PACKED_DIR) / AdsSettings::FileName));
    const auto token = [](const std::string& text, std::size_t size) {
        return text.size() == size && text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
    };
    EXPECT_TRUE(token(settings.attributionAppToken, 12));
    EXPECT_EQ(settings.attributionEventTokens.size(), TrackerReportHandlerAdjust::EventNames().size());
    for (const std::string& name : TrackerReportHandlerAdjust::EventNames()) {
        ASSERT_TRUE(settings.attributionEventTokens.count(name)) << name;
        EXPECT_TRUE(token(settings.attributionEventTokens.at(name), 6)) << name;
    }
    EXPECT_FALSE(settings.supportAppKey.empty());
    EXPECT_FALSE(settings.supportDomain.empty());
    EXPECT_FALSE(settings.supportAppId.empty());
}

}  // namespace
}  // namespace game::test
