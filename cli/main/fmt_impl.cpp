// The compiled part of {fmt}, built into tavlo-cli.
//
// Debian ships {fmt} only as a shared library, and libfmt.so brings libstdc++.so with it: two more
// objects for the dynamic loader to map and relocate on every start, which on small inputs costs more
// than the comparison. These are the definitions libfmt.so would provide; the program links none of its
// symbols from there, so the linker drops it.

#include <fmt/format-inl.h>

namespace fmt::detail {
template auto thousands_sep_impl<char>(locale_ref) -> thousands_sep_result<char>;
template auto decimal_point_impl<char>(locale_ref) -> char;
} // namespace fmt::detail
