/*
 * Simulates leaderboards and achievements and keeps their results in a text file. Declaring a name
 * reads the file once and seeds the entry in use from the stored one, so names must be declared
 * before scores or unlocks are reported. Reports also need a finished sign-in, which Init
 * completes through the delivery queue. Each improvement rewrites the whole file, merging the
 * declared entries over the stored ones.
 */
#include "packages/mobile/GameServices.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

#include <charconv>
#include <sstream>

namespace Mobile {

namespace {

// One result a line: "board<TAB>name<TAB>score" or "achievement<TAB>name".
constexpr char k_Separator = '\t';

// Tabs and line breaks separate the fields and lines of the file, so a name containing one could
// not be read back.
bool StorableName(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

std::filesystem::path StoredFile() {
    return Engine::Device::dataFolder() / GameServices::k_FileName;
}

} // namespace

void GameServices::DeclareLeaderboard(const std::string& name) {
    LoadStored();
    auto stored = m_storedBoards.find(name);
    // try_emplace leaves an existing entry alone, so declaring a board twice does not set its best
    // score back to the stored one.
    m_boards.try_emplace(name, stored == m_storedBoards.end() ? 0 : stored->second);
}

void GameServices::DeclareAchievement(const std::string& name) {
    LoadStored();
    m_achievements.try_emplace(name, m_storedAchievements.count(name) > 0);
}

void GameServices::LoadStored() {
    if (m_loaded)
        return;
    // Set before the read, so a missing or unreadable file is not tried again in this run.
    m_loaded = true;
    const std::filesystem::path file = StoredFile();
    if (Engine::IsMissing(file))
        return;
    std::string error;
    const std::optional<std::string> text =
        Engine::ReadWholeFile(file, Engine::k_MaxStoredFileLength, &error);
    if (!text) {
        Engine::Log::Warning("[MOBILE] Cannot read the game services' results: " + error);
        return;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        std::istringstream fields(line);
        std::string kind, name, value;
        std::getline(fields, kind, k_Separator);
        std::getline(fields, name, k_Separator);
        // The last field takes the rest of the line, extra tabs included, so a line with too many
        // fields fails the checks below.
        std::getline(fields, value);
        std::int64_t score = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), score);
        // The number must fill the whole field: "120" is stored as 120, while "12x" stops the
        // parser before the end and an empty field gives an error, and both lines are skipped.
        if (kind == "board" && StorableName(name) && ec == std::errc() &&
            end == value.data() + value.size())
            m_storedBoards[name] = score;
        else if (kind == "achievement" && StorableName(name) && value.empty())
            m_storedAchievements.insert(name);
        else
            Engine::Log::Warning("[MOBILE] Skipped a damaged line of the game services' results");
    }
}

void GameServices::Store() const {
    // Results of boards and achievements not declared in this run are kept as they were.
    std::map<std::string, std::int64_t> boards = m_storedBoards;
    std::set<std::string> unlocked = m_storedAchievements;
    // A declared board replaces its stored score, as its entry began with that score and only
    // rises. With 120 stored and 150 reached, 150 is written.
    for (const auto& [name, best] : m_boards)
        boards[name] = best;
    // Unlocked names are only added to the stored ones, so an achievement once in the file stays
    // there.
    for (const auto& [name, done] : m_achievements)
        if (done)
            unlocked.insert(name);
    std::string text;
    // A name that cannot be stored still works during this run but is left out of the file.
    for (const auto& [name, best] : boards)
        if (StorableName(name))
            text += "board\t" + name + "\t" + std::to_string(best) + "\n";
    for (const std::string& name : unlocked)
        if (StorableName(name))
            text += "achievement\t" + name + "\n";
    std::string error;
    if (!Engine::WriteFileAtomically(StoredFile(), text, &error))
        Engine::Log::Warning("[MOBILE] Cannot keep the game services' results: " + error);
}

void GameServices::ShowView(ServicesView view) {
    if (!m_signedIn)
        return;
    ++m_views;
    // The view is counted at once, but viewShown is raised on a later frame.
    m_services.deliveries().Post(0, [this, view] { viewShown.Raise(view); });
}

void GameServices::Init() {
    // Testing m_signingIn as well keeps repeated calls from posting a second sign-in while the
    // first is waiting. When the services are unavailable neither flag is set, so Init can be
    // tried again.
    if (m_signedIn || m_signingIn)
        return;
    if (m_services.settings.gameServices != Outcome::Complete) {
        Engine::Log::Info("[MOBILE] Game services are not available");
        return;
    }
    m_signingIn = true;
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this] {
        m_signingIn = false;
        m_signedIn = true;
    });
}

bool GameServices::ReportScore(std::int64_t score, const std::string& leaderboard) {
    auto it = m_boards.find(leaderboard);
    if (it == m_boards.end()) {
        Engine::Log::Warning("Failed to report score: unknown leaderboard name.");
        return false;
    }
    if (!m_signedIn)
        return false;
    // Only a higher score is written. With a best of 120, a report of 100 changes nothing yet
    // returns true, as the report itself was accepted. A board without a stored result starts at
    // 0, so scores of 0 or less do not change it.
    if (score > it->second) {
        it->second = score;
        Store();
    }
    return true;
}

void GameServices::LoadLocalUserScore(const std::string& leaderboard,
                                      std::function<void(std::int64_t)> callback) {
    // Without a sign-in the callback is not called at all, so a caller must not wait for it.
    if (!m_signedIn || !callback)
        return;
    auto it = m_boards.find(leaderboard);
    // The best score is read now and copied into the answer, so one reported during the delay is
    // not in it. An undeclared board answers 0.
    const std::int64_t best = it == m_boards.end() ? 0 : it->second;
    m_services.deliveries().Post(m_services.settings.responseSeconds,
                                 [callback = std::move(callback), best] { callback(best); });
}

bool GameServices::UnlockAchievement(const std::string& name) {
    auto it = m_achievements.find(name);
    if (it == m_achievements.end() || !m_signedIn)
        return false;
    // Unlocking again returns true without rewriting the file.
    if (!it->second) {
        it->second = true;
        Store();
    }
    return true;
}

void RatingPrompt::Show() {
    ++m_shown;
    Engine::Log::Info("[MOBILE] Rating prompt shown");
}

} // namespace Mobile
