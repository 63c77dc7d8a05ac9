#pragma once
#include <memory>

#include "engine/services/IAppEvents.h"
#include "engine/services/IGameAnalytics.h"
#include "engine/services/IHaptics.h"
#include "engine/services/IPublisherAnalytics.h"
#include "engine/services/IRandomNames.h"

namespace engine {

// Where game code finds the outside services. Each starts as its default (no haptics,
// analytics lines in the data folder, local app events and game analytics, the built-in
// names) until the platform layer or a test installs another; installing null puts the
// default back. Main thread only.
class Services {
public:
    static IHaptics& Haptics();
    static IPublisherAnalytics& PublisherAnalytics();
    static IAppEvents& AppEvents();
    static IGameAnalytics& GameAnalytics();
    static IRandomNames& RandomNames();

    static void Install(std::unique_ptr<IHaptics> haptics);
    static void Install(std::unique_ptr<IPublisherAnalytics> analytics);
    static void Install(std::unique_ptr<IAppEvents> appEvents);
    static void Install(std::unique_ptr<IGameAnalytics> analytics);
    static void Install(std::unique_ptr<IRandomNames> names);
    // Every service back to its default (between tests).
    static void ResetAll();
};

}  // namespace engine
