#pragma once
// A URL-encoded form of a form request: fields in the order they were added (a name may
// repeat). The request layer encodes and sends it.

#include <string>
#include <utility>
#include <vector>

namespace game {

class WWWForm {
public:
    void AddField(std::string fieldName, std::string value) {
        _fields.emplace_back(std::move(fieldName), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return _fields; }

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace game
