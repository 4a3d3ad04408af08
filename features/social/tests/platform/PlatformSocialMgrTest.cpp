// The social platform layer on the virtual clock against the devserver: the switch rows
// and their ways, the daily showings, the share link, the result mapping, reports and
// invitation records, quiet batches and the guarded graph calls.

#include "features/social/tests/platform/PlatformSocialFixture.h"

#include <algorithm>
#include <map>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/tests/CapturedLines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/social/PlatformBonus.h"
#include "features/social/PlatformSocialHandlerFacebook.h"
#include "features/social/PlatformSocialReportData.h"
#include "features/social/QuietMgr.h"
#include "net/FormEncoding.h"
#include "ui/InviteButtons.h"

namespace game::test {
namespace {

TEST_F(PlatformSocialTest, WaysAndIsShareEnableFollowTheRow) {
    // Parts of the way list that are no number are skipped, so "1|2|x|3" yields 1 Dialogue, 2
    // ShareAll and 3 ShareLocal, in the row's order.
    SetRows({{"InviteShare", "1|2|x|3"},
             {"FriendInvite", "3"},
             {"FindIsland", "1", 0, 0, 5},
             {"StealCK", "1|2", 2},
             {"sendHeart", "1", 1}});
    struct Case {
        ShareType type;
        int island;
        ShareWay way;
        bool enabled;
    };
    // Either needs Dialogue or ShareAll in the row, so a row of "3" alone refuses it, and None is
    // refused even when every way is listed. The opening island is an inclusive lower bound: with
    // 5 in the row, island 4 is refused while 5 and 6 are allowed.
    const Case cases[] = {
        {ShareType::InviteShare, 1, ShareWay::Dialogue, true},   {ShareType::InviteShare, 1, ShareWay::ShareAll, true},
        {ShareType::InviteShare, 1, ShareWay::ShareLocal, true}, {ShareType::InviteShare, 1, ShareWay::Either, true},
        {ShareType::InviteShare, 1, ShareWay::None, false},      {ShareType::FriendInvite, 1, ShareWay::ShareLocal, true},
        {ShareType::FriendInvite, 1, ShareWay::Either, false},   {ShareType::FindIsland, 4, ShareWay::Dialogue, false},
        {ShareType::FindIsland, 5, ShareWay::Dialogue, true},    {ShareType::FindIsland, 6, ShareWay::Either, true},
        {ShareType::StealCK, 9, ShareWay::Dialogue, false},  // a row of main type 2 is no row
        {ShareType::sendHeart, 1, ShareWay::Dialogue, false},  // a quiet row is no share row
        {ShareType::KillBoss, 9, ShareWay::Dialogue, false},
    };
    for (const Case& c : cases) {
        // The rows were applied before the island changes, so the island has to be read when the
        // question is asked and not when the table is loaded.
        island_->islandId = c.island;
        // The lookup is dereferenced unchecked: a kind without a row, such as KillBoss here, must
        // still give a config, one that allows nothing.
        EXPECT_EQ(mgr_->GetShareSwitchConfig(c.type)->IsShareEnable(c.way), c.enabled)
            << ShareTypeName(c.type) << " on island " << c.island << " way " << static_cast<int>(c.way);
    }
    EXPECT_EQ(mgr_->GetShareSwitchConfig(ShareType::InviteShare)->wayList(),
              (std::vector<ShareWay>{ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}));
    // Quiet rows, those of main type 1, are kept apart from the share rows and looked up by name.
    // The same sendHeart row that is refused as a share above is enabled here.
    EXPECT_TRUE(mgr_->GetQuietSwitchConfig("sendHeart")->IsShareEnable(ShareWay::Dialogue));

    // Either on a row of the share sheet alone still shares by the sheet.
    std::vector<PlatformSocialResultFlag> results;
    // IsShareEnable refuses Either for this row, yet Share does not fail: it falls back to the
    // sheet. The sheet's answer only ends the wait, so even false gives Succ.
    mgr_->Share(ShareParam(ShareType::FriendInvite, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite,
                           [&](const PlatformSocialResult& r) { results.push_back(r.Flag); }));
    ASSERT_TRUE(sheet_->IsWaiting());
    sheet_->Answer(false);  // whatever the sheet says
    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Succ}));
}

