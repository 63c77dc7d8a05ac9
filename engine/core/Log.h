#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log, over spdlog. Game code writes information and error lines; tests read
// them back through a LogCapture.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    // Silences the console (captures still see every line). Used by tests and the benchmark.
    static void SetConsoleEnabled(bool enabled);
    // The console shows warnings and errors only (the command line's --quiet): what went
    // wrong is never hidden.
    static void SetConsoleQuiet(bool quiet);
};

// Collects every log line written while it lives, with its level ("info", "warning", "error").
class LogCapture {
public:
    struct Line {
        std::string level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;  // texts only, in order
    std::vector<std::string> Texts(std::string_view level) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

    struct Sink;

private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
