#include "RuleGroups.h"

#include <algorithm>
#include <numeric>

namespace qorvel {

namespace {

class DisjointSets {
public:
    explicit DisjointSets(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    int find(int a)
    {
        while (parent_[static_cast<std::size_t>(a)] != a) {
            int& p = parent_[static_cast<std::size_t>(a)];
            p = parent_[static_cast<std::size_t>(p)];
            a = p;
        }
        return a;
    }
    void join(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a != b) parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

private:
    std::vector<int> parent_;
};

// Collinear rules that overlap or meet within the tolerance, joined.
struct Run {
    double atMin = 0;
    double atMax = 0;
    double from = 0;
    double to = 0;
    int firstRule = 0;
};

// The runs of one direction, bucketed by position: rules whose positions lie
// within the tolerance of the bucket's first position share a bucket (each
// position measured against the bucket's first, so buckets are at least the
// tolerance apart). Runs in a bucket are ordered along the rule.
struct RunBuckets {
    std::vector<double> keys;                // ascending: each bucket's smallest position
    std::vector<std::vector<Run>> runs;      // per bucket, by from
};

// Rules of one direction as (position, index) and (start, index) pairs: sorting
// pairs is much quicker than sorting indexes through the rules.
using Keyed = std::pair<double, int>;

RunBuckets bucketRuns(const std::vector<Rule>& rules, const std::vector<int>& members, double tolerance,
                      DisjointSets& sets)
{
    std::vector<Keyed> byAt;
    byAt.reserve(members.size());
    for (int k : members) byAt.emplace_back(rules[static_cast<std::size_t>(k)].at, k);
    std::sort(byAt.begin(), byAt.end());
    RunBuckets buckets;
    std::vector<std::vector<Keyed>> bucketMembers;
    for (const auto& [at, k] : byAt) {
        if (buckets.keys.empty() || at - buckets.keys.back() > tolerance) {
            buckets.keys.push_back(at);
            bucketMembers.emplace_back();
        }
        bucketMembers.back().emplace_back(rules[static_cast<std::size_t>(k)].from, k);
    }
    buckets.runs.resize(buckets.keys.size());
    for (std::size_t b = 0; b < bucketMembers.size(); ++b) {
        std::vector<Keyed>& inBucket = bucketMembers[b];
        std::sort(inBucket.begin(), inBucket.end());
        std::vector<Run>& runs = buckets.runs[b];
        for (const auto& [from, k] : inBucket) {
            const Rule& rule = rules[static_cast<std::size_t>(k)];
            if (!runs.empty() && rule.from <= runs.back().to + tolerance) {
                Run& run = runs.back();
                run.to = std::max(run.to, rule.to);
                run.atMin = std::min(run.atMin, rule.at);
                run.atMax = std::max(run.atMax, rule.at);
                sets.join(run.firstRule, k);
            } else {
                runs.push_back(Run{rule.at, rule.at, rule.from, rule.to, k});
            }
        }
    }
    return buckets;
}

bool overlaps(double lo1, double hi1, double lo2, double hi2, double tolerance)
{
    return lo1 <= hi2 + tolerance && lo2 <= hi1 + tolerance;
}

// Joins every vertical run with the horizontal runs it touches or crosses.
void joinCrossings(const RunBuckets& verticals, const RunBuckets& horizontals, double tolerance, DisjointSets& sets)
{
    const std::vector<double>& keys = horizontals.keys;
    for (const std::vector<Run>& bucket : verticals.runs) {
        for (const Run& v : bucket) {
            // Buckets that can hold a position within [from - tolerance, to + tolerance].
            auto first = std::upper_bound(keys.begin(), keys.end(), v.from - tolerance);
            if (first != keys.begin()) --first;
            const auto last = std::upper_bound(keys.begin(), keys.end(), v.to + tolerance);
            for (auto key = first; key != last; ++key) {
                const std::vector<Run>& runs = horizontals.runs[static_cast<std::size_t>(key - keys.begin())];
                // Runs are disjoint and ordered along the rule, so their ends are too.
                auto after = std::upper_bound(runs.begin(), runs.end(), v.atMax + tolerance,
                                              [](double x, const Run& run) { return x < run.from; });
                while (after != runs.begin()) {
                    --after;
                    const Run& h = *after;
                    if (h.to + tolerance < v.atMin) break;
                    if (overlaps(v.from, v.to, h.atMin, h.atMax, tolerance)) sets.join(v.firstRule, h.firstRule);
                }
            }
        }
    }
}

}  // namespace

std::vector<RuleGroup> groupRules(const std::vector<Rule>& rules, double tolerance)
{
    DisjointSets sets(rules.size());
    std::vector<int> vertical, horizontal;
    for (std::size_t k = 0; k < rules.size(); ++k)
        (rules[k].vertical ? vertical : horizontal).push_back(static_cast<int>(k));
    const RunBuckets verticals = bucketRuns(rules, vertical, tolerance, sets);
    const RunBuckets horizontals = bucketRuns(rules, horizontal, tolerance, sets);
    joinCrossings(verticals, horizontals, tolerance, sets);

    std::vector<RuleGroup> groups;
    std::vector<int> groupOfRoot(rules.size(), -1);
    auto groupOf = [&](int k) -> RuleGroup& {
        const auto root = static_cast<std::size_t>(sets.find(k));
        if (groupOfRoot[root] < 0) {
            groupOfRoot[root] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        return groups[static_cast<std::size_t>(groupOfRoot[root])];
    };
    for (std::size_t k = 0; k < rules.size(); ++k) groupOf(static_cast<int>(k)).rules.push_back(static_cast<int>(k));
    for (const RunBuckets* buckets : {&verticals, &horizontals})
        for (const std::vector<Run>& bucket : buckets->runs)
            for (const Run& run : bucket)
                groupOf(run.firstRule).runs.push_back(
                    Rule{buckets == &verticals, run.atMin, run.from, run.to, run.firstRule});
    return groups;
}

}  // namespace qorvel