TEST_F(PlatformSocialTest, TheTableIsRetriedFiveTimesInARunOfTheClient) {
    // The output is added to the logger once per process. If the test is repeated, the same one is
    // cleared and used again, so lines are not captured twice.
    static const auto lines = [] {
        auto captured = std::make_shared<CapturedLines>();
        pivotra::KTLogger::AddLoggerOutput(captured);
        return captured;
    }();
    lines->lines.clear();
    const auto failures = [] {
        int n = 0;
        for (const auto& line : lines->lines)
            if (line.text.find("Request Config Fail : ShareSwitch.bytes") != std::string::npos) ++n;
        return n;
    };
    // No server record names the table here, so every request fails.
    auto* centre = managers_->AddComponent<ConfigCenterMgr>();
    // The table is requested through the config centre, so the component just added must be the
    // one in use.
    ASSERT_EQ(ConfigCenterMgr::Instance(), centre);
    // The start event sets off the request, and each failure leads to another try until five
    // retries are used. The failure line is logged when the retries run out and not for each
    // attempt, hence a count of 5 with one line.
    EventCenter::Invoke(EventNames::GameStart);
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(mgr_->retrySwitchConfigCount(), 5);
    EXPECT_EQ(failures(), 1);
    // The count is never reset: a later start requests once and only logs.
    EventCenter::Invoke(EventNames::GameStart);
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(mgr_->retrySwitchConfigCount(), 5);
    EXPECT_EQ(failures(), 2);
}

TEST_F(PlatformSocialTest, ALaterRowReplacesAndAReloadRemovesNothing) {
    // The second load names InviteShare only. Its way list is replaced as a whole, from 1 to 3,
    // and not merged, while KillBoss keeps way 2 from the first load.
    SetRows({{"InviteShare", "1"}, {"KillBoss", "2"}});
    SetRows({{"InviteShare", "3"}});
    EXPECT_FALSE(mgr_->GetShareSwitchConfig(ShareType::InviteShare)->IsShareEnable(ShareWay::Dialogue));
    EXPECT_TRUE(mgr_->GetShareSwitchConfig(ShareType::InviteShare)->IsShareEnable(ShareWay::ShareLocal));
    EXPECT_TRUE(mgr_->GetShareSwitchConfig(ShareType::KillBoss)->IsShareEnable(ShareWay::ShareAll));
}

TEST_F(PlatformSocialTest, TheExposureLimitCountsTodayAndIsFreeAfterTheDateChanges) {
    // The last number is the daily limit: 2 for GainSkin, none for KillBoss, 1 for the quiet row
    // sendHeart.
    SetRows({{"GainSkin", "1", 0, 0, 0, 2}, {"KillBoss", "1", 0, 0, 0, 0}, {"sendHeart", "1", 1, 0, 0, 1}});
    EventCenter::Invoke(EventNames::GameStart);
    for (int i = 0; i < 5; ++i) mgr_->RecordShareExposure(ShareType::KillBoss);
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::KillBoss));  // limit 0: never
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::GainSkin));
    mgr_->RecordShareExposure(ShareType::GainSkin);
    // The limit is reached when the count equals it: with a limit of 2, one showing leaves room
    // and the second closes it.
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::GainSkin));
    mgr_->RecordShareExposure(ShareType::GainSkin);
    EXPECT_TRUE(mgr_->IsShareExposureLimit(ShareType::GainSkin));
    mgr_->RecordShareExposure(ShareType::sendHeart);  // a quiet row counts too
    EXPECT_TRUE(mgr_->IsShareExposureLimit(ShareType::sendHeart));
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::StealCK));  // no row

    // The counts live in the player's preference, so a new start of the same day keeps them.
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_TRUE(mgr_->IsShareExposureLimit(ShareType::GainSkin));

    // 86,400,000,000 microseconds are 24 hours, so the date changes whatever the time of day the
    // clock shows.
    engine().virtualClock()->SetUtcNowMicros(engine().virtualClock()->UtcNowMicros() + 86'400'000'000LL);
    // The date is checked when the limit is asked for, so the old count stops mattering even
    // before a new start. The start that follows must not bring it back from the preference.
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::GainSkin));
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_FALSE(mgr_->IsShareExposureLimit(ShareType::GainSkin));
}

