// The temporary name beside a file that is being replaced.
#include <string>

#include "text/replace_file.h"

// The process number keeps two runs apart, the attempt one run's retries.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target,
                                          unsigned long process, int attempt) {
  const std::string name =
      ".tavren-" + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
  return target.parent_path() / name;
}
