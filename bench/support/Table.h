#pragma once
// Rows of the table that bench/run prints. A benchmark declares which row it fills and on
// which side (ours or the baseline doing the same work), what to read from its results, and
// the goal; the declarations travel in the program's JSON context, so a new pair shows up in
// the table without touching the script.
//
//     const bool k_Rows = Bench::DeclareRow("OurStep", {.what = "physics step", .goal = "ratio
//     <= 1.3"}) &&
//                         Bench::DeclareRow("BulletStep", {.what = "physics step", .baseline =
//                         true});
//
// Contract:
// - `benchmark` is the name as registered, arguments included ("BM_Replan/budget:3000").
// - Ours and its baseline share `what`; a row may have no baseline (then the goal is absolute).
//   Both sides may come from one benchmark that measures them in turn, as two counters.
// - `value`: "time" (real time per iteration), "cpu" (the benchmark thread's CPU time per
//   iteration: what a single-threaded benchmark costs, without the time the shared machine took
//   the core away), "per_item" (real time per processed item, from SetItemsProcessed) or the
//   name of a counter, whose unit is `unit` ("ns", "us", "ms", "s" or empty for a plain number).
// - `statistic`: the aggregate read over the repetitions: "median" or any statistic the
//   benchmark computes, such as "p95" (see Percentile95).
// - `goal`, on ours: "ratio <= 1.3" (ours over the baseline), or "< 4 ms" / "<= 2 us" on ours'
//   own value; empty for none.
// - No text may hold a semicolon (it separates the fields).
// - `per` divides the value, to show it per element (10,000 components a frame: per = 10000).
// - `what` may name a counter of ours in braces ("frame on {cores} cores"); the table puts in
//   its value.

#include <benchmark/benchmark.h>

#include <vector>

namespace Bench {

struct Row {
    const char* what = "";
    bool baseline = false;
    const char* value = "time";
    const char* unit = "";
    const char* statistic = "median";
    const char* goal = "";
    double per = 1;
};

/// Records the row in the program's context; returns true so it can initialise a constant.
bool DeclareRow(const char* benchmark, const Row& row);

/// The p-th fraction's value, linear between ranks; 0 for no values.
double Percentile(std::vector<double> values, double p);
/// The value at rank ceil(p n), counted from 1 (the peer engine's rule); 0 for no values.
double NearestRankPercentile(std::vector<double> values, double p);
/// The 95th percentile of the repetitions (linear between ranks), for
/// `->ComputeStatistics("p95", Bench::Percentile95)`.
double Percentile95(const std::vector<double>& values);

} // namespace Bench