TEST_F(PlatformSocialTest, TheShareLinkCarriesSevenEscapedParameters) {
    island_->islandId = 7;
    user_->uid = 500;
    struct Case {
        ShareParam param;
        SocialDestination destination;
        std::string type;
    };
    // The link's type is the kind's name followed by what identifies the thing shared: the island
    // for FindIsland (7), the two reward texts for GainSkin ("skin" and "3"), nothing for
    // sendHeart.
    ShareParam gainSkin(ShareType::GainSkin, ShareOpenType::Default, ShareWay::ShareAll, ShareActive::Invite);
    gainSkin.ExtraData = ShareRewardDetail{"skin", "3"};
    // These texts contain characters that have a meaning in a link. Unescaped, "&uid=1" would add
    // a field and "#x" would cut off the rest; escaped, there are still seven fields and the type
    // decodes to the exact text.
    ShareParam hostile(ShareType::GainSkin, ShareOpenType::Default, ShareWay::ShareAll, ShareActive::Invite);
    hostile.ExtraData = ShareRewardDetail{"skin&uid=1", "#x"};
    const Case cases[] = {
        {ShareParam(ShareType::FindIsland, ShareOpenType::Default, ShareWay::Dialogue, ShareActive::Invite),
         SocialDestination::Space, "FindIsland7"},
        {gainSkin, SocialDestination::Messenger, "GainSkinskin3"},
        {hostile, SocialDestination::Local, "GainSkinskin&uid=1#x"},
        {ShareParam(ShareType::sendHeart, ShareOpenType::Default, ShareWay::Either, ShareActive::Invite),
         SocialDestination::Session, "sendHeart"},
    };
    for (const Case& c : cases) {
        const std::string link = PlatformSocialChannelParam(c.param, c.destination).linkUrl;
        const std::string prefix = "https://share.example/fbShare/show?";
        ASSERT_TRUE(link.starts_with(prefix)) << link;
        const auto fields = FormEncoding::Parse(link.substr(prefix.size()));
        // Stops the test here on a wrong count, since the fields are read by index below.
        ASSERT_EQ(fields.size(), 7u) << link;
        std::vector<std::string> names;
        for (const auto& [name, value] : fields) names.push_back(name);
        // The order is part of the check because the values are compared by position. Of time and
        // adjustid only the names are compared.
        EXPECT_EQ(names, (std::vector<std::string>{"type", "lang", "time", "uid", "adjustid", "scene", "destination"}));
        EXPECT_EQ(fields[0].second, c.type);
        EXPECT_EQ(fields[1].second, "en");
        EXPECT_EQ(fields[3].second, "500");
        // The scene and the destination travel as the numbers of their enums, so renumbering
        // either enum changes the links.
        EXPECT_EQ(fields[5].second, std::to_string(static_cast<int>(c.param.Type)));
        EXPECT_EQ(fields[6].second, std::to_string(static_cast<int>(c.destination)));
    }
}

TEST_F(PlatformSocialTest, PlatformAnswersMapToResults) {
    struct Case {
        platform::FacebookResult answer;
        bool appRequest;
        PlatformSocialResultFlag flag;
    };
    // An answer holds a text, an error, whether it was cancelled, and the recipients if there was
    // a list. An app request without a list fails, while an empty list still succeeds. A cancel
    // stays a cancel even with recipients.
    const Case cases[] = {
        {{"{}", "", true, std::nullopt}, false, PlatformSocialResultFlag::Cancel},
        {{"", "boom", false, std::nullopt}, false, PlatformSocialResultFlag::Fail},
        {{"{}", "", false, std::nullopt}, false, PlatformSocialResultFlag::Succ},
        {{"{}", "", false, std::nullopt}, true, PlatformSocialResultFlag::Fail},  // no recipient list
        {{"{}", "", false, std::vector<std::string>{}}, true, PlatformSocialResultFlag::Succ},
        {{"{}", "", true, std::vector<std::string>{"1"}}, true, PlatformSocialResultFlag::Cancel},
    };
    for (const Case& c : cases) {
        const PlatformSocialResult result = ToPlatformSocialResult(c.answer, c.appRequest);
        EXPECT_EQ(result.Flag, c.flag) << c.answer.error << c.appRequest;
        EXPECT_EQ(result.Error, c.answer.error);
        // The count follows the list and not the outcome: the cancelled request with one recipient
        // still counts 1, and an answer that is no app request counts 0.
        EXPECT_EQ(result.SendCount(), c.appRequest && c.answer.to ? static_cast<int>(c.answer.to->size()) : 0);
    }
}

