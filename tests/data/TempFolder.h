/*
 * Gives file tests a folder of their own and reads or writes whole files as bytes. The folder
 * exists from a TempFolder's construction to its destruction, so paths taken from it are useful
 * only that long. ReadBytes and WriteBytes work on any path.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mh-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        // mkdtemp filled in the X's in place, so pattern now holds the real name.
        m_Path = pattern;
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& path() const { return m_Path; }
    std::filesystem::path operator/(const char* name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // Opening at the end makes tellg the file's length.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
