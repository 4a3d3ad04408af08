/*
 * Turns the frames the server pushes into dialogs, banner texts and service calls. `OnAwake`
 * registers two static handlers, which keep no state between frames. `OnGetServerMsg` branches on
 * the frame's "type"; a "broadcast" goes on to `OnGetBroadcastServerMsg`, which hands three ids to
 * `IEventBroadcasts` and has `HandleNormalBroadcastServerMsg` build the banner text for the rest.
 * Dialogs are routines, so they need `CoroutineProxy` to run them.
 */
#include "features/main/entrance/ServerNotices.h"

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "enum.pb.h"
#include "features/main/entrance/Horn.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "net/PushDispatch.h"
#include "state/IQuit.h"
#include "ui/ConfirmDialogs.h"

namespace game {

namespace {

class NullEventBroadcasts final : public IEventBroadcasts {
public:
    void HandleBroadcastMsg(std::int32_t, const Json&) override {
        Services::LogMissing(ServiceName, "HandleBroadcastMsg");
    }
};

class NullClientLogUpload final : public IClientLogUpload {
public:
    // The `co_return` makes this a coroutine, so the caller still gets a routine it can start, one
    // that logs and then ends.
    engine::Routine UploadClientLog(bool) override {
        Services::LogMissing(ServiceName, "UploadClientLog");
        co_return;
    }
};

// A string is taken as it is, because `dump()` would put it in quotes. Other values become their
// JSON text, so 5 gives "5", and null gives an empty string.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

std::string Member(const Json& frame, const char* name) {
    auto found = frame.find(name);
    return found == frame.end() ? std::string() : TextOf(*found);
}

ConfirmOptionParam Dialog(std::string content, ConfirmOptionParam::Handler handler) {
    return ConfirmOptionParam(std::move(content), std::move(handler), {}, {}, {}, false,
                              ConfirmOptionParam::RoleType::LittleGirlInset);
}

// The search resumes behind the inserted text, so a value that contains its own placeholder is not
// expanded again and cannot loop forever. `from` must not be empty; the one caller passes at least
// "{}".
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

IEventBroadcasts& IEventBroadcasts::Null() {
    static NullEventBroadcasts instance;
    // The static initializer runs on the first call, so the reset joins once. The reset assigns a
    // fresh value to the same object, which keeps references already handed out valid.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IEventBroadcasts::Null", [] { instance = {}; });
    return instance;
}
ISLAND_SERVICE(IEventBroadcasts);

IClientLogUpload& IClientLogUpload::Null() {
    static NullClientLogUpload instance;
    [[maybe_unused]] static const bool joined = ProcessState::Join("IClientLogUpload::Null", [] { instance = {}; });
    return instance;
}
ISLAND_SERVICE(IClientLogUpload);

void ServerNotices::OnAwake() {
    PushDispatch::Register(BroadcastMsgType::ServerMsg, &ServerNotices::OnGetServerMsg, this);
    PushDispatch::Register(BroadcastMsgType::ReLogin, &ServerNotices::OnReLogin, this);
}

void ServerNotices::OnGetServerMsg(const Json& frame) {
    std::string type = Member(frame, "type");
    std::string content = Member(frame, "message");
    if (type == "quit") {
        ConfirmOptionParam param = Dialog(content, {});
        param.DisShowCancelButton();
        // Quitting hangs on the window's closing, not on the confirm handler, which is left empty
        // here. The callback ignores the result it is given.
        CoroutineProxy::Start(UIConfirmOption::Show(std::move(param), [](const WinClosed<>&) {
            Services::Get<IQuit>().QuitGame();
        }));
    } else if (type == "confirm") {
        CoroutineProxy::Start(UIConfirmOption::Show(Dialog(content, {})));
    } else if (type == "addict") {
        // The code stays 1 when it is absent, not an integer or rejected by `CheckedInteger`. So 2
        // gives "Common.Addict" and 3 gives "Common.AddictMore", each filled with the code.
        std::int64_t code = 1;
        if (auto found = frame.find("code"); found != frame.end() && found->is_number_integer())
            code = CheckedInteger<std::int64_t>(*found).value_or(code);
        const char* key = code >= 3 ? "Common.AddictMore" : "Common.Addict";
        CoroutineProxy::Start(UIConfirmOption::Show(Dialog(Language::GetText(key, code), {})));
    } else if (type == "broadcast") {
        // The pointer leads into `frame` and is used during this call alone. A message that is
        // missing or not an object is passed as null, which the callee logs.
        auto found = frame.find("message");
        OnGetBroadcastServerMsg(found != frame.end() && found->is_object() ? &*found : nullptr);
    } else if (type == "uploadLog") {
        // On the host a logout does not stop: the upload outlives the session that was asked.
        CoroutineProxy::StartWithoutStop(Services::Get<IClientLogUpload>().UploadClientLog(true));
    } else {
        // A frame with an unknown or missing type still shows its message as a banner.
        Horn::Show(content);
    }
}

void ServerNotices::OnGetBroadcastServerMsg(const Json* messageJson) {
    if (!messageJson) {
        KTDebug::LogError(LogTag, "ServerMsg.broadcast message = null");
        return;
    }
    // An id that is missing or unusable stays 0 and takes the template path, where a missing
    // template is logged.
    std::int32_t id = 0;
    if (auto found = messageJson->find("id"); found != messageJson->end() && found->is_number_integer())
        id = CheckedInteger<std::int32_t>(*found).value_or(0);
    const Json* param = nullptr;
    if (auto found = messageJson->find("param"); found != messageJson->end() && found->is_object()) param = &*found;
    if (id == 2001 || id == 2002 || id == 4000) {
        Services::Get<IEventBroadcasts>().HandleBroadcastMsg(id, param ? *param : Json());
        return;
    }
    std::string text = HandleNormalBroadcastServerMsg(id, param);
    if (!text.empty()) Horn::Show(text);
}

std::string ServerNotices::HandleNormalBroadcastServerMsg(std::int32_t id, const Json* param) {
    std::string text = Language::GetText("ServerMsg.StructuredMsg." + std::to_string(id));
    if (text.empty()) {
        KTDebug::LogError(LogTag, "ServerMsg.broadcast messageContent = null");
        return {};
    }
    // Without parameters the template is returned with its placeholders still in it.
    if (!param) return text;
    for (auto it = param->begin(); it != param->end(); ++it) {
        const std::string& name = it.key();
        std::string value;
        // A value that cannot be read throws and is caught per member, so its placeholder becomes
        // empty while the others are still filled. With "{count} left" and a count of 3 the text
        // becomes "3 left".
        try {
            if (name == "item") {
                RewardData reward(it.value());
                value = PropertyUtils::GetRewardDescription(&reward);
            } else if (name.starts_with("language.")) {
                value = Language::GetText(TextOf(it.value()));
            } else {
                value = TextOf(it.value());
            }
        } catch (const std::exception& e) {
            KTDebug::LogError(LogTag, e.what());
            value.clear();
        }
        ReplaceAll(text, "{" + name + "}", value);
    }
    return text;
}

void ServerNotices::OnReLogin(const Json& frame) {
    std::string content = Member(frame, "message");
    if (content.empty()) content = Language::GetText("Common.ReLogin");
    // Declining leaves the session as it is; the logout event goes out on confirm alone.
    CoroutineProxy::Start(UIConfirmOption::Show(Dialog(content, [](bool isConfirm) {
        if (isConfirm) EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    })));
}

}  // namespace game
