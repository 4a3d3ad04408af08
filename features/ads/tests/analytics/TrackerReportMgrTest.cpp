// The analytics tracker against the recording SDKs: the island, bet and failed-payment
// filters, the once-per-player gates across players and restarts, what each report
// sends to each service call by call, the failed platform logins, the attribution ids
// and deferred deep links, and the crash reporter.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PrefsKeys.h"
#include "core/Services.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "enum.pb.h"
#include "features/ads/CrashReportHandler.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/ISpinBet.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/ads/tests/AdsFixture.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// The event names the attribution SDK received (tokens are "tok-" + name).
Strings AttributionNames(const platform::AttributionHeadless& sdk, std::size_t from = 0) {
    // The index from skips events recorded before the caller's mark. Events() is read once, so the
    // loop runs over a single snapshot.
    Strings names;
    const auto events = sdk.Events();
    for (std::size_t i = from; i < events.size(); ++i) {
        // Cuts the four characters of "tok-", so "tok-Login" becomes "Login". A token shorter than
        // four characters would make substr throw and fail the test.
        std::string name = events[i].token.substr(4);
        // The parameters follow the name in the order the SDK holds them, giving for example
        // "PayFailed errcode=E7 userid=77", so one string comparison covers name, keys, values and
        // order.
        for (const auto& [key, value] : events[i].callbackParameters) name += " " + key + "=" + value;
        names.push_back(name);
    }
    return names;
}

// Copies the tail that begins at index from. The index must not exceed the size: from == size
// gives an empty list, anything beyond it is undefined behaviour.
Strings Since(const Strings& all, std::size_t from) { return Strings(all.begin() + static_cast<long>(from), all.end()); }

// Keeps what the tracker hands to the client, in order of arrival, so that tests can check both
// the content and the moment of delivery.
class RecordingSink final : public IAttributionSink {
public:
    void OnDeepLink(const std::string& content) override { links.push_back(content); }
    void OnAttributionParams(const AdjustEventReportParams& params) override { received.push_back(params); }
    Strings links;
    std::vector<AdjustEventReportParams> received;
};

// The slot machine's bet as the tracker reads it.
class FixedBet final : public ISpinBet {
public:
    // Returns the public field as it is at the moment of the call, so a test can change the bet
    // between two spins without providing a new service.
    std::int32_t Multiple() override { return multiple; }
    std::int32_t multiple = 0;
};

// Puts a recording sink in place and starts as player 0. No manager is made here, because several
// tests must first change the settings, the platform or the recording SDKs that creation reads.
class TrackerReportMgrTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Services::Provide<IAttributionSink>(sink_, this);
        // The once-only gates are stored under the player's id, so tests that set no id of their
        // own work on the gates of player 0.
        user_->uid = 0;
    }
    // Creating the component starts the services, so whatever should affect the start has to be
    // set before this call. mgr_ points at the newest manager only and is not valid once its
    // object has been destroyed, until Make runs again.
    TrackerReportMgr* Make() {
        mgr_ = MakeObject("GameManager")->AddComponent<TrackerReportMgr>();
        return mgr_;
    }
    // A report and what each service saw of it.
    struct Seen {
        Strings attribution, analytics;
    };
    // Marks the length of both recordings, runs the report and returns what was added. Only events
    // sent during the call itself are seen; anything that arrives in a later frame is missed.
    Seen Report(const std::function<void()>& report) {
        const std::size_t a = attribution_->Events().size(), f = analytics_->Calls().size();
        report();
        return {AttributionNames(*attribution_, a), Since(analytics_->Calls(), f)};
    }

    RecordingSink sink_;
    TrackerReportMgr* mgr_ = nullptr;
};

