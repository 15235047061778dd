#include "bench/support/Table.h"

#include <algorithm>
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
    benchmark::AddCustomContext(std::string("row ") + side + " " + row.value + " " + benchmark,
                                fields);
    return true;
}

double Percentile95(const std::vector<double>& values) {
    if (values.empty())
        return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double rank = 0.95 * double(sorted.size() - 1);
    const size_t low = size_t(rank);
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (rank - double(low));
}

} // namespace Bench
