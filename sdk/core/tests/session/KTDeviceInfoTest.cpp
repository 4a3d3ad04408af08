#include "sdk/core/KTDeviceInfo.h"

#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/tests/session/SessionFixture.h"

namespace pivotra::test {
namespace {

using Settings = platform::PivotraCoreNativeEditorImpl::Settings;

class DeviceInfoTest : public SessionTest {
protected:
    void Shape(const Settings& s) { PivotraCoreNative::Headless()->Configure(s); }

    template <class T>
    T Await(Task<T> task) {
        RunFramesUntil([&] { return task.IsCompleted(); }, 1000);
        return task.Result();
    }

    // The verification request the server received last.
    pb::LogSrvVerifyDeviceIDReq LastVerification() {
        pb::LogSrvVerifyDeviceIDReq req;
        EXPECT_TRUE(req.ParseFromString(server_->Requests("POST", logServer_->options().root + "/verify_device").back().body));
        return req;
    }

    std::string VerifyPath() const { return logServer_->options().root + "/verify_device"; }
};

TEST_F(DeviceInfoTest, TheServerConfirmsTheIdentifierWhichIsKeptForTheNextStart) {
    auto first = Await(KTDeviceInfo::DeviceID());
    EXPECT_EQ(first, logServer_->KnownDevices().at(0));
    EXPECT_EQ(PivotraCoreNative::Headless()->GetCachedDeviceId(), first);
    EXPECT_EQ(KTDeviceInfo::DeviceID().Result(), first);  // kept: no second verification
    EXPECT_EQ(Count("verify_device"), 1u);
    // The reply is logged, its identifier masked.
    EXPECT_EQ(LinesContaining("[VerifyDevice] response: ").size(), 1u);
    EXPECT_EQ(LinesContaining(first), std::vector<std::string>{});

    // A new run sends the kept identifier, and the server confirms it.
    KTDeviceInfo::Reset();
    EXPECT_EQ(Await(KTDeviceInfo::DeviceID()), first);
    EXPECT_EQ(LastVerification().deviceid(), first);
}

TEST_F(DeviceInfoTest, AProviderWithATextWinsAndAnEmptyOneFallsBack) {
    KTDeviceInfo::SetDeviceIDProvider([] { return std::optional<std::string>("from-provider"); });
    EXPECT_EQ(Await(KTDeviceInfo::DeviceID()), "from-provider");
    EXPECT_EQ(Count("verify_device"), 0u);

    for (auto provider : {std::function<std::optional<std::string>()>([] { return std::optional<std::string>(""); }),
                          std::function<std::optional<std::string>()>([] { return std::optional<std::string>(); })}) {
        KTDeviceInfo::Reset();
        KTDeviceInfo::SetDeviceIDProvider(provider);
        EXPECT_FALSE(Await(KTDeviceInfo::DeviceID()).empty());
    }
    EXPECT_EQ(Count("verify_device"), 2u);

    // Registered after the first read: no effect in this run.
    KTDeviceInfo::SetDeviceIDProvider([] { return std::optional<std::string>("too-late"); });
    EXPECT_NE(KTDeviceInfo::DeviceID().Result(), "too-late");
}

TEST_F(DeviceInfoTest, TheVerificationRequestCarriesWhatTheBridgeKnows) {
    Settings s;
    s.advertisingIdInfo = R"({"advertisingId":"gaid-1"})";
    s.adjustId = "adid-1";
    s.hardwareInfo = R"({"androidId":"aid","SERIAL":"","BOARD":"b","BRAND":"br","DEVICE":"d","DISPLAY":"di",
                         "HARDWARE":"h","MANUFACTURER":"m","MODEL":"mo","PRODUCT":null})";
    s.deviceId = "4242";
    s.androidSdkInt = 31;
    Shape(s);
    Await(KTDeviceInfo::DeviceID());
    auto req = LastVerification();
    EXPECT_EQ(req.ostype(), pb::OSTypeAndroid);
    EXPECT_EQ(req.osversion(), "31");
    EXPECT_EQ(req.deviceid(), "4242");
    EXPECT_EQ(req.androidparam().gaid(), "gaid-1");
    EXPECT_EQ(req.androidparam().adid(), "adid-1");
    EXPECT_EQ(req.androidparam().androidid(), "aid");
    EXPECT_TRUE(req.androidparam().has_fingerprint());
    EXPECT_EQ(req.androidparam().fingerprint().manufacturer(), "m");
    EXPECT_EQ(req.androidparam().fingerprint().product(), "");
    EXPECT_FALSE(req.has_iosparam());
    // An empty "SERIAL" is copied as the empty text.
    EXPECT_EQ(req.androidparam().buildserial(), "");
}

