#pragma once

#include "data/FileSaver.h"

namespace Core::Data {

// Keeps its object as compact JSON text. T needs `std::string ToJsonText(const T&)` and
// `void FromJsonText(std::string_view, T&)`, found beside T; both report bad content with
// SaveFileError.
template <class T> class JsonSaver : public FileSaver<T> {
public:
    using FileSaver<T>::FileSaver;

    void Save(const T& data) override { this->WriteText(ToJsonText(data)); }

    bool Load(T& data) override {
        const auto text = this->ReadText();
        if (!text)
            return false;
        T loaded;
        FromJsonText(*text, loaded);
        data = std::move(loaded);
        return true;
    }
};

} // namespace Core::Data
