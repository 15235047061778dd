#pragma once
// One button's rewarded video: the request it is waiting for and its one completion handler.
//
// Contract:
// - Show registers the handler (never twice) and shows a video on that network and placement;
//   false, with nothing registered, while a request is pending or when no video could start.
// - The handler answers only the pending request (same network and placement): another
//   button's video never pays this one. It unregisters itself, and runs onWatched only for a
//   video watched to the end.
// - The handler lives as long as the owner component: it is never called once the owner is gone.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

#include <functional>
#include <optional>
#include <string>

class RewardedVideoRequest {
public:
    bool Show(const Engine::Component& owner, const std::string& network,
              const std::string& placement, std::function<void()> onWatched);
    bool isPending() const { return m_pending.has_value(); }

private:
    struct Pending {
        std::string network;
        std::string placement;
        std::function<void()> onWatched;
    };
    void OnCompleted(const std::string& network, const std::string& placement, bool watched);

    std::optional<Pending> m_pending;
    Engine::Event<const std::string&, const std::string&, bool>::Connection m_handler;
};
