/*
 * Builds the context sent with game-server requests and keeps the state behind failure tips.
 * AddPBDefaultHead and RpcEnvelope draw the same head values from the session, the language
 * controller and the clock, one through message objects and the other as hand-written wire bytes,
 * so a change to one head must be made in the other. Both use up a number from GetReqIndex.
 * BadNetwork, LostReply and the read-back pair share one record that keeps a failure to a single
 * tip; that record and the sequence counter last until Reset.
 */
#include "core/NetUtils.h"

#include <charconv>
#include <optional>

#include <google/protobuf/message_lite.h>

#include "core/INotices.h"
#include "core/ISessionState.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "rpc.pb.h"
#include "core/ProcessState.h"

namespace game {

namespace {

// Empty until the first number is asked for; GetReqIndex then seeds it from the clock. The first
// use also joins Reset to the process state.
std::optional<std::int32_t>& ReqIndex() {
    static std::optional<std::int32_t> index;
    [[maybe_unused]] static const bool joined = ProcessState::Join("NetUtils", &NetUtils::Reset);
    return index;
}

std::int64_t UtcNowMs() { return engine::Clock::Current().UtcNowMicros() / 1000; }

// 0 stands for no island; RpcEnvelope then leaves the field out, as it does for other zero
// numbers.
std::int32_t CurrentIslandId() {
    const auto island = Services::Get<ISessionState>().islandData();
    return island ? island->islandId : 0;
}

}  // namespace

// Fills and returns the caller's own form when there is one. The language goes in even without a
// player, so requests made before login carry it too.
std::shared_ptr<WWWForm> NetUtils::AddDefaultFields(std::shared_ptr<WWWForm> form) {
    if (!form) form = std::make_shared<WWWForm>();
    if (const auto user = Services::Get<ISessionState>().userData()) {
        form->AddField("_mtkey", user->mtkey);
        form->AddField("_skey", user->skey);
        form->AddField("_uid", std::to_string(user->uid));
        form->AddField("_version", Services::Get<ISessionState>().Version());
        form->AddField("_device", user->Device());
        form->AddField("_channel", user->Channel());
        form->AddField("_country", user->Country());
        form->AddField("_curplanet", std::to_string(CurrentIslandId()));
        form->AddField("_star", std::to_string(user->Star()->ValueInt()));
    }
    form->AddField("language", LanguageController::Instance()->GetCurrentServerLanguageKey());
    return form;
}

// Replaces the whole head, so nothing set on it earlier survives; the rest of the call is left
// alone. Without a player the identity fields keep their defaults.
void NetUtils::AddPBDefaultHead(pb::Rpc& rpc, std::int32_t cmd) {
    const auto user = Services::Get<ISessionState>().userData();
    pb::RpcHead head;
    head.set_cmd(cmd);
    head.set_seq(GetReqIndex());
    head.set_time(UtcNowMs());
    if (user) {
        head.set_mtkey(user->mtkey);
        head.set_skey(user->skey);
        head.set_uid(std::to_string(user->uid));
        head.set_device(user->Device());
        head.set_channel(user->Channel());
        head.set_country(user->Country());
        head.set_star(static_cast<std::uint32_t>(user->Star()->Value()));
    }
    head.set_language(LanguageController::Instance()->GetCurrentServerLanguageKey());
    head.set_version(Services::Get<ISessionState>().Version());
    head.set_curplanet(static_cast<std::uint32_t>(CurrentIslandId()));
    *rpc.mutable_head() = std::move(head);
}

namespace {

// The wire format of a message's fields as the generated code writes them: in field
// order, a field at its default value left out.
class WireWriter {
public:
    explicit WireWriter(std::string& out) : out_(out) {}
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last: 300
    // becomes AC 02. Ten bytes are enough for 64 bits.
    void Varint(std::uint64_t value) {
        char bytes[10];
        std::size_t n = 0;
        for (; value >= 0x80; value >>= 7) bytes[n++] = static_cast<char>(value | 0x80);
        bytes[n++] = static_cast<char>(value);
        out_.append(bytes, n);
    }
    // The field number sits above three bits of wire type: field 1 with type 2 (length-delimited)
    // gives 10, one byte. Fields up to 15 fit in one byte.
    void Tag(std::uint32_t field, std::uint32_t wireType) { Varint(field << 3 | wireType); }
    void Int(std::uint32_t field, std::uint64_t value) {
        if (value == 0) return;
        Tag(field, 0);
        Varint(value);
    }
    // Negative int32 and int64 values go out sign-extended to ten bytes.
    void Int(std::uint32_t field, std::int64_t value) { Int(field, static_cast<std::uint64_t>(value)); }
    void Text(std::uint32_t field, std::string_view text) {
        if (text.empty()) return;
        Tag(field, 2);
        Varint(text.size());
        out_.append(text);
    }

private:
    std::string& out_;
};

// Has to count exactly as WireWriter::Varint writes: 127 takes one byte, 128 takes two.
std::size_t VarintSize(std::uint64_t value) {
    std::size_t n = 1;
    for (; value >= 0x80; value >>= 7) ++n;
    return n;
}

}  // namespace

std::string NetUtils::RpcEnvelope(std::int32_t cmd, const google::protobuf::MessageLite& body) {
    // What AddPBDefaultHead sets, written in field order, without a head message and the
    // copies of every text into it and out again.
    using H = pb::RpcHead;
    ISessionState& session = Services::Get<ISessionState>();
    const auto user = session.userData();
    // Kept between calls for its capacity, so it must be cleared before each use.
    thread_local std::string head;
    head.clear();
    WireWriter w(head);
    w.Int(H::kCmdFieldNumber, std::int64_t{cmd});
    if (user) {
        char uid[24];
        // to_chars writes no terminator, so the length comes from the returned end. A 64-bit
        // number needs at most 20 characters.
        const char* end = std::to_chars(uid, uid + sizeof uid, user->uid).ptr;
        w.Text(H::kUIDFieldNumber, std::string_view(uid, static_cast<std::size_t>(end - uid)));
    }
    w.Int(H::kTimeFieldNumber, UtcNowMs());
    w.Int(H::kSeqFieldNumber, std::int64_t{GetReqIndex()});
    if (user) {
        w.Text(H::kMtKeyFieldNumber, user->mtkey);
        w.Text(H::kSkeyFieldNumber, user->skey);
        w.Text(H::kDeviceFieldNumber, user->Device());
        w.Text(H::kChannelFieldNumber, user->Channel());
    }
    w.Text(H::kLanguageFieldNumber, LanguageController::Instance()->GetCurrentServerLanguageKey());
    if (user) w.Text(H::kCountryFieldNumber, user->Country());
    w.Text(H::kVersionFieldNumber, session.Version());
    // Narrowed to 32 bits unsigned first, as AddPBDefaultHead does; a negative id would otherwise
    // be sign-extended to ten bytes.
    w.Int(H::kCurPlanetFieldNumber, std::uint64_t{static_cast<std::uint32_t>(CurrentIslandId())});
    if (user) w.Int(H::kStarFieldNumber, std::uint64_t{static_cast<std::uint32_t>(user->Star()->Value())});

    // ByteSizeLong also caches the sizes that SerializeWithCachedSizesToArray relies on below, so
    // the body must not change in between.
    const std::size_t bodySize = body.ByteSizeLong();
    std::string out;
    out.reserve(1 + VarintSize(head.size()) + head.size() + (bodySize ? 1 + VarintSize(bodySize) + bodySize : 0));
    WireWriter envelope(out);
    // The head goes out even when empty, as a set message field does.
    envelope.Tag(pb::Rpc::kHeadFieldNumber, 2);
    envelope.Varint(head.size());
    out.append(head);
    if (bodySize != 0) {
        envelope.Tag(pb::Rpc::kBodyFieldNumber, 2);
        envelope.Varint(bodySize);
        // The write position is kept as an offset and turned into a pointer only after resize,
        // which may move the buffer.
        const std::size_t at = out.size();
        out.resize(at + bodySize);
        body.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(out.data() + at));
    }
    return out;
}

