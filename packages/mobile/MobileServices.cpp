/*
 * Starts the simulated services and, on each animated frame, runs the due answers before
 * delivering notifications the wall clock has reached.
 */
#include "packages/mobile/MobileServices.h"

#include "engine/scene/World.h"

namespace Mobile {

MobileServices& MobileServices::instance() {
    return Engine::World::current().GetSystem<MobileServices>();
}

void MobileServices::Initialize() {
    m_initialized = true;
    m_purchasing.Connect();
    m_gameServices.Init();
}

void MobileServices::FrameAnimate(float) {
    m_deliveries.RunDue();
    m_notifications.DeliverDue();
}

} // namespace Mobile
