// The font specification reader: "Face, height, letter fields" into a LOGFONT.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>

LOGFONT readFontSpec(const std::string& fontSpec);