// Pins the start-up sequence. Other tests rely on it, for instance by expecting two crash reporter
// calls before the first report.
TEST_F(TrackerReportMgrTest, CreationStartsTheServicesInOrder) {
    Make();
    // A fatal check, since the next lines index the list. The order matters here too: index 1 is
    // used below to reach the attribution handler.
    ASSERT_EQ(mgr_->Handlers().size(), 2u);
    EXPECT_EQ(mgr_->Handlers()[0]->TrackReportType(), ReportType::Firebase);
    EXPECT_EQ(mgr_->Handlers()[1]->TrackReportType(), ReportType::Adjust);
    EXPECT_EQ(analytics_->Calls(), Strings{"SetAnalyticsCollectionEnabled:true"});
    // The device id and the attribution are asked for before Start, so an id that is not known yet
    // stays empty in the parameters until it is read again.
    EXPECT_EQ(attribution_->Calls(), (Strings{"GetAdid", "GetAttribution", "Start"}));
    const auto starts = attribution_->Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].appToken, "apptoken0001");
    // Without the release flag the SDK runs in its sandbox with verbose logs; the next test covers
    // the other branch.
    EXPECT_EQ(starts[0].environment, platform::AttributionEnvironment::Sandbox);
    EXPECT_EQ(starts[0].logLevel, platform::AttributionLogLevel::Verbose);
    EXPECT_FALSE(starts[0].sendInBackground);
    EXPECT_FALSE(starts[0].eventBufferingEnabled);
    EXPECT_TRUE(starts[0].launchDeferredDeeplink);
    EXPECT_NE(mgr_->gameObject().GetComponent<platform::AttributionComponent>(), nullptr);
    ASSERT_NE(mgr_->CrashHandler(), nullptr);
    EXPECT_TRUE(mgr_->CrashHandler()->Inited());
    EXPECT_EQ(Logged("Firebase Crashlytics init."), 1);

    // A second start on the same object does nothing.
    mgr_->Handlers()[1]->InitHandler({&mgr_->gameObject()});
    EXPECT_EQ(attribution_->Starts().size(), 1u);
}

// The release flag is static and is read while the manager starts, so it is set before Make and
// put back straight after. Left on, it would turn the later tests in this process into production
// starts.
TEST_F(TrackerReportMgrTest, AReleasePackStartsInProductionWithLogsSuppressed) {
    TrackerReportMgr::SetReleasePack(true);
    Make();
    TrackerReportMgr::SetReleasePack(false);
    // at(0) throws when no start was recorded, which fails the test instead of reading past the
    // end.
    const auto start = attribution_->Starts().at(0);
    EXPECT_EQ(start.environment, platform::AttributionEnvironment::Production);
    EXPECT_EQ(start.logLevel, platform::AttributionLogLevel::Suppress);
    EXPECT_TRUE(start.allowSuppressLogLevel);
}

// The reporter is replaced before Make because the dependency check begins during creation. Its
// settings give the result of the check and, with true, let it finish at once.
TEST_F(TrackerReportMgrTest, AFailedDependencyCheckLeavesCrashReportingUninitedButKeepsTheUserId) {
    crash_ = std::make_shared<platform::CrashReporterHeadless>(
        platform::CrashReporterHeadless::Settings{platform::DependencyStatus::UnavailableUpdaterequired, true});
    platform::ICrashReporter::Install(crash_);
    Make();
    EXPECT_FALSE(mgr_->CrashHandler()->Inited());
    EXPECT_EQ(LoggedError("[Crashlytics]Could not resolve all Firebase dependencies: UnavailableUpdaterequired"), 1);
    user_->uid = 42;
    TrackerReportMgr::ReportLogin();
    // GetDefaultApp is absent because the check failed, while SetUserId still goes through: naming
    // the player does not depend on Inited().
    EXPECT_EQ(crash_->Calls(), (Strings{"CheckAndFixDependenciesAsync", "SetUserId:42"}));
}

