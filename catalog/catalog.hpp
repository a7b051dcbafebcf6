#pragma once

// Everything the message catalog offers, in one include.

#include "catalog/lang.hpp"
#include "catalog/meta_text.hpp"
#include "catalog/texts.hpp"
