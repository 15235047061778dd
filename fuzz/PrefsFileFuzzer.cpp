// Feeds arbitrary bytes to the preference file's reader and writer. What the reader keeps is
// what the file says (integers exact, floats the nearest float, never infinite). Whatever the
// reader accepts, and whatever values the game may store, the writer's text must read back:
// integers exact, floats bit for bit, keys and strings byte for byte when they are valid UTF-8
// (the writer replaces what is not, so those only have to read back at all).
//
// The first input byte picks the way in: even, the rest is prefs.json as it lies on disk; odd,
// the rest is a list of values to store (kind byte, key length byte, key, then 4 bytes of an int
// or a float, or a length byte and the string).

#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

using Engine::PreferenceStore;
using Values = std::map<std::string, PreferenceStore::Value>;

namespace {

// Well-formed UTF-8 as the JSON library checks it: no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        if (n == 0 || i + n > s.size())
            return false;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Values as the store keeps them: the store refuses floats that are not finite, so they are
// skipped here too.
Values ValuesFromBytes(std::string_view in) {
    Values values;
    auto take = [&](size_t n) {
        std::string_view part = in.substr(0, n);
        in.remove_prefix(part.size());
        return part;
    };
    while (in.size() >= 2) {
        const auto kind = static_cast<unsigned char>(take(1)[0]) % 3;
        const auto keyLength = static_cast<unsigned char>(take(1)[0]);
        const std::string key(take(keyLength));
        if (kind == 2) {
            const size_t length = in.empty() ? 0 : static_cast<unsigned char>(take(1)[0]);
            values[key] = std::string(take(length));
            continue;
        }
        uint32_t bits = 0;
        const std::string_view raw = take(4);
        std::memcpy(&bits, raw.data(), raw.size());
        if (kind == 0)
            values[key] = std::bit_cast<int32_t>(bits);
        else if (std::isfinite(std::bit_cast<float>(bits)))
            values[key] = std::bit_cast<float>(bits);
    }
    return values;
}

// Every number the reader kept is the number the file holds: an int exactly, a float as the
// nearest float.
void CheckAgainstText(const std::string& text, const Values& values) {
    const nlohmann::json root = nlohmann::json::parse(text);
    for (const char* section : {"ints", "floats"}) {
        auto it = root.find(section);
        if (it == root.end())
            continue;
        for (const auto& [key, number] : it->items()) {
            auto kept = values.find(key);
            if (kept == values.end() || !number.is_number())
                continue;
            if (auto* i = std::get_if<int32_t>(&kept->second); i && section[0] == 'i') {
                const bool same = number.is_number_unsigned()
                                      ? *i >= 0 && number.get<uint64_t>() == uint64_t(*i)
                                      : number.is_number_integer() && number.get<int64_t>() == *i;
                if (!same)
                    std::abort();
            }
            if (auto* f = std::get_if<float>(&kept->second); f && section[0] == 'f')
                if (!std::isfinite(*f) || double(*f) != double(float(number.get<double>())))
                    std::abort();
        }
    }
}

bool SameBits(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index())
        return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    Values values;
    if (data[0] % 2 == 0) {
        if (!PreferenceStore::Decode(std::string(rest), values))
            return 0;
        CheckAgainstText(std::string(rest), values);
    } else {
        values = ValuesFromBytes(rest);
    }

    Values again;
    if (!PreferenceStore::Decode(PreferenceStore::Encode(values), again))
        std::abort(); // the writer wrote a file its own reader refuses
    for (const auto& [key, value] : again)
        if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f))
            std::abort();
    bool exact = true;
    for (const auto& [key, value] : values)
        if (auto* s = std::get_if<std::string>(&value); !IsUtf8(key) || (s && !IsUtf8(*s)))
            exact = false;
    if (!exact)
        return 0;
    if (again.size() != values.size())
        std::abort();
    for (const auto& [key, value] : values) {
        auto it = again.find(key);
        if (it == again.end() || !SameBits(it->second, value))
            std::abort();
    }
    return 0;
}
