/*
 * Throttles an event-processing callback: poll runs it at most once per kInterval, timed from
 * construction and then from each run.
 */
#include "PendingEvents.h"

#include <utility>

namespace qorvel {

PendingEvents::PendingEvents(std::function<void()> process, Clock clock)
    : process_(std::move(process)), clock_(std::move(clock)), last_(clock_())
{
}

void PendingEvents::poll()
{
    if (!process_) return;
    const auto now = clock_();
    if (now - last_ < kInterval) return;
    last_ = now;
    process_();
}

}  // namespace qorvel
