/*
 * Locates the Qt module, opens it with dlopen and returns its function table. It tries the
 * executable's own folder first and then the installed folder beside it. qt_module keeps the
 * result in a function-local static, so the search runs once per process. Every failure prints a
 * message to stderr and exits with code 2.
 */
#include "app/main/qt_module.hpp"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavlo::app {

namespace {

constexpr const char* module_file = "tavlo-app-qt.so";
constexpr const char* installed_folder = "../lib/tavlo";

[[noreturn]] void cannot_load(const std::string& why) {
    std::fprintf(stderr, "tavlo-app: %s\n", why.c_str());
    std::fflush(stderr);
    // std::_Exit ends the process at once, without running atexit handlers or static destructors.
    // The explicit fflush makes sure the message is written first.
    std::_Exit(2);
}

const QtModule& load() {
    std::error_code failed;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        cannot_load("cannot find the program's own folder: " + failed.message());
    std::string tried;
    for (const std::filesystem::path& path :
         {exe.parent_path() / module_file, exe.parent_path() / installed_folder / module_file}) {
        // Every symbol at once: a missing one is a broken installation, better found now than mid-run.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            // A file that exists but will not open is reported right away with dlerror's text, and
            // the next path is not tried. Only paths where no file exists go into the list of
            // paths tried.
            if (std::filesystem::exists(path))
                cannot_load(error ? error : path.string());
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        using Entry = const QtModule* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "tavlo_app_qt_module"));
        if (!entry)
            cannot_load(path.string() + " is not tavlo-app's Qt module");
        // The handle is never closed, so the table that entry returns stays valid for the cached
        // reference in qt_module.
        return *entry();
    }
    cannot_load("the Qt module is missing (looked for " + tried + ")");
}

} // namespace

const QtModule& qt_module() {
    static const QtModule& module = load();
    return module;
}

} // namespace tavlo::app
