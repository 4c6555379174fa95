// talvex-icons OUTPUT_DIR: writes the program's icon as OUTPUT_DIR/NxN/apps/talvex.png at every
// hicolor size, the layout an icon theme is installed in.
// talvex-icons --web OUTPUT_DIR: writes the web page's icons, talvex-32.png (the favicon),
// talvex-192.png and talvex-512.png, and talvex-maskable-512.png.
// talvex-icons --ico FILE: writes the Windows program's icon, every hicolor size in one .ico.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "icon_ico.h"
#include "icon_picture.h"
#include "icon_png.h"

namespace {

void writeThemeIcons(const std::filesystem::path& output, const talvex::IconParts& parts) {
  for (const int size : talvex::ICON_SIZES) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = output / name / "apps";
    // Makes the missing parent folders too and accepts existing ones, so a second run writes over
    // the icons of the first.
    std::filesystem::create_directories(folder);
    talvex::writeIconPng((folder / "talvex.png").string(), talvex::drawIcon(size, parts));
  }
}

void writeWebIcons(const std::filesystem::path& output, const talvex::IconParts& parts) {
  std::filesystem::create_directories(output);
  // named("", 32) gives talvex-32.png, named("maskable-", 512) gives talvex-maskable-512.png.
  const auto named = [&output](const std::string& kind, int size) {
    return (output / ("talvex-" + kind + std::to_string(size) + ".png")).string();
  };
  talvex::writeIconPng(named("", talvex::FAVICON_SIZE),
                       talvex::drawIcon(talvex::FAVICON_SIZE, parts));
  for (const int size : talvex::WEB_APP_ICON_SIZES) {
    talvex::writeIconPng(named("", size), talvex::drawIcon(size, parts));
  }
  // Relies on WEB_APP_ICON_SIZES ending with its largest size, 512.
  const int largest = talvex::WEB_APP_ICON_SIZES.back();
  talvex::writeIconPng(named("maskable-", largest), talvex::drawMaskableIcon(largest, parts));
}

// Draws every size before writing, since one file holds them all. Sizes added to ICON_SIZES must
// stay within icoFile's limit of 256. Unlike the other two modes, this one creates no folder, so
// the file's folder must exist.
void writeWindowsIcon(const std::filesystem::path& file, const talvex::IconParts& parts) {
  std::vector<talvex::Picture> icons;
  for (const int size : talvex::ICON_SIZES) icons.push_back(talvex::drawIcon(size, parts));
  const std::vector<uint8_t> bytes = talvex::icoFile(icons);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // only then. A failed open leaves the stream in the same failed state and ends in the same
  // exception.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  // With a single argument the mode stays empty, both flags are false and argv[1] is the theme's
  // output folder. Two arguments need a known flag first; anything else ends in the usage text and
  // exit code 2.
  const std::string_view mode = argc == 3 ? argv[1] : "";
  const bool web = mode == "--web";
  const bool windows = mode == "--ico";
  if (argc != 2 && !web && !windows) {
    std::cerr << "usage: talvex-icons OUTPUT_DIR\n       talvex-icons --web OUTPUT_DIR\n"
                 "       talvex-icons --ico FILE\n";
    return 2;
  }
  try {
    // Taken once and shared by all sizes, as drawing an icon only reads the parts.
    const talvex::IconParts parts = talvex::takeIconParts();
    if (web) {
      writeWebIcons(argv[2], parts);
    } else if (windows) {
      writeWindowsIcon(argv[2], parts);
    } else {
      writeThemeIcons(argv[1], parts);
    }
  } catch (const std::exception& error) {
    std::cerr << "talvex-icons: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
