/*
 * Packs each declared row into one text entry of the benchmark library's context, and computes
 * percentiles of measured samples. Both percentile functions sort their own copy, so the caller's
 * order is untouched. They differ when the rank falls between two samples: one interpolates, the
 * other returns a sample that was really measured.
 */
#include "bench/support/Table.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Bench {

bool DeclareRow(const char* benchmark, const Row& row) {
    // One context entry per benchmark, side and value: "row <side> <value> <name>" ->
    // "key=value;..." (bench/run parses it).
    const char* side = row.baseline ? "baseline" : "ours";
    std::string fields = std::string("benchmark=") + benchmark + ";what=" + row.what +
                         ";side=" + side + ";value=" + row.value + ";unit=" + row.unit +
                         ";statistic=" + row.statistic + ";goal=" + row.goal +
                         ";per=" + std::to_string(row.per);
    // Side and value are part of the key, so one benchmark can declare both sides without the
    // entries colliding.
    benchmark::AddCustomContext(std::string("row ") + side + " " + row.value + " " + benchmark,
                                fields);
    return true;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Five values at p = 0.95 give rank 3.8: the result lies 0.8 of the way from the fourth to the
    // fifth.
    const double rank = p * double(values.size() - 1);
    const size_t low = size_t(rank);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - double(low));
}

double NearestRankPercentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    // At p = 0 the rank is 0, which the clamp lifts to 1 so the index stays inside the vector.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Percentile95(const std::vector<double>& values) {
    return Percentile(values, 0.95);
}

} // namespace Bench
