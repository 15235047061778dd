#pragma once

// Raised by the save-file layer for everything that makes a file unreadable (damaged, another
// device's, not our JSON) or a save impossible (no space, no permission, no random bytes).
// The game manager catches it: an unreadable file resets the store, a failed save is logged.

#include <stdexcept>

namespace Core::Data {

class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Core::Data