TEST_F(DeviceInfoTest, BridgeTextsThatAreNotWhatTheyShouldBeFailTheIdentifier) {
    struct Case {
        const char* name;
        std::string adInfo, hardware;
        bool fails;
    } cases[] = {
        {"advertising info that is no JSON", "{oops", "", true},
        {"advertising info that is an array", "[1]", "", true},
        {"an empty advertising id is left out", R"({"advertisingId":""})", "", false},
        {"hardware info that is no JSON is skipped", "", "not json", false},
        {"hardware info null is skipped", "", "null", false},
        {"hardware info that is a number", "", "5", true},
        {"a hardware member that is no text", "", R"({"BOARD": 5})", true},
    };
    for (auto& c : cases) {
        KTDeviceInfo::Reset();
        server_->ClearRequests();
        Settings s;
        s.advertisingIdInfo = c.adInfo;
        s.hardwareInfo = c.hardware;
        Shape(s);
        auto id = KTDeviceInfo::DeviceID();
        RunFramesUntil([&] { return id.IsCompleted(); }, 50);
        EXPECT_EQ(id.IsFaulted(), c.fails) << c.name;
        EXPECT_EQ(Count("verify_device"), c.fails ? 0u : 1u) << c.name;
        if (!c.fails) {
            EXPECT_EQ(LastVerification().androidparam().gaid(), "") << c.name;
        }
    }
}

TEST_F(DeviceInfoTest, AFailedIdentifierStaysFailedForTheRun) {
    Settings s;
    s.failing = {"GetHardwareInfo"};
    Shape(s);
    auto first = KTDeviceInfo::DeviceID();
    ASSERT_TRUE(first.IsFaulted());
    Shape(Settings{});
    EXPECT_TRUE(KTDeviceInfo::DeviceID().IsFaulted());
}

TEST_F(DeviceInfoTest, AConfirmationWithAnEmptyIdentifierKeepsTheCachedOne) {
    Settings s;
    s.deviceId = "old-id";
    Shape(s);
    pb::LogSrvVerifyDeviceIDRsp rsp;
    rsp.set_verifyresult(pb::DeviceVerifyResultNew);
    server_->Script("POST", VerifyPath(), devserver::Response::Bytes(rsp.SerializeAsString()));
    EXPECT_EQ(Await(KTDeviceInfo::DeviceID()), "");
    EXPECT_EQ(PivotraCoreNative::Headless()->GetCachedDeviceId(), "old-id");
}

TEST_F(DeviceInfoTest, FailedVerificationRepliesAreRetried) {
    // An empty 304 reply, a 500 and a refused connection: each retried after a growing wait.
    server_->Inject("POST", VerifyPath(), devserver::Fault::Status(304));
    server_->Inject("POST", VerifyPath(), devserver::Fault::Status(500));
    server_->Inject("POST", VerifyPath(), devserver::Fault::Refuse());
    auto id = KTDeviceInfo::DeviceID();
    RunSeconds(10 + 20 + 30 + 1);
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(Count("verify_device"), 4u);
    EXPECT_EQ(LinesContaining("[VerifyDevice] failed. status code: 304").size(), 1u);
    EXPECT_EQ(LinesContaining("[VerifyDevice] failed. status code: 500, msg: Internal Server Error").size(), 1u);
    EXPECT_EQ(LinesContaining("[VerifyDevice] response is null").size(), 1u);
}

TEST_F(DeviceInfoTest, TheApplicationRecordReadsVersionAndChannel) {
    struct Case {
        const char* name;
        std::optional<std::string> channel;  // nothing: the bridge has no value
        std::string expected;
    } cases[] = {
        {"channel set", "google", "google"},
        {"no value", std::nullopt, "unknown"},
        {"an empty value", "", ""},
    };
    for (auto& c : cases) {
        KTDeviceInfo::Reset();
        Settings s;
        s.versionName = "1.2.3";
        s.versionCode = 123;
        s.metaData = {{"kt_channel", c.channel}};
        Shape(s);
        auto app = Await(KTDeviceInfo::GetAppInfo());
        EXPECT_EQ(app->channelid(), c.expected) << c.name;
        EXPECT_EQ(app->versionname(), "1.2.3");
        EXPECT_EQ(app->versioncode(), 123);
        EXPECT_EQ(app->sdkversion(), "");
    }
}

