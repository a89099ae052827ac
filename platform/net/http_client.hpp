#pragma once
// HTTP client over libcurl, one synchronous call at a time.
//
// - Only http and https; an address with credentials of its own
//   ("user:pass@host") is refused, credentials travel in the request.
// - https always verifies the server's certificate and name against the
//   system's trusted roots, TLS 1.2 at least. TlsSettings may add one PEM file
//   of further roots (the stand-in servers of the tests); nothing turns the
//   verification off.
// - Redirects are followed up to max_redirects hops, each one again http or
//   https only; the credentials and any Authorization header are sent to the
//   first address alone, never to where a redirect points.
// - Each call has its own connect and total time-outs (the total covers all
//   hops).
// - Transport failures raise the classes of errors.hpp; an answer of any
//   status is returned (RequireSuccess turns a non-2xx into EHttpStatusError).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/errors.hpp"

namespace net {

struct TlsSettings {
    // PEM file of roots trusted besides the system's; empty: none.
    std::string extra_ca_file;

    // The extra roots named by DOVR_NET_EXTRA_CA_FILE (test runs only); unset
    // or empty: none.
    static TlsSettings FromEnvironment();
};

struct BasicCredentials {
    std::string user;
    std::string password;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    // Sent as Basic authentication with the first request, without waiting
    // for a challenge.
    std::optional<BasicCredentials> credentials;
    std::chrono::milliseconds connect_timeout{10000};
    std::chrono::milliseconds total_timeout{30000};
    int max_redirects = 5;
};

struct HttpResponse {
    int status = 0;
    std::string status_line;  // "HTTP/1.1 200 OK"
    HeaderList headers;       // of the last hop
    std::string body;

    bool Success() const { return status >= 200 && status <= 299; }
    // First header of that name (case-insensitive); empty when absent.
    std::string Header(std::string_view name) const;
};

// Throws EHttpStatusError unless the status is 2xx.
void RequireSuccess(const HttpResponse& response);

class HttpClient {
public:
    // Reads and checks the extra roots now: an unreadable file or one without
    // a certificate raises ENetTlsFailure here, not at the first call.
    explicit HttpClient(TlsSettings tls = TlsSettings::FromEnvironment());

    HttpResponse Send(const HttpRequest& request) const;

private:
    std::string extra_roots_pem_;
};

// Every byte outside the unreserved set (letters, digits, "-._~") as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace net
