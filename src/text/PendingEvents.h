#pragma once

#include <chrono>
#include <functional>

namespace qorvel {

// Lets the window repaint and take input while a long conversion runs. poll()
// is cheap and may be called after every table pair; the callback itself runs
// only when the interval has passed since its last run, so a large selection
// is not slowed down by thousands of event rounds the user cannot tell apart.
class PendingEvents {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kInterval{20};

    explicit PendingEvents(std::function<void()> process, Clock clock = &std::chrono::steady_clock::now);

    void poll();

private:
    std::function<void()> process_;
    Clock clock_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace qorvel
