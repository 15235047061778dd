#pragma once
// Operations on any indexable list (size() and operator[]): weighted random selection with
// integer or float weights, a shuffled copy, and stepping an index with or without wrapping.
//
// Weighted selection: the caller passes the sum of the weights; weights are read one element
// at a time, in index order, only as far as needed. Errors, in the order they are checked:
//   weightSum <= 0              InvalidArgumentError "WeightSum should be a positive value"
//   (one random draw is made here, also for an empty list)
//   empty list                  InvalidOperationError "Cannot perform selection on an empty
//                               collection"
//   draw beyond the weights     InvalidArgumentError "Weighted selection exceeded indexable
//                               range. Is your weightSum correct?"
// Integer weights and Shuffle draw from the engine's global generator; float weights from the
// platform generator, with the draw kept in double precision.

#include "engine/platform/Errors.h"
#include "engine/time/Random.h"

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace Core::Extensions::IListExtensions {

namespace Detail {
template <class List>
using ElementOf = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

inline constexpr const char* k_WeightSumParam = "weightSum";

// r is the draw scaled to the weight sum; getElementWeight gives weights as Number.
template <class Number, class List, class GetWeight>
int SelectIndex(const List& elements, Number r, GetWeight& getElementWeight) {
    const size_t n = std::size(elements);
    if (n == 0)
        throw Engine::InvalidOperationError("Cannot perform selection on an empty collection");
    size_t i = 0;
    Number w = getElementWeight(elements[0]);
    while (r >= w) {
        if (++i >= n)
            throw Engine::InvalidArgumentError(
                "Weighted selection exceeded indexable range. Is your weightSum correct?",
                k_WeightSumParam);
        r -= w;
        w = getElementWeight(elements[i]);
    }
    return static_cast<int>(i);
}

inline void CheckWeightSum(bool positive) {
    if (!positive)
        throw Engine::InvalidArgumentError("WeightSum should be a positive value",
                                           k_WeightSumParam);
}
} // namespace Detail

/// Index chosen with integer weights: a draw r in [0, weightSum) walks the weights.
template <class List, class GetWeight>
int WeightedSelectionIndex(const List& elements, int weightSum, GetWeight&& getElementWeight) {
    Detail::CheckWeightSum(weightSum > 0);
    // 64 bits: subtracting negative weights cannot overflow.
    int64_t r = Engine::Random::Range(0, weightSum);
    auto weight = [&](const auto& e) { return int64_t(int(getElementWeight(e))); };
    return Detail::SelectIndex(elements, r, weight);
}

/// Index chosen with float weights: a draw in [0, 1) times weightSum walks the weights.
template <class List, class GetWeight>
int WeightedSelectionIndex(const List& elements, float weightSum, GetWeight&& getElementWeight) {
    Detail::CheckWeightSum(weightSum > 0);
    double r = Engine::PlatformRandom::NextDouble() * double(weightSum);
    auto weight = [&](const auto& e) { return double(float(getElementWeight(e))); };
    return Detail::SelectIndex(elements, r, weight);
}

template <class List, class GetWeight>
decltype(auto) WeightedSelection(const List& elements, int weightSum,
                                 GetWeight&& getElementWeight) {
    return elements[WeightedSelectionIndex(elements, weightSum, getElementWeight)];
}

template <class List, class GetWeight>
decltype(auto) WeightedSelection(const List& elements, float weightSum,
                                 GetWeight&& getElementWeight) {
    return elements[WeightedSelectionIndex(elements, weightSum, getElementWeight)];
}

/// The elements in random order (inside-out Fisher–Yates); the original is left alone.
template <class List> std::vector<Detail::ElementOf<List>> Shuffle(const List& original) {
    const size_t n = std::size(original);
    std::vector<Detail::ElementOf<List>> result;
    result.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = size_t(Engine::Random::Range(0, int(i) + 1));
        if (j == i) {
            result.push_back(original[i]);
        } else {
            result.push_back(result[j]);
            result[j] = original[i];
        }
    }
    return result;
}

/// Moves the index forward. Past the end: without wrap it stays on the last index and the
/// result is false; with wrap it goes to 0. An empty list changes nothing and gives false.
template <class List> bool Next(const List& elements, int& currentIndex, bool wrap) {
    const int64_t count = int64_t(std::size(elements));
    if (count == 0)
        return false;
    const int64_t next = int64_t(currentIndex) + 1;
    if (next < count) {
        currentIndex = int(next);
        return true;
    }
    currentIndex = wrap ? 0 : int(count - 1);
    return wrap;
}

/// Moves the index back. Below 0: without wrap it stays at 0 and the result is false; with
/// wrap it goes to the last index. An empty list changes nothing and gives false.
template <class List> bool Prev(const List& elements, int& currentIndex, bool wrap) {
    const int64_t count = int64_t(std::size(elements));
    if (count == 0)
        return false;
    const int64_t prev = int64_t(currentIndex) - 1;
    if (prev >= 0) {
        currentIndex = int(prev);
        return true;
    }
    currentIndex = wrap ? int(count - 1) : 0;
    return wrap;
}

} // namespace Core::Extensions::IListExtensions
