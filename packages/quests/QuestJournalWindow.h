#pragma once
// The journal page: lists the active quests with the node being worked on, and the completed
// ones. It opens and closes with its key (J) or Toggle (wire a HUD button to it) and redraws
// its lists when the quests change (RefreshQuestUIs) or it opens.

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "packages/quests/QuestJournal.h"

#include <string>

namespace Quests {

class QuestJournalWindow : public Engine::Component {
public:
    Engine::Ref<QuestJournal> journal;
    Engine::Ref<Engine::SceneObject> page; // shown while open
    Engine::Ref<Engine::UI::Label> activeList;
    Engine::Ref<Engine::UI::Label> completedList;
    Engine::Key toggleKey = Engine::Key::J;

    void Toggle() { SetOpen(!m_Open); }
    void SetOpen(bool open);
    bool isOpen() const { return m_Open; }

    /// One line per active quest: "Title: what it asks now".
    static std::string ActiveText(const QuestJournal& journal);
    /// One line per completed quest: its title.
    static std::string CompletedText(const QuestJournal& journal);

protected:
    void Start() override;
    void Update() override;

private:
    void Redraw();
    bool m_Open = false;
};

} // namespace Quests
