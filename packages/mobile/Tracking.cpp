/*
 * Answers tracking permission requests after a delay and keeps the first answer as the lasting
 * status.
 */
#include "packages/mobile/Tracking.h"

#include "packages/mobile/MobileServices.h"

namespace Mobile {

namespace {
TrackingStatus Answer(Outcome outcome) {
    switch (outcome) {
    case Outcome::Complete:
        return TrackingStatus::Authorized;
    case Outcome::NotReady:
        return TrackingStatus::Restricted;
    case Outcome::Fail:
    case Outcome::Defer:
        break;
    }
    return TrackingStatus::Denied;
}
} // namespace

void Tracking::RequestTrackingAuthorization() {
    const Outcome outcome = m_services.settings.tracking;
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this, outcome] {
        // Checked on delivery, not on request: if two requests are waiting, the first delivered
        // sets the status and the other repeats it.
        if (m_status == TrackingStatus::NotDetermined)
            m_status = Answer(outcome);
        onTrackingAuthorization.Raise(m_status);
    });
}

} // namespace Mobile
