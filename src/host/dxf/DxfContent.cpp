/*
 * Holds a drawing's bytes. Once allowRelease was called, it also keeps one flag per memory page
 * the string's buffer touches. release marks the pages that lie wholly inside a range and, on
 * Linux, hands them back with madvise; piece and whole then refuse any range that touches a marked
 * page. Pages are counted from the buffer's address, not from offset 0, because madvise works on
 * whole pages of memory. anyReleased_ lets reads skip the per-page check until the first release.
 */
#include "DxfContent.h"

#include "host/HostError.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace qorvel {

namespace {

constexpr std::size_t pageSize = 4096;

}  // namespace

DxfContent::DxfContent(DxfContent&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      pageReleased_(std::move(other.pageReleased_)),
      anyReleased_(other.anyReleased_.load())
{
    // The moved-from object's pageReleased_ is already null, so it must not claim released pages
    // either.
    other.anyReleased_ = false;
}

DxfContent& DxfContent::operator=(DxfContent&& other) noexcept
{
    bytes_ = std::move(other.bytes_);
    pageReleased_ = std::move(other.pageReleased_);
    anyReleased_ = other.anyReleased_.load();
    other.anyReleased_ = false;
    return *this;
}

bool DxfContent::released(std::size_t begin, std::size_t end) const
{
    if (!anyReleased_.load(std::memory_order_relaxed) || begin >= end) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // Example: a buffer at address 0x10100 with begin 0 and end 0x2000 covers pages 0x10 to 0x12,
    // which are flags 0 to 2 once the buffer's first page 0x10 is subtracted.
    for (std::uintptr_t page = (base + begin) / pageSize; page <= (base + end - 1) / pageSize; ++page)
        if (pageReleased_[page - base / pageSize].load(std::memory_order_relaxed)) return true;
    return false;
}

std::string_view DxfContent::piece(std::size_t begin, std::size_t end) const
{
    if (released(begin, end)) throw HostError("読み終えて手放した図形はもう読めません");
    return std::string_view(bytes_).substr(begin, end - begin);
}

std::string_view DxfContent::whole() const
{
    if (anyReleased_.load(std::memory_order_relaxed)) throw HostError("読み終えて一部を手放した図面は保存も比較もできません");
    return bytes_;
}

void DxfContent::allowRelease()
{
    if (pageReleased_ || bytes_.empty()) return;
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // Example: a buffer at 0x10F00 holding 0x200 bytes crosses into page 0x11, so it needs two
    // flags, not one.
    const std::size_t pages = (base + bytes_.size() - 1) / pageSize - base / pageSize + 1;
    pageReleased_ = std::make_unique<std::atomic<bool>[]>(pages);
}

void DxfContent::release(std::size_t begin, std::size_t end)
{
    // Before allowRelease, or for a range past the end, nothing is released.
    if (!pageReleased_ || end > bytes_.size()) return;
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // first rounds up and last rounds down, so a page that is only partly in range stays. Example:
    // base 0x10100, begin 0, end 0x2100 gives first 0x11 and last 0x12, which releases page 0x11
    // only.
    const std::uintptr_t first = (base + begin + pageSize - 1) / pageSize;
    const std::uintptr_t last = (base + end) / pageSize;  // past the last whole page
    if (first >= last) return;
    // Marked before the memory goes: a reader that comes too late is refused.
    anyReleased_.store(true, std::memory_order_relaxed);
    for (std::uintptr_t page = first; page < last; ++page)
        pageReleased_[page - base / pageSize].store(true, std::memory_order_relaxed);
#ifdef __linux__
    ::madvise(reinterpret_cast<void*>(first * pageSize), (last - first) * pageSize, MADV_DONTNEED);
#endif
}

}  // namespace qorvel
