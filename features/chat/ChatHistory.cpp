/*
 * Converts the private chats to one protobuf file and back. Write copies the chats into a history
 * message, serializes it to a temporary file and renames that over the old one; Read checks size
 * and counts before it rebuilds any record. Both directions share a pair of player converters,
 * used for the chat partner and for the sender of each message. Failures leave Write and Read as
 * exceptions, while SetAside stays silent.
 */
#include "features/chat/ChatHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "chat_store.pb.h"
#include "interface.pb.h"

namespace game::ChatHistory {

namespace {

void ToRecord(const PlayerBaseData& from, chatstore::Player& to) {
    to.set_uid(from.Uid);
    to.set_name(from.Name);
    to.set_remark(from.RemardNick);
    to.set_headurl(from.HeadUrl());
    to.set_headframeid(from.HeadFrameId);
    to.set_hasgender(from.HasGender);
    to.set_sex(static_cast<std::int32_t>(from.Sex));
    to.set_star(from.StarNum);
}

// The address was stored resolved: a built-in picture "head/N" or a web address. Any
// other text would be taken for a picture id, so it falls back to the default picture.
void RestoreHeadUrl(PlayerBaseData& to, const std::string& stored) {
    if (stored.starts_with("http")) return to.RefreshHeadUrl(stored, 2);
    // Text without the "head/" prefix yields an empty view here and so reaches the default below.
    // "head/7" gives "7" and picture 7; "head/12" has two digits and also gets the default.
    const std::string_view digits = std::string_view(stored).substr(stored.starts_with("head/") ? 5 : stored.size());
    if (digits.size() == 1 && digits[0] >= '0' && digits[0] <= '9') return to.RefreshHeadUrl({}, digits[0] - '0');
    to.RefreshHeadUrl({}, 2);
}

// The inverse of ToRecord. The picture is restored separately because the stored text is the
// resolved address, not the value the player data was first built from.
PlayerBaseData FromRecord(const chatstore::Player& from) {
    PlayerBaseData to(from.uid(), from.name(), {});
    RestoreHeadUrl(to, from.headurl());
    to.RemardNick = from.remark();
    to.RefreshHeadFrame(from.headframeid());
    to.Sex = from.sex() == 0 ? PlayerBaseData::Man : PlayerBaseData::WoMan;
    to.HasGender = from.hasgender();
    to.StarNum = from.star();
    return to;
}

// Reads errno at the moment of the call, so it must run before any clean-up call that may change
// it.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::string PathFor(const std::string& folder, UserId uid) {
    if (uid <= 0) return {};
    return folder + "/" + std::to_string(uid) + ".data";
}

// Null chats are skipped. The parsed extraInfo is not stored; only its JSON text in appendJson is.
void Write(const std::string& path, const std::vector<std::shared_ptr<PersonalChatRecord>>& chats) {
    chatstore::History history;
    history.set_version(1);
    for (const auto& chat : chats) {
        if (!chat) continue;
        chatstore::PersonalChat& out = *history.add_chats();
        ToRecord(chat->BaseData, *out.mutable_partner());
        for (const auto& m : chat->msgs) {
            chatstore::Message& msg = *out.add_msgs();
            msg.set_senderid(m->senderID);
            msg.set_text(m->msg);
            msg.set_recordtime(m->recordTime);
            msg.set_issystem(m->isSystem);
            msg.set_appendjson(m->appendJson);
            msg.set_location(m->location);
            ToRecord(m->SenderBaseData, *msg.mutable_sender());
            msg.set_msgid(m->MsgID);
            // The verdict reached on arrival is stored, not the sender's version, so Read restores
            // it without comparing again.
            msg.set_versionlimited(m->_isVersionLimited);
        }
        // The ids are what AddNewMsg compares against, so storing them lets a message delivered
        // again after a restart still be recognised as a duplicate.
        for (std::uint64_t id : chat->msgIds) out.add_msgids(id);
        out.set_hasnew(chat->hasNew);
    }
    const std::string bytes = history.SerializeAsString();
    // The temporary file sits beside the target, so the rename stays within one folder and the old
    // history remains whole until the new one is complete.
    const std::string temp = path + ".tmp";
    // The mode given to open counts only when the file is created; fchmod then sets it on a
    // temporary file left from an earlier run too.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw std::runtime_error(Errno("cannot create the history file"));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One write may take fewer bytes than asked, so the loop goes on from the count reached; a
        // call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The text is built before close and unlink, which could overwrite errno.
            const std::string error = Errno("cannot write the history file");
            ::close(fd);
            ::unlink(temp.c_str());
            throw std::runtime_error(error);
        }
        written += static_cast<std::size_t>(n);
    }
    // A write error may surface only at close, so a failed close prevents the rename and the old
    // file stays in place.
    if (::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string error = Errno("cannot replace the history file");
        ::unlink(temp.c_str());
        throw std::runtime_error(error);
    }
}

std::vector<std::shared_ptr<PersonalChatRecord>> Read(const std::string& path) {
    std::error_code ec;
    // The size is known and bounded before the buffer is allocated. A file of exactly MaxFileBytes
    // is still accepted.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read the history file: " + ec.message());
    if (size > MaxFileBytes) throw std::runtime_error("history file of " + std::to_string(size) + " bytes is too large");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that does not open, or has become shorter since its size was taken, fails here.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read the history file");
    chatstore::History history;
    if (!history.ParseFromString(bytes)) throw std::runtime_error("history file does not decode");
    if (static_cast<std::size_t>(history.chats_size()) > MaxChats) throw std::runtime_error("history file holds too many chats");
    // The bounds apply to the sums over all chats, messages and ids separately: two chats of 10000
    // messages pass, one message more is refused.
    std::size_t messages = 0;
    std::size_t ids = 0;
    for (const auto& chat : history.chats()) {
        messages += static_cast<std::size_t>(chat.msgs_size());
        ids += static_cast<std::size_t>(chat.msgids_size());
    }
    if (messages > MaxMessages || ids > MaxMessages) throw std::runtime_error("history file holds too many messages");

    std::vector<std::shared_ptr<PersonalChatRecord>> chats;
    chats.reserve(static_cast<std::size_t>(history.chats_size()));
    for (const auto& in : history.chats()) {
        auto chat = std::make_shared<PersonalChatRecord>(FromRecord(in.partner()));
        for (const auto& m : in.msgs()) {
            // Fields are set one by one on an empty message, so nothing is unscrambled again and
            // extraInfo stays null.
            auto msg = std::make_shared<ChatMsg>();
            msg->senderID = m.senderid();
            msg->msg = m.text();
            msg->recordTime = m.recordtime();
            msg->isSystem = m.issystem();
            msg->appendJson = m.appendjson();
            msg->location = m.location();
            msg->SenderBaseData = FromRecord(m.sender());
            msg->MsgID = m.msgid();
            msg->_isVersionLimited = m.versionlimited();
            chat->msgs.push_back(std::move(msg));
        }
        chat->msgIds.assign(in.msgids().begin(), in.msgids().end());
        chat->hasNew = in.hasnew();
        chats.push_back(std::move(chat));
    }
    return chats;
}

// The error code keeps a failed rename from throwing, which matters to a caller already handling
// the exception from Read.
void SetAside(const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(path, path + ".corrupt", ec);
}

}  // namespace game::ChatHistory
