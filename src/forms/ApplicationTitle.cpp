#include "ApplicationTitle.h"

#include <QChar>
#include <QString>
#include <filesystem>
#include <system_error>

#include "AsciiCase.h"
#include "CodePage.h"

namespace {

constexpr std::size_t MaxTitleBytes = 255;

std::string LowerCaseCharacter(std::string_view character) {
  if (character.size() == 1) {
    return std::string(1, LowerAscii(character[0]));
  }
  // Full-width Latin, Greek and Cyrillic letters have lower-case forms in the code page too.
  const std::u16string wide = MultiByteToWideChar(CP_ACP, character);
  if (wide.size() != 1) return std::string(character);
  const char16_t lower = QChar(wide[0]).toLower().unicode();
  const std::string bytes = WideCharToMultiByte(CP_ACP, std::u16string(1, lower));
  return bytes.size() == 2 ? bytes : std::string(character);
}

}  // namespace

std::string ApplicationTitle(std::string_view moduleFileName) {
  // The name is taken before the length limit, so a deep folder never cuts the name away.
  std::string_view name = moduleFileName.substr(moduleFileName.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  std::string title;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = AnsiCharacterLength(name, at);
    if (title.size() + length > MaxTitleBytes) break;
    const std::string_view character = name.substr(at, length);
    title += at == 0 ? std::string(character) : LowerCaseCharacter(character);
    at += length;
  }
  return title;
}

std::string ModuleFileName() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  const QString name = QString::fromLocal8Bit(path.native());
  return WideCharToMultiByte(CP_ACP, name.toStdU16String());
}
