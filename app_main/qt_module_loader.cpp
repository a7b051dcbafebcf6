/*
 * Loads the Qt modules with dlopen, looked for relative to the executable's resolved path from
 * /proc/self/exe: beside it first, then in the installed folder. Each module's entry function
 * returns a table of function pointers, and each getter loads its module once through a
 * function-local static. Every failure goes through cannot_load, which prints a message and ends
 * the process with code 2.
 */
#include "app_main/qt_module.hpp"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavlo::app {

namespace {

constexpr const char* installed_folder = "../lib/tavlo";

[[noreturn]] void cannot_load(const std::string& why) {
    std::fprintf(stderr, "tavlo-app: %s\n", why.c_str());
    std::fflush(stderr);
    // _Exit skips atexit handlers and static destructors; stderr is flushed first so the message
    // still appears.
    std::_Exit(2);
}

// The module's entry function.
void* load_entry(const char* file, const char* entry) {
    std::error_code failed;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        cannot_load("cannot find the program's own folder: " + failed.message());
    std::string tried;
    for (const std::filesystem::path& path :
         {exe.parent_path() / file, exe.parent_path() / installed_folder / file}) {
        // Every symbol at once: a missing one is a broken installation, better found now than mid-run.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            // A file that exists but does not load is reported at once with dlerror's text; only
            // absent files move on to the next path.
            if (std::filesystem::exists(path))
                cannot_load(error ? error : path.string());
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        void* found = ::dlsym(handle, entry);
        if (!found)
            cannot_load(path.string() + " is not a module of tavlo-app");
        return found;
    }
    // Reached only when neither path holds the file.
    cannot_load(std::string("the module ") + file + " is missing (looked for " + tried + ")");
}

template <class Module> const Module& load(const char* file, const char* entry) {
    using Entry = const Module* (*)();
    // Calls the entry found by dlsym and refers to the table it returns.
    return *reinterpret_cast<Entry>(load_entry(file, entry))();
}

} // namespace

const WindowedModule& windowed_module() {
    // Initialized once, thread-safely; a failed load exits, so there is never a retry.
    static const WindowedModule& module =
        load<WindowedModule>("tavlo-app-qt.so", "tavlo_app_windowed_module");
    return module;
}

const TextModule& text_module() {
    static const TextModule& module = load<TextModule>("tavlo-app-qt-text.so", "tavlo_app_text_module");
    return module;
}

} // namespace tavlo::app
