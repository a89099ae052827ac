#pragma once
// A certificate authority and a server certificate made at run time, so no key
// ever lives in the repository. The server certificate names 127.0.0.1 and
// localhost; the authority's certificate is written to a PEM file that a
// client adds to its trusted roots.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace testsupport {

struct EvpKeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
struct X509CertDeleter {
    void operator()(X509* cert) const noexcept { X509_free(cert); }
};

class TestCertificates {
public:
    // Makes the authority, the server key and certificate, and writes the
    // authority's PEM into a private temporary folder (removed on destruction).
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::string& CaFile() const { return ca_file_; }
    X509* ServerCertificate() const { return server_cert_.get(); }
    EVP_PKEY* ServerKey() const { return server_key_.get(); }

private:
    std::unique_ptr<EVP_PKEY, EvpKeyDeleter> ca_key_;
    std::unique_ptr<X509, X509CertDeleter> ca_cert_;
    std::unique_ptr<EVP_PKEY, EvpKeyDeleter> server_key_;
    std::unique_ptr<X509, X509CertDeleter> server_cert_;
    std::string folder_;
    std::string ca_file_;
};

}  // namespace testsupport
