/*
 * Joins ten hex digits of the server address's MD5 and the raw room id.
 */
#include "state/Utils.RoomId.h"

#include "core/Utils.Text.h"
#include "state/Global.h"

namespace game::Utils {

std::string GetMD5RoomId(std::string_view roomId) {
    std::string id = StringToMD5(Global::CgiBaseUrl).substr(0, 10);
    id.append(roomId);
    return id;
}

}  // namespace game::Utils
