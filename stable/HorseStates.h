#pragma once
// What the ridden horse is doing, as horse care sees it.

enum class HorseStates {
    Idle = 0,
    Walking = 1,
    Running = 2,
    Eating = 3,
    Drinking = 4,
    Sleeping = 5
};
