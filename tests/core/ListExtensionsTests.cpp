/*
 * Scripts the random draws so that weighted selection and shuffling give exact results. Integer
 * weights draw from Random and float weights from PlatformRandom, and the tests watch both queues
 * to see which one was used and when. Failures have a fixed order: a bad sum is reported before a
 * draw is taken, an empty list only after it. Stepping changes an index passed by reference, while
 * the shuffle returns a new vector.
 */
#include "core/IListExtensions.h"
#include "engine/platform/Errors.h"
#include "engine/time/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
namespace List = Core::Extensions::IListExtensions;

namespace {

struct Weighted {
    std::string name;
    int weight;
    float floatWeight;
};

// The integer weights add up to 6 and the float weights to 1. The fractions 0.25 and 0.5 are exact
// in binary, so draws on a boundary are not blurred by rounding.
const std::vector<Weighted> k_OneTwoThree = {{"a", 1, 0.25f}, {"b", 2, 0.25f}, {"c", 3, 0.5f}};

// Runs f, expecting an error of type E with that message (and parameter name, if given).
template <class E, class F>
void ExpectError(F&& f, const std::string& message, const char* param = nullptr) {
    // Only E is caught here; an error of another type leaves this function and fails the test
    // through the framework.
    try {
        f();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.what(), message);
        // The compile-time check keeps paramName() out of the instantiations for error types that
        // are not argument errors.
        if constexpr (std::is_base_of_v<InvalidArgumentError, E>) {
            if (param) {
                EXPECT_EQ(e.paramName(), param);
            }
        }
    }
}

const std::string k_WeightSumError = "WeightSum should be a positive value";
const std::string k_EmptyError = "Cannot perform selection on an empty collection";
const std::string k_RangeError =
    "Weighted selection exceeded indexable range. Is your weightSum correct?";

} // namespace

