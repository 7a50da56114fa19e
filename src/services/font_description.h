// The font description reader: "Face, height, letter fields" into a LOGFONT.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>

LOGFONT readFontDescription(const std::string& fontDescription);
