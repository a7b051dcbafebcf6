#pragma once

// Decoding an image asset with the reader its name calls for. Qt, left to find the format, asks every
// image plugin installed whether it can read the bytes, and so loads each plugin (and the libraries it
// needs) on the first image decoded, even one of a format it reads itself: that is several milliseconds
// of a window's first paint. With the format named, only its reader is made; it is the one that Qt would
// have found.

#include <QImage>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavlo::ui::qt {

// The name's extension as it is written ("png" for "images/logo.png"); empty when it has none. The
// reader is asked for it in lower case.
std::string_view image_format(std::string_view name);

// The image in `bytes`, read as the format of `name`, or as whatever format Qt finds when the name has no
// extension; a null image when it cannot be read.
QImage decode_image(std::span<const std::uint8_t> bytes, std::string_view name);

} // namespace tavlo::ui::qt
