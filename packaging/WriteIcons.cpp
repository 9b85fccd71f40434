// Writes the game's icon at every size of the icon theme, as DIR/NxN/apps/billiards.png: the
// build runs it for the install tree, so the files are always the window's own picture.

#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameIcon.h"
#include "platform/render/gl/Screenshot.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: billiards_icons DIR\n";
        return 2;
    }
    for (const int size : GameIcon::kSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / "billiards.png").string();
        std::string why;
        if (ec || !platform::Screenshot::writePng(path, GameIcon::image(size), &why)) {
            std::cerr << "billiards_icons: cannot write " << path << ": "
                      << (ec ? ec.message() : why) << "\n";
            return 1;
        }
    }
    return 0;
}
