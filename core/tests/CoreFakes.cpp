// The providers behind the core fakes: compiled once for every test binary rather than
// with each test file that installs them.

#include "core/tests/CoreFakes.h"

#include <utility>

namespace game::test {

namespace detail {

// One record for the whole process, made on first use. Its answers are what the fakes read, and
// its address is the owner key the fakes are registered under, which lets ResetCoreFakes withdraw
// them together.
CoreFakes& Fakes() {
    static CoreFakes fakes;
    return fakes;
}

// Answers given, else the null object's.
#define CORE_FAKE_ANSWER(I, name, ...) (a.name ? a.name(__VA_ARGS__) : I::Null().name(__VA_ARGS__))

// Like the other fakes below, this holds a reference to the shared answers and looks a slot up at
// the moment of each call. An answer installed later therefore takes effect on an object that is
// already registered, and a slot left empty falls through to the interface's null object. The
// macro reads the answers through the name "a", so that member has to keep its name.
struct FakeSession final : ISessionState {
    CoreAnswers& a;
    explicit FakeSession(CoreAnswers& answers) : a(answers) {}
    std::shared_ptr<UserData> userData() override { return CORE_FAKE_ANSWER(ISessionState, userData); }
    std::shared_ptr<IslandData> islandData() override { return CORE_FAKE_ANSWER(ISessionState, islandData); }
    std::string Version() override { return CORE_FAKE_ANSWER(ISessionState, Version); }
    std::string FullVersion() override { return CORE_FAKE_ANSWER(ISessionState, FullVersion); }
    std::string ConfigCdnUrl() override { return CORE_FAKE_ANSWER(ISessionState, ConfigCdnUrl); }
    std::string CgiBaseUrl() override { return CORE_FAKE_ANSWER(ISessionState, CgiBaseUrl); }
    std::string CdnUrl() override { return CORE_FAKE_ANSWER(ISessionState, CdnUrl); }
    std::string UpdateUrl() override { return CORE_FAKE_ANSWER(ISessionState, UpdateUrl); }
    std::string CommentUrl() override { return CORE_FAKE_ANSWER(ISessionState, CommentUrl); }
    std::string HeadUrlFormat() override { return CORE_FAKE_ANSWER(ISessionState, HeadUrlFormat); }
    bool IsGuest() override { return CORE_FAKE_ANSWER(ISessionState, IsGuest); }
    int LoginType() override { return CORE_FAKE_ANSWER(ISessionState, LoginType); }
    bool IsTestPack() override { return CORE_FAKE_ANSWER(ISessionState, IsTestPack); }
    std::string Channel() override { return CORE_FAKE_ANSWER(ISessionState, Channel); }
    std::int64_t GameStartLocalTimeStamp() override { return CORE_FAKE_ANSWER(ISessionState, GameStartLocalTimeStamp); }
    engine::Transform* MainScene() override { return CORE_FAKE_ANSWER(ISessionState, MainScene); }
};

struct FakeCover final : ILoadingCover {
    CoreAnswers& a;
    explicit FakeCover(CoreAnswers& answers) : a(answers) {}
    engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) override {
        // The routine is moved in both arms, but a conditional evaluates just one of them, so it
        // is handed on once.
        return a.ActiveLoadingUntil ? a.ActiveLoadingUntil(std::move(routine))
                                    : ILoadingCover::Null().ActiveLoadingUntil(std::move(routine));
    }
};

struct FakeTopTip final : ITopTip {
    CoreAnswers& a;
    explicit FakeTopTip(CoreAnswers& answers) : a(answers) {}
    void ShowTopTip(const std::string& message, float seconds) override {
        // Both arms are void here, so the conditional stands as a plain statement.
        CORE_FAKE_ANSWER(ITopTip, ShowTopTip, message, seconds);
    }
};

struct FakeConfirm final : IConfirmNotice {
    CoreAnswers& a;
    explicit FakeConfirm(CoreAnswers& answers) : a(answers) {}
    void ShowConfirmNotice(const std::string& message) override {
        CORE_FAKE_ANSWER(IConfirmNotice, ShowConfirmNotice, message);
    }
};

// One given answer is enough to put this whole facade in place. With LoadSprite alone given,
// LoadAssetAsync still reaches this object and is answered by the null facade.
struct FakeAssets final : IAssetFacade {
    CoreAnswers& a;
    explicit FakeAssets(CoreAnswers& answers) : a(answers) {}
    std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType& type,
                                                      const std::string& path) override {
        return CORE_FAKE_ANSWER(IAssetFacade, LoadAssetAsync, type, path);
    }
    std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string& path) override {
        return CORE_FAKE_ANSWER(IAssetFacade, LoadSprite, path);
    }
    void UnloadSprite(const std::string& path) override { CORE_FAKE_ANSWER(IAssetFacade, UnloadSprite, path); }
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() override {
        return CORE_FAKE_ANSWER(IAssetFacade, GetImageGreyMaterial);
    }
};

