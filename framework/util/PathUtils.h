#pragma once
// Path parts and path combination. Both '/' and '\\' separate folders; whichever occurs
// last in a path ends its folder part.
#include <string>

std::string ExtractFileName(const std::string& path, bool stripExtension);
std::u16string ExtractFileNameW(const std::u16string& path, bool stripExtension);
std::string ExtractFolderPath(const std::string& path, bool keepSeparator);
std::u16string ExtractFolderPathW(const std::u16string& path, bool keepSeparator);
// The extension without its dot, or empty.
std::u16string GetFileExtension(const std::u16string& path);
std::string RemoveTrailingSeparator(const std::string& path);

// Resolves a relative path against a base folder, folding leading "." and ".." segments
// into the base. A path with a drive letter is returned unchanged.
std::string CombinePath(const std::string& path, const std::string& base);
