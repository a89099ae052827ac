/*
 * Sends HTTP and HTTPS requests through libcurl and turns its failures into the exception classes
 * of net. The client's constructor starts curl and reads the optional extra root certificates.
 * Send then calls Transfer once per hop, with a fresh curl handle each time, and follows redirects
 * itself. One deadline set at the start of Send covers all hops, and every hop's address passes
 * CheckUrl. An unsuccessful status comes back as an ordinary response until RequireSuccess turns
 * it into an exception.
 */
#include "platform/net/http_client.hpp"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/rtl/strutils.hpp"

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

// call_once makes clients built at the same time on several threads wait until curl's global
// set-up has finished.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters let unique_ptr free the C handles on every way out, including the throws.
struct EasyDeleter {
    void operator()(CURL* c) const noexcept { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const noexcept { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const noexcept { curl_url_cleanup(u); }
};
struct BioDeleter {
    void operator()(BIO* b) const noexcept { BIO_free(b); }
};
struct X509Deleter {
    void operator()(X509* x) const noexcept { X509_free(x); }
};

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal would otherwise read past a shorter b. The
    // casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Where a request goes, as far as messages may tell: scheme, host and port.
struct Target {
    std::string host_port;
};

// curl allocates the part, so it is copied and then freed with curl_free. A missing part and a
// failed lookup both give an empty string.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string text = value;
    curl_free(value);
    return text;
}

Target CheckUrl(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) throw std::bad_alloc();
    // Without flags curl does not guess a scheme, so "server/path" is refused here.
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        throw ENetInvalidRequest("Endereço inválido: informe http:// ou https://, o servidor e a porta");
    const std::string scheme = rtl::LowerCase(UrlPart(url.get(), CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https")
        throw ENetInvalidRequest("Endereço inválido: somente http:// e https:// são aceitos");
    if (!UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_PASSWORD).empty())
        throw ENetInvalidRequest("Endereço inválido: usuário e senha não podem fazer parte do endereço");
    return {UrlPart(url.get(), CURLUPART_HOST) + ":" + UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

// A Location header against the address it came from. curl's own resolution
// is not used: it carries the credentials of the call into the new address.
std::string Resolve(const std::string& base, const std::string& location) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) throw std::bad_alloc();
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        throw ENetInvalidRequest("Redirecionamento para um endereço inválido");
    return UrlPart(url.get(), CURLUPART_URL);
}

bool SplitsMessage(std::string_view text) {
    // The length 3 is given because the literal would otherwise end at its NUL. A CR or LF would
    // start a new header line, and a NUL would cut the C string handed to curl.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// "Name: value"; an empty value is written "Name;", the form curl sends as an
// empty header instead of dropping it.
std::string HeaderLine(const std::string& name, const std::string& value) {
    // A colon in the name would shift the point where the receiver separates name from value.
    if (name.empty() || name.find(':') != std::string::npos || SplitsMessage(name) || SplitsMessage(value))
        throw ENetInvalidRequest("Cabeçalho HTTP inválido: " + (SplitsMessage(name) ? std::string("?") : name));
    return value.empty() ? name + ";" : name + ": " + value;
}

// curl may deliver a body in many pieces, so each is appended. Returning anything but the byte
// count makes curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Called once per complete header line, status line included. The data has no terminating NUL, so
// the length is passed explicitly.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<HttpResponse*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after an interim 1xx): forget the earlier one.
        response->status_line = line;
        response->headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        response->headers.emplace_back(line.substr(0, colon), rtl::Trim(line.substr(colon + 1)));
    }
    return size * count;
}

// curl calls this before the TLS handshake. The roots are added to the context's store, so those
// already in it still count. user is the PEM text set as CURLOPT_SSL_CTX_DATA and must live until
// the transfer ends.
CURLcode AddExtraRoots(CURL*, void* ssl_ctx, void* user) {
    const auto* pem = static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_ctx));
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())));
    if (!bio || !store) return CURLE_SSL_CACERT_BADFILE;
    // The store takes its own reference to an added certificate, so cert may release its one on
    // each turn. Reading stops at the first null result.
    while (std::unique_ptr<X509, X509Deleter> cert{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)})
        X509_STORE_add_cert(store, cert.get());  // a root already present is fine
    ERR_clear_error();                           // the end of the file reads as an error
    return CURLE_OK;
}

