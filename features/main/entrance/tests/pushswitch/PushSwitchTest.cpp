// The push time windows: the login reply's switches or the two default windows, and each
// switch change posted to the devserver's "userinfo/pushSwitch" on loopback; the
// devserver's entrance icons on its CDN root.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/tests/FeatureNetFixture.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/main/entrance/tests/PushSwitches.h"
#include "interface.pb.h"
#include "net/WebRequest.h"
#include "state/Global.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

class PushSwitchTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(4242);
        UseOwnGlobals(false);
        ServeFeatures();
        NotificationContext::Instance().Clear();
    }
    void TearDown() override {
        NotificationContext::Instance().Clear();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    // The changes the devserver recorded, "id=value,...".
    std::string Recorded() {
        return GetDev("/dev/entrance/pushSwitch");
    }
    // Lets the posts of this frame reach the devserver.
    void Settle() {
        for (int i = 0; i < 20; ++i) engine().RunFrame();
    }
    static std::string Window(int id) {
        PushData data = NotificationContext::Instance().GetPushDatabyId(id);
        return data.startPushTimeStr + "-" + data.endPushTimeStr + (data.isOn ? " on" : " off");
    }

};

TEST_F(PushSwitchTest, WithoutSwitchesTheDayAndNightWindowsAreTheDefaults) {
    pb::PushSwitchInfo empty;
    for (const pb::PushSwitchInfo* info : {static_cast<const pb::PushSwitchInfo*>(nullptr), static_cast<const pb::PushSwitchInfo*>(&empty)}) {
        NotificationContext::Instance().Clear();
        NotificationContext::Instance().ParsePushData(info);
        EXPECT_EQ(Window(1), "08:00-22:00 on");
        EXPECT_EQ(Window(2), "22:00-08:00 on");
        EXPECT_EQ(NotificationContext::Instance().PushDataDic().size(), 2u);
    }
}

TEST_F(PushSwitchTest, TheLoginSwitchesReplaceByIdAndKeepOthers) {
    NotificationContext& context = NotificationContext::Instance();
    context.ParsePushData(nullptr);
    pb::PushSwitchInfo info = PushSwitches({{1, "09:00", "21:00", false}, {3, "12:00", "13:00", true},
                                        {3, "12:30", "13:30", false}});
    context.ParsePushData(&info);
    EXPECT_EQ(Window(1), "09:00-21:00 off");
    EXPECT_EQ(Window(2), "22:00-08:00 on");  // not in the list: kept
    EXPECT_EQ(Window(3), "12:30-13:30 off");  // the later duplicate wins
    // An id never stored reads as on with no times, and is not stored by the read.
    EXPECT_EQ(Window(9), "- on");
    EXPECT_FALSE(context.PushDataDic().contains(9));
}

TEST_F(PushSwitchTest, SwitchingAWindowPostsItsIdAndValueAndAnUnknownIdNothing) {
    NotificationContext& context = NotificationContext::Instance();
    context.ParsePushData(nullptr);
    context.SetPushSwitchById(1, false);
    Settle();
    context.SetPushSwitchById(2, true);
    Settle();
    context.SetPushSwitchById(7, false);
    Settle();
    EXPECT_EQ(Recorded(), "1=0,2=1");
    EXPECT_EQ(Window(1), "08:00-22:00 off");
    EXPECT_FALSE(context.PushDataDic().contains(7));
}

TEST_F(PushSwitchTest, ChangesOfOneSwitchReachTheServerOneAfterAnotherAndTheLatestWins) {
    struct Case {
        std::vector<bool> changes;  // made within one frame
        const char* last;           // what the server holds in the end
    } cases[] = {
        {{false, true}, "1=0,1=1"},
        {{false, true, false, true}, "1=0,1=1"},  // the ones made meanwhile collapse into the latest
        {{true, false, false}, "1=1,1=0"},
    };
    NotificationContext& context = NotificationContext::Instance();
    std::string recorded;
    for (const Case& c : cases) {
        context.ParsePushData(nullptr);
        // The first post is answered 5 s after it arrived; the next waits for that answer.
        api_->Inject(NotificationContext::PushSwitchUrl, devserver::Fault::Delay(5));
        for (bool on : c.changes) context.SetPushSwitchById(1, on);
        Settle();
        const std::string first = std::string(c.changes.front() ? "1=1" : "1=0");
        EXPECT_EQ(Recorded(), recorded + first) << c.last;
        engine().RunFor(6);
        Settle();
        recorded += c.last;
        EXPECT_EQ(Recorded(), recorded) << c.last;
        recorded += ",";
        EXPECT_EQ(Window(1), std::string("08:00-22:00 ") + (c.changes.back() ? "on" : "off"));
    }
}

TEST_F(PushSwitchTest, TheCdnRootServesTheEntranceIconsOfLetterIdsOnly) {
    struct Case {
        const char* path;
        long code;
    };
    for (const Case& c : {Case{"/cdn/img/changeLog/Icon_activity.png", 200}, Case{"/cdn/img/changeLog/Icon_passMedal.png", 200},
                          Case{"/cdn/img/changeLog/Icon_.png", 404}, Case{"/cdn/img/changeLog/Icon_a1.png", 404},
                          Case{"/cdn/img/changeLog/Icon_activity.jpg", 404}}) {
        SCOPED_TRACE(c.path);
        WebRequest request(server_->BaseUrl() + c.path, "GET");
        request.SendWebRequest();
        for (int i = 0; i < 600 && !request.isDone(); ++i) engine().RunFrame();
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.responseCode(), c.code);
        if (c.code == 200) {
            EXPECT_EQ(request.text().substr(1, 3), "PNG");
        }
    }
}

}  // namespace
}  // namespace game::test
