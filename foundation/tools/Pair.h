#pragma once
// A plain holder of two values, used by table records.
#include <utility>

template <class T1, class T2>
class Pair {
public:
    T1 left{};
    T2 right{};

    Pair() = default;
    Pair(T1 l, T2 r) : left(std::move(l)), right(std::move(r)) {}
    friend bool operator==(const Pair&, const Pair&) = default;
};