// Reads the text the same way as AddExtraRoots, so a count above zero means that function will
// find certificates too.
int CountCertificates(const std::string& pem) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    int count = 0;
    while (bio && std::unique_ptr<X509, X509Deleter>{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) ++count;
    ERR_clear_error();
    return count;
}

[[noreturn]] void ThrowTransferError(CURLcode code, const char* detail, const Target& target) {
    // curl's error buffer is empty when it had no detail to give; the general text for the code is
    // used then.
    const std::string why = std::string(" (") + (*detail ? detail : curl_easy_strerror(code)) + ")";
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: throw ENetInvalidRequest("Endereço inválido para " + target.host_port + why);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: throw ENetConnectFailed("Não foi possível conectar a " + target.host_port + why);
    case CURLE_OPERATION_TIMEDOUT:
        throw ENetTimeout("Tempo limite esgotado na comunicação com " + target.host_port + why);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: throw ENetTlsFailure("Falha na conexão segura com " + target.host_port + why);
    default: throw ENetTransferFailed("Conexão interrompida com " + target.host_port + why);
    }
}

// curl_easy_setopt is variadic and does not convert its argument, so T must be exactly the type
// the option expects. That is why callers write 1L or cast to long or curl_off_t.
template <class T>
void Set(CURL* easy, CURLoption option, T value) {
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw ENetInvalidRequest("Opção de transferência recusada pela biblioteca HTTP");
}

// The outcome of one request. redirect_url stays empty unless the answer was a 3xx with a Location
// header.
struct Hop {
    HttpResponse response;
    std::string redirect_url;
};

}  // namespace

TlsSettings TlsSettings::FromEnvironment() {
    TlsSettings settings;
    // An unset and an empty variable are alike: no extra roots.
    if (const char* file = std::getenv("DOVR_NET_EXTRA_CA_FILE"); file && *file) settings.extra_ca_file = file;
    return settings;
}

