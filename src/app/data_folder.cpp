#include "app/data_folder.h"

#include <string>
#include <system_error>

#include "app/message_text.h"
#include "app/utf8_path.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& why) {
  throw DataFolderError("cannot " + what + " \"" + escapedForMessage(utf8Text(path)) +
                        "\": " + why.message());
}

void copySample(const fs::path& from, const fs::path& to) {
  fs::path partial = to;
  partial.replace_filename("." + utf8Text(to.filename()) + ".partial");
  std::error_code error;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, to, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    fail("copy the sample text into", to, error);
  }
}

}  // namespace

void prepareDataFolder(const fs::path& folder, const fs::path& samples) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    fail("make the folder", folder,
         error ? error : std::make_error_code(std::errc::not_a_directory));
  }
  for (const char* name : SAMPLE_TEXTS) {
    const fs::path sample = samples / pathFromUtf8(name);
    const fs::path copy = folder / pathFromUtf8(name);
    // Anything already there under the name, even a folder, is the user's: left as it is.
    std::error_code unreadable;  // a sample that cannot be looked at is one that is not there
    if (fs::exists(fs::symlink_status(copy, unreadable)) ||
        !fs::is_regular_file(sample, unreadable)) {
      continue;
    }
    copySample(sample, copy);
  }
}

}  // namespace talvex