TEST_F(PlatformSocialTest, OnlySuccessesReachTheGameServerAndEveryOutcomeTheDataCentre) {
    SetRows({{"KillBoss", "1", 0, 17}, {"StealCK", "1", 0, 15}});
    Text("Feed.success", "shared");
    Text("Feed.false", "not shared");
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };

    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Initiative, ShareWay::Dialogue, ShareActive::Invite, record));
    sdk_->session().nextAnswers.push_back({true, ""});
    mgr_->Share(ShareParam(ShareType::StealCK, ShareOpenType::Auto, ShareWay::Dialogue, ShareActive::Invite, record));
    sdk_->session().nextAnswers.push_back({false, "no network"});
    mgr_->Share(ShareParam(ShareType::StealCK, ShareOpenType::Auto, ShareWay::Dialogue, ShareActive::Invite, record));
    mgr_->Share(ShareParam(ShareType::HandBook, ShareOpenType::Auto, ShareWay::Either, ShareActive::Invite, record));
    // A cancel inside the game has no callback and goes to the data centre only, so there will be
    // five reports for four results.
    mgr_->ReportShareCancelInGame(ShareType::KillBoss, ShareOpenType::Default);
    // Results and tips are there at once, but the server calls and reports are requests that must
    // arrive before they are read.
    Drain();

    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Succ, PlatformSocialResultFlag::Cancel,
                                                               PlatformSocialResultFlag::Fail, PlatformSocialResultFlag::Fail}));
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"shared", "not shared", "not shared"}));
    const auto calls = api_->Calls(PlatformSocialMgr::ReportSharePath);
    ASSERT_EQ(calls.size(), 1u);
    // The fields repeat columns of the success report below: 6 is the active, 17 the row's report
    // id and 3 the destination.
    EXPECT_EQ(calls[0].Field("type"), "6");
    EXPECT_EQ(calls[0].Field("subType"), "17");
    EXPECT_EQ(calls[0].Field("subTypeSrc"), "3");

    const auto reports = ShareReports();
    ASSERT_EQ(reports.size(), 5u);
    // After the 13 header columns: uid, guest, island, stars, sex, open type, active,
    // report id, destination, send count, social type, result, recipients.
    const auto content = [](const std::vector<std::string>& columns) {
        return std::vector<std::string>(columns.begin() + 13, columns.end());
    };
    // Each report is a request of its own, so they may arrive in any order.
    const auto count = [&](auto&& matches) {
        return std::count_if(reports.begin(), reports.end(), [&](const auto& columns) { return matches(content(columns)); });
    };
    using Columns = std::vector<std::string>;
    // Compares a whole success. The closing empty text is the recipients column, which is present
    // even when there are none.
    EXPECT_EQ(count([](const Columns& c) {
                  return c == Columns{"500", "0", "7", "42", "M", "1", "6", "17", "3", "0", "1", "3", ""};
              }),
              1);
    // Result 1 is a cancel, 2 a failure and 3 a success. Both StealCK shares carry id 15, so only
    // the result tells them apart.
    EXPECT_EQ(count([](const Columns& c) { return c[7] == "15" && c[11] == "1"; }), 1);
    EXPECT_EQ(count([](const Columns& c) { return c[7] == "15" && c[11] == "2"; }), 1);
    EXPECT_EQ(count([](const Columns& c) { return c[7] == "0"; }), 1);  // a kind without a row reports id 0
    // This report also has KillBoss's id 17; destination 999 separates it from the success above.
    EXPECT_EQ(count([](const Columns& c) { return c[8] == "999" && c[7] == "17"; }), 1);  // the in-game cancel
}