TEST(WeightedSelection, IntegerDrawsWalkTheWeightsLazily) {
    TestWorld tw;
    struct Row {
        std::vector<int> weights;
        int weightSum;
        int draw;
        int index;
        // Counts calls of the weight callback; the walk must stop at the chosen item and not read
        // the rest.
        int weightsRead;
    };
    // An item is chosen when the draw is below the running total. With {1, 2, 3}, a draw of 3 is
    // not below 1 or 1 + 2, so index 2 is chosen after three reads. An item of weight 0 adds
    // nothing to the total and cannot be chosen: in {4, 0, 1}, a draw of 4 passes over index 1 and
    // lands on 2.
    const std::vector<Row> rows = {
        {{1, 2, 3}, 6, 0, 0, 1}, {{1, 2, 3}, 6, 1, 1, 2}, {{1, 2, 3}, 6, 2, 1, 2},
        {{1, 2, 3}, 6, 3, 2, 3}, {{1, 2, 3}, 6, 5, 2, 3}, {{0, 5}, 5, 0, 1, 2},
        {{0, 5}, 5, 4, 1, 2},    {{4, 0, 1}, 5, 4, 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("draw " + std::to_string(row.draw) + " of sum " +
                     std::to_string(row.weightSum));
        int reads = 0;
        Random::ScriptInts({row.draw});
        int index = List::WeightedSelectionIndex(row.weights, row.weightSum, [&](int w) {
            ++reads;
            return w;
        });
        EXPECT_EQ(index, row.index);
        EXPECT_EQ(reads, row.weightsRead);
    }

    Random::ScriptInts({4});
    EXPECT_EQ(
        List::WeightedSelection(k_OneTwoThree, 6, [](const Weighted& w) { return w.weight; }).name,
        "c");
    // The claimed sum of 7 allows a draw of 6, but the weights reach only 6, so the walk runs off
    // the end and the error names weightSum.
    Random::ScriptInts({6});
    ExpectError<InvalidArgumentError>(
        [] {
            List::WeightedSelectionIndex(k_OneTwoThree, 7,
                                         [](const Weighted& w) { return w.weight; });
        },
        k_RangeError, "weightSum");
}

TEST(WeightedSelection, FloatDrawsUseThePlatformGeneratorInDoublePrecision) {
    TestWorld tw;
    auto weight = [](const Weighted& w) { return w.floatWeight; };
    // This integer draw is bait: it must still be queued at the end, which shows that the float
    // overloads did not take it.
    Random::ScriptInts({0});
    // The running totals are 0.25, 0.5 and 1. A draw of 0.5 is not below the second total and
    // gives index 2, 0.4999 gives index 1, and 0.0 gives the first item.
    PlatformRandom::ScriptDoubles({0.5, 0.4999, 0.0});
    EXPECT_EQ(List::WeightedSelectionIndex(k_OneTwoThree, 1.0f, weight), 2);
    EXPECT_EQ(List::WeightedSelectionIndex(k_OneTwoThree, 1.0f, weight), 1);
    EXPECT_EQ(List::WeightedSelection(k_OneTwoThree, 1.0f, weight).name, "a");
    EXPECT_EQ(tw.world().random().scriptedInts.size(), 1u) << "the global generator is untouched";
}

TEST(WeightedSelection, ErrorPrecedenceAndDrawConsumption) {
    TestWorld tw;
    const std::vector<int> empty;
    // These are references to the live queues, so their sizes below show how many draws each call
    // took.
    auto& ints = tw.world().random().scriptedInts;
    auto& doubles = tw.world().random().scriptedDoubles;
    Random::ScriptInts({1, 2});
    PlatformRandom::ScriptDoubles({0.1, 0.2});

    // The list is empty and the sum is bad at once, so the message shows which check comes first.
    ExpectError<InvalidArgumentError>(
        [&] { List::WeightedSelectionIndex(empty, 0, [](int w) { return w; }); }, k_WeightSumError,
        "weightSum");
    ExpectError<InvalidArgumentError>(
        [&] { List::WeightedSelectionIndex(empty, -1.0f, [](int w) { return float(w); }); },
        k_WeightSumError, "weightSum");
    EXPECT_EQ(ints.size(), 2u) << "a bad sum fails before any draw";
    EXPECT_EQ(doubles.size(), 2u);

    // With a valid sum the empty list is the only fault left. One draw goes from each queue, so
    // code that replays scripted draws must count these failed calls too.
    ExpectError<InvalidOperationError>(
        [&] { List::WeightedSelectionIndex(empty, 5, [](int w) { return w; }); }, k_EmptyError);
    ExpectError<InvalidOperationError>(
        [&] { List::WeightedSelectionIndex(empty, 5.0f, [](int w) { return float(w); }); },
        k_EmptyError);
    EXPECT_EQ(ints.size(), 1u) << "an empty list still takes its draw";
    EXPECT_EQ(doubles.size(), 1u);
}

TEST(ListStepping, NextAndPrevWithAndWithoutWrap) {
    struct Row {
        const char* name;
        bool next;
        int count;
        int from;
        bool wrap;
        bool result;
        // The expected index applies to a false result as well, since a failed step may still move
        // the index.
        int to;
    };
    // A step without wrap pulls an index from outside back into range even though it returns
    // false: 9 in a list of 3 becomes 2, and the lowest int becomes 0. On an empty list the index
    // stays untouched, even with wrap. The int limits are there because adding or subtracting one
    // before the range check would overflow.
    const std::vector<Row> rows = {
        {"next on empty", true, 0, 2, true, false, 2},
        {"prev on empty", false, 0, 2, false, false, 2},
        {"next from -1 starts", true, 3, -1, false, true, 0},
        {"next in the middle", true, 3, 1, false, true, 2},
        {"next at the end stays", true, 3, 2, false, false, 2},
        {"next at the end wraps", true, 3, 2, true, true, 0},
        {"next far past the end", true, 3, 9, false, false, 2},
        {"next at the int limit", true, 3, std::numeric_limits<int>::max(), true, true, 0},
        {"prev in the middle", false, 3, 1, false, true, 0},
        {"prev at 0 stays", false, 3, 0, false, false, 0},
        {"prev at 0 wraps", false, 3, 0, true, true, 2},
        {"prev from -1", false, 3, -1, true, true, 2},
        {"prev at the int limit", false, 3, std::numeric_limits<int>::min(), false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<int> list(size_t(row.count), 0);
        int index = row.from;
        bool result =
            row.next ? List::Next(list, index, row.wrap) : List::Prev(list, index, row.wrap);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(index, row.to);
    }
}

TEST(Shuffle, InsideOutWithScriptedDrawsLeavesTheOriginal) {
    TestWorld tw;
    const std::array<std::string, 4> original = {"a", "b", "c", "d"};
    // i=0 j=0: [a]; i=1 j=0: [b a]; i=2 j=1: [b c a]; i=3 j=0: [d c a b]
    Random::ScriptInts({0, 0, 1, 0});
    // The source is a std::array and the result a std::vector, so a fixed-size list can be
    // shuffled as well.
    EXPECT_EQ(List::Shuffle(original), (std::vector<std::string>{"d", "c", "a", "b"}));
    EXPECT_EQ(original, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_TRUE(List::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(List::Shuffle(std::vector<int>{7}), std::vector<int>{7});

    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i)
        many[size_t(i)] = i;
    // The input is in ascending order, so sorting the result must give it back whatever order the
    // draws produced.
    std::vector<int> shuffled = List::Shuffle(many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many) << "a permutation: nothing lost, nothing repeated";
}
