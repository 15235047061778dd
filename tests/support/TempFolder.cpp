/*
 * Creates a uniquely named folder and deletes it at the end of the object's life.
 */
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine::Testing {

TempFolder::TempFolder(std::string_view prefix) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / (std::string(prefix) + "-XXXXXX")).string();
    // An error leaves the base path empty, and the pattern would then name a folder in the working
    // directory. mkdtemp writes the final name into the pattern.
    char* made = ec ? nullptr : ::mkdtemp(pattern.data());
    if (!made) {
        std::fprintf(stderr, "TempFolder: cannot make a temporary folder from %s\n",
                     pattern.c_str());
        std::abort();
    }
    m_path = made;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace Engine::Testing
