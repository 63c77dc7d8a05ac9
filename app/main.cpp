#include <cstdio>

#include "CommandLine.h"
#include "GameRunner.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a page the save file lives in the browser's storage, written back at every save.
    static platform::BrowserStorage storage(engine::Storage::Default());
    engine::Storage::SetCurrent(&storage);
#endif
#ifdef __EMSCRIPTEN__
    app::ParseResult parsed = app::ParseCommandLine(argc, argv, app::ArgumentSource::ADDRESS);
    for (const std::string& word : parsed.ignored) std::printf("%s\n", app::IgnoredWordLine(word).c_str());
#else
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
#endif
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::RunGame(*parsed.options);
}
