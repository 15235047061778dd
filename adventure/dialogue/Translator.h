#pragma once
// Phrase tables, one per language, and the translator that answers a key with the text of the
// current language. A missing key, or a translator without tables, answers "Key not found.".

#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace Adventure {

struct Phrase {
    std::string key;
    std::string value;
};

class OriginalPhrases : public Engine::DataAsset {
public:
    static constexpr const char* k_KeyNotFound = "Key not found.";

    std::string language;
    std::vector<Phrase> phrases;

    /// The value of the first phrase with that key.
    std::string operator[](const std::string& key) const;
};

class TranslatedPhrases : public OriginalPhrases {
public:
    const OriginalPhrases* originalPhrases = nullptr;
};

class Translator : public Engine::Component {
public:
    static constexpr const char* k_TemplateName = "Translator";

    /// Tables shared with the content that made them (data assets).
    std::vector<const OriginalPhrases*> phrases;

    /// The translator in use: the existing one, else one in the scene, else a copy of the
    /// "Translator" resource template; null (logged) when there is none at all.
    static Translator* Instance();

    std::string operator[](const std::string& key) const;
    /// The current table's language; empty without tables.
    std::string CurrentLanguage() const;
    bool SetLanguage(int index);
    bool SetLanguage(const std::string& language);
    /// Makes the table current, adding it when it is not in the list.
    void SetLanguage(const TranslatedPhrases& table);
    int languageIndex() const { return m_LanguageIndex; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int m_LanguageIndex = 0;
    static inline Engine::Ref<Translator> s_Instance;
};

/// Fills a label with the translation of its phrase key.
class TranslatedText : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> text;
    std::string phraseKey;
    bool setTextOnStart = true;

    void SetText();

protected:
    void OnCreate() override;
    void Start() override;
};

} // namespace Adventure