std::string HttpResponse::Header(std::string_view name) const {
    // The first header of that name wins. An absent header and an empty one look the same to the
    // caller.
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

void RequireSuccess(const HttpResponse& response) {
    if (!response.Success())
        throw EHttpStatusError(response.status, response.status_line.empty() ? "HTTP " + std::to_string(response.status)
                                                                             : response.status_line);
}

HttpClient::HttpClient(TlsSettings tls) {
    EnsureCurl();
    if (tls.extra_ca_file.empty()) return;
    std::ifstream file(tls.extra_ca_file, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An unreadable file or one without certificates fails at construction; AddExtraRoots would
    // later add nothing and report success.
    if (!file || CountCertificates(text.str()) == 0)
        throw ENetTlsFailure("Arquivo de autoridades certificadoras sem certificado legível: " + tls.extra_ca_file);
    extra_roots_pem_ = text.str();
}

namespace {

// Makes one request and returns its answer without following a redirect. It blocks until the
// answer is complete, a failure occurs or the deadline passes.
Hop Transfer(const std::string& extra_roots_pem, const std::string& url, const std::string& method,
             const std::string& body, const HeaderList& headers, const BasicCredentials* credentials,
             std::chrono::milliseconds connect_timeout, Clock::time_point deadline) {
    const Target target = CheckUrl(url);
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // curl takes a time-out of 0 as no limit, so an expired deadline has to stop here. The cast
    // truncates: 0.4 ms left counts as 0.
    if (remaining.count() <= 0) throw ENetTimeout("Tempo limite esgotado na comunicação com " + target.host_port);

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) throw std::bad_alloc();
    CURL* e = easy.get();
    char detail[CURL_ERROR_SIZE] = {0};
    Hop hop;

    Set(e, CURLOPT_ERRORBUFFER, detail);
    // Keeps curl from using signals for time-outs, which would disturb other threads.
    Set(e, CURLOPT_NOSIGNAL, 1L);
    Set(e, CURLOPT_URL, url.c_str());
    Set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Send follows redirects itself so that it can drop the credentials first.
    Set(e, CURLOPT_FOLLOWLOCATION, 0L);
    // This is the lowest version accepted; newer ones may still be negotiated.
    Set(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    Set(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    Set(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extra_roots_pem.empty()) {
        Set(e, CURLOPT_SSL_CTX_FUNCTION, &AddExtraRoots);
        Set(e, CURLOPT_SSL_CTX_DATA, static_cast<const void*>(&extra_roots_pem));
    }
    // Connecting may not outlast the call: a 10 s connect limit with 3 s remaining becomes 3 s.
    Set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(connect_timeout, remaining).count()));
    Set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));

    std::unique_ptr<curl_slist, SlistDeleter> list;
    auto add = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (!grown) throw std::bad_alloc();
        // curl_slist_append returns the head of the same list once there is one. Without release,
        // reset would free the list that was just extended. If appending fails, list still owns
        // the old one.
        list.release();
        list.reset(grown);
    };
    for (const auto& [name, value] : headers) add(HeaderLine(name, value));
    add("Expect:");  // no 100-continue round trip before a body
    Set(e, CURLOPT_HTTPHEADER, list.get());

    if (credentials) {
        Set(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        Set(e, CURLOPT_USERNAME, credentials->user.c_str());
        Set(e, CURLOPT_PASSWORD, credentials->password.c_str());
    }

    if (method == "GET") {
        Set(e, CURLOPT_HTTPGET, 1L);
    } else {
        if (method == "POST")
            Set(e, CURLOPT_POST, 1L);
        else
            Set(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        // curl keeps only the pointer, so body must outlive the transfer; the explicit size lets
        // it contain NUL bytes. Unless headers sets a Content-Type, curl sends its form-encoding
        // default.
        Set(e, CURLOPT_POSTFIELDS, body.c_str());
        Set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }

    Set(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    Set(e, CURLOPT_WRITEDATA, static_cast<void*>(&hop.response.body));
    Set(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
    Set(e, CURLOPT_HEADERDATA, static_cast<void*>(&hop.response));

    const CURLcode code = curl_easy_perform(e);
    if (code != CURLE_OK) ThrowTransferError(code, detail, target);

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    hop.response.status = static_cast<int>(status);
    // A 3xx without Location, such as 304, goes back to the caller as the final answer.
    if (status >= 300 && status <= 399) {
        if (const std::string location = hop.response.Header("Location"); !location.empty())
            hop.redirect_url = Resolve(url, location);
    }
    return hop;
}

}  // namespace

HttpResponse HttpClient::Send(const HttpRequest& request) const {
    // Fixed once, so a chain of redirects shares total_timeout instead of restarting it at each
    // hop.
    const auto deadline = Clock::now() + request.total_timeout;
    std::string url = request.url;
    std::string method = request.method;
    std::string body = request.body;
    HeaderList headers = request.headers;
    const BasicCredentials* credentials = request.credentials ? &*request.credentials : nullptr;

    for (int hops = 0;; ++hops) {
        Hop hop =
            Transfer(extra_roots_pem_, url, method, body, headers, credentials, request.connect_timeout, deadline);
        // With max_redirects at 0 the 3xx answer itself is returned.
        if (hop.redirect_url.empty() || request.max_redirects <= 0) return std::move(hop.response);
        // With max_redirects at 2, the redirects at hops 0 and 1 are followed and one in the third
        // answer throws.
        if (hops >= request.max_redirects)
            throw ENetTransferFailed("Redirecionamentos demais a partir de " + CheckUrl(request.url).host_port);
        const int status = hop.response.status;
        // 303 changes any method to GET, while 301 and 302 change only POST. In other cases, such
        // as 307 or a PUT answered by 302, the method and body are sent again.
        if (status == 303 || ((status == 301 || status == 302) && method == "POST")) {
            method = "GET";
            body.clear();
        }
        url = hop.redirect_url;
        // Credentials belong to the first address. They are dropped on any redirect, even within
        // the same host, together with an Authorization header the caller set.
        credentials = nullptr;
        std::erase_if(headers, [](const auto& header) { return SameName(header.first, "Authorization"); });
    }
}

// Works byte by byte, so UTF-8 "ã" becomes "%C3%A3" and a space "%20". "/" and "&" are encoded
// too, so it suits a single path or query part, not a whole address.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // c is unsigned, so both indexes stay within 0 to 15: 0xE3 gives "E" and "3".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace net