TEST_F(PlatformSocialTest, InviteRecordsOnlyARecipientList) {
    SetRows({{"InviteShare", "1|2"}});
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };

    // The fallback channel: a success without recipients.
    mgr_->SetHandler(std::make_unique<PlatformSocialHandlerBase>());
    mgr_->Invite(ShareParam(ShareType::InviteShare, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite, record));
    Drain();
    EXPECT_TRUE(api_->Calls(PlatformSocialMgr::InviteSendPath).empty());

    mgr_->SetHandler(std::make_unique<PlatformSocialHandlerFacebook>());
    // Unlike the queued answers this list stays in force until it is reset, and app requests sent
    // by filter come back with it as their recipients.
    sdk_->session().filterRecipients = std::vector<std::string>{"11", "12"};
    // The invitation the friends read: the drawn text of each family, the title's text
    // as its message and the message's as its title.
    Text("FB.invite.msg0", "Come and play with me!");
    Text("FB.invite.title0", "Join me on the islands");
    // The row allows both Dialogue and ShareAll; Either picks the dialogue, seen as an app
    // request.
    mgr_->Invite(ShareParam(ShareType::InviteShare, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite, record));
    ASSERT_EQ(sdk_->AppRequests().size(), 1u);
    EXPECT_EQ(sdk_->AppRequests()[0].filters, (std::vector<std::string>{"app_non_users"}));
    EXPECT_EQ(sdk_->AppRequests()[0].title, "Come and play with me!");
    EXPECT_EQ(sdk_->AppRequests()[0].message, "Join me on the islands");
    // Without the list the next answer has no recipients at all, which for an app request means
    // Fail.
    sdk_->session().filterRecipients.reset();
    mgr_->Invite(ShareParam(ShareType::InviteShare, ShareOpenType::Initiative, ShareWay::Dialogue, ShareActive::Invite, record));
    // No allowed way: the caller alone hears of it.
    mgr_->Invite(ShareParam(ShareType::FriendInvite, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite, record));
    Drain();
    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Succ, PlatformSocialResultFlag::Succ,
                                                               PlatformSocialResultFlag::Fail, PlatformSocialResultFlag::Fail}));
    const auto invites = api_->Calls(PlatformSocialMgr::InviteSendPath);
    // Four invitations leave one record, since only one of them came back with recipients; these
    // are joined with a comma.
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0].Field("target"), "11,12");
    // Both successes are reported as shares, including the fallback channel's, which left no
    // invitation record.
    EXPECT_EQ(api_->Calls(PlatformSocialMgr::ReportSharePath).size(), 2u);
}

TEST_F(PlatformSocialTest, QuietMessagesGoInBatchesOfFiftyEachAfterASuccess) {
    SetRows({{"sendHeart", "1", 1, 1001}});
    // Answers are held until AnswerNext, so the test can see that a batch is sent only after the
    // one before it has succeeded.
    sdk_->session().deferAnswers = true;
    std::vector<int> sent;
    // 120 friends make batches of 50, 50 and 20. The callback runs once for each batch with that
    // batch's count; -1 marks a failure so that it cannot pass for an empty batch.
    QuietMgr::SendQuiet(ShareType::sendHeart, Friends(120), [&](const PlatformSocialResult& r) {
        sent.push_back(r.IsSucc() ? r.SendCount() : -1);
    }, true);
    ASSERT_EQ(sdk_->AppRequests().size(), 1u);
    EXPECT_EQ(sdk_->AppRequests()[0].to.size(), 50u);
    EXPECT_EQ(sdk_->AppRequests()[0].to.front(), "9000");
    // The request's data is the sender's uid and the kind's name, joined by '|'.
    EXPECT_EQ(sdk_->AppRequests()[0].data, "500|sendHeart");
    EXPECT_TRUE(sdk_->AnswerNext());
    ASSERT_EQ(sdk_->AppRequests().size(), 2u);
    EXPECT_EQ(sdk_->AppRequests()[1].to.front(), "9050");
    EXPECT_TRUE(sdk_->AnswerNext());
    ASSERT_EQ(sdk_->AppRequests().size(), 3u);
    EXPECT_EQ(sdk_->AppRequests()[2].to.size(), 20u);
    EXPECT_TRUE(sdk_->AnswerNext());
    // Nothing is waiting any more, so no fourth, empty batch followed the last 20.
    EXPECT_FALSE(sdk_->AnswerNext());
    EXPECT_EQ(sent, (std::vector<int>{50, 50, 20}));
    Drain();
    // Each batch counts as a share of its own, both at the data centre and at the game server.
    EXPECT_EQ(ShareReports().size(), 3u);
    EXPECT_EQ(api_->Calls(PlatformSocialMgr::ReportSharePath).size(), 3u);
}

