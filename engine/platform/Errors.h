#pragma once
// The error kinds game code raises to its callers. Messages are the game's own texts; the
// parameter name of an invalid argument is kept apart so callers and tests can read it.

#include <stdexcept>
#include <string>

namespace Engine {

class InvalidArgumentError : public std::invalid_argument {
public:
    InvalidArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};

class ArgumentOutOfRangeError : public InvalidArgumentError {
public:
    using InvalidArgumentError::InvalidArgumentError;
};

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace Engine