// The seed itself is not handed out: a first use at second 1000 returns 1001. After 2147483647
// comes -2147483648, so callers cannot count on numbers that only grow.
std::int32_t NetUtils::GetReqIndex() {
    auto& index = ReqIndex();
    if (!index) index = static_cast<std::int32_t>(UtcNowMs() / 1000);
    // Wraps like the server's 32-bit counter instead of overflowing.
    index = static_cast<std::int32_t>(static_cast<std::uint32_t>(*index) + 1u);
    return *index;
}

// Joins the two texts as they are, adding no slash. Without a player record the path comes back
// unchanged.
std::string NetUtils::AddCGIBaseURL(std::string_view url) {
    ISessionState& session = Services::Get<ISessionState>();
    if (!session.userData()) return std::string(url);
    return session.CgiBaseUrl().append(url);
}

std::string NetUtils::ConvertFullUrlToGameUrl(std::string_view url) {
    std::string out(url);
    const std::string base = Services::Get<ISessionState>().CgiBaseUrl();
    // An empty base would match at every position and erase nothing, so the loop below would never
    // end.
    if (base.empty()) return out;
    // Removes each occurrence, not just a leading one. The search resumes at the same position
    // because the text after the cut has moved there.
    for (std::size_t at = out.find(base); at != std::string::npos; at = out.find(base, at)) out.erase(at, base.size());
    return out;
}

