#pragma once

#include "tests/support/scratch_folder.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tavlo::test_support {

// A German UTF-8 locale that the tests can rely on: machines often have only the C locales installed, so
// it is built from the C library's locale sources into a scratch folder, which LOCPATH points the library
// to. Usable only when localedef, the sources and the library's German messages are installed.
class GermanLocale {
public:
    static constexpr const char* name = "de_DE.UTF-8";

    GermanLocale() {
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + m_scratch.path(name) + "' >/dev/null 2>&1";
        m_ok = std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo") &&
               std::system(build.c_str()) == 0;
    }

    bool ok() const { return m_ok; }
    // The value of LOCPATH under which `name` is found.
    const std::string& folder() const { return m_folder; }

    // The environment variables that choose the locale, set to choose this one (LOCPATH, LANG) or unset (the
    // variables that would override LANG); the old values come back when the object goes.
    class Chosen {
    public:
        explicit Chosen(const GermanLocale& locale) {
            for (const char* var : s_vars) {
                const char* v = std::getenv(var);
                m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
                ::unsetenv(var);
            }
            ::setenv("LOCPATH", locale.folder().c_str(), 1);
            ::setenv("LANG", name, 1);
        }
        ~Chosen() {
            for (std::size_t i = 0; i < m_saved.size(); ++i) {
                if (m_saved[i])
                    ::setenv(s_vars[i], m_saved[i]->c_str(), 1);
                else
                    ::unsetenv(s_vars[i]);
            }
        }
        Chosen(const Chosen&) = delete;
        Chosen& operator=(const Chosen&) = delete;

    private:
        static constexpr const char* s_vars[] = {"LOCPATH",     "LANG",     "LC_ALL",
                                                 "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"};
        std::vector<std::optional<std::string>> m_saved;
    };

    // The C library's own text for `code` in this locale: strerror once setlocale has taken the locale from
    // an environment that chooses it. The process is back in the C locale afterwards.
    std::string strerror_text(int code) const {
        Chosen chosen(*this);
        std::string text;
        if (std::setlocale(LC_ALL, ""))
            text = std::strerror(code);
        std::setlocale(LC_ALL, "C");
        return text;
    }

private:
    ScratchFolder m_scratch{"tavlo-locale"};
    std::string m_folder = m_scratch.path().string();
    bool m_ok = false;
};

} // namespace tavlo::test_support