// With false in the settings the check stays open until Settle is called, which lets the test
// finish it from a thread of its own.
TEST_F(TrackerReportMgrTest, TheDependencyCheckMayEndOnTheLibrarysOwnThread) {
    crash_ = std::make_shared<platform::CrashReporterHeadless>(
        platform::CrashReporterHeadless::Settings{platform::DependencyStatus::Available, false});
    platform::ICrashReporter::Install(crash_);
    Make();
    EXPECT_FALSE(mgr_->CrashHandler()->Inited());
    // The join guarantees that the callback has ended before Inited() is read on this thread. No
    // engine frame runs in between, so the flag is set within the callback itself.
    std::thread([this] { crash_->Settle(); }).join();
    EXPECT_TRUE(mgr_->CrashHandler()->Inited());
    EXPECT_EQ(crash_->Calls(), (Strings{"CheckAndFixDependenciesAsync", "GetDefaultApp"}));
    // Destroying takes a frame to complete, hence the RunFrame before the static report is called
    // with no manager left.
    engine::Destroy(&mgr_->gameObject());
    engine().RunFrame();
    TrackerReportMgr::ReportLogin();  // no manager: nothing, and no crash
    EXPECT_EQ(crash_->Calls().size(), 2u);
}

// The cases sit on the edges of the filter: 2 and 3, 11 and 12, 15 and 16. Islands 3, 12 and 15
// pass, their neighbours 2, 11 and 16 do not.
TEST_F(TrackerReportMgrTest, OnlyTheCountedIslandsAreReported) {
    Make();
    TrackerReportMgr::AddListeners();
    user_->uid = 9;
    const struct {
        int island;
        bool reported;
    } cases[] = {{1, false}, {2, false}, {3, true}, {11, false}, {12, true}, {15, true}, {16, false}};
    for (const auto& c : cases) {
        // The event carries no island number; the tracker reads it from the island data, so the id
        // has to be set before the event is raised.
        island_->islandId = c.island;
        const Seen seen = Report([] { EventCenter::Invoke(EventNames::NewIsland); });
        if (c.reported) {
            EXPECT_EQ(seen.attribution, Strings{"PassIsland_" + std::to_string(c.island)}) << c.island;
            // Analytics gets two events for one island, the general level_up first and the named
            // one second. Island 12 gives "level_up character=9 level=12" and then
            // "PassIsland_12", while attribution gets the named one alone.
            EXPECT_EQ(seen.analytics, (Strings{"LogEvent:level_up character=9 level=" + std::to_string(c.island),
                                               "LogEvent:PassIsland_" + std::to_string(c.island)}))
                << c.island;
        } else {
            EXPECT_TRUE(seen.attribution.empty() && seen.analytics.empty()) << c.island;
        }
    }
}

// Samples both reported and ignored multiples: 10 is low, 20 is middle, 50 and 100 are high, while
// 0, 11, 40 and 101 send nothing at all, not even a player count.
TEST_F(TrackerReportMgrTest, TheBetMultiplePicksTheTierOfEachSpin) {
    Make();
    TrackerReportMgr::AddListeners();
    auto bet = std::make_shared<FixedBet>();
    // The test keeps its own pointer to the bet, so changing the field below is seen by the
    // tracker at the next spin.
    Services::Provide<ISpinBet>(bet, this);
    const struct {
        int multiple;
        const char* tier;
    } cases[] = {{0, ""},         {10, "PlayLowBet"},     {11, ""},           {20, "PlayMiddleBet"},
                 {40, ""},        {50, "PlayHighBet"},    {100, "PlayHighBet"}, {101, ""}};
    for (const auto& c : cases) {
        bet->multiple = c.multiple;
        // Confirms that the tracker's way of reading the bet reaches this object, so that an empty
        // report below means the filter and not a missing service.
        ASSERT_EQ(Services::Get<ISpinBet>().Multiple(), c.multiple);
        const Seen seen = Report([] { EventCenter::Invoke(EventNames::OnWheelRotateFinish, std::string()); });
        const std::string tier = c.tier;
        if (tier.empty()) {
            EXPECT_TRUE(seen.attribution.empty() && seen.analytics.empty()) << c.multiple;
            continue;
        }
        // The tier every spin; its player count only at the first spin of the tier.
        const bool first = c.multiple != 100;
        Strings attribution{tier}, analytics{"LogEvent:" + tier};
        if (first) {
            attribution.push_back(tier + "_UserCount");
            analytics.push_back("LogEvent:" + tier + "_UserCount");
        }
        EXPECT_EQ(seen.attribution, attribution) << c.multiple;
        EXPECT_EQ(seen.analytics, analytics) << c.multiple;
    }
}

