#pragma once
// Failures of the network clients, one class per cause so callers can tell an
// unreachable service from a slow one or from a refused certificate. Every
// message names the host at most: never a query string, a header value or a
// credential.
#include <string>

#include "platform/rtl/exceptions.hpp"

namespace net {

class ENetError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The address is not an http or https URL, carries credentials of its own, or
// the request holds a header that could split the message.
class ENetInvalidRequest : public ENetError {
public:
    using ENetError::ENetError;
};

// Name resolution failed or nobody accepted the connection.
class ENetConnectFailed : public ENetError {
public:
    using ENetError::ENetError;
};

// The connect or total time-out of the call ran out.
class ENetTimeout : public ENetError {
public:
    using ENetError::ENetError;
};

// TLS handshake failed or the server's certificate was not trusted.
class ENetTlsFailure : public ENetError {
public:
    using ENetError::ENetError;
};

// The connection broke or the server answered outside the protocol.
class ENetTransferFailed : public ENetError {
public:
    using ENetError::ENetError;
};

// The server answered with a status outside 2xx; the message is its status
// line ("HTTP/1.1 500 Internal Server Error").
class EHttpStatusError : public ENetError {
public:
    EHttpStatusError(int status, const std::string& status_line) : ENetError(status_line), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// A SOAP answer that is not a SOAP envelope.
class ESoapBadAnswer : public ENetError {
public:
    using ENetError::ENetError;
};

// A SOAP fault sent by the service; the message is its faultstring.
class ESoapFault : public ENetError {
public:
    ESoapFault(std::string fault_code, const std::string& fault_string)
        : ENetError(fault_string), fault_code_(std::move(fault_code)) {}
    const std::string& FaultCode() const { return fault_code_; }

private:
    std::string fault_code_;
};

}  // namespace net
