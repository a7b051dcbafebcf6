/*
 * Provides sys::expected and sys::unexpected. When the library defines __cpp_lib_expected they
 * alias the standard ones; otherwise a subset of their interface is defined here. That version
 * stores a value or an error in a std::variant, with index 0 for the value and 1 for the error.
 * The void specialization keeps only an optional error, so holding none means success. value()
 * stops the program through TAVLO_CHECK when an error is held, while operator* and error() do not
 * go through that check.
 */
#pragma once

// sys::expected and sys::unexpected: std::expected where the standard library offers it (g++ 12), and a
// small stand-in with the same interface for clang 14, whose concepts support is too old for
// libstdc++'s <expected>. The fuzz targets are built with clang, and they link the layers that use this.

#include <version>

#if defined(__cpp_lib_expected)

#include <expected>

namespace tavlo::sys {
using std::expected;
using std::unexpected;
} // namespace tavlo::sys

#else

#include "sys/check.hpp"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tavlo::sys {

template <class E> class unexpected {
public:
    explicit unexpected(E error)
        : m_error(std::move(error)) {}
    const E& error() const& { return m_error; }
    E& error() & { return m_error; }
    E&& error() && { return std::move(m_error); }

private:
    E m_error;
};
// Lets unexpected(fs_error(code)) deduce E from its argument.
template <class E> unexpected(E) -> unexpected<E>;

namespace detail {
// Keeps the converting value constructor from taking an unexpected, which must land in the error
// alternative instead.
template <class U> inline constexpr bool is_unexpected = false;
template <class E> inline constexpr bool is_unexpected<unexpected<E>> = true;
} // namespace detail

template <class T, class E> class expected {
public:
    using value_type = T;
    using error_type = E;

    expected() requires std::is_default_constructible_v<T> : m_state(std::in_place_index<0>) {}
    // Excludes expected itself, so copies and moves use the implicit constructors, and excludes
    // unexpected, so an error never becomes a T. U defaults to T so that a braced value still
    // converts.
    template <class U = T>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, expected> &&
             !detail::is_unexpected<std::remove_cvref_t<U>>) expected(U&& value)
        : m_state(std::in_place_index<0>, std::forward<U>(value)) {}
    // Converts an unexpected<G> whose error converts to E, as when unexpected(fs_error(errno)) is
    // returned from a function giving expected<File, FsError>. This overload copies the error; the
    // one below moves it.
    template <class G>
    expected(const unexpected<G>& error)
        : m_state(std::in_place_index<1>, error.error()) {}
    template <class G>
    expected(unexpected<G>&& error)
        : m_state(std::in_place_index<1>, std::move(error).error()) {}

    bool has_value() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    T& operator*() & { return std::get<0>(m_state); }
    const T& operator*() const& { return std::get<0>(m_state); }
    T&& operator*() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }
    // The comma operator runs the check first and then yields the reference.
    T& value() & { return checked(), std::get<0>(m_state); }
    const T& value() const& { return checked(), std::get<0>(m_state); }
    T&& value() && { return checked(), std::get<0>(std::move(m_state)); }
    // Returns a copy of the held value, or else the fallback converted to T.
    template <class U> T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(m_state) : static_cast<T>(std::forward<U>(fallback));
    }

    E& error() & { return std::get<1>(m_state); }
    const E& error() const& { return std::get<1>(m_state); }
    E&& error() && { return std::get<1>(std::move(m_state)); }

private:
    void checked() const { TAVLO_CHECK(has_value(), "value() of an expected that holds an error"); }
    // Construction goes by index, so index 0 holds T and index 1 holds E even when both are the
    // same type.
    std::variant<T, E> m_state;
};

template <class E> class expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    // Holds no error and so counts as success, which is what return {}; produces.
    expected() = default;
    template <class G>
    expected(const unexpected<G>& error)
        : m_error(error.error()) {}
    template <class G>
    expected(unexpected<G>&& error)
        : m_error(std::move(error).error()) {}

    bool has_value() const noexcept { return !m_error.has_value(); }
    explicit operator bool() const noexcept { return has_value(); }
    void operator*() const noexcept {}
    void value() const { TAVLO_CHECK(has_value(), "value() of an expected that holds an error"); }

    E& error() & { return *m_error; }
    const E& error() const& { return *m_error; }
    E&& error() && { return std::move(*m_error); }

private:
    std::optional<E> m_error;
};

} // namespace tavlo::sys

#endif
