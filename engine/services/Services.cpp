/*
 * Holds one owning slot per service for the whole process. A getter fills an empty slot with its
 * default on first use, while installing replaces the slot's content, so the platform layer can
 * install before anything is built. The slots have no locking.
 */
#include "engine/services/Services.h"

#include "engine/services/FilePublisherAnalytics.h"
#include "engine/services/LocalAppEvents.h"
#include "engine/services/LocalGameAnalytics.h"
#include "engine/services/NoHaptics.h"
#include "engine/services/RandomNames.h"

namespace engine {

namespace {
std::unique_ptr<IHaptics> haptics;
std::unique_ptr<IPublisherAnalytics> publisherAnalytics;
std::unique_ptr<IAppEvents> appEvents;
std::unique_ptr<IGameAnalytics> gameAnalytics;
std::unique_ptr<IRandomNames> randomNames;

template <class Default, class I>
I& OrDefault(std::unique_ptr<I>& slot) {
    if (!slot) slot = std::make_unique<Default>();
    return *slot;
}
}  // namespace

IHaptics& Services::Haptics() { return OrDefault<NoHaptics>(haptics); }
IPublisherAnalytics& Services::PublisherAnalytics() { return OrDefault<FilePublisherAnalytics>(publisherAnalytics); }
IAppEvents& Services::AppEvents() { return OrDefault<LocalAppEvents>(appEvents); }
IGameAnalytics& Services::GameAnalytics() { return OrDefault<LocalGameAnalytics>(gameAnalytics); }
// The engine:: qualifier is needed because plain RandomNames here would name this member function,
// not the class.
IRandomNames& Services::RandomNames() { return OrDefault<engine::RandomNames>(randomNames); }

// Assigning destroys the service held before, so a reference taken earlier from the getter must
// not be used after an install or a reset.
void Services::Install(std::unique_ptr<IHaptics> s) { haptics = std::move(s); }
void Services::Install(std::unique_ptr<IPublisherAnalytics> s) { publisherAnalytics = std::move(s); }
void Services::Install(std::unique_ptr<IAppEvents> s) { appEvents = std::move(s); }
void Services::Install(std::unique_ptr<IGameAnalytics> s) { gameAnalytics = std::move(s); }
void Services::Install(std::unique_ptr<IRandomNames> s) { randomNames = std::move(s); }

void Services::ResetAll() {
    haptics.reset();
    publisherAnalytics.reset();
    appEvents.reset();
    gameAnalytics.reset();
    randomNames.reset();
}

}  // namespace engine
