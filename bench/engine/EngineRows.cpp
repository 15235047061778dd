// Table rows of the engine core benchmarks, declared apart from EngineBench.cpp: a frame's
// dispatch over 10,000 components that override only Update, per component, against one plain
// virtual-call loop over the same objects.

#include "bench/support/Table.h"

namespace {

constexpr const char* k_FrameDispatch =
    "frame dispatch, 10,000 Update-only components, per component";

const bool k_Rows =
    Bench::DeclareRow(
        "BM_FrameDispatch",
        {.what = k_FrameDispatch, .value = "cpu", .goal = "ratio <= 1.2", .per = 10'000}) &&
    Bench::DeclareRow("BM_PlainLoopOverEngineComponents",
                      {.what = k_FrameDispatch, .baseline = true, .value = "cpu", .per = 10'000});

} // namespace
