#pragma once
// The damage message protocol: what a Damageable tells its receivers about each accepted hit.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Adventure {

class Damageable;

/// One hit, copied into every receiver call.
struct DamageMessage {
    Engine::Ref<Engine::Component> damager; ///< what dealt the hit
    int amount = 0;
    Engine::Vector3 direction;    ///< meaning set by the sender
    Engine::Vector3 damageSource; ///< world position the hit came from
    bool throwing = false;
    bool stopCamera = false;
};

namespace Message {

/// Only DAMAGED and DEAD are sent; receivers ignore RESPAWN.
enum class MessageType { DAMAGED = 0, DEAD = 1, RESPAWN = 2 };

/// Implemented by components that react to hits on a Damageable they listen to.
class IMessageReceiver {
public:
    virtual void OnReceiveMessage(MessageType type, Damageable& sender, DamageMessage msg) = 0;

protected:
    ~IMessageReceiver() = default;
};

} // namespace Message
} // namespace Adventure