// Only the code "-1" is filtered out. An empty code still produces a report with an empty value,
// and the two services name the same data differently: errcode and userid against ErrorCode and
// character.
TEST_F(TrackerReportMgrTest, AFailedPaymentOfCodeMinusOneIsIgnoredAndAnEmptyCodeIsNot) {
    Make();
    user_->uid = 5;
    EXPECT_TRUE(Report([] { TrackerReportMgr::ReportPayFailed("-1"); }).attribution.empty());
    EXPECT_TRUE(Report([] { TrackerReportMgr::ReportPayFailed("-1"); }).analytics.empty());
    const Seen seen = Report([] { TrackerReportMgr::ReportPayFailed(""); });
    EXPECT_EQ(seen.attribution, Strings{"PayFailed errcode= userid=5"});
    EXPECT_EQ(seen.analytics, Strings{"LogEvent:PayFailed ErrorCode= character=5"});
}

// Each report twice in a row: what each service receives the first and the second time.
TEST_F(TrackerReportMgrTest, EachReportReachesEachServiceAsOftenAsItWants) {
    Make();
    user_->uid = 77;
    // Login type 1 is what makes the analytics login event below read "LoginType=Facebook".
    Global::loginType = static_cast<pb::LoginType>(1);
    // One row holds a report and four expectations, for each service the first and the repeated
    // call. An empty list in an "again" column means a gate held. The gates differ by service: a
    // shop purchase repeats in analytics but not in attribution, and the cash-out entrance does
    // the reverse.
    const struct Row {
        const char* what;
        std::function<void()> report;
        Strings attributionFirst, attributionAgain, analyticsFirst, analyticsAgain;
    } rows[] = {
        {"registration", [] { TrackerReportMgr::ReportCompletedRegistration(); },
         {"CompletedRegistration userid=77"}, {},
         {"SetUserId:77", "LogEvent:CompletedRegistration"}, {"SetUserId:77"}},
        {"tutorial start", [] { TrackerReportMgr::ReportStartTutorial(); },
         {"StartedTutorial"}, {}, {"LogEvent:tutorial_begin"}, {}},
        {"tutorial end", [] { TrackerReportMgr::ReportCompletedTutorial(); },
         {"CompletedTutorial"}, {}, {"LogEvent:tutorial_complete"}, {}},
        {"login", [] { TrackerReportMgr::ReportLogin(); },
         {"Login"}, {"Login"},
         {"SetUserId:77", "LogEvent:login LoginType=Facebook"}, {"SetUserId:77", "LogEvent:login LoginType=Facebook"}},
        {"funnel", [] { TrackerReportMgr::TrackNewUserConversion("2_LoginSceneV2"); },
         {"2_LoginSceneV2"}, {}, {"LogEvent:2_LoginSceneV2"}, {}},
        {"island 5", [] { TrackerReportMgr::ReportPassIsland(5); },
         {"PassIsland_5"}, {},
         {"LogEvent:level_up character=77 level=5", "LogEvent:PassIsland_5"}, {"LogEvent:level_up character=77 level=5"}},
        {"invite", [] { TrackerReportMgr::ReportSendInviteUserNum(); },
         {"InviteUserNum"}, {}, {"LogEvent:InviteUserNum"}, {}},
        {"shop purchase", [] { TrackerReportMgr::ReportSuccessPay(PayType::Shop); },
         {"PaySuccessType_Shop"}, {}, {"LogEvent:PaySuccessType_Shop"}, {"LogEvent:PaySuccessType_Shop"}},
        {"package purchase", [] { TrackerReportMgr::ReportSuccessPay(PayType::Package); },
         {"PaySuccessType_Package"}, {}, {"LogEvent:PaySuccessType_Package"}, {"LogEvent:PaySuccessType_Package"}},
        {"failed payment", [] { TrackerReportMgr::ReportPayFailed("E7"); },
         {"PayFailed errcode=E7 userid=77"}, {"PayFailed errcode=E7 userid=77"},
         {"LogEvent:PayFailed ErrorCode=E7 character=77"}, {"LogEvent:PayFailed ErrorCode=E7 character=77"}},
        {"cash-out entrance", [] { TrackerReportMgr::ReportClickEarningOnlieEntrance(); },
         {"ClickEarningOnlineEntrance"}, {"ClickEarningOnlineEntrance"}, {"LogEvent:ClickEarningOnlineEntrance"}, {}},
        {"failed platform login", [] { TrackerReportMgr::ReportPlatformLoginFail(7); },
         {"PlatformLoginFail_Vozu"}, {"PlatformLoginFail_Vozu"}, {}, {}},
    };
    // The rows run as one player on one manager, so a new row must use an event name that no
    // earlier row has already gated, or its first call would come out empty.
    for (const Row& row : rows) {
        const Seen first = Report(row.report);
        EXPECT_EQ(first.attribution, row.attributionFirst) << row.what;
        EXPECT_EQ(first.analytics, row.analyticsFirst) << row.what;
        const Seen again = Report(row.report);
        EXPECT_EQ(again.attribution, row.attributionAgain) << row.what;
        EXPECT_EQ(again.analytics, row.analyticsAgain) << row.what;
    }
    // The login also names the player to the crash reporter.
    EXPECT_EQ(Since(crash_->Calls(), 2), (Strings{"SetUserId:77", "SetUserId:77"}));
}

