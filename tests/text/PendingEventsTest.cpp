/*
 * Checks that PendingEvents runs its callback at most once per interval of its injected clock, and
 * that poll without a callback does nothing.
 */
#include "text/PendingEvents.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace std::chrono;

TEST(PendingEvents, RunsOncePerIntervalHoweverOftenPolled)
{
    steady_clock::time_point now{};
    int rounds = 0;
    PendingEvents events([&] { ++rounds; }, [&] { return now; });
    events.poll();
    now += milliseconds(19);
    events.poll();
    EXPECT_EQ(rounds, 0);
    // The first run comes once 20 ms have passed; a second poll at the same time adds none, and 45
    // ms later one more run follows.
    now += milliseconds(1);
    events.poll();
    events.poll();
    EXPECT_EQ(rounds, 1);
    now += milliseconds(45);
    events.poll();
    EXPECT_EQ(rounds, 2);
}

TEST(PendingEvents, WithoutCallbackPollDoesNothing)
{
    PendingEvents events(nullptr);
    EXPECT_NO_THROW(events.poll());
}
