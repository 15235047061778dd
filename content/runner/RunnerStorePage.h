#pragma once
// The runner's coin store: packs of runner coins bought through the mobile services' store, and
// the app's links (rate it in the store, its social pages). A bought pack is paid into the
// runner wallet when the store confirms it; a failed or waiting purchase says so on the page.
// It lives on the HUD's root, so closing the page while the store answers loses nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "packages/mobile/Purchasing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content::Runner {

class StorePage : public Engine::Component {
public:
    struct Pack {
        std::string product; // the store's product name
        std::string caption;
        std::int32_t coins = 0;
    };
    std::vector<Pack> packs;
    Engine::Ref<Engine::UI::Label> coinsText, status;

    /// Starts buying packs[index]; one purchase at a time.
    void Buy(std::size_t index);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const Pack* Pending(const Mobile::Product& product) const;
    void SetStatus(const std::string& text);

    std::string m_pending;
    Engine::Event<const Mobile::Product&>::Subscription m_Completed, m_Deferred;
    Engine::Event<const Mobile::Product&, const std::string&>::Subscription m_Failed;
};

} // namespace Content::Runner
