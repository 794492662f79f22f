#include "CharsetFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <memory>

namespace {

const char* LanguageOf(std::string_view charset) {
  // A null result tells CharsetFontFamily to leave the family alone, so DEFAULT_CHARSET or an
  // empty name never leads to a substitution.
  if (charset == "SHIFTJIS_CHARSET") return "ja";
  return nullptr;
}

QString MatchFamily(const QString& family, const char* language) {
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                        &FcPatternDestroy);
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  // The language goes in before FcDefaultSubstitute, which would otherwise fill it in from the
  // user's locale.
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
  FcChar8* matched = nullptr;
  // FcFontMatch looks for the nearest font, not an exact one, so the name read here can differ
  // from the one asked for; an empty string means that nothing was found.
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch) return {};
  // The matched string belongs to the pattern, so it is copied into a QString before the pattern
  // is destroyed on return.
  return QString::fromUtf8(reinterpret_cast<const char*>(matched));
}

// The system's Japanese Gothics and the free faces closest to them, proportional for
// proportional and fixed-width for fixed-width: fontconfig alone matches the fixed-width face
// for both.
QString KnownSubstitute(const QString& family) {
  struct TSubstitute {
    const char16_t* Family;
    const char16_t* Substitute;
  };
  static constexpr TSubstitute Substitutes[] = {
      {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
      {u"ＭＳ ゴシック", u"IPAGothic"},
  };
  for (const TSubstitute& each : Substitutes)
    if (family == QString::fromUtf16(each.Family)) return QString::fromUtf16(each.Substitute);
  return {};
}

}  // namespace

QString CharsetFontFamily(const QString& family, std::string_view charset) {
  const char* language = LanguageOf(charset);
  if (language == nullptr || QFontDatabase::hasFamily(family)) return family;
  const QString substitute = KnownSubstitute(family);
  if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute)) return substitute;
  const QString matched = MatchFamily(family, language);
  return matched.isEmpty() ? family : matched;
}

void SubstituteCharsetFont(const QString& family, std::string_view charset) {
  const QString resolved = CharsetFontFamily(family, charset);
  if (resolved != family) QFont::insertSubstitution(family, resolved);
}
