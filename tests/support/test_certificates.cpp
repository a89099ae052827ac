/*
 * Uses OpenSSL to build a two-step chain: a self-signed authority, then a server certificate
 * signed with the authority's key. The constructor must work in that order, since the second
 * certificate takes its issuer name and key identifier from the first. Only the authority's
 * certificate goes to disk; both private keys stay in memory, owned by the object's smart
 * pointers.
 */
#include "support/test_certificates.hpp"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace {

[[noreturn]] void Fail(const char* what) {
    char detail[256] = {0};
    // Takes the earliest error from OpenSSL's queue for this thread, usually the closest to the
    // cause.
    ERR_error_string_n(ERR_get_error(), detail, sizeof detail);
    throw std::runtime_error(std::string("test certificates: ") + what + ": " + detail);
}

std::unique_ptr<EVP_PKEY, EvpKeyDeleter> NewKey() {
    std::unique_ptr<EVP_PKEY, EvpKeyDeleter> key(EVP_EC_gen("P-256"));
    if (!key) Fail("key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Gives the extension code both certificates: "hash" is computed from the subject's public key
    // and "keyid" is read from the issuer. The public key must therefore be set before extensions
    // are added.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension || !X509_add_ext(cert, extension, -1)) Fail("extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// A certificate for subject_key named common_name, signed by issuer_key
// (itself when issuer is null), valid from a day ago for a day ahead.
std::unique_ptr<X509, X509CertDeleter> NewCertificate(EVP_PKEY* subject_key, const char* common_name, long serial,
                                                      X509* issuer, EVP_PKEY* issuer_key, bool authority) {
    std::unique_ptr<X509, X509CertDeleter> cert(X509_new());
    if (!cert) Fail("certificate");
    // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Offsets are seconds from now. Starting a day back keeps a small clock difference from making
    // the certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), subject_key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Dovrantis tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1,
                               0);
    X509* signer = issuer ? issuer : cert.get();
    // Comes after the subject entries are filled in: for a self-signed certificate the signer is
    // cert itself, and its name would still be empty earlier.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // Copies the authority's subject key identifier, which is why the branch above adds one.
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers all fields and extensions; a later change
    // would invalidate it.
    if (!X509_sign(cert.get(), issuer_key, EVP_sha256())) Fail("signature");
    return cert;
}

}  // namespace

TestCertificates::TestCertificates() {
    ca_key_ = NewKey();
    ca_cert_ = NewCertificate(ca_key_.get(), "Dovrantis test authority", 1, nullptr, ca_key_.get(), true);
    server_key_ = NewKey();
    // Serial 2, since serial numbers must differ among certificates of one issuer and the
    // authority's own is 1.
    server_cert_ = NewCertificate(server_key_.get(), "127.0.0.1", 2, ca_cert_.get(), ca_key_.get(), false);

    std::string pattern = (std::filesystem::temp_directory_path() / "dovr-ca-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and creates the
    // folder with access for its owner only.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("test certificates: no temporary folder");
    folder_ = pattern;
    ca_file_ = folder_ + "/ca.pem";
    FILE* file = std::fopen(ca_file_.c_str(), "wb");
    if (!file) throw std::runtime_error("test certificates: cannot write " + ca_file_);
    // The result is kept so that the file is closed before Fail() can throw.
    const bool written = PEM_write_X509(file, ca_cert_.get()) == 1;
    std::fclose(file);
    if (!written) Fail("PEM");
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testsupport
