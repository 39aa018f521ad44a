/*
 * Looks captions up in the table built into the program. CaptionTable and CaptionKeys each build
 * their list once, on first call, in a function-local static. CaptionAt finds a caption's row from
 * the key position and the code's language offset, and accepts that row only when the expected key
 * follows its language tag.
 */
#include "i18n/caption_table.h"

#include <QFile>

#include "i18n/language.h"

namespace aimwright {

using namespace Qt::StringLiterals;

const QStringList &CaptionTable() {
  static const QStringList table = [] {
    QFile file(u":/i18n/caption_table.txt"_s);
    // A resource that cannot be opened leaves the table empty; every row is then past its end, so
    // CaptionAt gives nothing for every index.
    if (!file.open(QIODevice::ReadOnly))
      return QStringList();
    // One caption per line; blanks at the end of a line belong to its caption.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Splitting a text that ends with a line end leaves one empty last piece; dropping it keeps
    // one row per caption.
    if (!lines.isEmpty() && lines.last().isEmpty())
      lines.removeLast();
    return lines;
  }();
  return table;
}

const QStringList &CaptionKeys() {
  static const QStringList keys{
      u"PagesDlg"_s,      u"File1"_s,         u"Print1"_s,
      u"PrintSelectedGoalandCriticalTasks1"_s, u"PrintGoalsCriticalTasks1"_s,
      u"Exit1"_s,         u"Edit2"_s,         u"DeleteUser"_s,
      u"DeleteProfiles"_s, u"SelectGoalAchievedTheme1"_s, u"Help1"_s,
      u"AboutAimwright1"_s, u"Language1"_s,   u"English1"_s,
      u"French1"_s,       u"Spanish1"_s,      u"TabSheet1"_s,
      u"Label1"_s,        u"Label2"_s,        u"Label7"_s,
      u"Label8"_s,        u"Label9"_s,        u"Label10"_s,
      u"Label11"_s,       u"Label12"_s,       u"Button1"_s,
      u"Button2"_s,       u"GABtn"_s,         u"TabSheet2"_s,
      u"Label4"_s,        u"Label5"_s,        u"TabSheet3"_s,
      u"Label6"_s,        u"TabSheet4"_s,     u"SrcLabel"_s,
      u"Label13"_s,       u"Label14"_s,       u"Label15"_s,
      u"Label16"_s,       u"Label17"_s,       u"Button3"_s,
      u"Button4"_s,       u"Button5"_s,       u"CheckBox2"_s,
      u"TabSheet5"_s,     u"Label18"_s,       u"Label19"_s,
      u"Button6"_s,       u"C6Print"_s,       u"CheckBox3"_s,
      u"TabSheet6"_s,     u"Label22"_s,       u"Label23"_s,
      u"TabSheet7"_s,     u"Label20"_s,       u"Label3"_s,
      u"StartHereLbl"_s,  u"Label21"_s,
  };
  // This is checked in debug builds only. CaptionAt bounds its index by kCaptionKeyCount, so the
  // list must hold exactly that many names.
  Q_ASSERT(keys.size() == kCaptionKeyCount);
  return keys;
}

std::optional<QString> CaptionAt(const QStringList &table, int index, const QString &code) {
  const qsizetype offset = LanguageOffset(code);
  if (offset < 0 || index < 0 || index >= kCaptionKeyCount)
    return std::nullopt;
  // For example, index 2 in French (offset 1) reads row 7.
  const qsizetype row = 3 * qsizetype(index) + offset;
  if (row >= table.size())
    return std::nullopt;
  const QString &line = table.at(row);
  // The language tag takes the first three characters and is not looked at; the key must follow
  // it at once, or this line is not the component's.
  const QString key = u'[' + CaptionKeys().at(index) + u']';
  // Slicing from at most the line's length keeps a line shorter than three characters in range;
  // such a line gives an empty view, which never starts with the key.
  if (QStringView(line).sliced(qMin<qsizetype>(3, line.size())).startsWith(key))
    return line.sliced(3 + key.size());
  return std::nullopt;
}

} // namespace aimwright
