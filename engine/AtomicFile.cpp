/*
 * Replaces a file by filling a sibling ".tmp" file and renaming it over the target, so the target
 * path holds either its old bytes or the complete new ones. Reading is bounded by a size limit
 * from the caller, and an existing file can be renamed to a ".bad" sibling. Failures come back as
 * false or nullopt; only the writer also gives a reason.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace Engine {

namespace {
// Reads errno, so callers run it before the close and unlink of their cleanup, which may overwrite
// errno.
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
        // A write may accept fewer bytes than asked; the next pass resumes at the first unwritten
        // one.
        written += size_t(n);
    }
    // Must precede the rename: otherwise a crash could leave the final name on data that never
    // reached the disk.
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
    // A file that shrank after the size query ends early with eof set; only the bytes read are
    // kept.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

bool KeepAside(const std::filesystem::path& path) {
    std::filesystem::path bad = path;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    return !ec;
}

} // namespace Engine
