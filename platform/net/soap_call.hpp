#pragma once
// One SOAP 1.1 call in remote-procedure style with encoded parameters, over
// HttpClient. The answer is read by local names only (whatever prefixes the
// service chooses); a Fault in the body raises ESoapFault, whatever the HTTP
// status it came with.
#include <chrono>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.hpp"

namespace net::soap {

struct Parameter {
    std::string name;
    std::string xsd_type;  // "string", "int" ...
    std::string value;
};
Parameter String(std::string name, std::string value);
Parameter Int(std::string name, long long value);

struct Call {
    std::string endpoint;   // the service's SOAP address
    std::string ns;         // namespace of the operation ("urn:...")
    std::string operation;  // SOAPAction is ns + "#" + operation
    std::vector<Parameter> parameters;
    std::chrono::milliseconds connect_timeout{10000};
    std::chrono::milliseconds total_timeout{30000};
};

struct Answer {
    std::shared_ptr<pugi::xml_document> document;
    // The operation's return element (first child of the response element);
    // empty for an operation that returns nothing.
    pugi::xml_node result;
};

// The request envelope exactly as sent.
std::string Envelope(const Call& call);

// Posts the call and reads the answer. Transport failures raise the errors of
// http_client.hpp; a fault ESoapFault; an answer that is not a SOAP envelope
// ESoapBadAnswer (or EHttpStatusError when its status was not 2xx).
Answer Invoke(const HttpClient& client, const Call& call);

// Reading by local name.
std::string_view LocalName(pugi::xml_node node);
pugi::xml_node Child(pugi::xml_node node, std::string_view local_name);
std::vector<pugi::xml_node> Elements(pugi::xml_node node);
// Text of the first child element of that local name; empty when absent.
std::string ChildText(pugi::xml_node node, std::string_view local_name);

}  // namespace net::soap
