#pragma once

// The bytes of a drawing as read. A drawing read once may let go of the pages
// its reader is done with, so that a large drawing is not held twice over
// (its text and what was read from it); asking for a piece that was let go
// is refused, never answered with what is no longer there.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qorvel {

class DxfContent {
public:
    DxfContent() = default;
    explicit DxfContent(std::string bytes) : bytes_(std::move(bytes)) {}
    DxfContent(DxfContent&& other) noexcept;
    DxfContent& operator=(DxfContent&& other) noexcept;

    std::size_t size() const { return bytes_.size(); }
    // Bytes begin .. end - 1; throws HostError where some were let go.
    std::string_view piece(std::size_t begin, std::size_t end) const;
    // All of it; throws HostError once anything was let go.
    std::string_view whole() const;

    // From now on release() lets go of memory.
    void allowRelease();
    // Lets go of the pages that lie wholly within begin .. end - 1. Threads
    // may release and read pieces at once where their ranges do not meet.
    void release(std::size_t begin, std::size_t end);

private:
    bool released(std::size_t begin, std::size_t end) const;

    std::string bytes_;
    // One flag a page once release is allowed.
    std::unique_ptr<std::atomic<bool>[]> pageReleased_;
    std::atomic<bool> anyReleased_{false};
};

}  // namespace qorvel
