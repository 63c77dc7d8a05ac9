#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogCapture::Line> lines;
    // Guards `lines` between a logging thread in sink_it_ and a reader, since readers do not go
    // through the sink's own logging lock.
    mutable std::mutex readMutex;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard<std::mutex> lock(readMutex);
        std::string level(spdlog::level::to_string_view(msg.level).data(),
                          spdlog::level::to_string_view(msg.level).size());
        if (level == "warning") level = "warning";
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    bool consoleOn = true;

    LogState() {
        dist->add_sink(console);
        logger = std::make_shared<spdlog::logger>("snack", dist);
        logger->set_level(spdlog::level::info);
        logger->set_pattern("[%l] %v");
        console->set_pattern("[%l] %v");
        // Only the variable's presence counts, so an empty value silences the console too.
        if (std::getenv("SNACK_TEST")) SetConsole(false);
    }
    void SetConsole(bool on) {
        // Without this check, enabling twice would add the console sink twice and print each line
        // twice.
        if (on == consoleOn) return;
        consoleOn = on;
        if (on)
            dist->add_sink(console);
        else
            dist->remove_sink(console);
    }
};

LogState& State() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view line) { State().logger->info(line); }
void Log::Warning(std::string_view line) { State().logger->warn(line); }
void Log::Error(std::string_view line) { State().logger->error(line); }
void Log::SetConsoleEnabled(bool enabled) { State().SetConsole(enabled); }
void Log::SetConsoleQuiet(bool quiet) { State().console->set_level(quiet ? spdlog::level::warn : spdlog::level::trace); }

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { State().dist->add_sink(sink_); }
LogCapture::~LogCapture() { State().dist->remove_sink(sink_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    // The copy is made under the lock, so the caller can walk it while other threads keep logging.
    std::lock_guard<std::mutex> lock(sink_->readMutex);
    return sink_->lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : Lines()) out.push_back(l.text);
    return out;
}

// Matches the level name exactly as spdlog spells it: "warning" finds lines, "warn" finds none.
std::vector<std::string> LogCapture::Texts(std::string_view level) const {
    std::vector<std::string> out;
    for (auto& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(sink_->readMutex);
    sink_->lines.clear();
}

}  // namespace engine
