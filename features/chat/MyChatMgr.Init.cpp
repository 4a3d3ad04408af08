// Starting the chat from the login reply, and the scrambling key of the build.

#include <algorithm>

#include "core/Config.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/UserData.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/MyChatSocket.h"
#include "interface.pb.h"
#include "state/Global.h"

#ifndef ISLAND_CHAT_XOR_KEY
#error "ISLAND_CHAT_XOR_KEY comes from the build configuration"
#endif

// The flag is static and so outlives the manager object; this registers a reset that puts it back
// to false.
ISLAND_PROCESS_STATE("MyChatMgr.IsChatLoginSucc", [] { game::MyChatMgr::IsChatLoginSucc = false; });

namespace game {

namespace {

// The key is sent nowhere, but it must be printable ASCII so that every scrambled unit
// stays one byte.
bool UsableKey(const std::string& key) {
    // An empty key is refused explicitly, because all_of is true for an empty range.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

void MyChatMgr::ApplyBuildKey() {
    // A key that is already set wins; the build's key only fills an empty one. OnAwake calls this,
    // so Start finds the key in place.
    if (Config::XOR_KEY_FOR_IM.empty()) Config::XOR_KEY_FOR_IM = ISLAND_CHAT_XOR_KEY;
}

void MyChatMgr::Init(const pb::ChatInfo& chatInfo, bool isTestPack) {
    Start(chatInfo.addr(), chatInfo.sign(), static_cast<std::int32_t>(chatInfo.sex()), isTestPack);
}

void MyChatMgr::Start(const std::string& addr, const std::string& sign, std::int32_t sexType, bool isTestPack) {
    if (addr.empty()) {
        KTDebug::LogError(Tag, "no chat address: the chat stays off");
        return;
    }
    if (!UsableKey(Config::XOR_KEY_FOR_IM)) {
        KTDebug::LogError(Tag, "no usable chat scrambling key (XOR_KEY_FOR_IM): the chat stays off");
        return;
    }
    if (Config::XOR_KEY_FOR_IM.size() != 30) KTDebug::LogWarning(Tag, "the chat scrambling key is not 30 characters long");
    sex = sexType;
    // Pins the player's id for this chat: SelfUid returns this value, even if the global user data
    // changes later, until ClearDataAndStatus resets it. Without user data it pins 0.
    _selfUid = Global::userData ? Global::userData->uid : 0;
    _socket = std::make_unique<MyChatSocket>(addr, sign, isTestPack, *_selfUid);
    // With a refused address _socket goes back to null, the state that the senders and JoinRoom
    // test for, and no heartbeat is started.
    if (!_socket->addressAccepted()) {
        _socket.reset();
        return;
    }
    StartRoutine(_socket->Heartbeat());
    _socket->onDisconnected = [this] { OnDisconnected(); };
    _socket->onLogin = [this](bool success) { OnLoginResult(success); };
    _socket->onMessage = [this](const pb::ChatMsg& message) { OnRecvMessage(message); };
    _socket->onRoomEntered = [this](const std::string& roomId) { OnRoomEntered(roomId); };
    _socket->onRoomLeft = [this](const std::string& roomId) { OnRoomLeft(roomId); };
    // An id that matches no held room maps to None, which normally has no entry, so the answer is
    // false.
    _socket->isRoomEntered = [this](const std::string& roomId) { return IsJoinRoomSucc(GetRoomType(roomId)); };
    _socket->heartbeatBody = [this] { return HeartbeatBody(); };
}

}  // namespace game