struct FakeBundleCache final : IBundleCache {
    CoreAnswers& a;
    explicit FakeBundleCache(CoreAnswers& answers) : a(answers) {}
    void SetBundleCacheMaximum(std::int64_t bytes) override { CORE_FAKE_ANSWER(IBundleCache, SetBundleCacheMaximum, bytes); }
    void SetBundleProgressTimeout(float seconds) override {
        CORE_FAKE_ANSWER(IBundleCache, SetBundleProgressTimeout, seconds);
    }
};

// One object serves four small interfaces, but each is registered separately and only when one of
// its own answers is given. Giving PlayerSex installs IChat and leaves the provider of IFriends as
// it was.
struct FakeFeatures final : IIslandConfigs, IFriends, IChat, IRewardDisplay {
    CoreAnswers& a;
    explicit FakeFeatures(CoreAnswers& answers) : a(answers) {}
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int islandId) override {
        return CORE_FAKE_ANSWER(IIslandConfigs, GetIslandConfig, islandId);
    }
    std::shared_ptr<IFriendEntry> GetFriendByUid(UserId uid) override {
        return CORE_FAKE_ANSWER(IFriends, GetFriendByUid, uid);
    }
    void GetHeadImageFromUrl(const std::string& url) override { CORE_FAKE_ANSWER(IFriends, GetHeadImageFromUrl, url); }
    std::optional<std::int32_t> PlayerSex() override { return CORE_FAKE_ANSWER(IChat, PlayerSex); }
    void RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action) override {
        // The action is moved inside the arm that runs, so either the test's function or the null
        // object receives it intact.
        CORE_FAKE_ANSWER(IRewardDisplay, RegisterRewardDisplayAction, key, std::move(action));
    }
    bool IsDisplayingReward() override { return CORE_FAKE_ANSWER(IRewardDisplay, IsDisplayingReward); }
};

// Six interfaces share this object in the same way as in FakeFeatures, each registered on its own
// by InstallCoreFakes.
struct FakeScreen final : IScreenLayers, ISoundPlayer, IGameStateSwitches, IForceGuide, IBackKey, IReportEnvironment {
    CoreAnswers& a;
    explicit FakeScreen(CoreAnswers& answers) : a(answers) {}
    engine::Camera* UiCamera() override { return CORE_FAKE_ANSWER(IScreenLayers, UiCamera); }
    engine::Camera* GameCamera() override { return CORE_FAKE_ANSWER(IScreenLayers, GameCamera); }
    engine::ui::RectTransform* ContentCanvas() override { return CORE_FAKE_ANSWER(IScreenLayers, ContentCanvas); }
    engine::ui::RectTransform* PopupCanvas() override { return CORE_FAKE_ANSWER(IScreenLayers, PopupCanvas); }
    void PlaySound(const std::string& soundName) override { CORE_FAKE_ANSWER(ISoundPlayer, PlaySound, soundName); }
    bool InputEnabled() override { return CORE_FAKE_ANSWER(IGameStateSwitches, InputEnabled); }
    bool ContentEnabled() override { return CORE_FAKE_ANSWER(IGameStateSwitches, ContentEnabled); }
    bool IsForcePetGuide() override { return CORE_FAKE_ANSWER(IForceGuide, IsForcePetGuide); }
    void OnBackKey() override { CORE_FAKE_ANSWER(IBackKey, OnBackKey); }
    std::int32_t HostEnvironment() override { return CORE_FAKE_ANSWER(IReportEnvironment, HostEnvironment); }
    std::string PlatformText() override { return CORE_FAKE_ANSWER(IReportEnvironment, PlatformText); }
    // Reads the ServerTime slot, which belongs to the report environment. IServerTime has a method
    // of the same name, answered from ServerTimeNow by FakeServerTime, so setting one leaves the
    // other at its null answer.
    std::int64_t ServerTime() override { return CORE_FAKE_ANSWER(IReportEnvironment, ServerTime); }
    std::string DeviceUniqueIdentifier() override { return CORE_FAKE_ANSWER(IReportEnvironment, DeviceUniqueIdentifier); }
    std::string ReportHost(std::int32_t environment) override {
        return CORE_FAKE_ANSWER(IReportEnvironment, ReportHost, environment);
    }
};

