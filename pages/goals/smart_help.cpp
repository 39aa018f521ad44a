#include "pages/goals/smart_help.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include "i18n/spoken_words.h"
#include "ui/clickable_label.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {

const char16_t kLetters[kSmartLetters] = {u'S', u'M', u'A', u'R', u'T'};

// The letters' tooltips: English in every language, blanks exactly as written.
const char16_t *const kLetterTips[kSmartLetters] = {
    u"S : Specific.  A specific goal is clear and concise and leaves no doubt to the fact of its "
    u"accomplishement.  ",
    u"M : Measurable.  A measurable goal is something that can be easily verified after and even "
    u"during its completion.  I will do better in school is hardly measurable.  I increase my "
    u"grades from Ds to Bs in school this semester is easy to measure.",
    u"A : Accountable (as if).  If setting the goal for yourself only, you must be the only person "
    u"accountable for the results, meaning that you have total control over the outcome of that "
    u"success.  ",
    u"R : Realistic : Warning!!! Often people limit themselves because they think the goal is not "
    u"realistic, or worse because somebody told them it's not realistic.  A realistic goal is a "
    u"goal YOU PERSONNALLY think is achievable for YOU",
    u"T : Timed : Goals are dreams with a timeline. The deadline on your dream will push you "
    u"toward "
    u"action and help you take the steps you may not normally want to take to accomplish your "
    u"goal.  ",
};

// Letter click: characters highlighted when the help opens, and how far a memo that already
// shows another letter's help scrolls on before it moves there.
constexpr int kOpenSelection[kSmartLetters] = {1, 239, 400, 400, 320};
constexpr int kScrollOn[kSmartLetters] = {0, 1000, 1000, 2000, 2000};

QString ReadHelp(const char *resource) {
  QFile file(QString::fromLatin1(resource));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

// Each memo is named in the language it is written in.
QPlainTextEdit *MakeHelpMemo(QWidget *parent, const char *name, const char *resource,
                             const char *code, const QRect &place, double scale) {
  auto *memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setAccessibleName(SpokenWordsFor(QString::fromLatin1(code)).smartHelp);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setPlainText(ReadHelp(resource));
  // A font small enough that the 80-character lines of the help fit without wrapping.
  QFont font = memo->font();
  font.setPixelSize(Scaled(10, scale));
  memo->setFont(font);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setGeometry(place);
  memo->hide();
  return memo;
}

} // namespace

QChar SmartLetter(int index) {
  return QChar(kLetters[index]);
}

QString SmartLetterTip(int index) {
  return QString::fromUtf16(kLetterTips[index]);
}

SmartHelp::SmartHelp(AppContext &ctx, QWidget *page,
                     const std::array<ClickableLabel *, kSmartLetters> &letters, const QRect &place,
                     double scale, std::function<QRect()> chosenRow)
    : QObject(page), ctx_(ctx), page_(page), letters_(letters), chosenRow_(std::move(chosenRow)),
      // Larger with a larger desktop font, as the page's own controls are.
      place_(Scaled(place.x(), scale), Scaled(place.y(), scale), Scaled(place.width(), scale),
             Scaled(place.height(), scale)),
      scale_(scale) {
  QTimer::singleShot(0, this, &SmartHelp::MakeMemos);
}

void SmartHelp::MakeMemos() {
  if (SmartMemo)
    return;
  SmartMemo = MakeHelpMemo(page_, "SmartMemo", ":/help/smart_help_en.txt", "E", place_, scale_);
  FRSmartMemo =
      MakeHelpMemo(page_, "FRSmartMemo", ":/help/smart_help_fr.txt", "F", place_, scale_);
  SPSmartMemo =
      MakeHelpMemo(page_, "SPSmartMemo", ":/help/smart_help_es.txt", "S", place_, scale_);
  // Escape closes the help.
  for (QPlainTextEdit *memo : Memos())
    memo->installEventFilter(this);
}

void SmartHelp::KeepPlace(int upperTop) {
  upperTop_ = upperTop;
}

QPlainTextEdit *SmartHelp::Memo() {
  const QString &code = ctx_.language.LanguageCode;
  if (code != u"E" && code != u"F" && code != u"S")
    return nullptr;
  MakeMemos();
  return code == u"E" ? SmartMemo : code == u"F" ? FRSmartMemo : SPSmartMemo;
}

void SmartHelp::HideOtherLanguages() {
  // Memos not made yet are hidden.
  if (!SmartMemo)
    return;
  QPlainTextEdit *own = Memo();
  if (!own)
    return;
  for (QPlainTextEdit *memo : Memos()) {
    if (memo != own)
      memo->hide();
  }
}

QPlainTextEdit *SmartHelp::Shown() const {
  if (!SmartMemo)
    return nullptr;
  for (QPlainTextEdit *memo : Memos()) {
    if (!memo->isHidden())
      return memo;
  }
  return nullptr;
}

void SmartHelp::FollowChosenRow() {
  if (QPlainTextEdit *memo = Shown())
    Place(memo);
}

void SmartHelp::Place(QPlainTextEdit *memo) {
  // Over the lower part of the list, unless the chosen goal is there: then over the upper part,
  // so the help never hides the goal it is read for.
  QRect place = place_;
  if (chosenRow_().intersects(place))
    place.moveTop(upperTop_);
  memo->setGeometry(place);
}

void SmartHelp::Open(int letter) {
  if (letter < 1 || letter > kSmartLetters)
    return;
  QPlainTextEdit *memo = Memo();
  if (!memo)
    return;
  // A second click on the same letter closes its help.
  if (!memo->isHidden() && ctx_.smartHelpState == letter) {
    memo->hide();
    return;
  }
  ctx_.smartHelpState = letter;
  int length = kOpenSelection[letter - 1];
  if (!memo->isHidden()) {
    // Another letter's help is open: move on to this one with only its letter highlighted.
    if (kScrollOn[letter - 1] > 0) {
      QTextCursor ahead = memo->textCursor();
      ahead.setPosition(qMin(ahead.selectionStart() + kScrollOn[letter - 1],
                             memo->document()->characterCount() - 1),
                        QTextCursor::KeepAnchor);
      memo->setTextCursor(ahead);
    }
    memo->hide();
    length = 1;
  }
  Place(memo);
  memo->show();
  memo->raise();

  const QString mark = QString(SmartLetter(letter - 1)) + u':';
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    const qsizetype at = block.text().indexOf(mark);
    if (at < 0)
      continue;
    const int start = block.position() + int(at);
    const int end = qMin(start + length, memo->document()->characterCount() - 1);
    memo->setFocus();
    // Scroll to the end first, so coming back brings the paragraph to the top of the view.
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
    QTextCursor selection(memo->document());
    selection.setPosition(end);
    selection.setPosition(start, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);
    memo->ensureCursorVisible();
    return;
  }
}

bool SmartHelp::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, e);
  const auto *key = static_cast<QKeyEvent *>(e);
  auto *memo = qobject_cast<QPlainTextEdit *>(watched);
  if (memo && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    memo->hide();
    // Back to the letter whose help it was.
    if (ctx_.smartHelpState >= 1 && ctx_.smartHelpState <= kSmartLetters)
      letters_[ctx_.smartHelpState - 1]->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

} // namespace aimwright
