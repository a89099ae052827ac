// The HTTP client against the stand-in server: what it sends, what it
// returns, and which failure class each broken exchange raises.
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/stand_in_server.hpp"

namespace {

using namespace std::chrono_literals;
using testsupport::RecordedRequest;
using testsupport::StandInReply;
using testsupport::StandInServer;

net::HttpRequest Get(const std::string& url) {
    net::HttpRequest request;
    request.url = url;
    request.connect_timeout = 2000ms;
    request.total_timeout = 2000ms;
    return request;
}

TEST(HttpClient, SendsHeadersQueryAndBasicCredentialsWithTheFirstRequest) {
    StandInServer server;
    server.Route("GET", "/api/x", StandInReply(200, "<ok/>", "text/xml").Header("X-Answer", "sim"));
    net::HttpRequest request = Get(server.BaseUrl() + "/api/x?grupo=" + net::PercentEncode("G 1&2") + "&UF=MT");
    request.headers = {{"encode", "true"}, {"grupo", "G 1"}};
    request.credentials = net::BasicCredentials{"edoc", "s3gr3d0:ç"};

    const net::HttpResponse response = net::HttpClient(net::TlsSettings{}).Send(request);

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.status_line, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.body, "<ok/>");
    EXPECT_EQ(response.Header("x-answer"), "sim");
    ASSERT_EQ(server.RequestCount(), 1u);
    const RecordedRequest sent = server.Requests().front();
    EXPECT_EQ(sent.target, "/api/x?grupo=G%201%262&UF=MT");
    EXPECT_EQ(sent.Query("grupo"), "G 1&2");
    EXPECT_EQ(sent.Header("encode"), "true");
    EXPECT_EQ(sent.Header("grupo"), "G 1");
    EXPECT_EQ(sent.BasicCredentials(), std::make_pair(std::string("edoc"), std::string("s3gr3d0:ç")));
}

TEST(HttpClient, CredentialsAndAuthorizationNeverFollowARedirect) {
    StandInServer server;
    server.Route("GET", "/old", StandInReply(302, "", "text/plain").Header("Location", "/new"));
    server.Route("GET", "/new", StandInReply(200, "moved"));
    net::HttpRequest request = Get(server.BaseUrl() + "/old");
    request.credentials = net::BasicCredentials{"u", "p"};
    request.headers = {{"Authorization", "Bearer abc"}, {"grupo", "7"}};

    const net::HttpResponse response = net::HttpClient(net::TlsSettings{}).Send(request);

    EXPECT_EQ(response.body, "moved");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].HasHeader("authorization"));
    EXPECT_FALSE(requests[1].HasHeader("authorization"));
    EXPECT_EQ(requests[1].Header("grupo"), "7");
}

TEST(HttpClient, AnHttpsServerIsReachedOnlyWhenItsAuthorityIsTrusted) {
    StandInServer server(StandInServer::Scheme::Https);
    server.Route("GET", "/s", StandInReply(200, "seguro"));

    EXPECT_EQ(net::HttpClient(net::TlsSettings{server.CaFile()}).Send(Get(server.BaseUrl() + "/s")).body, "seguro");
    EXPECT_THROW(net::HttpClient(net::TlsSettings{}).Send(Get(server.BaseUrl() + "/s")), net::ENetTlsFailure);
    EXPECT_EQ(server.RequestCount(), 1u) << "the untrusted call never reached the service";
}

TEST(HttpClient, AStatusOutside2xxIsReturnedAndRequireSuccessRaisesItsStatusLine) {
    StandInServer server;
    server.Route("GET", "/e", StandInReply(500, "falhou"));
    const net::HttpResponse response = net::HttpClient(net::TlsSettings{}).Send(Get(server.BaseUrl() + "/e"));
    EXPECT_EQ(response.body, "falhou");
    try {
        net::RequireSuccess(response);
        FAIL() << "no error";
    } catch (const net::EHttpStatusError& e) {
        EXPECT_EQ(e.Status(), 500);
        EXPECT_EQ(e.Message(), "HTTP/1.1 500 Internal Server Error");
    }
}

class HttpClientFailure : public ::testing::Test {
protected:
    net::HttpResponse Send(const net::HttpRequest& request) {
        return net::HttpClient(net::TlsSettings{}).Send(request);
    }
    StandInServer server;
};

TEST_F(HttpClientFailure, NobodyListeningIsAConnectFailure) {
    std::string url;
    {
        StandInServer gone;
        url = gone.BaseUrl() + "/x";
    }
    EXPECT_THROW(Send(Get(url)), net::ENetConnectFailed);
}

TEST_F(HttpClientFailure, AnUnknownHostIsAConnectFailure) {
    net::HttpRequest request = Get("http://nothing.invalid/x");
    request.connect_timeout = request.total_timeout = 5000ms;
    EXPECT_THROW(Send(request), net::ENetConnectFailed);
}

TEST_F(HttpClientFailure, ASlowAnswerRunsIntoTheTotalTimeOut) {
    server.Route("GET", "/slow", StandInReply(200, "tarde", "text/plain").Delay(10s));
    net::HttpRequest request = Get(server.BaseUrl() + "/slow");
    request.total_timeout = 200ms;
    EXPECT_THROW(Send(request), net::ENetTimeout);
}

TEST_F(HttpClientFailure, AConnectionDroppedMidBodyIsATransferFailure) {
    server.Route("GET", "/drop", StandInReply(200, std::string(400, 'x')).DropConnection());
    EXPECT_THROW(Send(Get(server.BaseUrl() + "/drop")), net::ENetTransferFailed);
}

TEST_F(HttpClientFailure, OnlyPlainHttpAndHttpsAddressesWithoutCredentialsAreAccepted) {
    for (const std::string url :
         {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", "http://user:secret@127.0.0.1:1/x"}) {
        try {
            Send(Get(url));
            ADD_FAILURE() << url;
        } catch (const net::ENetInvalidRequest& e) {
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
        }
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientFailure, ARedirectElsewhereThanHttpIsRefused) {
    server.Route("GET", "/r", StandInReply(302, "", "text/plain").Header("Location", "ftp://127.0.0.1/x"));
    EXPECT_THROW(Send(Get(server.BaseUrl() + "/r")), net::ENetInvalidRequest);
}

TEST_F(HttpClientFailure, AHeaderThatWouldSplitTheMessageIsRefusedBeforeSending) {
    net::HttpRequest request = Get(server.BaseUrl() + "/x");
    request.headers = {{"grupo", "1\r\nX-Injected: 1"}};
    EXPECT_THROW(Send(request), net::ENetInvalidRequest);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClientSettings, AnExtraRootsFileWithoutCertificatesIsRefusedAtOnce) {
    EXPECT_THROW(net::HttpClient(net::TlsSettings{"/nonexistent/ca.pem"}), net::ENetTlsFailure);
    const std::string not_pem = (std::filesystem::temp_directory_path() / "dovr-not-a-ca.pem").string();
    std::ofstream(not_pem) << "not a certificate\n";
    EXPECT_THROW(net::HttpClient(net::TlsSettings{not_pem}), net::ENetTlsFailure);
    std::filesystem::remove(not_pem);
}

}  // namespace
