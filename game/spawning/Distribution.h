#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"

namespace game {

// A component holding values with weights, drawn at random in proportion to the weights
// with the engine's shared generator. An item marked unique is never drawn twice in a row.
// Every list change repairs the weights so that the list can always be drawn from.
//
// Instances (one class each, no members of their own):
//   DistributionPool         Distribution<ObjectPoolTypeVariable*, DistributionItemPool>
//   DistributionSceneObject  Distribution<Ref<SceneObject> (template objects), DistributionItemSceneObject>
template <class T, class T_ITEM>
class Distribution : public engine::Component {
public:
    std::vector<T_ITEM> items;  // in editor order

private:
    bool firstCompute = false;  // nbItems has been set
    int nbItems = 0;            // item count at the end of the last list change
    // Index of the last item drawn, -1 for none. Until this component starts it is 0: a
    // draw made by a component that starts earlier treats the first item as just drawn (so
    // a unique first item is skipped).
    int lastIndex = 0;
    float combinedWeight = 0;  // sum of the weights at the last computation

public:
    const std::vector<T_ITEM>& Items() const { return items; }
    int LastIndex() const { return lastIndex; }
    float CombinedWeight() const { return combinedWeight; }

    // The authors' list arrives as an editor would have saved it: repaired.
    void Awake() override { OnItemsChange(false); }
    void Start() override { lastIndex = -1; }
    // What the editor runs after the authors edit the list.
    void OnValidate() { OnItemsChange(false); }

    // One value, with probability weight / total. A running sum equal to the draw selects
    // the first item that reaches it. Right after a unique item, that item is skipped: a
    // draw landing on it takes the next item (even of weight 0), or is drawn again when it
    // is the last item.
    T Draw() {
        if (items.empty()) throw engine::Error("Can't draw an item from an empty distribution!");
        ComputePercentages();
        const int count = static_cast<int>(items.size());
        if (lastIndex >= count) lastIndex = -1;  // the list shrank behind our back
        const bool exclude = lastIndex == -1 || items[static_cast<std::size_t>(lastIndex)].Unique();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const float r = engine::Random::Range(0.0f, combinedWeight);
            for (int j = 0; j < count; ++j) {
                if (exclude && j == lastIndex) continue;
                const T_ITEM& item = items[static_cast<std::size_t>(j)];
                if (r <= item.CombinedWeight()) {
                    lastIndex = j;
                    return item.Value();
                }
            }
        }
        throw engine::Error("Error while drawing an item.");
    }

    // Appends an item (not unique), then repairs the list.
    void Add(T value, float weight) {
        T_ITEM item;
        item.SetValue(std::move(value));
        item.SetWeight(weight);
        items.push_back(std::move(item));
        OnItemsChange(true);
    }

    // Removes the item at `index` and repairs the list; an index out of range does nothing.
    // The memory of the last draw follows the items that move up.
    void RemoveAt(int index) {
        if (index < 0 || index >= static_cast<int>(items.size())) return;
        items.erase(items.begin() + index);
        if (lastIndex == index)
            lastIndex = -1;
        else if (lastIndex > index)
            --lastIndex;
        OnItemsChange(false);
    }

    static constexpr int kAttempts = 40;

private:
    void ComputePercentages() {
        combinedWeight = 0;
        for (T_ITEM& item : items) {
            combinedWeight += item.Weight();
            item.SetCombinedWeight(combinedWeight);
        }
        // Through the setter: an all-zero list gives NaN, which leaves the old share.
        for (T_ITEM& item : items) item.SetPercentage(item.Weight() * 100 / combinedWeight);
    }

    void OnItemsChange(bool addedItem) {
        const int count = static_cast<int>(items.size());
        if (!firstCompute) {
            nbItems = count;
            firstCompute = true;
        }
        // The editor appends by copying the last item; the copy starts with no weight.
        if (!addedItem && count > nbItems) items.back().SetWeight(0);
        bool anyPositive = false;
        for (T_ITEM& item : items) {
            if (item.Weight() < 0) item.SetWeight(0);
            if (item.Weight() > 0) anyPositive = true;
        }
        if (!items.empty() && (!anyPositive || count == 1)) items.front().SetWeight(1);
        ComputePercentages();
        nbItems = count;
    }
};

}  // namespace game
