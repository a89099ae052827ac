#pragma once
// Exception family shared by every kit. Exception carries the text shown to
// the user; EAbort is the silent abort that unwinds an operation without any
// message (the form kit swallows it at the event boundary).
#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text, number or date that cannot be read as the requested type.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A variant that cannot take the requested type (Null read as a number ...).
class EVariantTypeCastError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// Index outside a list's bounds.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Silent abort: callers catch it and show nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};

[[noreturn]] void Abort();

}  // namespace rtl
