// The only translation unit that sees the JSON library: it is slow to compile.
#include "data/GameDataStore.h"

#include "data/SaveFileError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace TowerDefense::Game {
namespace {

using Core::Data::SaveFileError;

// Ordered keys, and single-precision floats so that the writer prints a float's shortest
// round-trip text (0.3f as 0.3, not 0.30000001192092896).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// Being noreturn, it lets ReadInt end on this call without returning a value.
[[noreturn]] void Unreadable(const std::string& what) {
    throw SaveFileError("Save data is not a progress store: " + what);
}

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so callers
// that accept null test for it themselves.
const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::int32_t ReadInt(const Json& value, const char* key) {
    // Must be tested first, because is_number_integer is also true for unsigned values. In the
    // other order 18446744073709551615 would be read as the signed value -1 and accepted. The
    // parser stores whole numbers without a minus sign as unsigned, so 2147483647 passes here and
    // 2147483648 falls through to the error, as does 5.0, which is a float.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
    }
    Unreadable(std::string("\"") + key + "\" is not a 32-bit integer");
}

// Unlike a volume, an integer field that is null is an error, because ReadInt rejects it.
void ReadIntField(const Json& object, const char* key, std::int32_t& field) {
    if (const Json* value = Find(object, key))
        field = ReadInt(*value, key);
}

void ReadVolumeField(const Json& object, const char* key, float& field) {
    const Json* value = Find(object, key);
    if (!value || value->is_null())
        return;
    // A number out of float range parses as infinity; the writer never produces one.
    if (!value->is_number() || !std::isfinite(value->get<float>()))
        Unreadable(std::string("\"") + key + "\" is not a volume");
    // Whole numbers such as 1 are accepted too. The range is not checked here; ApplyVolume clamps
    // the value on its way to the mixer.
    field = value->get<float>();
}

LevelSaveData ReadRecord(const Json& value) {
    if (!value.is_object())
        Unreadable("a level record is not an object");
    const Json* id = Find(value, "id");
    const Json* stars = Find(value, "numberOfStars");
    const Json* score = Find(value, "highScore");
    // All three pointers are tested before one is used. The types of the two numbers are left to
    // ReadInt, and one bad record fails the whole load.
    if (!id || !id->is_string() || !stars || !score)
        Unreadable("a level record lacks a field");
    return LevelSaveData(id->get<std::string>(), ReadInt(*stars, "numberOfStars"),
                         ReadInt(*score, "highScore"));
}

} // namespace

std::string ToJsonText(const GameDataStore& store) {
    Json json = Json::object();
    // The map keeps insertion order, so the order of these assignments is the key order in the
    // file.
    json["masterVolume"] = store.masterVolume;
    json["sfxVolume"] = store.sfxVolume;
    json["musicVolume"] = store.musicVolume;
    json["currency"] = store.currency;
    json["gems"] = store.gems;
    json["spinCurrency"] = store.spinCurrency;
    // Created as an array so that a store without records writes [] and not null.
    Json levels = Json::array();
    for (const LevelSaveData& record : store.completedLevels) {
        Json item = Json::object();
        item["id"] = record.id;
        item["numberOfStars"] = record.numberOfStars;
        item["highScore"] = record.highScore;
        levels.push_back(std::move(item));
    }
    json["completedLevels"] = std::move(levels);
    try {
        return json.dump();
    } catch (const Json::exception& error) {
        // Translated here so that callers can catch the failure without knowing a JSON type.
        throw SaveFileError(std::string("Cannot write save data: ") + error.what());
    }
}

void FromJsonText(std::string_view text, GameDataStore& store) {
    // With exceptions off, a syntax error comes back as a discarded value.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        Unreadable("not valid JSON");
    // Without this test a text such as [] would load as if every key were missing, since find
    // gives no match on a value that is not an object.
    if (!json.is_object())
        Unreadable("not an object");

    ReadVolumeField(json, "masterVolume", store.masterVolume);
    ReadVolumeField(json, "sfxVolume", store.sfxVolume);
    ReadVolumeField(json, "musicVolume", store.musicVolume);
    ReadIntField(json, "currency", store.currency);
    ReadIntField(json, "gems", store.gems);
    ReadIntField(json, "spinCurrency", store.spinCurrency);
    if (const Json* levels = Find(json, "completedLevels"); levels && !levels->is_null()) {
        if (!levels->is_array())
            Unreadable("\"completedLevels\" is not a list");
        // The list read replaces the records in the store, so loading twice does not double them.
        // If the third record is bad, the first two are already in the store when ReadRecord
        // throws.
        store.completedLevels.clear();
        for (const Json& record : *levels)
            store.completedLevels.push_back(ReadRecord(record));
    }
}

} // namespace TowerDefense::Game
