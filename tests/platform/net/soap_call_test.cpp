// The SOAP call against the stand-in server: the envelope and SOAPAction it
// posts, the answer read by local names whatever the prefixes, and faults and
// broken answers told apart.
#include "platform/net/soap_call.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/stand_in_server.hpp"

namespace {

using namespace std::chrono_literals;
using testsupport::StandInReply;
using testsupport::StandInServer;

// Drives net::soap::Invoke over HTTP against a StandInServer and checks both directions of the
// exchange. A test routes POST /soap/IEcho to a canned reply, then invokes the call Echo builds;
// Echo takes its endpoint from the server's BaseUrl, so the server has to exist first and the
// routed path has to match. A well-formed answer comes back as an element tree, while a fault,
// broken XML and a plain HTTP error each surface as their own exception type.
net::soap::Call Echo(const StandInServer& server) {
    net::soap::Call call;
    call.endpoint = server.BaseUrl() + "/soap/IEcho";
    call.ns = "urn:Echo-IEcho";
    call.operation = "Eco";
    // The text holds <, & and quotes to exercise escaping, and the two kinds show both xsi:type
    // values.
    call.parameters = {net::soap::String("texto", "a < b & \"c\""), net::soap::Int("limite", 30)};
    call.connect_timeout = call.total_timeout = 2000ms;
    return call;
}

TEST(SoapCall, PostsAnRpcEnvelopeWithItsSoapActionAndReadsTheReturnByLocalName) {
    StandInServer server;
    // The reply uses the prefixes e and n where the request uses SOAP-ENV and NS1, so reading by
    // the request's prefixes would find nothing.
    server.Route(
        "POST", "/soap/IEcho",
        StandInReply(200,
                     "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                     "<e:Body><n:EcoResponse xmlns:n=\"urn:Echo-IEcho\"><return><item><valor>1</valor>"
                     "</item><item><valor>2</valor></item></return></n:EcoResponse></e:Body></e:Envelope>"));

    const net::soap::Answer answer = net::soap::Invoke(net::HttpClient(net::TlsSettings{}), Echo(server));

    ASSERT_EQ(net::soap::LocalName(answer.result), "return");
    const auto items = net::soap::Elements(answer.result);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(net::soap::ChildText(items[1], "valor"), "2");
    const auto sent = server.Requests().at(0);
    // The action is the namespace, a # and the operation, with the quotes as part of the header
    // value.
    EXPECT_EQ(sent.Header("SOAPAction"), "\"urn:Echo-IEcho#Eco\"");
    EXPECT_EQ(sent.Header("Content-Type"), "text/xml; charset=utf-8");
    // The whole body is compared, so attribute order, prefixes and the absence of whitespace are
    // all fixed here. Parameters keep their order in the vector, and only < and & are escaped in
    // this text; the quotes stay as they are.
    EXPECT_EQ(sent.body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
              "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:Eco "
              "xmlns:NS1=\"urn:Echo-IEcho\"><texto xsi:type=\"xsd:string\">a &lt; b &amp; \"c\"</texto>"
              "<limite xsi:type=\"xsd:int\">30</limite></NS1:Eco></SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

TEST(SoapCall, AFaultRaisesItsCodeAndStringWhateverTheStatus) {
    // A fault may arrive with status 200 as well as 500, so neither status may hide it.
    for (int status : {500, 200}) {
        StandInServer server;
        server.Route("POST", "/soap/IEcho",
                     StandInReply(status,
                                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                  "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Hash inválido"
                                  "</faultstring></soap:Fault></soap:Body></soap:Envelope>"));
        try {
            net::soap::Invoke(net::HttpClient(net::TlsSettings{}), Echo(server));
            // Reached only when Invoke returns normally; an exception of another type escapes the
            // handler and fails the test too.
            ADD_FAILURE() << status;
        } catch (const net::ESoapFault& fault) {
            // The code keeps its prefix, unlike element names, which are matched without theirs.
            EXPECT_EQ(fault.FaultCode(), "soap:Server");
            EXPECT_EQ(fault.Message(), "Hash inválido");
        }
    }
}

TEST(SoapCall, AnAnswerThatIsNoEnvelopeIsABadAnswerOrItsHttpStatus) {
    StandInServer server;
    // The html element is never closed, so this is a 200 whose body does not parse.
    server.Route("POST", "/soap/IEcho", StandInReply(200, "<html><body>proxy</body>"));
    EXPECT_THROW(net::soap::Invoke(net::HttpClient(net::TlsSettings{}), Echo(server)), net::ESoapBadAnswer);
    server.Route("POST", "/soap/IEcho", StandInReply(200, "<a><b></a>"));
    EXPECT_THROW(net::soap::Invoke(net::HttpClient(net::TlsSettings{}), Echo(server)), net::ESoapBadAnswer);
    // With an error status and no envelope to read, the HTTP status is what gets reported.
    server.Route("POST", "/soap/IEcho", StandInReply(503, "indisponível", "text/plain"));
    EXPECT_THROW(net::soap::Invoke(net::HttpClient(net::TlsSettings{}), Echo(server)), net::EHttpStatusError);
}

}  // namespace
