#pragma once

// The component that lives for the whole run: it stands in the first scene, survives every
// scene load, and owns the progress store (wallet, volumes, level records). It loads the save
// file when created, writes it after every change, and applies the volumes to the mixer.
//
// Contract:
// - Created: keeps the screen awake, registers as the one persistent instance (a duplicate
//   destroys its own object at the end of the frame but still loads, reading the same file),
//   then loads. A missing file is replaced at once by a new store; an unreadable one is logged
//   as "Failed to load data, resetting", kept as "save.bad" and replaced the same way.
// - First frame: applies the stored volumes to the mixer, without saving.
// - Every wallet change, SetVolumes(..., true) with a mixer, and every recorded level completion
//   save the file at once, after writing the preferences that changed before it. A failed
//   save is logged and play goes on with the store in memory; the next change tries again.
//   Nothing else writes the file.

#include "core/PersistentSingleton.h"
#include "core/SaturatingMath.h"
#include "data/EncryptedJsonSaver.h"
#include "data/GameDataStore.h"
#include "data/StoreLoading.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Core::Data {

template <class TGameManager, class TDataStore>
class GameManagerBase : public Core::Utilities::PersistentSingleton<TGameManager> {
    static_assert(std::is_base_of_v<GameDataStoreBase, TDataStore> &&
                      std::is_default_constructible_v<TDataStore>,
                  "the store is a GameDataStoreBase with a constructor without arguments");

public:
    static constexpr const char* k_SavedGameFile = "save";

    // Scene data. The mixer may be left unset: volumes are then neither applied nor stored.
    Engine::AudioMixer* gameMixer = nullptr;
    std::string masterVolumeParameter;
    std::string sfxVolumeParameter;
    std::string musicVolumeParameter;
    // Salt of the save key. Part of the file format: every build must use the same value.
    SaveSalt saveFileSalt = k_DefaultSaveSalt;

    virtual std::int32_t GetCurrency() const { return m_DataStore.currency; }
    // No lower bound: callers compare GetCurrency() with a price first.
    virtual void AddCurrency(std::int32_t n) { ChangeAndSave("coins", m_DataStore.currency, n); }
    virtual void SubCurrency(std::int32_t n) {
        ChangeAndSave("coins", m_DataStore.currency, -static_cast<std::int64_t>(n));
    }
    virtual void AddSpinCurrency(std::int32_t n) {
        ChangeAndSave("spins", m_DataStore.spinCurrency, n);
    }
    virtual void SubSpinCurrency(std::int32_t n) {
        ChangeAndSave("spins", m_DataStore.spinCurrency, -static_cast<std::int64_t>(n));
    }
    virtual std::int32_t GetSpin() const { return m_DataStore.spinCurrency; }
    virtual std::int32_t GetGems() const { return m_DataStore.gems; }
    virtual void AddGems(std::int32_t n) { ChangeAndSave("gems", m_DataStore.gems, n); }

    virtual void GetVolumes(float& master, float& sfx, float& music) const {
        master = m_DataStore.masterVolume;
        sfx = m_DataStore.sfxVolume;
        music = m_DataStore.musicVolume;
    }

    // Without a mixer: nothing. Otherwise each volume whose parameter name is set goes to the
    // mixer clamped to [0, 1] and in dB; with `save`, the three values are stored as given and
    // saved.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        if (!gameMixer)
            return;
        ApplyVolume(masterVolumeParameter, master);
        ApplyVolume(sfxVolumeParameter, sfx);
        ApplyVolume(musicVolumeParameter, music);
        if (!save)
            return;
        m_DataStore.masterVolume = master;
        m_DataStore.sfxVolume = sfx;
        m_DataStore.musicVolume = music;
        SaveData();
    }

    // ln(89 v + 1) ÷ ln 90 × 80 − 80 in single precision: 0 → −80 dB, 0.5 → about −12.13 dB,
    // 1 → 0 dB.
    static float LogarithmicDbTransform(float volume) {
        return std::log(89.0f * volume + 1.0f) / 4.4998097f * 80.0f - 80.0f;
    }

protected:
    void OnCreate() override {
        Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
        Core::Utilities::PersistentSingleton<TGameManager>::OnCreate();
        LoadData();
    }

    void Start() override {
        SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
    }

    // Writes the store. Never throws: a failure is logged and the store in memory stays.
    // Pending preferences are written first: a purchase records its goods there before it
    // takes the price from the wallet, so a kill between the two files' writes leaves the goods
    // recorded without the charge, never the charge without the goods.
    virtual void SaveData() {
        Engine::Prefs().Flush();
        try {
            m_DataSaver->Save(m_DataStore);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("[GAME] Failed to save data: ") + error.what());
        }
    }

    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(
            FileSaver<TDataStore>::GetFinalSaveFilename(Engine::Device::dataFolder(),
                                                        k_SavedGameFile),
            Engine::Device::uniqueIdentifier(), saveFileSalt);
        const StoreLoadResult result = LoadOrReset(*m_DataSaver, m_DataStore);
        if (result.outcome == StoreLoadOutcome::Loaded)
            return;
        if (result.outcome == StoreLoadOutcome::Unreadable) {
            Engine::Log::Warning("Failed to load data, resetting");
            Engine::Log::Warning("[GAME] Unreadable save file kept as save.bad: " + result.reason);
        }
        SaveData();
    }

    std::unique_ptr<EncryptedJsonSaver<TDataStore>> m_DataSaver;
    TDataStore m_DataStore;

private:
    // Every change is logged as "[GAME] Wallet: coins +210 = 20210", with what was applied
    // after saturation, so the log accounts for the wallet (the monkey run checks it does).
    void ChangeAndSave(const char* currency, std::int32_t& amount, std::int64_t change) {
        const std::int32_t before = amount;
        amount = Core::Utilities::SaturateToInt32(static_cast<std::int64_t>(amount) + change);
        const std::int64_t applied = std::int64_t{amount} - before;
        Engine::Log::Info(std::string("[GAME] Wallet: ") + currency + " " +
                          (applied < 0 ? "" : "+") + std::to_string(applied) + " = " +
                          std::to_string(amount));
        SaveData();
    }

    void ApplyVolume(const std::string& parameter, float volume) {
        if (parameter.empty())
            return;
        // A volume that is not a number counts as silence rather than reaching the mixer.
        const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        gameMixer->SetFloat(parameter, LogarithmicDbTransform(clamped));
    }
};

} // namespace Core::Data
