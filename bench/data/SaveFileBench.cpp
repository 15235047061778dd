// Cost of keeping the save file: the key derivation floor, a bare synced write, a whole save and
// load of a store as the game keeps it, and a wallet change through the game manager.

#include "data/EncryptedJsonSaver.h"
#include "data/GameDataStore.h"
#include "data/GameManager.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace Core::Data;
using TowerDefense::Game::GameDataStore;

namespace {

const std::filesystem::path& BenchFolder() {
    static const Engine::Testing::TempFolder folder("mh-bench");
    return folder.path();
}

GameDataStore TypicalStore() {
    GameDataStore store;
    store.currency = 12345;
    store.spinCurrency = 3;
    store.masterVolume = 0.8f;
    for (int i = 1; i <= 20; ++i)
        store.CompleteLevel("level" + std::to_string(i), 1 + i % 3, 100 * i);
    return store;
}

void KeyDerivation(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DeriveSaveKey("bench-device", k_DefaultSaveSalt));
}
BENCHMARK(KeyDerivation)->Unit(benchmark::kMicrosecond);

// The same number of bytes as a save, written with the temporary file, sync and rename.
void AtomicWriteWithSync(benchmark::State& state) {
    const auto path = BenchFolder() / "plain";
    const std::string bytes(16 + 16 * (ToJsonText(TypicalStore()).size() / 16 + 1), 'x');
    for (auto _ : state)
        Engine::WriteFileAtomically(path, bytes);
}
BENCHMARK(AtomicWriteWithSync)->Unit(benchmark::kMicrosecond);

// What every wallet change costs: JSON text, key derivation, vector, encryption, atomic write.
void SaveStore(benchmark::State& state) {
    EncryptedJsonSaver<GameDataStore> saver(BenchFolder() / "save", "bench-device");
    GameDataStore store = TypicalStore();
    for (auto _ : state) {
        ++store.currency;
        saver.Save(store);
    }
}
BENCHMARK(SaveStore)->Unit(benchmark::kMicrosecond);

void LoadStore(benchmark::State& state) {
    EncryptedJsonSaver<GameDataStore> saver(BenchFolder() / "load", "bench-device");
    saver.Save(TypicalStore());
    GameDataStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(saver.Load(store));
}
BENCHMARK(LoadStore)->Unit(benchmark::kMicrosecond);

// The same through the game manager, as a page spending coins calls it.
void WalletChange(benchmark::State& state) {
    Engine::WorldConfig config;
    config.dataFolder = BenchFolder() / "world";
    config.deviceId = "bench-device";
    Engine::World world(std::move(config));
    Engine::SceneRegistry::Register("BenchMenu", [] {
        Engine::CreateObject("GameManager").AddComponent<TowerDefense::Game::GameManager>();
    });
    world.LoadSceneNow("BenchMenu");
    world.Step(1.0f / 60);
    auto* manager = TowerDefense::Game::GameManager::instance();
    for (auto _ : state)
        manager->AddCurrency(1);
}
BENCHMARK(WalletChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(BenchFolder(), ignored);
    return 0;
}
