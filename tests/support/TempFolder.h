#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it. Making it
// never fails quietly: without one, the process stops with a message rather than write into
// a folder of the user's.

#include <filesystem>
#include <string_view>

namespace Engine::Testing {

class TempFolder {
public:
    /// The folder's name starts with the prefix (then six random characters).
    explicit TempFolder(std::string_view prefix = "manehaven-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace Engine::Testing