TEST_F(PlatformSocialTest, ACancelledBatchEndsTheQuietRequest) {
    SetRows({{"sendHeart", "1", 1}, {"BossInvite", "2", 1}});
    // The first batch succeeds and the second is cancelled.
    sdk_->session().nextAnswers = {{false, ""}, {true, ""}};
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };
    QuietMgr::SendQuiet(ShareType::sendHeart, Friends(120), record, false);
    // Three batches were due for 120 friends; the cancel keeps the last 20 from being sent.
    EXPECT_EQ(sdk_->AppRequests().size(), 2u);
    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Succ, PlatformSocialResultFlag::Cancel}));
    EXPECT_TRUE(tips_.empty());  // no general tips asked for

    // No row: Fail without a send; hidden share entries: Fail without a send either.
    results.clear();
    QuietMgr::SendQuiet(ShareType::recall, Friends(2), record, false);
    // The flag is global and is lifted again straight away, because the Messenger request further
    // down needs it off.
    Global::IsHideShareEntry = true;
    QuietMgr::SendQuiet(ShareType::sendHeart, Friends(2), record, false);
    Global::IsHideShareEntry = false;
    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Fail, PlatformSocialResultFlag::Fail}));
    // Still the two from the first request: neither refusal reached the SDK.
    EXPECT_EQ(sdk_->AppRequests().size(), 2u);

    // A row of Messenger alone sends one Messenger share without recipients.
    QuietMgr::SendQuiet(ShareType::BossInvite, Friends(3), record, false);
    ASSERT_EQ(activity_->Calls().size(), 1u);
    EXPECT_EQ(activity_->Calls()[0].method, "ShareToMessengerNative");
}

TEST_F(PlatformSocialTest, RequestDeletesTakeDecimalIdsOnly) {
    // The list is split at commas, and a part goes on only if it consists of digits alone. An id
    // becomes part of the graph path, so "1/../x" or "me/friends" would address something else.
    // The empty part and "78 " with its space are dropped, while "0099" keeps its zeros because it
    // is handled as text.
    mgr_->CleanRequestData(std::string("123,1/../x,456,,78 ,me/friends,0099"));
    std::vector<std::string> deletes;
    for (const auto& call : sdk_->Calls())
        if (call.starts_with("GraphDelete(")) deletes.push_back(call);
    EXPECT_EQ(deletes, (std::vector<std::string>{"GraphDelete(/123)", "GraphDelete(/456)", "GraphDelete(/0099)"}));
}

TEST_F(PlatformSocialTest, EveryHeadRequestGetsItsOwnAnswer) {
    sdk_->session().deferAnswers = true;
    std::map<std::string, std::optional<std::string>> answers;
    int calls = 0;
    for (const char* id : {"111", "222", "../333"}) {
        // The id is captured by value, since the loop has moved on by the time the held answers
        // arrive.
        mgr_->RequestHeadTexture(id, [&answers, &calls, id](std::optional<std::string> picture) {
            ++calls;
            answers[id] = std::move(picture);
        }, 100);
    }
    EXPECT_EQ(calls, 1);  // the bad id is answered at once, with no picture
    EXPECT_FALSE(answers["../333"].has_value());
    // Both waited at once; each answer reaches its own caller.
    EXPECT_TRUE(sdk_->AnswerNext());
    EXPECT_TRUE(sdk_->AnswerNext());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(answers["111"], "picture:/111/picture?height=100&width=100");
    EXPECT_EQ(answers["222"], "picture:/222/picture?height=100&width=100");

    sdk_->session().deferAnswers = false;
    sdk_->session().requestError = "no network";
    // Starts with a value, so the check below passes only if the callback really ran and delivered
    // no picture.
    std::optional<std::string> failed = "unset";
    mgr_->RequestHeadTexture("444", [&](std::optional<std::string> picture) { failed = std::move(picture); }, 50);
    EXPECT_FALSE(failed.has_value());
}

TEST_F(PlatformSocialTest, TheBaseChannelCountsDialogueAndMessengerAsSuccesses) {
    SetRows({{"KillBoss", "1|2"}});
    mgr_->SetHandler(std::make_unique<PlatformSocialHandlerBase>());
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::Dialogue, ShareActive::Invite, record));
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::ShareAll, ShareActive::Invite, record));
    // Goes straight to the manager and past QuietMgr's check of the rows: there is no sendHeart
    // row here, and the base channel still answers with a success.
    mgr_->SendQuiet(QuietMessageParam(ShareType::sendHeart, ShareActive::Invite, record, nullptr, false));
    EXPECT_EQ(results, std::vector<PlatformSocialResultFlag>(3, PlatformSocialResultFlag::Succ));
    // The largest 32-bit int, so this channel in effect never splits a quiet message into batches.
    EXPECT_EQ(mgr_->MaxQuietSendCountOnce(), 2147483647);
    // The successes come from the channel itself; the SDK was not asked.
    EXPECT_TRUE(sdk_->Calls().empty());
}

