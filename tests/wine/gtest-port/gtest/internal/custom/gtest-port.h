#pragma once

// GoogleTest for MinGW's win32 thread model, which has no std::mutex: its
// Notification (only used to start gtest's own helper threads) waits on an
// atomic flag instead.

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
