#pragma once
// What a script does to the running game. Every operation returns "" on success, or the reason
// it failed ("no widget at MainMenu/Canvas/Play").

#include <string>

namespace App {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual std::string Click(const std::string& path) = 0;
    virtual std::string ClickLabel(const std::string& text) = 0;
    virtual std::string Key(const std::string& key, bool down) = 0;
    virtual std::string Axis(const std::string& name, float value, bool held) = 0;
    virtual std::string Type(const std::string& path, const std::string& text) = 0;
    virtual std::string Grant(const std::string& currency, int amount) = 0;
    /// Records a level result as the end-of-level screen does.
    virtual std::string CompleteLevel(const std::string& levelId, int stars, int score) = 0;
    virtual std::string ExpectLabel(const std::string& text) = 0;
    virtual std::string ExpectPage(const std::string& path) = 0;
    virtual std::string ExpectActive(const std::string& path, bool active) = 0;
    virtual std::string ExpectCurrency(const std::string& currency, int amount) = 0;
    virtual std::string Screenshot(const std::string& file) = 0;
};

} // namespace App
