// Build tool: writes the program's icon into an icon theme folder at the
// sizes a desktop asks for, as DIR/NxN/apps/qor-suchmaschine.png. The icon is
// the one the program draws for its windows, resized without smoothing so
// that its pixels stay as they are.
#include "platform/gdi/icon_png.h"
#include "services/program_icon.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s THEME-DIRECTORY\n", argv[0]);
        return 2;
    }
    const gdi::IconImage icon{programIconSize, programIconSize, programIconPixels()};
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::string file = (dir / "qor-suchmaschine.png").string();
        if (error || !gdi::writeIconPng(gdi::resizedIcon(icon, size), file.c_str())) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
