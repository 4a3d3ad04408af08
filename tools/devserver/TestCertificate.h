#pragma once
// A certificate authority and a server certificate it signs, generated for a test run:
// the server certificate names "localhost" and 127.0.0.1, so a client that trusts the
// authority (and nothing else) verifies peer and host as it would in production.

#include <string>

namespace devserver {

struct TestCertificate {
    std::string caFile;    // PEM: the authority's certificate, for the client's trust
    std::string certFile;  // PEM: the server's certificate
    std::string keyFile;   // PEM: the server's private key

    // Writes the three files into `folder` (which must exist), named after `name`.
    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificate Generate(const std::string& folder, const std::string& name = "devserver");
};

}  // namespace devserver
