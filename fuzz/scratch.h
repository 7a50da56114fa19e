// Files a harness works on: one scratch directory per process under $TMPDIR
// (or /tmp), removed at exit without following the links inside it. A
// process run as root becomes nobody (65534) before it makes the directory. Failures
// abort: a harness that cannot build its files tests nothing.
#pragma once

#include <string>
#include <string_view>

namespace scratch {

// The directory, created on first use.
const std::string& directory();
// `relative` below the directory ('/' separated).
std::string path(std::string_view relative);

void writeFile(const std::string& hostPath, std::string_view bytes);
void makeDir(const std::string& hostPath);
void makeLink(const std::string& target, const std::string& hostPath);
// Sets an environment variable (value cut at its first NUL).
void setEnv(const char* name, const std::string& value);

} // namespace scratch
