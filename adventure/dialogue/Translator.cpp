/*
 * Looks up phrases by key in the table of the current language. Translator holds the list of
 * tables and an index into it, and the SetLanguage overloads differ in how they choose that index.
 * TranslatedText fetches its phrase when SetText runs, so a label already filled keeps its old
 * text after a language change until SetText is called again.
 */
#include "adventure/dialogue/Translator.h"

#include "adventure/ResourceTemplates.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Adventure {

// Searches in list order, so with duplicate keys the first entry wins.
std::string OriginalPhrases::operator[](const std::string& key) const {
    for (const Phrase& p : phrases)
        if (p.key == key)
            return p.value;
    return k_KeyNotFound;
}

void Translator::OnCreate() {
    if (!s_Instance)
        s_Instance = this;
}

void Translator::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

// Tries the cached instance, then a search of the scene, then a new object from the template. The
// result is null when no template exists or the template holds no Translator, so callers must
// check.
Translator* Translator::Instance() {
    if (Translator* t = s_Instance.get())
        return t;
    if (Translator* found = Engine::FindObjectOfType<Translator>()) {
        s_Instance = found;
        return found;
    }
    if (Engine::TemplateRef tpl = ResourceTemplates::Find(k_TemplateName)) {
        s_Instance = tpl->Instantiate().GetComponentInChildren<Translator>();
        return s_Instance.get();
    }
    Engine::Log::Error("[ADVENTURE] No Translator in the scene and no Translator template");
    return nullptr;
}

std::string Translator::operator[](const std::string& key) const {
    // Covers an empty list, an index out of range and a null table entry.
    if (m_LanguageIndex < 0 || m_LanguageIndex >= int(phrases.size()) || !phrases[m_LanguageIndex])
        return OriginalPhrases::k_KeyNotFound;
    return (*phrases[m_LanguageIndex])[key];
}

std::string Translator::CurrentLanguage() const {
    if (m_LanguageIndex < 0 || m_LanguageIndex >= int(phrases.size()) || !phrases[m_LanguageIndex])
        return {};
    return phrases[m_LanguageIndex]->language;
}

bool Translator::SetLanguage(int index) {
    if (index < 0 || index >= int(phrases.size()))
        return false;
    m_LanguageIndex = index;
    return true;
}

// An unknown language returns false and leaves the current one in place.
bool Translator::SetLanguage(const std::string& language) {
    for (size_t i = 0; i < phrases.size(); ++i)
        if (phrases[i] && phrases[i]->language == language) {
            m_LanguageIndex = int(i);
            return true;
        }
    return false;
}

// Matches the table by address, not by language name, and adds it if new: a third table gets index
// 2.
void Translator::SetLanguage(const TranslatedPhrases& table) {
    auto it = std::find(phrases.begin(), phrases.end(), &table);
    if (it == phrases.end()) {
        phrases.push_back(&table);
        // push_back may reallocate the list, so the old iterator can't be used.
        it = phrases.end() - 1;
    }
    m_LanguageIndex = int(it - phrases.begin());
}

void TranslatedText::OnCreate() {
    if (!text)
        text = GetComponent<Engine::UI::Label>();
}

void TranslatedText::Start() {
    if (setTextOnStart)
        SetText();
}

void TranslatedText::SetText() {
    Engine::UI::Label* label = text.get();
    Translator* translator = Translator::Instance();
    if (label && translator)
        label->text = (*translator)[phraseKey];
}

} // namespace Adventure
