#pragma once
// The script host of the real game: finds objects and widgets in the running world through the
// UI model (paths from a root object, or a unique object name; inactive objects are found too),
// feeds keys and axes to the input system and reads and tops up the game manager's wallet.

#include "app/ScriptHost.h"

#include <string>

namespace App {

class GameScriptHost : public ScriptHost {
public:
    std::string Click(const std::string& path) override;
    std::string ClickLabel(const std::string& text) override;
    std::string Key(const std::string& key, bool down) override;
    std::string Axis(const std::string& name, float value, bool held) override;
    std::string Type(const std::string& path, const std::string& text) override;
    std::string Grant(const std::string& currency, int amount) override;
    std::string CompleteLevel(const std::string& levelId, int stars, int score) override;
    std::string ExpectLabel(const std::string& text) override;
    std::string ExpectPage(const std::string& path) override;
    std::string ExpectActive(const std::string& path, bool active) override;
    std::string ExpectCurrency(const std::string& currency, int amount) override;
    std::string Screenshot(const std::string& file) override;

    /// The shown widget tree: one line per object with its path, UI components, texts and
    /// whether its widgets are interactable (for --dump-ui at the end of a run).
    std::string DumpUi();
};

} // namespace App