// The gate is marked even when there is no token to send with. For this player the event therefore
// stays silent, also after a token has been added to the settings.
TEST_F(TrackerReportMgrTest, AnEventWithoutATokenIsNotSentButUsesUpItsGate) {
    AdsSettings settings = TestAdsSettings();
    settings.attributionEventTokens.erase("InviteUserNum");
    // The settings must be current before Make, so that the handler works with the table that
    // lacks this event.
    AdsSettings::SetCurrent(settings);
    Make();
    EXPECT_TRUE(Report([] { TrackerReportMgr::ReportSendInviteUserNum(); }).attribution.empty());
    // The gate's name is the event name followed by the service name; UserPrefs adds the player's
    // id when it stores the value.
    EXPECT_EQ(UserPrefs::GetInt("InviteUserNumAdjust"), 1);
    EXPECT_EQ(Logged("track event:key=InviteUserNum"), 0);
}

TEST_F(TrackerReportMgrTest, GatesHoldPerPlayerAndServiceAcrossARestart) {
    Make();
    // Before the first login the gates are player 0's.
    EXPECT_EQ(Report([] { TrackerReportMgr::TrackNewUserConversion("1_LaunchV2"); }).attribution, Strings{"1_LaunchV2"});
    // The stored key is event, service and player id joined together: "1_LaunchV2" + "Adjust" +
    // "0". Changing any part of that format would open every gate again for existing players.
    EXPECT_EQ(UserPrefs::GetKey("1_LaunchV2Adjust"), "1_LaunchV2Adjust0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1_LaunchV2Adjust0"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1_LaunchV2Firebase0"), 1);
    user_->uid = 100;
    EXPECT_EQ(Report([] { TrackerReportMgr::ReportStartTutorial(); }).attribution, Strings{"StartedTutorial"});
    user_->uid = 200;
    EXPECT_EQ(Report([] { TrackerReportMgr::ReportStartTutorial(); }).attribution, Strings{"StartedTutorial"})
        << "another player passes the gate again";
    EXPECT_TRUE(Report([] { TrackerReportMgr::ReportStartTutorial(); }).attribution.empty());

    // A restart: the store is saved and read again, a new manager made.
    engine::PlayerPrefs::Close();
    engine::Destroy(&mgr_->gameObject());
    engine().RunFrame();
    Make();
    user_->uid = 100;
    // Player 100 passed this gate before the restart, so neither service receives anything now.
    Seen seen = Report([] { TrackerReportMgr::ReportStartTutorial(); });
    EXPECT_TRUE(seen.attribution.empty() && seen.analytics.empty());
    // Back to the state before any login, where the gate of player 0 set at the top of the test is
    // the one that counts.
    user_->uid = 0;
    EXPECT_TRUE(Report([] { TrackerReportMgr::TrackNewUserConversion("1_LaunchV2"); }).attribution.empty())
        << "a gate set before the first login holds for later runs before any login";
    // A player id not used so far shows that the empty results above come from the gates and not
    // from a manager that stopped reporting.
    user_->uid = 300;
    seen = Report([] { TrackerReportMgr::ReportStartTutorial(); });
    EXPECT_EQ(seen.attribution, Strings{"StartedTutorial"});
    EXPECT_EQ(seen.analytics, Strings{"LogEvent:tutorial_begin"});
}

// The stored id decides whether the device has logged in before. A missing id, "0" and the
// non-numeric "x" count as never; "1" and "12345" count as logged in and hold back the two step 6
// names, but not "7_LoginOkV2".
TEST_F(TrackerReportMgrTest, FirstLoginFunnelNamesAreSkippedForADeviceThatLoggedInBefore) {
    const struct {
        const char* storedUid;
        const char* event;
        bool passed;
    } cases[] = {
        {nullptr, "6_LoginTimeoutV2", true}, {"0", "6_LoginTimeoutV2", true}, {"1", "6_LoginTimeoutV2", false},
        {"12345", "6_LoginTimeoutV2", false}, {"12345", "6_LoginSysErrV2", false}, {"12345", "7_LoginOkV2", true},
        {"x", "6_LoginTimeoutV2", true},
    };
    int player = 1000;
    for (const auto& c : cases) {
        // The store outlives each round, so the case without an id has to delete the key instead
        // of leaving it alone.
        if (c.storedUid) engine::PlayerPrefs::SetString(PrefsKeys::UID, c.storedUid);
        else engine::PlayerPrefs::DeleteKey(PrefsKeys::UID);
        // Several cases use the same event name. With an unchanged player id the gate set by the
        // first case would block the later ones and hide the rule under test.
        user_->uid = ++player;  // fresh gates
        Make();
        const std::string event = c.event;
        const Seen seen = Report([&] { TrackerReportMgr::TrackNewUserConversion(event); });
        EXPECT_EQ(seen.attribution.size(), c.passed ? 1u : 0u) << (c.storedUid ? c.storedUid : "none") << " " << event;
        // The stored id is read once and then kept, so each case needs a new manager. The frame
        // completes the removal before the next one is made.
        engine::Destroy(&mgr_->gameObject());
        engine().RunFrame();
    }
}

// Type 1 gets a name made of platform and login type, 6 and 7 have a name of their own, and 0, 5
// and 999 have none and send nothing.
TEST_F(TrackerReportMgrTest, FailedPlatformLoginsOfNewPlayersAreNamedByPlatformAndLoginType) {
    Make();
    const struct {
        int loginType;
        const char* name;
    } cases[] = {{1, "PlatformLoginFail_Marrowby_Facebook"}, {6, "PlatformLoginFail_RovIdo"},
                 {7, "PlatformLoginFail_Vozu"},              {0, ""},
                 {5, ""},                                    {999, ""}};
    for (const auto& c : cases) {
        // The log check below expects exactly one matching line, so lines from earlier rounds must
        // be gone.
        ClearLogs();
        const Seen seen = Report([&] { TrackerReportMgr::ReportPlatformLoginFail(c.loginType); });
        const std::string name = c.name;
        EXPECT_EQ(seen.attribution, name.empty() ? Strings{} : Strings{name}) << c.loginType;
        EXPECT_TRUE(seen.analytics.empty()) << "the analytics service ignores failed platform logins";
        // The line is written for login types without an event name too; it then simply ends after
        // "trackEventName:".
        EXPECT_EQ(Logged("loginType:" + TrackerReportMgr::LoginTypeName(c.loginType) +
                         ",currentPlatform:Marrowby,trackEventName:" + name),
                  1)
            << c.loginType;
    }
    // A player who logged in before reports nothing; after "Logout" the store is read again.
    engine::PlayerPrefs::SetString(PrefsKeys::UID, "55");
    EXPECT_EQ(Report([] { TrackerReportMgr::ReportPlatformLoginFail(1); }).attribution.size(), 1u)
        << "the stored id was read before and is kept until logout";
    // The manager hears of the logout through the event centre, so without the listeners the kept
    // id would not be dropped.
    TrackerReportMgr::AddListeners();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_TRUE(Report([] { TrackerReportMgr::ReportPlatformLoginFail(1); }).attribution.empty());
}

// The recording SDK is given recognisable values for the ids, which are then searched for in
// everything that was logged.
TEST_F(TrackerReportMgrTest, TheTokensAndIdsStayOutOfTheLogLines) {
    attribution_ = std::make_shared<platform::AttributionHeadless>(
        platform::AttributionHeadless::Settings{"adid-secret", std::string("organic"), "idfa-secret"});
    platform::IAttribution::Install(attribution_);
    // On this platform the ids are available during creation, so the masked line is already logged
    // and the sink already served without waiting for an answer.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    Make();
    TrackerReportMgr::ReportLogin();
    TrackerReportMgr::ReportSendInviteUserNum();
    EXPECT_EQ(Logged("[Adjust] track event:key=Login, value=******"), 1);
    EXPECT_EQ(Logged("adjust: googleadid=, idfa=******, adjustid=******, trackerName=organic"), 1);
    // Goes through normal and error lines alike. The prefix "tok-" stands for all event tokens,
    // since the test settings build each one from it.
    for (const auto& lines : {logs_, errors_})
        for (const std::string& line : lines)
            for (const char* secret : {"tok-", "apptoken0001", "adid-secret", "idfa-secret"})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    ASSERT_TRUE(mgr_->AdjustParams().has_value());
    // Masking applies to the log lines only. The stored parameters and their ToString() carry the
    // real ids, so that text must not be logged as it is.
    EXPECT_EQ(mgr_->AdjustParams()->idfa, "idfa-secret");
    EXPECT_EQ(mgr_->AdjustParams()->ToString(),
              "adjust: googleadid=, idfa=idfa-secret, adjustid=adid-secret, trackerName=organic");
    ASSERT_EQ(sink_.received.size(), 1u);
}

// Here the parameters wait for the advertising id, which arrives by a callback on a foreign
// thread. Until then the optional is empty, which callers have to allow for.
TEST_F(TrackerReportMgrTest, OnAndroidTheIdsAreAbsentUntilTheAdvertisingIdAnswer) {
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    Make();
    EXPECT_FALSE(mgr_->AdjustParams().has_value());
    EXPECT_TRUE(sink_.received.empty()) << "a login request built now carries no attribution ids";
    // Set after the start, so the empty id that was read at creation is now out of date.
    attribution_->SetAdid("adid-later");
    std::thread([this] { EXPECT_TRUE(attribution_->AnswerGoogleAdId("gaid-1")); }).join();
    // The answer is already in, but frames may be needed before the parameters appear; RunUntil
    // supplies them.
    RunUntil([this] { return mgr_->AdjustParams().has_value(); });
    ASSERT_TRUE(mgr_->AdjustParams().has_value());
    AdjustEventReportParams params = *mgr_->AdjustParams();
    EXPECT_EQ(params.googleAdid, "gaid-1");
    ASSERT_EQ(sink_.received.size(), 1u);
    EXPECT_EQ(sink_.received[0].googleAdid, "gaid-1");
    // The device id was unknown at start; a later read asks the SDK again.
    EXPECT_EQ(params.ToString(), "adjust: googleadid=gaid-1, idfa=, adjustid=, trackerName=");
    EXPECT_EQ(params.AdjustId(), "adid-later");
}

// The SDK delivers the link on its own thread, while the client must receive it on the engine
// thread. The link is therefore held until a frame runs.
TEST_F(TrackerReportMgrTest, ADeferredDeepLinkIsHandedToTheClientOnTheEngineThread) {
    Make();
    // Joined before any frame has run, so an empty sink on the next line proves that the callback
    // itself did not call the client.
    std::thread([this] { EXPECT_TRUE(attribution_->DeliverDeferredDeeplink("marrowby://localpay?status=1")); }).join();
    EXPECT_TRUE(sink_.links.empty()) << "never within the SDK's call";
    RunUntil([this] { return !sink_.links.empty(); });
    EXPECT_EQ(sink_.links, Strings{"marrowby://localpay?status=1"});
    std::thread([this] { attribution_->DeliverDeferredDeeplink(""); }).join();
    // An ignored link leaves nothing in the sink to wait for. The second log line is the sign that
    // the empty link has been dealt with, which gives the size check below its meaning.
    RunUntil([this] { return Logged("DeeplinkCallback: ") >= 2; });
    EXPECT_EQ(sink_.links.size(), 1u) << "an empty link goes nowhere";
}

// Reads a good file first and then five bad ones. The good one lists a single event, so a partial
// event table is accepted.
TEST(AdsSettingsTest, ReadsTheAccountsAndRefusesABadFileNamingTheKeyOnly) {
    const AdsSettings settings = AdsSettings::FromJson(
        R"({"attribution": {"appToken": "app-secret", "events": {"PayFailed": "abc123"}},
            "support": {"appKey": "k-secret", "domain": "d.example", "appId": "id-secret"}})");
    EXPECT_EQ(settings.attributionAppToken, "app-secret");
    EXPECT_EQ(settings.attributionEventTokens.at("PayFailed"), "abc123");
    EXPECT_EQ(settings.supportDomain, "d.example");
    // Covers an unknown event name, a token that is a number, a key holding an array, a section
    // that is a string and a root that is an array. The message must say where the problem lies.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"attribution": {"events": {"NoSuchEvent": "sec123"}}})", "attribution.events.NoSuchEvent"},
        {R"({"attribution": {"events": {"PayFailed": 7}}})", "attribution.events.PayFailed"},
        {R"({"support": {"appKey": ["sec123"]}})", "support.appKey"},
        {R"({"support": "sec123"})", "\"support\": expected an object"},
        {R"(["sec123"])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        try {
            AdsSettings::FromJson(c.json);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // "sec123" plays the part of an account value in the file; an error message that
            // repeated it would carry such values into the logs.
            EXPECT_EQ(std::string(e.what()).find("sec123"), std::string::npos) << e.what();
        }
    }
    // The number of known event names is fixed here, so adding or removing one means changing this
    // line too.
    EXPECT_EQ(TrackerReportHandlerAdjust::EventNames().size(), 53u);
}

}  // namespace
}  // namespace game::test
