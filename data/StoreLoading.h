#pragma once

#include "data/FileSaver.h"

#include <string>

namespace Core::Data {

enum class StoreLoadOutcome { Loaded, Missing, Unreadable };

struct StoreLoadResult {
    StoreLoadOutcome outcome;
    // Why the file was unreadable, and why it could not be set aside if that failed too.
    std::string reason;
};

// Loads `store` through `saver`. With no file, or an unreadable one, `store` becomes a new T;
// an unreadable file is first renamed to "<file>.bad" so that the save that follows cannot
// destroy the player's progress. Never throws SaveFileError; the caller writes the new store.
template <class T> StoreLoadResult LoadOrReset(FileSaver<T>& saver, T& store) {
    try {
        if (saver.Load(store))
            return {StoreLoadOutcome::Loaded, {}};
        store = T{};
        return {StoreLoadOutcome::Missing, {}};
    } catch (const SaveFileError& error) {
        StoreLoadResult result{StoreLoadOutcome::Unreadable, error.what()};
        try {
            saver.MoveAside();
        } catch (const SaveFileError& asideError) {
            result.reason += "; ";
            result.reason += asideError.what();
        }
        store = T{};
        return result;
    }
}

} // namespace Core::Data
