// The directory a start asks for (a file manager's "Open with" hands one
// over): the process's working directory becomes it before the DOS services
// start, so that they find the current drive and directory there exactly as
// when the program is started in it.
#pragma once

#include "platform/dos/drive_map.h"

#include <string>
#include <vector>

namespace dos {

// Changes the working directory to `directory`. Refused, with a one-line
// reason in `why` and the working directory unchanged, when it names no
// directory or lies outside the host directory of every drive of `drives`
// (empty: the default C=/).
bool enterStartDirectory(const std::string& directory, const std::vector<DriveMapItem>& drives,
                         std::string* why);

} // namespace dos
