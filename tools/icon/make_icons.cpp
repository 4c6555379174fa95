// talvex-icons OUTPUT_DIR: writes the program's icon as OUTPUT_DIR/NxN/apps/talvex.png at every
// hicolor size, the layout an icon theme is installed in.
// talvex-icons --web OUTPUT_DIR: writes the web page's icons, talvex-32.png (the favicon),
// talvex-192.png and talvex-512.png, and talvex-maskable-512.png.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "icon_picture.h"
#include "icon_png.h"

namespace {

// Every size is drawn afresh, because the panel and the choice of parts depend on it.
void writeThemeIcons(const std::filesystem::path& output, const talvex::IconParts& parts) {
  for (const int size : talvex::ICON_SIZES) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = output / name / "apps";
    // Creates the missing parents too and accepts folders that already exist, so a second run
    // overwrites the icons in place.
    std::filesystem::create_directories(folder);
    talvex::writeIconPng((folder / "talvex.png").string(), talvex::drawIcon(size, parts));
  }
}

void writeWebIcons(const std::filesystem::path& output, const talvex::IconParts& parts) {
  std::filesystem::create_directories(output);
  // A kind brings its own hyphen: "" with 32 gives talvex-32.png, "maskable-" with 512 gives
  // talvex-maskable-512.png.
  const auto named = [&output](const std::string& kind, int size) {
    return (output / ("talvex-" + kind + std::to_string(size) + ".png")).string();
  };
  talvex::writeIconPng(named("", talvex::FAVICON_SIZE),
                       talvex::drawIcon(talvex::FAVICON_SIZE, parts));
  for (const int size : talvex::WEB_APP_ICON_SIZES) {
    talvex::writeIconPng(named("", size), talvex::drawIcon(size, parts));
  }
  // Taking the last entry as the largest relies on WEB_APP_ICON_SIZES being in ascending order.
  const int largest = talvex::WEB_APP_ICON_SIZES.back();
  talvex::writeIconPng(named("maskable-", largest), talvex::drawMaskableIcon(largest, parts));
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is only read when it exists.
  const bool web = argc == 3 && std::string_view(argv[1]) == "--web";
  if (argc != 2 && !web) {
    std::cerr << "usage: talvex-icons OUTPUT_DIR\n       talvex-icons --web OUTPUT_DIR\n";
    return 2;
  }
  try {
    // The parts are taken once and shared by all sizes. This happens inside the try, so a failure
    // here is also reported with exit code 1; icons written before a later failure stay on disk.
    const talvex::IconParts parts = talvex::takeIconParts();
    if (web) {
      writeWebIcons(argv[2], parts);
    } else {
      writeThemeIcons(argv[1], parts);
    }
  } catch (const std::exception& error) {
    std::cerr << "talvex-icons: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
