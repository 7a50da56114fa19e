// A temporary directory tree for the directory list tests, removed with all
// it holds at the end, and an environment variable set meanwhile.
// (Small and local, so that the controls' tests need no further library.)
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace dirtest {

class Tree {
  public:
    Tree() {
        // An empty TMPDIR counts as unset.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qor-lists-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so the path is stored only
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Tree() {
        // FTW_DEPTH visits a directory after its contents, because remove needs it empty. FTW_PHYS
        // takes a link as itself, so the link goes and its target is not walked through it.
        nftw(
            path_.c_str(),
            [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    // A copy would remove the same directory a second time.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Creates the directory and its parents.
    void makeDir(const std::string& relative) const {
        std::string p = path_;
        std::size_t from = 0;
        while (from <= relative.size()) {
            const std::size_t slash = relative.find('/', from);
            const std::size_t end = slash == std::string::npos ? relative.size() : slash;
            p += "/" + relative.substr(from, end - from);
            // An existing directory is accepted, so calls may share parents: "c/P" makes c, then
            // c/P, and a later "c/Q" adds only Q.
            if (mkdir(p.c_str(), 0755) != 0 && errno != EEXIST)
                throw std::runtime_error("mkdir " + p);
            from = end + 1;
        }
    }
    void writeFile(const std::string& relative, const std::string& bytes) const {
        // The file's directory has to exist already, or fopen fails and this throws.
        const std::string p = *this / relative;
        FILE* f = std::fopen(p.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + p);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

  private:
    std::string path_;
};

class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        // Copied before setenv, which may invalidate the pointer getenv gave.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means that the variable was not set, which differs from being set to
        // an empty string.
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace dirtest
