#pragma once
// The simulated services' answers, waiting to be delivered. An answer is delivered once its
// unscaled delay has passed and never on the frame it was posted in, in the order posted.

#include <cstdint>
#include <functional>
#include <vector>

namespace Mobile {

class Deliveries {
public:
    void Post(float unscaledDelay, std::function<void()> answer);
    /// Delivers the due answers; answers posted meanwhile wait for a later frame.
    void RunDue();
    int pendingCount() const { return int(m_waiting.size()); }

private:
    struct Waiting {
        uint64_t readyFrame;
        double dueTime;
        std::function<void()> answer;
    };
    std::vector<Waiting> m_waiting;
};

} // namespace Mobile
