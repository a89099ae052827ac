/*
 * Builds the request envelope, posts it and picks the return element out of the reply. Invoke
 * drives the sequence: Envelope writes the XML, HttpClient carries it, then Child, Elements and
 * ChildText walk the parsed answer. Nodes are only handles into a parsed tree, which is why Answer
 * carries the document along with its result.
 */
#include "platform/net/soap_call.hpp"

#include <sstream>

namespace net::soap {

namespace {

constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";

// The faultstring, or the text of the fault element when it has none.
[[noreturn]] void ThrowFault(pugi::xml_node fault) {
    std::string text = ChildText(fault, "faultstring");
    // An empty faultstring counts as missing. text() sees only character data directly inside the
    // fault, so one holding nothing but child elements ends with the fixed message.
    if (text.empty()) text = fault.text().get();
    if (text.empty()) text = "Falha SOAP sem descrição";
    throw ESoapFault(ChildText(fault, "faultcode"), text);
}

}  // namespace

Parameter String(std::string name, std::string value) { return {std::move(name), "string", std::move(value)}; }

Parameter Int(std::string name, long long value) { return {std::move(name), "int", std::to_string(value)}; }

std::string_view LocalName(pugi::xml_node node) {
    // The view points into the document's own memory and is valid only while that document lives.
    // "soap:Body" gives "Body"; a null node gives an empty name.
    std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(pugi::xml_node node, std::string_view local_name) {
    // A null node has no children, so lookups can be chained without checking each step.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == local_name) return child;
    return {};
}

std::vector<pugi::xml_node> Elements(pugi::xml_node node) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) elements.push_back(child);
    return elements;
}

std::string ChildText(pugi::xml_node node, std::string_view local_name) { return Child(node, local_name).text().get(); }

std::string Envelope(const Call& call) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto envelope = document.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV") = kEnvelopeNs;
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope.append_attribute("xmlns:SOAP-ENC") = kEncodingNs;
    auto body = envelope.append_child("SOAP-ENV:Body");
    body.append_attribute("SOAP-ENV:encodingStyle") = kEncodingNs;
    auto operation = body.append_child(("NS1:" + call.operation).c_str());
    operation.append_attribute("xmlns:NS1") = call.ns.c_str();
    for (const Parameter& parameter : call.parameters) {
        auto element = operation.append_child(parameter.name.c_str());
        element.append_attribute("xsi:type") = ("xsd:" + parameter.xsd_type).c_str();
        // pugixml escapes the text on saving: "a<b" goes out as "a&lt;b", so values are passed
        // unescaped.
        element.text() = parameter.value.c_str();
    }
    std::ostringstream text;
    // Raw format adds no indentation or line breaks between the elements.
    document.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    return text.str();
}

Answer Invoke(const HttpClient& client, const Call& call) {
    HttpRequest request;
    request.method = "POST";
    request.url = call.endpoint;
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", "\"" + call.ns + "#" + call.operation + "\""}};
    request.body = Envelope(call);
    request.connect_timeout = call.connect_timeout;
    request.total_timeout = call.total_timeout;
    const HttpResponse response = client.Send(request);

    Answer answer;
    // Held on the heap and shared, so result stays valid in copies of the answer after this
    // function returns.
    answer.document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = answer.document->load_buffer(response.body.data(), response.body.size(),
                                                                       pugi::parse_default, pugi::encoding_auto);
    pugi::xml_node envelope = answer.document->document_element();
    pugi::xml_node body = Child(envelope, "Body");
    // After a failed parse the tree may be partial, so the parse result counts as well. The status
    // is tested first: an HTML page with 502 raises EHttpStatusError, the same page with 200
    // ESoapBadAnswer.
    if (!parsed || LocalName(envelope) != "Envelope" || !body) {
        RequireSuccess(response);
        throw ESoapBadAnswer(parsed ? std::string("Resposta do serviço SOAP sem envelope")
                                    : std::string("Resposta do serviço SOAP ilegível: ") + parsed.description());
    }
    const std::vector<pugi::xml_node> contents = Elements(body);
    // Must come before RequireSuccess: SOAP 1.1 sends faults with status 500, and the status error
    // would hide the service's own message.
    if (!contents.empty() && LocalName(contents.front()) == "Fault") ThrowFault(contents.front());
    RequireSuccess(response);
    if (contents.empty()) throw ESoapBadAnswer("Resposta do serviço SOAP sem conteúdo");
    const std::vector<pugi::xml_node> returned = Elements(contents.front());
    if (!returned.empty()) answer.result = returned.front();
    return answer;
}

}  // namespace net::soap