// Keeps the first two segments only: "a/b/c" gives "a_b". A leading slash makes the first one
// empty, so "/a/b" gives "_a".
std::string NetUtils::GetFunctionName(std::string_view gameUrl) {
    const std::size_t first = gameUrl.find('/');
    if (first == std::string_view::npos) return std::string(gameUrl);
    const std::string_view rest = gameUrl.substr(first + 1);
    return std::string(gameUrl.substr(0, first)) + "_" + std::string(rest.substr(0, rest.find('/')));
}

std::string NetUtils::GetFunctionNameFromFullUrl(std::string_view fullUrl) {
    return GetFunctionName(ConvertFullUrlToGameUrl(fullUrl));
}

// Null counts as failure. Statuses outside 400 to 599 pass, including redirects and a code left at
// 0.
bool NetUtils::IsWebRequestSuccess(const WebRequestResult* request) {
    if (request == nullptr || !request->isDone || request->isNetworkError || !request->error.empty()) return false;
    const long status = request->responseCode;
    return !(status >= 400 && status <= 599);
}

namespace {
struct LostReplyState {
    // While empty it equals no frame number, so no tip stands before the first lost reply.
    std::optional<int> frame;  // of the last lost reply's tip
    int readBacks = 0;
    int shown = 0;  // failure tips
};
LostReplyState& LostReplies() {
    static LostReplyState state;
    [[maybe_unused]] static const bool joined = ProcessState::Join("NetUtils", &NetUtils::Reset);
    return state;
}
}  // namespace

void NetUtils::BadNetwork() {
    // Leaves before counting, so a suppressed tip does not move FailureTips.
    if (LostReplyTipStands()) return;
    const int n = engine::Random::Range(0, 3);
    Services::Get<ITopTip>().ShowTopTip(Language::GetText("Common.badNetworks" + std::to_string(n)), 2);
    CountFailureTip();
}

void NetUtils::LostReply() {
    // Several replies lost in one frame give one tip and one count.
    if (LostReplies().frame == engine::Time::frameCount()) return;
    LostReplies().frame = engine::Time::frameCount();
    CountFailureTip();
    constexpr const char* key = "Common.replyLost";
    // The key is checked first, and a key with empty text falls back to the built-in sentence as
    // well.
    std::string text = Language::ContainsKey(key) ? Language::GetText(key) : std::string();
    if (text.empty()) text = LostReplyText;
    Services::Get<ITopTip>().ShowTopTip(text, 2);
}

// The frame test covers the moment of the tip; the read-back count extends it over the later
// frames in which state is still being fetched.
bool NetUtils::LostReplyTipStands() {
    const LostReplyState& state = LostReplies();
    return state.readBacks > 0 || state.frame == engine::Time::frameCount();
}

int NetUtils::FailureTips() { return LostReplies().shown; }

// Only Reset takes the count back to zero, so a flow can compare the values from before and after
// its run.
void NetUtils::CountFailureTip() { ++LostReplies().shown; }

// A count rather than a flag, so that read-backs can overlap: with two begun and one ended, the
// tip still stands.
void NetUtils::BeginReadBack() { ++LostReplies().readBacks; }

void NetUtils::EndReadBack() {
    // An end without a matching begin is ignored; a negative count would swallow the next begin.
    if (LostReplies().readBacks > 0) --LostReplies().readBacks;
}

ISLAND_PROCESS_STATE("NetUtils", &NetUtils::Reset);

// Also drops read-backs under way and the failure count, so a count remembered from before cannot
// be compared with a later one.
void NetUtils::Reset() {
    ReqIndex().reset();
    LostReplies() = {};
}

}  // namespace game
