#pragma once
// A stand-in HTTP or HTTPS service for tests, on cpp-httplib: it listens on
// 127.0.0.1 at a free port, answers each (method, path) with the reply its
// route gives, and records every request it received, routed or not.
//
// A reply may wait before answering (cut short when the server stops, so a
// test never waits for it) or drop the connection halfway through its body.
// The https variant serves a certificate for 127.0.0.1 and localhost issued
// by an authority made at run time; CaFile() is that authority's PEM, for the
// client under test to trust.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

class TestCertificates;

struct RecordedRequest {
    std::string method;
    std::string path;                               // without the query
    std::string target;                             // as sent: path and raw query
    std::multimap<std::string, std::string> query;  // decoded query parameters
    // Names in lower case. cpp-httplib drops a header whose value is empty.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name (any case); empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    // First query parameter of that name; empty when absent.
    std::string Query(std::string_view name) const;
    // User and password of a Basic Authorization header; empty when none.
    std::pair<std::string, std::string> BasicCredentials() const;
};

struct StandInReply {
    StandInReply() = default;
    StandInReply(int status_code, std::string text, std::string type = "text/xml; charset=utf-8")
        : status(status_code), body(std::move(text)), content_type(std::move(type)) {}
    StandInReply& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    StandInReply& Delay(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    StandInReply& DropConnection() {
        drop_connection = true;
        return *this;
    }

    int status = 200;
    std::string body;
    std::string content_type = "text/xml; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waited before answering; the server's end cuts the wait short.
    std::chrono::milliseconds delay{0};
    // Sends the headers and half the body, then closes the connection.
    bool drop_connection = false;
};

class StandInServer {
public:
    enum class Scheme { Http, Https };
    using Handler = std::function<StandInReply(const RecordedRequest&)>;

    explicit StandInServer(Scheme scheme = Scheme::Http);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Exact path match; a later route for the same pair replaces the earlier.
    // Unrouted requests are recorded and answered 404.
    void Route(const std::string& method, const std::string& path, Handler handler);
    void Route(const std::string& method, const std::string& path, StandInReply reply);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    std::string BaseUrl() const;
    // PEM of the authority that issued the https certificate; empty for http.
    std::string CaFile() const;

    // Stops listening and ends waiting replies; the destructor calls it.
    void Stop();

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);

    Scheme scheme_;
    std::unique_ptr<TestCertificates> certificates_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable stopping_cv_;
    bool stopping_ = false;
    std::map<std::string, Handler> routes_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace testsupport