TEST_F(PlatformSocialTest, WithoutTheAppsDialogueAndMessengerFail) {
    SetRows({{"KillBoss", "1|2"}});
    Text("UI.Share.Notinstalled.Messenger", "no messenger");
    Text("Feed.false", "not shared");
    Text("ShareToMessenger.Result.Failed", "messenger failed");
    apps_->Remove("com.facebook.katana");
    apps_->Remove("com.facebook.orca");
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::Dialogue, ShareActive::Invite, record));
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::ShareAll, ShareActive::Invite, record));
    EXPECT_EQ(results, std::vector<PlatformSocialResultFlag>(2, PlatformSocialResultFlag::Fail));
    // Two shares give three tips, because the missing Messenger has a text of its own. The text
    // for a failed Messenger share is set as well but does not appear, as nothing was sent.
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"not shared", "not shared", "no messenger"}));
    // The missing app is noticed before the SDK is called.
    EXPECT_TRUE(sdk_->Calls().empty());
}

TEST_F(PlatformSocialTest, TheInviteButtonsShowTheWaysTheRowAllowsAndInviteThroughTheChannel) {
    // Ways 1 and 3 only, so of the three share buttons the one for ShareAll has to be hidden.
    SetRows({{"InviteShare", "1|3"}});
    const auto object = [](const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    };
    engine::GameObject* root = object("Invite", nullptr);
    engine::GameObject* row = object("Buttons", root);
    // The buttons are assigned by hand and must all be set before Init, which decides which of
    // them to show.
    auto* block = root->AddComponent<InviteButtons>();
    block->_bindBtn = object("Bind", root)->AddComponent<engine::ui::Button>();
    block->_dialogueBtn = object("Dialogue", row)->AddComponent<engine::ui::Button>();
    block->_shareBtn = object("Share", row)->AddComponent<engine::ui::Button>();
    block->_localShareBtn = object("LocalShare", row)->AddComponent<engine::ui::Button>();
    block->Init(ShareType::InviteShare);
    EXPECT_TRUE(block->_dialogueBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(block->_shareBtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(block->_localShareBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(block->_bindBtn->gameObject().activeInHierarchy());

    // The click takes the same path as a direct Invite, which is why the request carries the same
    // filter for people without the app.
    block->_dialogueBtn->onClick().Invoke();
    ASSERT_EQ(sdk_->AppRequests().size(), 1u);
    EXPECT_EQ(sdk_->AppRequests()[0].filters, (std::vector<std::string>{"app_non_users"}));
    // The buttons are not under the managers object, so the tear-down would not remove them.
    engine::Destroy(root);
}

TEST_F(PlatformSocialTest, ThePlatformBonusIsGrantedOnceByTheServer) {
    user_->NeedShowPlatformBonus = true;
    std::vector<bool> claims;
    for (int i = 0; i < 2; ++i) {
        auto handle = CoroutineProxy::Start(PlatformBonus::GetPlatformBonusReward([&](bool ok) { claims.push_back(ok); }));
        // The frame limit turns a claim that never ends into a failed check instead of a test that
        // hangs.
        for (int f = 0; f < 300 && handle.IsRunning(); ++f) engine().RunFrame();
        EXPECT_FALSE(handle.IsRunning());
    }
    // The second claim is made although the first has cleared the flag, and it is answered with
    // false.
    EXPECT_EQ(claims, (std::vector<bool>{true, false}));
    EXPECT_FALSE(user_->NeedShowPlatformBonus);
    std::size_t sent = 0;
    // The path is shared by different commands, so the claims are picked out by their cmd.
    for (const auto& call : api_->Calls("gateway/rpc"))
        if (call.cmd == 3700602) ++sent;
    // Both claims were sent, so the refusal of the second comes from the server and not from a
    // check in the client.
    EXPECT_EQ(sent, 2u);
}

}  // namespace
}  // namespace game::test
