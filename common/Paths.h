#pragma once
// Folder paths and file names. Linux paths use '/' and keep their case; the
// Windows style keeps the family's rules (upper case, backslashes, a network
// path's leading "\\") for the files other programs of the family share.
#include <string>
#include <string_view>

namespace tolv {

enum class PathStyle { Posix, Windows };

// The style of the machine we run on.
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;

// Empty stays empty; otherwise exactly one trailing separator and no doubled
// separators (a network path keeps its two leading backslashes); Windows style
// upper-cases and cuts the result at 255. Posix paths are never cut: a cut
// path would name another folder.
std::string NormalizeDir(std::string_view path, PathStyle style = kNativePathStyle);
// NormalizeDir, then creates the folder with its missing parents.
std::string EnsureDir(std::string_view path, PathStyle style = kNativePathStyle);
// Deletes up to 10 characters from the first occurrence of the name's
// extension (the text from the last dot) within the file name; the folder
// part is kept: "ventas.trf" gives "ventas".
std::string StripExt(std::string_view name);
// The name without its folder.
std::string FileNameOf(std::string_view path);
// The folder of a path, ending in a separator; empty when the path has none.
std::string FolderOf(std::string_view path);

}  // namespace tolv
