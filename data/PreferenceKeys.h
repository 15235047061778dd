#pragma once

// Every key the game's own code keeps in the preference store, with its type and the default
// its readers use. Packages keep keys of their own beside these. Keys whose text comes from
// scene data are made by the functions at the end.

#include "data/GlobalDefines.h"
#include "data/PreferenceKey.h"

namespace PreferenceKeys {

using Core::Data::DateTimePreferenceKey;
using Core::Data::IndexedPreferenceKey;
using Core::Data::PreferenceKey;
using Core::Data::UnixSecondsPreferenceKey;
using Int = std::int32_t;

constexpr bool k_Flushed = true;

// Horse shop; n is a horse index 0..11.
inline const PreferenceKey<Int> FirstOpen{"FirstOpen", 0};
inline const IndexedPreferenceKey<Int> LockedPlayer{"LockedPlayer", 0}; // 1 = owned
inline const IndexedPreferenceKey<Int> UnlockPrice{"UnlockPrice"};
inline const IndexedPreferenceKey<Int> Strength{"Strength", 0}; // upgrade levels 0..11
inline const IndexedPreferenceKey<Int> Speed{"Speed", 0};
inline const IndexedPreferenceKey<Int> Stamina{"Stamina", 0};
inline const IndexedPreferenceKey<Int> Health{"Health", 0};
inline const IndexedPreferenceKey<Int> Attack{"Attack", 0};
inline const IndexedPreferenceKey<Int> StrengthPrice{"StrengthPrice"};
inline const IndexedPreferenceKey<Int> SpeedPrice{"SpeedPrice"};
inline const IndexedPreferenceKey<Int> StaminaPrice{"StaminaPrice"};
inline const IndexedPreferenceKey<Int> HealthPrice{"HealthPrice"};
inline const IndexedPreferenceKey<Int> AttackPrice{"AttackPrice"};
// Shared by all horses.
inline const PreferenceKey<float> SpeedVar{"SpeedVar"};
inline const PreferenceKey<float> SpeedVarAnim{"SpeedVarAnim"};
inline const PreferenceKey<float> HealthVar{"HealthVar"};
inline const PreferenceKey<float> StaminaVar{"StaminaVar"};
inline const PreferenceKey<float> StrengthVar{"StrengthVar"};
inline const PreferenceKey<float> AttackVar{"AttackVar"};
inline const IndexedPreferenceKey<std::string> HorseName{"HorseName", ""};
// Decorations, 1 = on.
inline const IndexedPreferenceKey<Int> Saddle{"Saddle"};
inline const IndexedPreferenceKey<Int> Armor{"Armor"};
inline const IndexedPreferenceKey<Int> Mane{"Mane"};
inline const IndexedPreferenceKey<Int> CarriageSaddle{"CarriageSaddle"};
inline const IndexedPreferenceKey<Int> Reins{"Reins"};
inline const PreferenceKey<Int> Horses{"Horses"}; // the horse chosen to ride

// Rider page; r is a rider index 0..5.
inline const PreferenceKey<Int> FirstOpenChar{"FirstOpenChar", 0};
inline const IndexedPreferenceKey<Int> LockedCharacter{"LockedCharacter", 0}; // 1 = owned
inline const IndexedPreferenceKey<Int> LockedCharacterPrice{"LockedCharacterPrice"};
inline const IndexedPreferenceKey<std::string> PlayerName{"PlayerName", ""};
inline const PreferenceKey<Int> Characters{"Characters"}; // the rider chosen to ride
inline const PreferenceKey<Int> MerroCurrentCharacter{"MERRO_CURRENT_CHARACTER", 0, k_Flushed};

// Selection pages and play scenes. The four asset values are read with the asset's own value
// as the default: TopSpeed.Get(asset.topSpeed).
inline const PreferenceKey<float> TopSpeed{"TopSpeed"};
inline const PreferenceKey<float> Acceleration{"Acceleration"};
inline const PreferenceKey<float> Braking{"Braking"};
inline const PreferenceKey<float> Durability{"Durability"};
inline const PreferenceKey<Int> SelectedCharacter{"SelectedCharacter"};

// Rewards and chests.
inline const UnixSecondsPreferenceKey LastRewardTime{"LastRewardTime"};
inline const PreferenceKey<Int> MyRewardKey{"MY_REWARD_KEY", 0, k_Flushed};
inline const PreferenceKey<Int> ChestNumber{"chestNumber"};
// The open chest's next reward to claim; -1 while no chest is open.
inline const PreferenceKey<Int> ChestRewardOrder{"chestRewardOrder", -1};

// Options page. "Quality" reads 2 for the drop-down and 0 to apply the level: Quality.Get(2).
inline const PreferenceKey<Int> Quality{GlobalDefines::KEY_QUAILITY, 0};
inline const PreferenceKey<float> LookSensitivity{GlobalDefines::KEY_SENSITIVITY, 5};
inline const PreferenceKey<Int> PostProcessing{GlobalDefines::KEY_POSTPROCESSING}; // 1 = on

// Runner mode. "MERRO_COINS" is read with the coin manager's initialCoins as the default.
inline const PreferenceKey<Int> MerroCoins{"MERRO_COINS"};
inline const PreferenceKey<Int> HighScore{"HIGHSCORE", 0};
inline const PreferenceKey<Int> MusicPreference{"MusicPreference", 1}; // 1 = on
inline const PreferenceKey<Int> SoundPreference{"SoundPreference", 1};
inline const DateTimePreferenceKey MerroNextDailyRewardTime{"MERRO_NEXT_DAILY_REWARD_TIME",
                                                            k_Flushed};
inline const PreferenceKey<Int> GamesPlayed{"GAMES_PLAYED", 0};
inline const PreferenceKey<Int> LastRequestGamesPlayed{"LAST_REQUEST_GAMES_PLAYED", -9999};
inline const DateTimePreferenceKey LastRequestTime{"LAST_REQUEST_TIME", k_Flushed};
inline const DateTimePreferenceKey InstallTimestamp{"INSTALL_TIMESTAMP", k_Flushed};

// Keys named in scene data.
// The index chosen on a selection page, under the page's ObjectName.
inline PreferenceKey<Int> SelectedObject(const std::string& objectName) {
    return {objectName};
}
// "Locked" + ObjectName + k, 1 = unlocked.
inline IndexedPreferenceKey<Int> LockedObject(const std::string& objectName) {
    return {"Locked" + objectName, 0};
}
// A runner character's unlock flag under its characterName, 1 = unlocked.
inline PreferenceKey<Int> RunnerCharacterUnlocked(const std::string& characterName) {
    return {characterName, 0, k_Flushed};
}

} // namespace PreferenceKeys
