#pragma once

#include "data/IDataSaver.h"
#include "data/SaveFileError.h"
#include "engine/platform/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace Core::Data {

// A saver that keeps its object in one file. Derived savers decide the text (JsonSaver) and
// may wrap the bytes (EncryptedJsonSaver); the file itself is always replaced atomically.
template <class T> class FileSaver : public IDataSaver<T> {
public:
    // Longest file that is read back; the same for every stored file.
    static constexpr std::size_t k_MaxFileLength = Engine::k_MaxStoredFileLength;

    explicit FileSaver(std::filesystem::path filename) : m_Filename(std::move(filename)) {}

    // "<folder>/<base name>", no extension.
    static std::filesystem::path GetFinalSaveFilename(const std::filesystem::path& folder,
                                                      std::string_view baseFilename) {
        return folder / baseFilename;
    }

    const std::filesystem::path& filename() const { return m_Filename; }

    void Delete() override {
        std::error_code ignored;
        std::filesystem::remove(m_Filename, ignored);
    }

    // Renames an unreadable file to "<file>.bad" (older ones move to "<file>.bad.1", ...; see
    // Engine::KeepAside) so the next save does not destroy it. Throws SaveFileError when it
    // cannot.
    void MoveAside() {
        if (!Engine::KeepAside(m_Filename))
            throw SaveFileError("Cannot move " + m_Filename.filename().string() + " aside");
    }

protected:
    // The text goes to the file and comes back from it; the encrypted saver wraps it here.
    virtual void WriteText(std::string_view text) { WriteFileBytes(text); }
    // Nothing when there is no file. Throws SaveFileError when the file cannot be read.
    virtual std::optional<std::string> ReadText() { return ReadFileBytes(); }

    // Replaces the file atomically: a failure part-way leaves the previous file as it was.
    void WriteFileBytes(std::string_view bytes) {
        std::string error;
        if (!Engine::WriteFileAtomically(m_Filename, bytes, &error))
            throw SaveFileError(error);
    }
    void WriteFileBytes(std::span<const std::uint8_t> bytes) {
        WriteFileBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A symbolic link, or anything else that is not a plain file, counts as unreadable: it is
    // never followed, and is kept aside like a damaged file.
    std::optional<std::string> ReadFileBytes() {
        if (Engine::IsMissing(m_Filename))
            return std::nullopt;
        std::string why;
        auto bytes = Engine::ReadWholeFile(m_Filename, k_MaxFileLength, &why);
        if (!bytes)
            throw SaveFileError(why);
        return bytes;
    }

    const std::filesystem::path m_Filename;
};

} // namespace Core::Data
