#pragma once

#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

namespace qorvel {

// The middle of the values added so far: of n values in ascending order, the
// one at n / 2. Each value costs a logarithm, however many came before.
class RunningMedian {
public:
    void add(double v)
    {
        if (!upper_.empty() && v < upper_.top()) lower_.push(v);
        else upper_.push(v);
        const std::size_t half = (lower_.size() + upper_.size()) / 2;
        if (lower_.size() > half) {
            upper_.push(lower_.top());
            lower_.pop();
        } else if (lower_.size() < half) {
            lower_.push(upper_.top());
            upper_.pop();
        }
    }
    bool empty() const { return upper_.empty(); }
    double middle() const { return upper_.top(); }

private:
    std::priority_queue<double> lower_;                                              // the smaller half
    std::priority_queue<double, std::vector<double>, std::greater<double>> upper_;  // the rest; its least is the middle
};

}  // namespace qorvel
