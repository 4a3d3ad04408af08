/*
 * Checks that a player record comes out alike from its different sources: JSON, several protobuf
 * messages, and a copy of another record. The tests build a record, or parse again into an
 * existing one, and compare its fields. Repeated parsing is where the care lies, since a later
 * message may be partial: absent parts must not wipe what is known, and a picture address once set
 * stays. The head pictures resolve through the address format held by the fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "core/tests/records/RecordsFixture.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game::test {
namespace {

class PlayerBaseDataTest : public RecordsTest {
protected:
    // Keeps the order of BuildingList, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<int> Indexes(const PlayerBaseData& p) {
        std::vector<int> out;
        for (const auto& b : p.BuildingList) out.push_back(b.index);
        return out;
    }
};

struct HeadCase {
    const char* url;
    int headId;
    const char* expected;
};

class HeadUrls : public PlayerBaseDataTest, public ::testing::WithParamInterface<HeadCase> {};

// Three kinds of source are told apart: an empty one picks a built-in picture by headId, an http
// or https address is used as it stands, and other text is put into the fixture's picture format
// as an id.
TEST_P(HeadUrls, ResolveToOneAddress) {
    const HeadCase& c = GetParam();
    PlayerBaseData p;
    p.RefreshHeadUrl(c.url, c.headId);
    EXPECT_EQ(p.HeadUrl(), c.expected);
}

// A built-in picture is headId modulo 10, kept non-negative: 13 gives 3 and 10 gives 0. For -3 the
// C++ remainder is -3, so 10 has to be added to reach 7.
INSTANTIATE_TEST_SUITE_P(Table, HeadUrls,
                         ::testing::Values(HeadCase{"", 13, "head/3"}, HeadCase{"", 12, "head/2"},
                                           HeadCase{"", 2, "head/2"}, HeadCase{"", 10, "head/0"},
                                           HeadCase{"", -3, "head/7"},
                                           HeadCase{"https://cdn.example/h.png", 4, "https://cdn.example/h.png"},
                                           HeadCase{"http://cdn.example/h.png", 4, "http://cdn.example/h.png"},
                                           HeadCase{"1234567", 4, "https://graph.example/1234567/picture"}));

TEST_F(PlayerBaseDataTest, BrokenPictureFormatLeavesNoAddress) {
    // The format asks for a second argument while the id is the one value to fill in. The failure
    // ends in an empty address, not in an exception.
    headUrlFormat_ = "https://graph.example/{1}";
    PlayerBaseData p;
    p.RefreshHeadUrl("123", 2);
    EXPECT_EQ(p.HeadUrl(), "");
}

// One record is used for all rows, so -7 after 2 shows that a bad frame resets to 1 and does not
// keep the previous one. 2^40 does not fit an int and also ends at 1.
TEST_F(PlayerBaseDataTest, HeadFrameRule) {
    PlayerBaseData p;
    for (auto [in, out] : std::vector<std::pair<std::int64_t, int>>{
             {0, 1}, {1, 1}, {2, 2}, {-7, 1}, {30001, 30001}, {std::int64_t{1} << 40, 1}}) {
        p.RefreshHeadFrame(in);
        EXPECT_EQ(p.HeadFrameId, out) << in;
    }
}

TEST_F(PlayerBaseDataTest, Defaults) {
    PlayerBaseData p;
    EXPECT_EQ(p.Uid, 0);
    EXPECT_EQ(p.HeadFrameId, 1);
    EXPECT_TRUE(p.HasGender);
    EXPECT_EQ(p.Sex, pb::SexTypeWoMan);
    // The default constructor resolves no picture. The constructor with a source does so even for
    // an empty one, which gives picture 2 below.
    EXPECT_EQ(p.HeadUrl(), "");
    PlayerBaseData q(7, "Ann", "");
    EXPECT_EQ(q.Uid, 7);
    EXPECT_EQ(q.HeadUrl(), "head/2");
}

// ---- JSON of the form API ----

struct JsonCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* json;
    UserId uid;
    const char* nick;
    const char* remark;
    const char* head;
    int frame;
    pb::SexType sex;
    int star;
};

class JsonForms : public PlayerBaseDataTest, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(JsonForms, Parse) {
    const JsonCase& c = GetParam();
    PlayerBaseData p(Json::parse(c.json));
    EXPECT_EQ(p.Uid, c.uid);
    EXPECT_EQ(p.Name, c.nick);
    EXPECT_EQ(p.RemardNick, c.remark);
    EXPECT_EQ(p.HeadUrl(), c.head);
    EXPECT_EQ(p.HeadFrameId, c.frame);
    // Holds for all rows, also those without a "sex" key: the JSON form does not clear the mark.
    EXPECT_TRUE(p.HasGender);
    EXPECT_EQ(p.Sex, c.sex);
    EXPECT_EQ(p.StarNum, c.star);
}

// "Full" has both picture fields, and fbpic wins over cur_pic. A sex other than "m" reads as
// woman, numbers may arrive as text, and a frame of 0 becomes 1. A root that is not an object
// leaves a new record at its defaults, including built-in picture 2.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonForms,
    ::testing::Values(
        JsonCase{
            "Full",
            R"({"uid":42,"name":"Bo","nickName":"Bobby","fbpic":"99","cur_pic":5,"avatarFrame":3,"sex":"m","star":120})",
            42, "Bo", "Bobby", "https://graph.example/99/picture", 3, pb::SexTypeMan, 120},
        JsonCase{"BuiltInPicture", R"({"uid":1,"cur_pic":13,"sex":"f"})", 1, "", "", "head/3", 1, pb::SexTypeWoMan, 0},
        JsonCase{"NoPictureFields", R"({"uid":1})", 1, "", "", "head/2", 1, pb::SexTypeWoMan, 0},
        JsonCase{"NumbersAsText", R"({"uid":"77","star":"5","avatarFrame":"0","sex":"x"})", 77, "", "", "head/2", 1,
                 pb::SexTypeWoMan, 5},
        JsonCase{"NotAnObject", R"([1,2])", 0, "", "", "head/2", 1, pb::SexTypeWoMan, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerBaseDataTest, JsonMissingKeysKeepTheCurrentValues) {
    PlayerBaseData p(Json::parse(R"({"uid":5,"name":"Cy","sex":"m","star":9,"fbpic":"https://a.example/p"})"));
    // The second parse goes into the same record, so keys that are absent must leave the earlier
    // values: the star count changes, while uid, name and sex stay.
    p.Parse(Json::parse(R"({"star":10,"fbpic":"https://b.example/q"})"));
    EXPECT_EQ(p.Uid, 5);
    EXPECT_EQ(p.Name, "Cy");
    EXPECT_EQ(p.Sex, pb::SexTypeMan);  // no "sex": unchanged
    EXPECT_EQ(p.StarNum, 10);
    EXPECT_EQ(p.HeadUrl(), "https://a.example/p");  // set once
}

// ---- protobuf forms ----

pb::UserPlanetInfo Planet(std::vector<std::tuple<int, int, pb::BuildingStatus>> buildings, int planet = 4) {
    // The tuples are index, level and status, added in the order given, so a test can pass
    // buildings unsorted.
    pb::UserPlanetInfo info;
    info.set_planet(planet);
    for (auto [index, level, status] : buildings) {
        auto* b = info.add_buildings();
        b->set_index(index);
        b->set_level(level);
        b->set_status(status);
    }
    return info;
}

TEST_F(PlayerBaseDataTest, FromUserProfile) {
    pb::UserProfile profile;
    profile.set_uid(314);
    profile.mutable_info()->set_name("Di");
    profile.mutable_info()->set_sex(pb::SexTypeMan);
    profile.mutable_info()->set_curpic(0);
    profile.mutable_info()->set_avatarframe(0);
    profile.mutable_property()->set_star(88);
    *profile.mutable_property()->mutable_planetinfo() = Planet({{3, 5, pb::BuildingStatusNormal},
                                                                {1, 2, pb::BuildingStatusDamage},
                                                                {2, 1, static_cast<pb::BuildingStatus>(2)}});
    profile.mutable_family()->set_icon(6);
    profile.mutable_family()->set_familyname("Reef");

    PlayerBaseData p(profile);
    EXPECT_EQ(p.Uid, 314);
    EXPECT_EQ(p.Name, "Di");
    EXPECT_EQ(p.Sex, pb::SexTypeMan);
    EXPECT_EQ(p.HeadUrl(), "head/2");  // CurPic 0 counts as 2
    EXPECT_EQ(p.HeadFrameId, 1);
    EXPECT_EQ(p.StarNum, 88);
    EXPECT_EQ(p.PlanetID, 4);
    // The profile lists the buildings as 3, 1, 2; parsing sorts them by index, and the positions
    // below rely on that. hp follows from the status: damaged is 0.5, the status with number 2 is
    // 0, normal is 1.
    EXPECT_EQ(Indexes(p), (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(p.BuildingList[0].hp, 0.5);
    EXPECT_DOUBLE_EQ(p.BuildingList[1].hp, 0.0);
    EXPECT_DOUBLE_EQ(p.BuildingList[2].hp, 1.0);
    EXPECT_EQ(p.BuildingList[2].level, 5);
    EXPECT_EQ(p.UnionImg, 6);
    EXPECT_EQ(p.UnionName, "Reef");
}

// The second profile sets a property block without planet info. The stars are therefore updated to
// 3, while planet 9 and its building stay. Reading the absent message as an empty one would give
// planet 0 and no buildings.
TEST_F(PlayerBaseDataTest, ProfileWithoutPlanetKeepsIslandAndHead) {
    pb::UserProfile first;
    first.set_uid(1);
    first.mutable_info()->set_fbpic("https://a.example/p");
    first.mutable_info()->set_avatarframe(5);
    *first.mutable_property()->mutable_planetinfo() = Planet({{0, 1, pb::BuildingStatusNormal}}, 9);
    PlayerBaseData p(first);

    pb::UserProfile second;
    second.set_uid(1);
    second.mutable_info()->set_fbpic("https://b.example/q");
    second.mutable_info()->set_avatarframe(0);  // below 1: the current frame stays
    second.mutable_property()->set_star(3);
    p.Parse(second);
    EXPECT_EQ(p.HeadUrl(), "https://a.example/p");
    EXPECT_EQ(p.HeadFrameId, 5);
    EXPECT_EQ(p.PlanetID, 9);
    EXPECT_EQ(Indexes(p), (std::vector<int>{0}));
    EXPECT_EQ(p.StarNum, 3);
}

// In this message sex is text, not the enum of UserProfile, and an empty text reads as woman.
TEST_F(PlayerBaseDataTest, FromUserInfoBasic) {
    pb::userInfoBasic info;
    info.set_uid(12);
    info.set_name("Ed");
    info.set_cur_pic(13);
    info.set_sex("m");
    info.set_star(4);
    info.set_avatarframe(2);
    PlayerBaseData p(info);
    EXPECT_EQ(p.Uid, 12);
    EXPECT_EQ(p.HeadUrl(), "head/3");
    EXPECT_EQ(p.Sex, pb::SexTypeMan);
    EXPECT_EQ(p.StarNum, 4);
    EXPECT_EQ(p.HeadFrameId, 2);
    info.set_sex("");
    EXPECT_EQ(PlayerBaseData(info).Sex, pb::SexTypeWoMan);
}

// Sex 0 means that none was given: HasGender turns false and Sex still holds woman. Code that
// shows a gender has to look at HasGender first, since Sex alone cannot tell 0 from 2.
struct MessageCase {
    unsigned sex;
    bool hasGender;
    pb::SexType expected;
};

class MessageCentreForms : public PlayerBaseDataTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageCentreForms, GenderMark) {
    pb::MessageCenterMessageItem item;
    item.set_uid(21);
    item.set_name("Flo");
    item.set_fbpic("777");
    item.set_avatarframe(1);
    item.set_star(6);
    item.set_sex(GetParam().sex);
    PlayerBaseData p(item);
    EXPECT_EQ(p.Uid, 21);
    EXPECT_EQ(p.HeadUrl(), "https://graph.example/777/picture");
    EXPECT_EQ(p.HeadFrameId, 1);
    EXPECT_EQ(p.StarNum, 6);
    EXPECT_EQ(p.HasGender, GetParam().hasGender);
    EXPECT_EQ(p.Sex, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageCentreForms,
                         ::testing::Values(MessageCase{0, false, pb::SexTypeWoMan},
                                           MessageCase{1, true, pb::SexTypeMan},
                                           MessageCase{2, true, pb::SexTypeWoMan}));

// This form supplies neither uid nor stars, so both stay 0. HasGender is false although Sex is
// filled from the message, and the planet number arrives without any buildings.
TEST_F(PlayerBaseDataTest, FromUserProfileInfoWithoutDefaults) {
    pb::UserProfileInfo info;
    info.set_name("Gus");
    info.set_sex(pb::SexTypeMan);
    info.set_curpic(4);
    info.set_curplanet(17);
    info.set_avatarframe(9);
    PlayerBaseData p(info);
    EXPECT_EQ(p.Uid, 0);
    EXPECT_FALSE(p.HasGender);
    EXPECT_EQ(p.StarNum, 0);
    EXPECT_EQ(p.Sex, pb::SexTypeMan);
    EXPECT_EQ(p.HeadUrl(), "head/4");
    EXPECT_EQ(p.PlanetID, 17);
    EXPECT_EQ(p.HeadFrameId, 9);
}

// The three sources cover a built-in picture, a full address and an id, and the copy must show the
// same address for each. Remark and frame are copied, but planet and union fall back to their
// defaults. Passing a record by value loses them in the same way, so code that needs the island
// has to work on the original.
TEST_F(PlayerBaseDataTest, CopyShowsTheSamePictureAndLeavesTheIslandBehind) {
    for (const char* source : {"", "https://a.example/p", "777"}) {
        PlayerBaseData p(1, "Hal", source);
        p.RemardNick = "H";
        p.HeadFrameId = 4;
        p.PlanetID = 3;
        p.UnionName = "Reef";
        const std::string head = p.HeadUrl();
        PlayerBaseData copy(p);
        EXPECT_EQ(copy.HeadUrl(), head) << source;
        EXPECT_EQ(copy.RemardNick, "H");
        EXPECT_EQ(copy.HeadFrameId, 4);
        EXPECT_EQ(copy.PlanetID, 0);
        EXPECT_EQ(copy.UnionName, "");
    }
}

// Null and empty differ: a null planet means no news and keeps the list, while a planet with no
// buildings clears it.
TEST_F(PlayerBaseDataTest, NoPlanetKeepsTheBuildings) {
    PlayerBaseData p;
    auto planet = Planet({{2, 1, pb::BuildingStatusNormal}});
    p.ParseBuildingData(&planet);
    p.ParseBuildingData(nullptr);
    EXPECT_EQ(Indexes(p), (std::vector<int>{2}));
    auto empty = Planet({});
    p.ParseBuildingData(&empty);
    EXPECT_TRUE(p.BuildingList.empty());
}

}  // namespace
}  // namespace game::test
