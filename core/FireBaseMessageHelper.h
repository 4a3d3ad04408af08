#pragma once
// Push messaging: once the messaging SDK reports its dependencies usable, every
// registration token it issues is handed to the attribution SDK and reported to the
// game server ("ReportTokenReq", command 3700300), retried with a growing delay (2 s,
// then ×1.5, at most five sends). Received messages are only logged. The token itself
// never reaches a log line. The report goes through the request layer's remote call
// (IRemoteCall). Engine thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/PlainSingleton.h"
#include "core/SubOwner.h"
#include "engine/Console.h"
#include "engine/Routine.h"

namespace platform {
class IPushMessaging;
struct PushMessage;
}

namespace game {

class FireBaseMessageHelper : public PlainSingleton<FireBaseMessageHelper, Handout::Reference> {
public:
    static constexpr const char* LogTag = "FireBaseMessageHelper";
    static constexpr std::int32_t ReportTokenCmd = 3700300;
    static constexpr float FirstDelaySeconds = 2;
    static constexpr float MaxDelaySeconds = 30;
    static constexpr int AttemptLimit = 5;

    // Makes the helper once (HasInstance: whether it runs); Reset forgets it.
    static void InitializeService();

    FireBaseMessageHelper();
    FireBaseMessageHelper(const FireBaseMessageHelper&) = delete;
    FireBaseMessageHelper& operator=(const FireBaseMessageHelper&) = delete;

    void OnInit();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);
    // Takes its handlers off the SDK; the helper's going does too.
    void RemoveListener();
    static void DebugLog(std::string_view str, engine::LogType kind = engine::LogType::Log);
    static engine::Routine Report(std::string token);

private:
    // A dependency answer that comes after Reset finds this gone and does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The handlers on the SDK they were added to: they come off that one, even when another
    // has been installed since, at the next subscription or with the helper.
    SubOwner _handlers;
};

}  // namespace game
