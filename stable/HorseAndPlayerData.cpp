/*
 * Builds the label from two lookups per name: the chosen index, then the name stored under it.
 */
#include "stable/HorseAndPlayerData.h"

#include "data/PreferenceKeys.h"

void HorseAndPlayerData::Start() {
    namespace Keys = PreferenceKeys;
    if (!HorseAndPlayerName)
        return;
    HorseAndPlayerName->text = Keys::PlayerName[Keys::Characters.Get(0)].Get(defaultRiderName) +
                               "/" + Keys::HorseName[Keys::Horses.Get(0)].Get(defaultHorseName);
}
