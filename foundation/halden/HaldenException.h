#pragma once
// The framework's error: every invalid argument or call order of the Halden kits raises one.
#include <exception>
#include <stdexcept>
#include <string>

namespace Halden {

class HaldenException : public std::runtime_error {
public:
    HaldenException() : std::runtime_error("") {}
    explicit HaldenException(const std::string& message) : std::runtime_error(message) {}
    // `inner` is the failure this one reports (may be null).
    HaldenException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace Halden
