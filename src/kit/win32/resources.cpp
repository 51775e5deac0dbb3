// The Windows face's resources: the program's own, named after their files
// ("flag.xpm" is the resource FLAG_XPM).
#include <cctype>

#include "face.h"
#include "picture.h"
#include "win32.h"

namespace {
std::wstring ResourceName(const std::string& file) {
  std::wstring name;
  for (char c : file) name += c == '.' ? L'_' : wchar_t(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

std::string face::ResourceBytes(const std::string& resource) {
  HRSRC found = FindResourceW(Instance(), ResourceName(resource).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(Instance(), found)));
  return data ? std::string(data, SizeofResource(Instance(), found)) : std::string();
}