struct FakeServerTime final : IServerTime {
    CoreAnswers& a;
    explicit FakeServerTime(CoreAnswers& answers) : a(answers) {}
    // Written out by hand because the slot and the method have different names here, and the macro
    // uses one name for both.
    std::int64_t ServerTime() override { return a.ServerTimeNow ? a.ServerTimeNow() : IServerTime::Null().ServerTime(); }
    std::int64_t GetDaysBeforeNow(std::int64_t secondsBefore) override {
        return CORE_FAKE_ANSWER(IServerTime, GetDaysBeforeNow, secondsBefore);
    }
};

#undef CORE_FAKE_ANSWER

// Holds one instance of each fake, all bound to the same answers. Members are initialised in the
// order they are declared, so the answers reference has to stay first: the fakes below it copy
// that reference while they are being built.
struct Providers {
    // Calling Fakes() here also finishes building that record before this object is complete, so
    // at exit it is destroyed after the fakes that refer to it.
    CoreAnswers& answers = Fakes().answers;
    FakeSession session{answers};
    FakeCover cover{answers};
    FakeTopTip tip{answers};
    FakeConfirm confirm{answers};
    FakeAssets assets{answers};
    FakeBundleCache bundles{answers};
    FakeFeatures features{answers};
    FakeScreen screen{answers};
    FakeServerTime serverTime{answers};
};

// Static, so a fake registered with Services stays alive from one test to the next, and installing
// again registers the same object instead of a new one.
Providers& Provided() {
    static Providers providers;
    return providers;
}

template <class I, class Impl>
void ProvideFake(bool wanted, Impl& impl) {
    if (!wanted) return;
    // What a test gives replaces whatever answered before (the asset layer's own top tips).
    Services::Remove<I>();
    // The owner key must be the same address that ResetCoreFakes passes to RemoveAllFor, or the
    // fake would stay registered after the reset. The provider removed above is not remembered, so
    // a reset does not bring it back.
    Services::Provide<I>(impl, &Fakes());
}

// Moves a given answer into its slot and leaves the slot alone when nothing was given. This is
// what makes installs add up: Version from a first call survives a second call that gives only
// Channel.
template <class F>
void Take(F& slot, F& given) {
    if (given) slot = std::move(given);
}

}  // namespace detail

