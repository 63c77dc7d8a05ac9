#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RegisterableAsset.h"

namespace game {

// An observable list: an editor-set starting list, the current list, and an optional index
// variable pointing at the current element. Every change made through the asset notifies
// once, after the change; subscribers read Value.
//
// Lists are shared objects: assigning Value stores the given list itself (not a copy), and
// after Shuffle, Value and InitialValue are one and the same list until the next reset.
template <class T>
class RegisterableListVariable : public RegisterableAsset {
public:
    using List = std::vector<T>;
    using ListPtr = std::shared_ptr<List>;

    static ListPtr MakeList(List items = {}) { return std::make_shared<List>(std::move(items)); }

    ListPtr initialValue;  // the starting content; null when none was given

private:
    ListPtr value_ = MakeList();  // never null, so operations on a list never given still work
    ListPtr previousValue_;

public:
    IntVariable* index = nullptr;  // position of the current element, read by GetCurrent

    // The live list: callers may read and iterate it directly.
    const ListPtr& Value() const { return value_; }
    // Stores `list` itself (a null list becomes a new empty one) and always notifies, even
    // when it is the list already held.
    void SetValue(ListPtr list) {
        previousValue_ = std::move(value_);
        value_ = list ? std::move(list) : MakeList();
        TriggerChange();
    }
    // A new list object holding `items`.
    void SetValue(List items) { SetValue(MakeList(std::move(items))); }
    // The list object held before the last assignment; null before the first one.
    const ListPtr& PreviousValue() const { return previousValue_; }
    const ListPtr& InitialValue() const { return initialValue; }
    // Stores `list` and resets Value to a copy of it (which notifies).
    void SetInitialValue(ListPtr list) {
        initialValue = std::move(list);
        OnInit();
    }
    void SetInitialValue(List items) { SetInitialValue(MakeList(std::move(items))); }
    IntVariable* Index() const { return index; }

    std::size_t Count() const { return value_->size(); }

    // The element at index's value; with moduloCount that value is first wrapped by the
    // element count, keeping its sign, so a negative index stays out of range.
    const T& GetCurrent(bool moduloCount) const {
        if (!index) throw engine::Error("Must precise an int variable index");
        int i = index->Value();
        const int count = static_cast<int>(value_->size());
        if (moduloCount && count > 0) i %= count;  // C++ remainder takes the sign of i
        return At(i);
    }
    const T& GetLast() const {
        if (value_->empty()) throw engine::Error("Trying to get last element of empty list.");
        return value_->back();
    }

    virtual void Add(T item) {
        value_->push_back(std::move(item));
        TriggerChange();
    }
    // Removes the first equal element, if any; notifies in either case.
    virtual void Remove(const T& item) {
        for (auto it = value_->begin(); it != value_->end(); ++it)
            if (*it == item) {
                value_->erase(it);
                break;
            }
        TriggerChange();
    }
    // Out of range: an error, with nothing changed and nobody told.
    virtual void RemoveAt(int position) {
        At(position);
        value_->erase(value_->begin() + position);
        TriggerChange();
    }
    virtual void Clear() {
        value_->clear();
        TriggerChange();
    }

    // Shuffles the starting list in place with the shared generator, front to back: each
    // position swaps with one drawn from itself to the last. Value then is that very list.
    void Shuffle() {
        if (!initialValue) return;
        List& list = *initialValue;
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        SetValue(initialValue);
    }

protected:
    // A fresh copy of the starting list, which notifies; without one Value keeps what it held.
    void OnInit() override {
        if (initialValue) SetValue(MakeList(*initialValue));
    }

private:
    const T& At(int position) const {
        if (position < 0 || position >= static_cast<int>(value_->size()))
            throw engine::Error(Name() + ": index " + std::to_string(position) + " is out of range of " +
                                std::to_string(value_->size()) + " elements.");
        return (*value_)[static_cast<std::size_t>(position)];
    }
};

}  // namespace game
