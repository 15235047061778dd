#pragma once
// One prize of a reward calendar: what it is ("Coins") and how many.

#include <string>

namespace RewardCalendar {

struct Reward {
    std::string unit;
    int amount = 0;
};

} // namespace RewardCalendar
