// talvex-icons OUTPUT_DIR: writes the program's icon as OUTPUT_DIR/NxN/apps/talvex.png at every
// hicolor size, the layout an icon theme is installed in.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "icon_picture.h"
#include "icon_png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: talvex-icons OUTPUT_DIR\n";
    return 2;
  }
  try {
    const talvex::IconParts parts = talvex::takeIconParts();
    for (const int size : talvex::ICON_SIZES) {
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
      std::filesystem::create_directories(folder);
      talvex::writeIconPng((folder / "talvex.png").string(), talvex::drawIcon(size, parts));
    }
  } catch (const std::exception& error) {
    std::cerr << "talvex-icons: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