// Works in two steps for each group of services: register the fakes whose answers are present,
// then move those answers into the shared slots. A new answer needs a slot in CoreAnswers, a place
// in its service's condition and a Take line. Without the condition, giving it alone would not
// register the fake; without the Take, the fake would go on using the slot's earlier content or
// the null object.
void InstallCoreFakes(CoreAnswers given) {
    using namespace detail;
    Providers& f = Provided();
    CoreAnswers& a = f.answers;
    // Worked out before any Take, because a moved-from std::function is left in an unspecified
    // state and can no longer tell whether an answer was given.
    const bool session = given.userData || given.islandData || given.Version || given.FullVersion ||
                         given.ConfigCdnUrl || given.CgiBaseUrl || given.IsGuest || given.Channel ||
                         given.HeadUrlFormat || given.GameStartLocalTimeStamp || given.CdnUrl || given.UpdateUrl ||
                         given.CommentUrl || given.MainScene || given.LoginType || given.IsTestPack;
    const bool assets = given.LoadAssetAsync || given.GetImageGreyMaterial || given.LoadSprite || given.UnloadSprite;
    ProvideFake<ISessionState>(session, f.session);
    // The conversion of std::function to bool is explicit, so a single answer needs bool() to be
    // passed as an argument. Conditions joined with || convert by themselves.
    ProvideFake<ILoadingCover>(bool(given.ActiveLoadingUntil), f.cover);
    ProvideFake<ITopTip>(bool(given.ShowTopTip), f.tip);
    ProvideFake<IConfirmNotice>(bool(given.ShowConfirmNotice), f.confirm);
    ProvideFake<IAssetFacade>(assets, f.assets);
    ProvideFake<IBundleCache>(given.SetBundleCacheMaximum || given.SetBundleProgressTimeout, f.bundles);
    // The cast selects the one interface to register, so Impl is deduced as that interface and not
    // as the combined fake.
    ProvideFake<IIslandConfigs>(bool(given.GetIslandConfig), static_cast<IIslandConfigs&>(f.features));
    ProvideFake<IFriends>(given.GetFriendByUid || given.GetHeadImageFromUrl, static_cast<IFriends&>(f.features));
    ProvideFake<IChat>(bool(given.PlayerSex), static_cast<IChat&>(f.features));
    ProvideFake<IRewardDisplay>(bool(given.RegisterRewardDisplayAction) || bool(given.IsDisplayingReward), static_cast<IRewardDisplay&>(f.features));
    // From here the answers tested above are moved out of "given", so a condition that reads one
    // of them must stay above this point.
    Take(a.userData, given.userData);
    Take(a.islandData, given.islandData);
    Take(a.Version, given.Version);
    Take(a.FullVersion, given.FullVersion);
    Take(a.ConfigCdnUrl, given.ConfigCdnUrl);
    Take(a.CgiBaseUrl, given.CgiBaseUrl);
    Take(a.IsGuest, given.IsGuest);
    Take(a.Channel, given.Channel);
    Take(a.ActiveLoadingUntil, given.ActiveLoadingUntil);
    Take(a.ShowTopTip, given.ShowTopTip);
    Take(a.GetIslandConfig, given.GetIslandConfig);
    Take(a.SetBundleCacheMaximum, given.SetBundleCacheMaximum);
    Take(a.SetBundleProgressTimeout, given.SetBundleProgressTimeout);
    Take(a.RegisterRewardDisplayAction, given.RegisterRewardDisplayAction);
    Take(a.HeadUrlFormat, given.HeadUrlFormat);
    Take(a.GameStartLocalTimeStamp, given.GameStartLocalTimeStamp);
    Take(a.PlayerSex, given.PlayerSex);
    Take(a.GetFriendByUid, given.GetFriendByUid);
    Take(a.GetHeadImageFromUrl, given.GetHeadImageFromUrl);
    Take(a.CdnUrl, given.CdnUrl);
    Take(a.UpdateUrl, given.UpdateUrl);
    Take(a.CommentUrl, given.CommentUrl);
    Take(a.ShowConfirmNotice, given.ShowConfirmNotice);
    Take(a.GetImageGreyMaterial, given.GetImageGreyMaterial);
    Take(a.MainScene, given.MainScene);
    Take(a.LoadAssetAsync, given.LoadAssetAsync);
    Take(a.LoginType, given.LoginType);
    Take(a.IsTestPack, given.IsTestPack);
    Take(a.LoadSprite, given.LoadSprite);
    Take(a.UnloadSprite, given.UnloadSprite);
    // The second group can come after the first group's moves because its conditions read slots
    // that have not been taken yet.
    ProvideFake<IScreenLayers>(given.UiCamera || given.GameCamera || given.ContentCanvas || given.PopupCanvas,
                               static_cast<IScreenLayers&>(f.screen));
    ProvideFake<ISoundPlayer>(bool(given.PlaySound), static_cast<ISoundPlayer&>(f.screen));
    ProvideFake<IGameStateSwitches>(given.InputEnabled || given.ContentEnabled, static_cast<IGameStateSwitches&>(f.screen));
    ProvideFake<IForceGuide>(bool(given.IsForcePetGuide), static_cast<IForceGuide&>(f.screen));
    ProvideFake<IBackKey>(bool(given.OnBackKey), static_cast<IBackKey&>(f.screen));
    // Tests given.ServerTime, the report environment's answer; ServerTimeNow does not count here
    // and is tested for IServerTime further down.
    ProvideFake<IReportEnvironment>(given.HostEnvironment || given.PlatformText || given.ServerTime ||
                                        given.DeviceUniqueIdentifier || given.ReportHost,
                                    static_cast<IReportEnvironment&>(f.screen));
    Take(a.UiCamera, given.UiCamera);
    Take(a.GameCamera, given.GameCamera);
    Take(a.ContentCanvas, given.ContentCanvas);
    Take(a.PopupCanvas, given.PopupCanvas);
    Take(a.PlaySound, given.PlaySound);
    Take(a.InputEnabled, given.InputEnabled);
    Take(a.ContentEnabled, given.ContentEnabled);
    Take(a.IsForcePetGuide, given.IsForcePetGuide);
    Take(a.OnBackKey, given.OnBackKey);
    Take(a.HostEnvironment, given.HostEnvironment);
    Take(a.PlatformText, given.PlatformText);
    Take(a.ServerTime, given.ServerTime);
    Take(a.DeviceUniqueIdentifier, given.DeviceUniqueIdentifier);
    Take(a.ReportHost, given.ReportHost);
    ProvideFake<IServerTime>(given.ServerTimeNow || given.GetDaysBeforeNow, f.serverTime);
    Take(a.ServerTimeNow, given.ServerTimeNow);
    Take(a.GetDaysBeforeNow, given.GetDaysBeforeNow);
}

// Returns the shared state to empty between tests. The fakes themselves live on and can be
// installed again.
void ResetCoreFakes() {
    // Withdrawn by owner, so providers registered under another key stay. Doing this first means
    // no registered fake is left answering from slots that are being cleared.
    Services::RemoveAllFor(&detail::Fakes());
    // Assigned in place and not replaced by a new record, because the fakes hold references to
    // this very object.
    detail::Fakes().answers = CoreAnswers{};
    ISessionState::RenewNullRecords();
}

}  // namespace game::test
