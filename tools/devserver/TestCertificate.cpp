/*
 * Makes a throwaway certificate authority and a localhost server certificate signed by it, and
 * writes them as PEM files. A client that trusts the authority's file can then verify a server
 * using the other two. OpenSSL objects are held by owning pointers, and a failed check throws,
 * which releases them on the way out.
 */
#include "tools/devserver/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace devserver {

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A null `issuer` makes the certificate self-signed: it is its own signer, and `key` signs it.
Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool authority) {
    Cert cert(X509_new());
    // X.509 versions count from zero, so 2 means v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // Copies the signer's subject, so for a self-signed certificate the subject name must already
    // be set.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    // The hash is taken over the public key, which therefore has to be set before this.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Comes last because the signature covers all the fields set above; the call returns the
    // signature's size, or 0 on failure.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void Write(const std::string& path, X509* cert, EVP_PKEY* key) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    Check(file != nullptr, "file");
    if (cert) Check(PEM_write_X509(file.get(), cert) == 1, "writing a certificate");
    if (key) Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
}

}  // namespace

// The authority's key is never written and goes when this returns, so no further certificate can
// be issued under it. With folder "out" and name "push" the files are "out/push-ca.pem",
// "out/push-cert.pem" and "out/push-key.pem".
TestCertificate TestCertificate::Generate(const std::string& folder, const std::string& name) {
    Key caKey = NewKey();
    Cert ca = NewCert(caKey.get(), (name + " test authority").c_str(), nullptr, nullptr, 1, true);
    Key serverKey = NewKey();
    Cert server = NewCert(serverKey.get(), "localhost", ca.get(), caKey.get(), 2, false);
    TestCertificate out{folder + "/" + name + "-ca.pem", folder + "/" + name + "-cert.pem",
                        folder + "/" + name + "-key.pem"};
    Write(out.caFile, ca.get(), nullptr);
    Write(out.certFile, server.get(), nullptr);
    Write(out.keyFile, nullptr, serverKey.get());
    return out;
}

}  // namespace devserver
