#pragma once

namespace Core::Data {

// Stores one data object somewhere and brings it back.
template <class T> class IDataSaver {
public:
    virtual ~IDataSaver() = default;

    // Writes the whole object anew. Throws SaveFileError when it cannot.
    virtual void Save(const T& data) = 0;
    // False, with `data` untouched, when nothing has been saved yet; true with `data` replaced
    // by what was saved. Throws SaveFileError when what is there cannot be read back.
    virtual bool Load(T& data) = 0;
    // Removes what was saved; nothing happens when there is nothing.
    virtual void Delete() = 0;
};

} // namespace Core::Data
