#pragma once
// Every request to the game server is made here: while the novice tutorial answers a
// command on the device (IGuideServer), the request becomes an
// HTTPGuideOperation that sends nothing and is answered on its fifth poll; otherwise an
// HTTPOperation, which sends at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

class HTTPOperation;
class WWWForm;

class HTTPFactory {
public:
    static std::shared_ptr<HTTPOperation> CreateOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm,
                                                          float timeout, bool processErrorCodeByDefault,
                                                          std::optional<std::string> reqProtoBytes = std::nullopt,
                                                          std::int32_t cmd = 0);
};

}  // namespace game
