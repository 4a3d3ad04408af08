#include "sdk/logger/KTLogUploadForm.h"

#include <algorithm>

namespace pivotra {

void KTLogUploadForm::AddText(std::string name, std::string value) {
    parts_.push_back({std::move(name), {}, std::move(value), false});
}

void KTLogUploadForm::AddFile(std::string name, std::string fileName, std::string bytes) {
    parts_.push_back({std::move(name), std::move(fileName), std::move(bytes), true});
}

std::string KTLogUploadForm::Encode() {
    for (unsigned n = 0;; ++n) {
        boundary_ = "KTLogUploadBoundary" + std::to_string(n);
        const std::string delimiter = "--" + boundary_;
        if (std::none_of(parts_.begin(), parts_.end(),
                         [&](const Part& p) { return p.content.find(delimiter) != std::string::npos; }))
            break;
    }
    std::string body;
    std::size_t size = 0;
    for (const Part& p : parts_) size += p.content.size() + 160;
    body.reserve(size + boundary_.size() + 8);
    for (const Part& p : parts_) {
        body += "--" + boundary_ + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + p.name + "\"";
        if (p.isFile) {
            body += "; filename=\"" + p.fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
        } else {
            body += "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
        }
        body += p.content;
        body += "\r\n";
    }
    body += "--" + boundary_ + "--\r\n";
    return body;
}

std::string KTLogUploadForm::ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

}  // namespace pivotra
