/*
 * Runs a cpp-httplib server on a background thread and sends requests of the registered methods
 * through one function, Dispatch(), which records the request, looks up its route and shapes the
 * reply. The routes live in a map of this class and not in httplib, so a test can add or replace
 * them while the server runs. One mutex guards the routes, the recorded requests and the stopping
 * flag, which the test's thread and the server's workers share. The constructor returns once the
 * accept loop runs; Stop() wakes delayed replies before it joins the thread.
 */
#include "support/stand_in_server.hpp"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "support/test_certificates.hpp"

namespace testsupport {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// GET and /a give "GET /a". The method is compared as written, so a route for "get" would not
// match a GET request.
std::string RouteKey(const std::string& method, const std::string& path) { return method + " " + path; }

// Four input characters decode to three bytes, so a buffer of the input's size is enough. For
// "YQ==" the decoder reports 3 bytes, and removing one per '=' leaves the single byte "a".
// Malformed input gives an empty string.
std::string DecodeBase64(const std::string& text) {
    std::string decoded(text.size(), '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return {};
    decoded.resize(static_cast<std::size_t>(length));
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (auto padding = text.rbegin(); padding != text.rend() && *padding == '='; ++padding) decoded.pop_back();
    return decoded;
}

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
    // Dispatch() stores the names in lower case, so only the name asked for needs converting.
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (key == wanted) return value;
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    const std::string wanted = Lower(name);
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return header.first == wanted; });
}

std::string RecordedRequest::Query(std::string_view name) const {
    auto found = query.find(std::string(name));
    return found == query.end() ? std::string() : found->second;
}

std::pair<std::string, std::string> RecordedRequest::BasicCredentials() const {
    const std::string value = Header("authorization");
    if (value.rfind("Basic ", 0) != 0) return {};
    const std::string pair = DecodeBase64(value.substr(6));
    // Splits at the first colon, so a password may contain more of them: "a:b:c" gives user "a"
    // and password "b:c". Without a colon the whole text is the user.
    const auto colon = pair.find(':');
    if (colon == std::string::npos) return {pair, ""};
    return {pair.substr(0, colon), pair.substr(colon + 1)};
}

StandInServer::StandInServer(Scheme scheme) : scheme_(scheme) {
    if (scheme == Scheme::Https) {
        // Made before the server, which takes its certificate and key from it, and kept as a
        // member for CaFile() and for the folder that holds the PEM.
        certificates_ = std::make_unique<TestCertificates>();
        server_ = std::make_unique<httplib::SSLServer>(certificates_->ServerCertificate(), certificates_->ServerKey());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) throw std::runtime_error("stand-in server: could not be set up");
    // One request per connection: no worker lingers waiting for another.
    server_->set_keep_alive_max_count(1);
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    server_->Get(".*", dispatch);
    server_->Post(".*", dispatch);
    server_->Put(".*", dispatch);
    server_->Patch(".*", dispatch);
    server_->Delete(".*", dispatch);
    server_->Options(".*", dispatch);

    // Binding apart from listening makes the port known before the thread starts, so BaseUrl() is
    // valid once the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("stand-in server: no free port on 127.0.0.1");
    // listen_after_bind() blocks until the server is stopped, hence a thread of its own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already queues connections; the wait only makes sure stop()
    // finds the accept loop running, or it could not end it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("stand-in server: did not start");
        std::this_thread::yield();
    }
}

StandInServer::~StandInServer() { Stop(); }

void StandInServer::Stop() {
    {
        // The flag changes under the mutex so that a worker between testing it and going to sleep
        // can't miss the notification. The lock must be released before the join below, because
        // workers in Dispatch() need it to finish. A second call finds nothing to join, so the
        // destructor may follow an explicit Stop().
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopping_cv_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void StandInServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[RouteKey(method, path)] = std::move(handler);
}

void StandInServer::Route(const std::string& method, const std::string& path, StandInReply reply) {
    Route(method, path, [reply](const RecordedRequest&) { return reply; });
}

std::vector<RecordedRequest> StandInServer::Requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can go through it while workers add further requests.
    return requests_;
}

std::size_t StandInServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::string StandInServer::BaseUrl() const {
    return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string StandInServer::CaFile() const { return certificates_ ? certificates_->CaFile() : std::string(); }

void StandInServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    recorded.body = request.body;
    for (const auto& [name, value] : request.params) recorded.query.emplace(name, value);
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(Lower(name), value);

    // The handler is copied under the lock and called after its release. It may therefore call
    // Route() or Requests() without a deadlock, and a slow one doesn't hold up other requests.
    // Recording happens before the reply, so a client that has its answer will find its request in
    // Requests().
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(recorded);
        if (auto found = routes_.find(RouteKey(request.method, request.path)); found != routes_.end())
            handler = found->second;
    }
    if (!handler) {
        response.status = 404;
        response.set_content("no route", "text/plain");
        return;
    }
    const StandInReply reply = handler(recorded);
    if (reply.delay.count() > 0) {
        std::unique_lock lock(mutex_);
        // The mutex is free during the wait. The predicate ignores spurious wake-ups and returns
        // at once when the server is already stopping; the reply is still built afterwards.
        stopping_cv_.wait_for(lock, reply.delay, [this] { return stopping_; });
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.drop_connection) {
        // Promise one byte more than will ever come, send half, then fail the
        // provider: the server closes the connection mid-body.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        // A body of 10 bytes is announced as 11 and 5 are sent. The lambda holds its own copy of
        // the half, because httplib calls it after Dispatch() has returned.
        response.set_content_provider(reply.body.size() + 1, reply.content_type,
                                      [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0 && !half.empty()) sink.write(half.data(), half.size());
                                          return false;
                                      });
        return;
    }
    response.set_content(reply.body, reply.content_type);
}

}  // namespace testsupport
