/*
 * Turns the racers' progress into positions and readable labels. On every tenth frame Update calls
 * UpdatePositions, which gathers the racers still running, sorts them by progress, writes their
 * positions, and then sorts all racers by position to build the names. The count in
 * nbRacersFinished shifts the running racers behind the finished ones, and Restart sets it back to
 * zero.
 */
#include "game/race/RacersController.h"

#include <charconv>
#include <utility>

#include "engine/core/World.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/RequiredReference.h"
#include "game/race/RacerController.h"

namespace game {

namespace {
// A stable insertion sort: the racers are few, and unlike std::stable_sort it needs no
// buffer of its own.
template <class T, class Before>
void StableSort(std::vector<T>& items, Before before) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        // An item moves left only past items it must strictly precede, so tied racers stay in the
        // order of the racers list.
        for (; j > 0 && before(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

bool RanksAhead(const RacerController& a, const RacerController& b) {
    // Checkpoint index outweighs distance: a racer at index 4 with 30 m to go is ahead of one at
    // index 3 with 2 m to go.
    if (a.CurrentCheckPointIndex() != b.CurrentCheckPointIndex())
        return a.CurrentCheckPointIndex() > b.CurrentCheckPointIndex();
    return a.DistanceToNextCheckPoint() < b.DistanceToNextCheckPoint();
}

// "[position] name", written over the string's old text so that its buffer is reused.
void WriteName(std::string& out, const RacerController& racer) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion always fits.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, racer.Position()).ptr;
    out.clear();
    out += '[';
    out.append(digits, end);
    out += "] ";
    out += racer.Pseudo();
}
}  // namespace

void RacersController::Restart() {
    if (nbRacersFinished) nbRacersFinished->SetValue(0);
}

void RacersController::Start() { RequireReference(*this, racers != nullptr, "racer list"); }

void RacersController::Update() {
    if (GetWorld().GetTime().FrameCount() % kFramesBetweenRankings == 0) UpdatePositions();
}

void RacersController::UpdatePositions() {
    if (!racers) return;
    const auto& all = *racers->Value();
    ordered.clear();
    byPosition.clear();
    for (const engine::Ref<RacerController>& racer : all) {
        RacerController* r = racer.Get();
        if (!r) continue;
        byPosition.push_back(r);
        if (!r->Finished()) ordered.push_back(racer);
    }

    StableSort(ordered, [](const engine::Ref<RacerController>& a, const engine::Ref<RacerController>& b) {
        return RanksAhead(*a, *b);
    });
    const int finished = nbRacersFinished ? nbRacersFinished->Value() : 0;
    // With 2 racers finished, the best running racer gets 0 + 2 = 2, which is third place because
    // 0 is first.
    for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->SetPosition(static_cast<int>(i) + finished);

    // Must come after the positions are written, since it sorts by the new values.
    StableSort(byPosition, [](const RacerController* a, const RacerController* b) {
        return a->Position() < b->Position();
    });
    orderedNames.resize(byPosition.size());
    for (std::size_t i = 0; i < byPosition.size(); ++i) WriteName(orderedNames[i], *byPosition[i]);
}

}  // namespace game
