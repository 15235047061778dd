#pragma once
// The desktop's leaderboard and achievements views: a page listing what the game services
// keep (the best score per board, each achievement locked or unlocked), opened when the
// services show a view.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "packages/mobile/GameServices.h"

#include <string>

namespace Content::Runner {

class ServicesPage : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> page;
    Engine::Ref<Engine::UI::Label> heading, list;

    /// The page's lines for a view.
    static std::string Listing(const Mobile::GameServices& services, Mobile::ServicesView view);
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(Mobile::ServicesView view);

    Engine::Event<Mobile::ServicesView>::Subscription m_Shown;
};

} // namespace Content::Runner
