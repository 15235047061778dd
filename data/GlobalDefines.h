#pragma once

// Key texts of the options page, shared by the code that reads and writes them.

#include <string>

class GlobalDefines {
public:
    static inline const std::string KEY_QUAILITY = "Quality";
    static inline const std::string KEY_SENSITIVITY = "LookSensitivity";
    static inline const std::string KEY_POSTPROCESSING = "PostProcessing";
};
