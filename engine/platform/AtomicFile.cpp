#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
bool Fail(std::string* error, const std::string& what, int code = errno) {
    if (error)
        *error = what + ": " + std::strerror(code);
    return false;
}

// Closes the temporary and removes it; the reason of the first failure stays in `error`.
bool Abandon(int fd, const std::string& temp, std::string* error, const std::string& what) {
    const int code = errno;
    if (fd >= 0)
        ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, what, code);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// "<name>.tmp" (the fixed name of older versions) or "<name>.tmp-" and six characters.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string stem = name + ".tmp";
    return entry == stem || (entry.size() == stem.size() + 7 && entry.rfind(stem + "-", 0) == 0);
}

// Removes temporaries a killed writer left behind. Unlinking a symbolic link removes the link,
// never its target; folders are left alone.
void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string name = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        if (!IsTemporaryOf(entry.path().filename().string(), name))
            continue;
        const auto type = entry.symlink_status(ec).type();
        if (type == std::filesystem::file_type::regular ||
            type == std::filesystem::file_type::symlink)
            std::filesystem::remove(entry.path(), ec);
    }
}
} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    // mkostemp creates the file with O_CREAT | O_EXCL and mode 0600: a name that exists, a
    // symbolic link included, is never opened.
    std::string temp = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot create a temporary file for " + path.string());
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Abandon(fd, temp, error, "cannot write " + temp);
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0)
        return Abandon(fd, temp, error, "cannot sync " + temp);
    if (::close(fd) != 0)
        return Abandon(-1, temp, error, "cannot close " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return Abandon(-1, temp, error, "cannot replace " + path.string());
    // Sync the folder too, so the rename itself survives a power loss. The new file is already
    // in place; a folder that cannot be synced is no reason to report the write as failed.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    RemoveLeftoverTemporaries(path);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes,
                                         std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = path.filename().string() + " " + why;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno == ELOOP ? "is a symbolic link"
                                   : std::string("cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    if (uint64_t(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("is too large (" + std::to_string(info.st_size) + " bytes, at most " +
                    std::to_string(maxBytes) + ")");
    }
    std::string bytes(size_t(info.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return fail(std::string("cannot be read: ") + std::strerror(code));
        }
        if (n == 0)
            break; // shrank while being read: what is there
        got += size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

bool IsMissing(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() ==
           std::filesystem::file_type::not_found;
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
