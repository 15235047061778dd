// The monkey run: the real game, headless and seeded, with random presses of the widgets on
// show and random keys, and invariants checked after every frame:
// - nothing is logged as an error;
// - the wallet changes only through its operations: its amounts are the starting ones plus the
//   changes the game manager logged ("[GAME] Wallet: coins +210 = 20210");
// - whenever the game quits (Escape on the title page) it starts again on the same files, which
//   load without a reset and hold the wallet as it was; and once more after the last frame.
//
//   app_monkey [--frames N] [--seed S]     (defaults: 10000 frames, seed 1)
//
// Exit 0 when every invariant held; otherwise the first violation, its frame and the seed.

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using TowerDefense::Game::GameManager;

constexpr std::array<const char*, 12> k_Keys = {
    "Escape", "W", "A", "S", "D", "Space", "LeftShift", "Up", "Down", "Left", "Right", "Return"};

struct Wallet {
    int64_t coins = 0, spins = 0, gems = 0;
    bool operator==(const Wallet&) const = default;
};

std::string Describe(const Wallet& w) {
    return std::to_string(w.coins) + " coins, " + std::to_string(w.spins) + " spins, " +
           std::to_string(w.gems) + " gems";
}

std::optional<Wallet> Read() {
    GameManager* manager = GameManager::instance();
    if (!manager)
        return std::nullopt;
    return Wallet{manager->GetCurrency(), manager->GetSpin(), manager->GetGems()};
}

class Monkey {
public:
    Monkey(std::filesystem::path folder, uint64_t seed) : m_folder(std::move(folder)), m_rng(seed) {
        m_options.headless = true;
        m_options.dataDir = m_folder.string();
        m_options.seed = seed;
    }

    // "" when every invariant held.
    std::string Run(int64_t frames) {
        if (std::string why = Start(); !why.empty())
            return why;
        for (m_frame = 0; m_frame < frames; ++m_frame) {
            std::string why = m_session->world().quitRequested() ? Start() : "";
            if (why.empty()) {
                Act();
                m_session->world().Step(m_options.dt);
                why = Check();
            }
            if (!why.empty())
                return "frame " + std::to_string(m_frame) + ": " + why;
        }
        return Start(); // the files the run leaves load
    }

    void Report() const {
        std::printf("%lld frames, %d starts, %d presses, %d keys; frames per scene:\n",
                    static_cast<long long>(m_frame), m_starts, m_presses, m_keys);
        for (const auto& [scene, count] : m_sceneFrames)
            std::printf("  %s %lld\n", scene.c_str(), static_cast<long long>(count));
    }

private:
    // (Re)starts the game on the data folder, as a player does after quitting.
    std::string Start() {
        std::optional<Wallet> before = m_session ? m_wallet : std::nullopt;
        m_session.reset();
        m_session = std::make_unique<App::GameSession>(m_options, Engine::PlatformKind::Headless);
        ++m_starts;
        m_logChecked = 0;
        if (!m_session->LoadFirstScene())
            return "the first scene did not load";
        if (std::string why = CheckLog(); !why.empty())
            return why;
        if (m_session->log().Contains("Failed to load data") ||
            m_session->log().Contains("Unreadable preference file"))
            return "a restart reset the files the run wrote";
        m_wallet = Read();
        if (before && m_wallet && !(*before == *m_wallet))
            return "the wallet was " + Describe(*before) + " before the restart, " +
                   Describe(*m_wallet) + " after";
        return "";
    }

    void Act() {
        auto& input = m_session->world().GetSystem<Engine::InputSystem>();
        for (Engine::Key key : m_released)
            input.ReleaseKey(key);
        m_released.clear();
        const int roll = std::uniform_int_distribution<int>(0, 99)(m_rng);
        if (roll < 10) {
            PressAWidget();
        } else if (roll < 14) {
            const char* name =
                k_Keys[std::uniform_int_distribution<size_t>(0, k_Keys.size() - 1)(m_rng)];
            if (std::optional<Engine::Key> key = Engine::KeyFromName(name)) {
                input.PressKey(*key);
                m_released.push_back(*key); // a tap: up on the next frame
                ++m_keys;
            }
        }
    }

    void PressAWidget() {
        auto& ui = m_session->world().GetSystem<Engine::UI::UISystem>();
        std::vector<Engine::UI::Selectable*> usable, found;
        m_session->world().ForEachObject([&](Engine::SceneObject& o) {
            if (o.isPendingDestroy() || !ui.IsShown(o))
                return;
            found.clear();
            o.GetComponents(found);
            for (Engine::UI::Selectable* widget : found)
                if (ui.IsInteractable(*widget))
                    usable.push_back(widget);
        });
        if (usable.empty())
            return;
        ui.Click(*usable[std::uniform_int_distribution<size_t>(0, usable.size() - 1)(m_rng)]);
        ++m_presses;
    }

    std::string Check() {
        ++m_sceneFrames[m_session->world().activeSceneName()];
        return CheckLog();
    }

    // New log lines: no error, and every wallet change accounted for.
    std::string CheckLog() {
        const auto& lines = m_session->log().lines();
        for (; m_logChecked < lines.size(); ++m_logChecked) {
            const auto& line = lines[m_logChecked];
            if (line.level == Engine::LogLevel::Error)
                return "error logged: " + line.text;
            Account(line.text);
        }
        std::optional<Wallet> now = Read();
        if (now && m_wallet && !(*now == *m_wallet))
            return "the wallet holds " + Describe(*now) + ", its logged changes make " +
                   Describe(*m_wallet);
        if (now && !m_wallet)
            m_wallet = now;
        return "";
    }

    void Account(const std::string& text) {
        static const std::string prefix = "[GAME] Wallet: ";
        if (text.rfind(prefix, 0) != 0 || !m_wallet)
            return;
        const size_t space = text.find(' ', prefix.size());
        const std::string currency = text.substr(prefix.size(), space - prefix.size());
        int64_t change = 0;
        const char* begin = text.data() + space + 1 + (text[space + 1] == '+' ? 1 : 0);
        std::from_chars(begin, text.data() + text.size(), change);
        (currency == "coins"   ? m_wallet->coins
         : currency == "spins" ? m_wallet->spins
                               : m_wallet->gems) += change;
    }

    std::filesystem::path m_folder;
    std::mt19937_64 m_rng;
    App::Options m_options;
    std::unique_ptr<App::GameSession> m_session;
    std::optional<Wallet> m_wallet; // start plus logged changes
    std::vector<Engine::Key> m_released;
    size_t m_logChecked = 0;
    int64_t m_frame = 0;
    int m_starts = 0, m_presses = 0, m_keys = 0;
    std::map<std::string, int64_t> m_sceneFrames;
};

} // namespace

int main(int argc, char** argv) {
    int64_t frames = 10000;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--frames")
            frames = std::stoll(value);
        else if (flag == "--seed")
            seed = std::stoull(value);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "mh-monkey-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 2;
    Engine::Log::SetStderrEnabled(false);
    std::string failure;
    {
        Monkey monkey(pattern, seed);
        failure = monkey.Run(frames);
        monkey.Report();
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    if (!failure.empty()) {
        std::fprintf(stderr, "monkey (seed %llu): %s\n", static_cast<unsigned long long>(seed),
                     failure.c_str());
        return 1;
    }
    return 0;
}
