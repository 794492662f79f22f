/*
 * Reads and writes the hiding rules as lines of text. Reading checks the file's kind, size and
 * encoding before it parses a line, then gathers the lines into one THidingRules; the first bad
 * line throws, so no partial rules are returned. Writing builds the whole text in memory and
 * commits it in one step.
 */
#include "HidingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringConverter>

#include "CodePage.h"
#include "Exception.h"

namespace {

// Far above any list a reader keeps; a larger file is not read at all.
constexpr qint64 MaxHidingFileBytes = 64 * 1024;

Exception Failure(const QString& text) {
  return Exception(WideCharToMultiByte(CP_ACP, text.toStdU16String()));
}

Exception Unreadable(const QString& path, const QString& why) {
  return Failure(QStringLiteral("非表示の設定ファイル %1 を読めません: %2").arg(path, why));
}

// A line break would start a line of its own kind.
QString OneLine(QString text) {
  return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Trimming also removes the "\r" of a CRLF file. The first colon splits the line, so "word:a:b"
// hides "a:b". A line without a colon, with an empty value or of an unknown kind falls through to
// the throw. When chain is given twice, the later line wins.
void ReadLine(const QString& path, int number, const QString& line, THidingRules& rules) {
  const QString text = line.trimmed();
  if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) return;
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  const QString kind = text.left(colon), value = text.mid(colon + 1).trimmed();
  if (colon > 0 && !value.isEmpty()) {
    if (kind == QLatin1String("name")) return rules.Names.append(value);
    if (kind == QLatin1String("word")) return rules.Words.append(value);
    if (kind == QLatin1String("chain") &&
        (value == QLatin1String("on") || value == QLatin1String("off"))) {
      rules.Chain = value == QLatin1String("on");
      return;
    }
  }
  throw Unreadable(
      path, QStringLiteral("%1 行目は name:、word:、chain:on、chain:off、# のどれでもありません")
                .arg(number));
}

}  // namespace

QString HidingFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/yomikaze/hidden-posts.txt");
}

THidingRules ReadHidingFile(const QString& path) {
  const QFileInfo info(path);
  // A dangling link does not count as existing, yet it is no missing file either: it goes on to
  // the next test and is refused there.
  if (!info.exists() && !info.isSymLink()) return {};
  if (!info.isFile()) throw Unreadable(path, QStringLiteral("通常のファイルではありません"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Unreadable(path, file.errorString());
  // One byte more than the limit is requested: a file of exactly 65536 bytes passes, and a longer
  // one shows itself by the extra byte without being read whole.
  const QByteArray bytes = file.read(MaxHidingFileBytes + 1);
  if (file.error() != QFileDevice::NoError) throw Unreadable(path, file.errorString());
  if (bytes.size() > MaxHidingFileBytes)
    throw Unreadable(path, QStringLiteral("64 KiB を超えています"));
  // Stateless makes a sequence cut off at the end of the file an error, instead of holding it back
  // for more input.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) throw Unreadable(path, QStringLiteral("UTF-8 ではありません"));
  THidingRules rules;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i)
    ReadLine(path, static_cast<int>(i + 1), lines[i], rules);
  return rules;
}

void WriteHidingFile(const QString& path, const THidingRules& rules) {
  const auto unsaved = [&path](const QString& why) {
    return Failure(QStringLiteral("非表示の設定を %1 に保存できません: %2").arg(path, why));
  };
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw unsaved(QStringLiteral("フォルダを作れません"));
  QString text = QStringLiteral(
      "# Yomikaze: 非表示にする名前 (name:) と語句 (word:)、返信も非表示 (chain:)\n");
  for (const QString& name : rules.Names) text += QStringLiteral("name:") + OneLine(name) + u'\n';
  for (const QString& word : rules.Words) text += QStringLiteral("word:") + OneLine(word) + u'\n';
  text += rules.Chain ? QStringLiteral("chain:on\n") : QStringLiteral("chain:off\n");
  QSaveFile file(path);
  // Without a successful commit the new file is discarded and the old one stays in place.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    throw unsaved(file.errorString());
}
