#pragma once
// The multipart form ("multipart/form-data", RFC 7578) of one log-file upload: text
// parts and one file part, in the order added.

#include <string>
#include <vector>

namespace pivotra {

class KTLogUploadForm {
public:
    void AddText(std::string name, std::string value);
    void AddFile(std::string name, std::string fileName, std::string bytes);

    // The body, with a boundary that occurs in no part.
    std::string Encode();
    // "multipart/form-data; boundary=..." for the last Encode.
    std::string ContentType() const;

private:
    struct Part {
        std::string name;
        std::string fileName;  // empty for a text part
        std::string content;
        bool isFile = false;
    };
    std::vector<Part> parts_;
    std::string boundary_;
};

}  // namespace pivotra
