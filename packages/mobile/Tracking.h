#pragma once
// The simulated tracking permission prompt. The first request is answered by the tracking
// outcome (Complete: Authorized, Fail or Defer: Denied, NotReady: Restricted); later requests
// repeat the answer given. `onTrackingAuthorization(status)` arrives a response delay later,
// always on a later frame.

#include "engine/scene/Events.h"

namespace Mobile {

class MobileServices;

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

class Tracking {
public:
    explicit Tracking(MobileServices& services) : m_services(services) {}

    void RequestTrackingAuthorization();
    TrackingStatus status() const { return m_status; }

    Engine::Event<TrackingStatus> onTrackingAuthorization;

private:
    MobileServices& m_services;
    TrackingStatus m_status = TrackingStatus::NotDetermined;
};

} // namespace Mobile