TEST_F(DeviceInfoTest, TheDeviceRecordReadsTheEngineAndTheScreen) {
    engine::SystemInfo::set_operatingSystem("Android OS 12 / API-31");
    engine::SystemInfo::set_deviceModel("Pixel X");
    engine::SystemInfo::set_processorCount(8);
    engine::SystemInfo::set_systemMemorySize(5723);
    engine::Screen::SetResolution(1125, 2436);
    engine::Screen::set_dpi(458.6f);

    struct Case {
        const char* name;
        engine::Rect safe;
        bool cutout;
    } cases[] = {
        {"the whole screen", {0, 0, 1125, 2436}, false},
        {"one pixel narrower", {0, 0, 1124, 2436}, true},
        {"insets top and bottom", {0, 102, 1125, 2202}, true},
    };
    for (auto& c : cases) {
        engine::Screen::set_safeArea(c.safe);
        auto info = Await(KTDeviceInfo::GetDeviceInfo());
        EXPECT_EQ(info->screeninfo().hascutout(), c.cutout) << c.name;
        EXPECT_EQ(info->screeninfo().insettop(), static_cast<std::int64_t>(c.safe.yMax())) << c.name;
        EXPECT_EQ(info->screeninfo().insetheight(), static_cast<std::int64_t>(c.safe.height)) << c.name;
    }
    auto info = Await(KTDeviceInfo::GetDeviceInfo());
    EXPECT_EQ(info->osversion(), "Android OS 12 / API-31");
    EXPECT_EQ(info->model(), "Pixel X");
    EXPECT_EQ(info->sdkint(), 33u);
    EXPECT_EQ(info->idfv(), "N/A");
    EXPECT_EQ(info->cpuinfo().corenum(), 8);
    EXPECT_EQ(info->cpuinfo().archtype(), sizeof(void*) == 8 ? "ARM64" : "ARM");  // the engine's default
    EXPECT_EQ(info->cpuinfo().maxfreq(), 2400LL * 1048576);
    EXPECT_EQ(info->memoryinfo().memtotal(), 5723);
    EXPECT_EQ(info->screeninfo().reswidth(), 1125);
    EXPECT_EQ(info->screeninfo().densitydpi(), 458);
    EXPECT_EQ(info->screeninfo().realreswidth(), 0);
    EXPECT_FALSE(info->screeninfo().hasnavigationbar());
}

TEST_F(DeviceInfoTest, ProcessorArchitectureAndFrequency) {
    struct Case {
        const char* description;
        int megahertz;
        const char* arch64;
        std::int64_t maxFreq;
    } cases[] = {
        {"ARMv7 VFPv3 NEON", 3000, "ARM64", 3145728000LL},
        {"arm64 fp asimd", 1, "ARM64", 1048576LL},
        {"Intel(R) Core(TM) i7", 0, "x86_64", 0},
        {"", 2400, "x86_64", 2400LL * 1048576},
    };
    for (const Case& c : cases) {
        engine::SystemInfo::set_processorType(c.description);
        engine::SystemInfo::set_processorFrequency(c.megahertz);
        auto cpu = Await(KTDeviceInfo::GetCPUInfo());
        // The factory computes anew; the property keeps its first answer.
        if (sizeof(void*) == 8) {
            EXPECT_EQ(Await(KTDeviceInfo::GetCPUArchType()), c.arch64) << c.description;
        }
        EXPECT_EQ(cpu->maxfreq(), c.maxFreq) << c.description;
    }
}

TEST_F(DeviceInfoTest, FactsAskedFromAPoolThreadAreGatheredOnTheEngineThread) {
    Task<std::shared_ptr<pb::AppInfo>> app;
    std::thread([&] { app = KTDeviceInfo::GetAppInfo(); }).join();
    EXPECT_FALSE(app.IsCompleted());
    auto calls = PivotraCoreNative::Headless()->Calls();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Await(app)->channelid(), "Editor");
}

}  // namespace
}  // namespace pivotra::test
