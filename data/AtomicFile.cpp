/*
 * Replaces a file by writing a temporary one beside it, syncing and closing it, and renaming it
 * over the target; each of these steps must succeed before the next begins. Reading checks the
 * kind and size of the opened file before any memory is set aside for its content. Failed system
 * calls become a SaveFileError through Fail, except in SyncFolder, which ignores them.
 */
#include "data/AtomicFile.h"

#include "data/SaveFileError.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Core::Data {
namespace {

// The error number is a parameter so that errno is read at the call, before the string work here
// can change it.
[[noreturn]] void Fail(const char* step, const std::filesystem::path& path, int error) {
    throw SaveFileError(std::string(step) + " " + path.filename().string() + ": " +
                        std::strerror(error));
}

// Closes the descriptor on every path out of a function unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    int get() const { return m_Fd; }
    // Closes now and reports the result: a delayed write error can surface only here.
    int Close() {
        const int result = ::close(m_Fd);
        // Cleared even when close failed: the system may already have given the number to another
        // file, which the destructor must not close.
        m_Fd = -1;
        return result;
    }

private:
    int m_Fd;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    // write may take fewer bytes than offered. If it takes 6 of 10, the next call starts at offset
    // 6 with 4 left. Empty input skips the loop.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable. The new file is already in place when this runs, so a folder
// that cannot be synced (some file systems refuse) is not a failed save.
void SyncFolder(const std::filesystem::path& folder) {
    // An empty folder means the path had no directory part, so the current directory is synced.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = WithSuffix(path, ".tmp");
    // O_TRUNC discards what an interrupted save may have left under this name.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0)
        Fail("Cannot create", temporary, errno);
    try {
        WriteAll(file.get(), bytes, temporary);
        // Has to come before the rename, or a crash could leave the final name on data that never
        // reached the disk.
        if (::fsync(file.get()) != 0)
            Fail("Cannot sync", temporary, errno);
        if (file.Close() != 0)
            Fail("Cannot close", temporary, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        // The exception already holds its message, so a failing unlink cannot change the reported
        // reason.
        throw;
    }
    // Outside the try block, since after the rename there is no temporary file left to remove.
    SyncFolder(path.parent_path());
}

std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::filesystem::path& path,
                                                           std::size_t maxLength) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail("Cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        Fail("Cannot inspect", path, errno);
    // Opening a directory read-only succeeds, so the kind is tested here. EISDIR only supplies the
    // message text, whatever the kind was.
    if (!S_ISREG(info.st_mode))
        Fail("Cannot read", path, EISDIR);
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxLength)
        Fail("Cannot read", path, EFBIG);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0)
            break; // the file shrank while being read: keep what was there
        done += static_cast<std::size_t>(n);
    }
    // After an early end, cuts off the zero bytes that were never filled.
    bytes.resize(done);
    return bytes;
}

void MoveFileAside(const std::filesystem::path& path) {
    const std::filesystem::path aside = WithSuffix(path, ".bad");
    if (::rename(path.c_str(), aside.c_str()) != 0)
        Fail("Cannot move aside", path, errno);
}

} // namespace Core::Data
