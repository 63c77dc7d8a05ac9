#pragma once
#include <utility>

namespace game {

// One entry of a weighted distribution. The authors set weight, unique and value; the
// distribution keeps the running sum and the share of the total.
template <class T>
class DistributionItem {
public:
    float weight = 0;  // relative weight; never negative after a list change

private:
    float combinedWeight_ = 0;  // this weight plus every weight before it
    float percentage_ = 0;      // share of the total, 0 to 100

public:
    bool unique = false;  // may not be drawn twice in a row
    T value{};            // what a draw returns

    float Weight() const { return weight; }
    void SetWeight(float w) { weight = w; }
    float CombinedWeight() const { return combinedWeight_; }
    void SetCombinedWeight(float w) { combinedWeight_ = w; }
    float Percentage() const { return percentage_; }
    // Ignores anything outside 0 to 100, NaN included (the share of an all-zero list).
    void SetPercentage(float p) {
        if (p >= 0 && p <= 100) percentage_ = p;
    }
    bool Unique() const { return unique; }
    const T& Value() const { return value; }
    void SetValue(T v) { value = std::move(v); }
};

}  // namespace game
