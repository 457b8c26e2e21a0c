// Which file F1 opens as the user's guide.
#include "ui/decisions/guide_file.h"

namespace {

// Joins a folder and a fixed file name, adding a backslash only when the folder is not empty and
// does not already end in a separator. Whether the guide beside the program exists is passed in by
// the caller, so the choice itself never touches the disk.
std::u16string inFolder(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
  path += name;
  return path;
}

}  // namespace

std::u16string guideBesideProgram(std::u16string_view programPath) {
  // The separator stays with the folder, so "C:\tavren.exe" gives "C:\pomoc.md" and not the
  // drive-relative "C:pomoc.md".
  const std::size_t last = programPath.find_last_of(u"\\/");
  if (last == std::u16string_view::npos) return std::u16string(kGuideFileName);
  return inFolder(programPath.substr(0, last + 1), kGuideFileName);
}

GuideChoice chooseGuide(std::u16string_view programPath, bool besideExists,
                        std::u16string_view temporaryFolder) {
  if (besideExists) return {guideBesideProgram(programPath), false};
  return {inFolder(temporaryFolder, kBuiltInGuideFileName), true};
}
