#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace Engine {

namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}
} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(error, "cannot create " + temp.string());
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(error, "cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0) {
        Fail(error, "cannot sync " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot close " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
        ::unlink(temp.c_str());
        return false;
    }
    // Sync the folder too, so the rename itself survives a power loss. The new file is already
    // in place; a folder that cannot be synced is no reason to report the write as failed.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (!in && !in.eof())
        return std::nullopt;
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

bool KeepAside(const std::filesystem::path& path, std::filesystem::path bad) {
    if (bad.empty()) {
        bad = path;
        bad += ".bad";
    }
    auto generation = [&](int n) {
        std::filesystem::path p = bad;
        if (n > 0)
            p += "." + std::to_string(n);
        return p;
    };
    std::error_code ec;
    std::filesystem::remove(generation(k_KeptBadGenerations - 1), ec);
    for (int n = k_KeptBadGenerations - 1; n > 0; --n)
        std::filesystem::rename(generation(n - 1), generation(n), ec); // a missing one is fine
    std::filesystem::rename(path, bad, ec);
    return !ec;
}

} // namespace Engine
