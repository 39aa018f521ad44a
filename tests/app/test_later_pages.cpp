// Pages made when first needed: the window makes only what its first screen shows (the frame,
// the menus, the top bar, the seven tabs and the Goals page), and a page made later is the page
// it would have been had it been made at the start, whatever happened meanwhile: languages
// switched, users chosen, created and deleted, all profiles cleared.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/about_box.h"
#include "app/page_control.h"
#include "app/restore_dlg.h"
#include "pages/completed/completed_page.h"
#include "pages/goals/goals_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::SpokenDescription;
using aimwright::testing::SpokenName;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

const QStringList kTabCaptions = {"Goals",      "Visions",         "Rewards",        "Mastermind 20",
                                  "Critical 6", "Success Stories", "Completed Goals"};

// What a person and a screen reader find of one control.
QString Describe(QWidget *w) {
  QStringList parts{QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                    "name=" + SpokenName(w), "description=" + SpokenDescription(w),
                    "tip=" + w->toolTip(), w->isEnabled() ? "enabled" : "disabled",
                    w->isHidden() ? "hidden" : "not hidden",
                    QStringLiteral("%1,%2 %3x%4")
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height()),
                    "font=" + w->font().toString()};
  if (auto *label = qobject_cast<QLabel *>(w)) {
    parts << "text=" + label->text() << QString::number(label->textFormat())
          << "buddy=" + (label->buddy() ? label->buddy()->objectName() : QString());
  } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
    parts << "text=" + button->text() << (button->isChecked() ? "checked" : "not checked");
  } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
    parts << "text=" + line->text() << "placeholder=" + line->placeholderText();
  } else if (auto *box = qobject_cast<QComboBox *>(w)) {
    for (int i = 0; i < box->count(); ++i)
      parts << "entry=" + box->itemText(i);
    parts << "current=" + QString::number(box->currentIndex())
          << "placeholder=" + box->placeholderText();
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
    parts << "text=" + plain->toPlainText();
  } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
    parts << "text=" + rich->toPlainText();
  } else if (auto *date = qobject_cast<QDateEdit *>(w)) {
    parts << "date=" + date->date().toString(Qt::ISODate);
  }
  if (auto *list = qobject_cast<QListWidget *>(w)) {
    for (int i = 0; i < list->count(); ++i)
      parts << "row=" + list->item(i)->text() + QString::number(list->item(i)->checkState());
  }
  return parts.join(" | ");
}

// Page `index` (made now when it is not yet) and every control on it, in the order the page
// made them, with its tab.
QStringList Snapshot(WindowHarness &h, int index) {
  TPagesDlg &w = h.Window();
  QWidget *page = w.PageWidget(index);
  // As the event loop leaves it (a page made just now has its layouts still to do).
  QApplication::processEvents();
  QStringList said{"tab=" + w.Pages()->TabBar()->tabText(index), Describe(page)};
  for (QWidget *control : page->findChildren<QWidget *>())
    said << Describe(control);
  return said;
}

// The same history for a window whose pages were all made at the start and for one that makes
// them when needed.
void Live(WindowHarness &h, const QString &history) {
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Run", "[S][Run]sm...x", "[M][Run]Week one"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Swim"})));
  if (history.startsWith("saved "))
    QVERIFY(h.WriteFile("qor.ini", history == "saved French" ? "F" : "S"));
  h.Start();
  const QStringList steps = history.split(", ");
  for (const QString &step : steps) {
    if (step == "French")
      h.SwitchLanguage("F");
    else if (step == "English")
      h.SwitchLanguage("E");
    else if (step == "Spanish")
      h.SwitchLanguage("S");
    else if (step == "Anna")
      h.ChooseUser("Anna");
    else if (step == "Ben")
      h.ChooseUser("Ben");
    else if (step == "goal")
      h.ClickRow("ListBox1", 0);
    else if (step == "new user") {
      h.CreateUser("Zoe");
    } else if (step == "delete user") {
      h.Boxes().ExpectQuestion(Answer::Yes);
      h.Click("DeleteUser");
    } else if (step == "clear all") {
      h.Boxes().ExpectQuestion(Answer::Yes);
      h.Click("DeleteProfiles");
    } else if (step == "help") {
      h.Click("Label8"); // the SMART help opens at M
    }
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  QApplication::processEvents();
}

// Records the page protocol's calls, and the making of pages, on a page control of its own.
struct Protocol {
  QWidget host;
  PageControl *pages = new PageControl(&host);
  QStringList log;
  bool returnFromFourth = true; // the fourth page's Show sends the user back to the first

  explicit Protocol(bool later) {
    pages->SetPageMaker([this](int i) {
      log << QStringLiteral("make%1").arg(i + 1);
      auto *page = new QWidget;
      page->setObjectName(QStringLiteral("Page%1").arg(i + 1));
      pages->PlacePage(i, page);
    });
    for (int i = 0; i < 5; ++i) {
      const QString caption = QStringLiteral("Tab %1").arg(i + 1);
      if (i == 0 || !later) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(i + 1));
        pages->AddPage(page, caption);
      } else {
        auto *standIn = new QWidget;
        standIn->setObjectName(QStringLiteral("Page%1").arg(i + 1));
        pages->AddPageMadeLater(standIn, caption);
      }
      pages->SetHandlers(
          i,
          [this, i] {
            log << QStringLiteral("show%1").arg(i + 1);
            // The shown page is the one that was made, in its place, on the screen.
            QWidget *slot = pages->Slot(i);
            if (!pages->PageMade(i) || !slot->isVisible() ||
                pages->findChild<QStackedWidget *>()->currentWidget() != slot)
              log << QStringLiteral("page %1 not in place at its show").arg(i + 1);
            if (i == 3 && returnFromFourth)
              pages->ShowPage(0); // a nested change from inside a Show
          },
          [this, i] { log << QStringLiteral("hide%1").arg(i + 1); });
    }
    QObject::connect(pages, &PageControl::userChanged, &host, [this] { log << "changed"; });
    host.resize(400, 300);
    host.show();
    pages->ShowPage(0);
  }

  void Click(int index) {
    QTabBar *bar = pages->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  }

  // The calls without the making, which a page control of made pages has none of.
  QStringList Calls() const {
    QStringList calls = log;
    calls.removeIf([](const QString &call) { return call.startsWith("make"); });
    return calls;
  }
};

} // namespace

class TestLaterPages : public QObject {
  Q_OBJECT

private slots:
  void onlyTheFirstScreenIsMadeAtStart();
  void pageMadeLaterEqualsPageMadeAtStart_data();
  void pageMadeLaterEqualsPageMadeAtStart();
  void showAndHideKeepTheirOrder();
  void pageMadeWhileItsStandInIsShownTakesItsPlace();
  void standInsFollowTheLanguageUntilThePageIsMade();
};

void TestLaterPages::onlyTheFirstScreenIsMadeAtStart() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  PageControl *pages = w.Pages();
  QCOMPARE(pages->Count(), 7);
  QCOMPARE(pages->ShownIndex(), 0);
  QVERIFY(w.SheetMade(TPagesDlg::kGoalsPage));
  for (int i = 1; i < 7; ++i) {
    QVERIFY2(!w.SheetMade(i), qPrintable(kTabCaptions[i]));
    QVERIFY(!pages->PageMade(i));
  }
  QVERIFY(!w.AboutBoxMade());
  QVERIFY(!w.RestoreDialog());
  // No control of a later page exists yet, nor the About box's.
  for (const char *name : {"VisMemo", "RewMemo", "MMName", "C6CheckListBox", "Memo2",
                           "DoneListBox", "ProgramIcon"})
    QVERIFY2(!w.findChild<QObject *>(name), name);

  // The About box is made at its first opening, and kept.
  QTimer::singleShot(0, &w, [&] { w.AboutBox()->reject(); });
  h.Click("AboutAimwright1");
  QVERIFY(w.AboutBoxMade());
  TAboutBox *about = w.AboutBox();
  QTimer::singleShot(0, &w, [&] { w.AboutBox()->reject(); });
  h.Click("AboutAimwright1");
  QCOMPARE(w.AboutBox(), about);
  // So is the restore dialog, for as long as it is open.
  h.Click("RestoreBackup1");
  QVERIFY(w.RestoreDialog());
  w.RestoreDialog()->close();
  QApplication::processEvents();
  // Opening them made no page.
  for (int i = 1; i < 7; ++i)
    QVERIFY(!w.SheetMade(i));
}

void TestLaterPages::pageMadeLaterEqualsPageMadeAtStart_data() {
  QTest::addColumn<QString>("history");
  QTest::addColumn<QList<int>>("madeMeanwhile"); // later pages the history itself needed
  QTest::newRow("nothing") << "start" << QList<int>{};
  QTest::newRow("French") << "French" << QList<int>{};
  QTest::newRow("French and back") << "French, English" << QList<int>{};
  QTest::newRow("Spanish") << "Spanish" << QList<int>{};
  QTest::newRow("French, then Spanish") << "French, Spanish" << QList<int>{};
  QTest::newRow("French saved") << "saved French" << QList<int>{};
  // The code "S" runs no switch at start: the pages keep their built-in captions.
  QTest::newRow("Spanish saved") << "saved Spanish" << QList<int>{};
  QTest::newRow("a goal chosen, then French") << "Anna, goal, French" << QList<int>{};
  QTest::newRow("French, then a goal chosen") << "French, Anna, goal" << QList<int>{};
  QTest::newRow("the help open, French") << "Anna, help, French" << QList<int>{};
  QTest::newRow("another user") << "Anna, goal, Ben" << QList<int>{};
  QTest::newRow("a new user") << "Anna, new user" << QList<int>{};
  QTest::newRow("user deleted") << "Anna, goal, delete user" << QList<int>{};
  // Clearing all profiles leaves two pages unlike new ones: they are made for it.
  QTest::newRow("all cleared") << "Anna, goal, clear all"
                               << QList<int>{TPagesDlg::kMastermindPage,
                                             TPagesDlg::kCritical6Page};
  QTest::newRow("all cleared, then French") << "French, Anna, clear all, English, French"
                                            << QList<int>{TPagesDlg::kMastermindPage,
                                                          TPagesDlg::kCritical6Page};
}

void TestLaterPages::pageMadeLaterEqualsPageMadeAtStart() {
  QFETCH(QString, history);
  QFETCH(QList<int>, madeMeanwhile);
  WindowHarness atStart;
  atStart.MakePagesBeforeShowing();
  Live(atStart, history);
  WindowHarness later;
  Live(later, history);
  for (int i = 1; i < 7; ++i)
    QCOMPARE(later.Window().SheetMade(i), madeMeanwhile.contains(i));
  const int helpState = later.Context().smartHelpState;
  for (int i = 0; i < 7; ++i) {
    const QStringList expected = Snapshot(atStart, i);
    const QStringList got = Snapshot(later, i);
    QCOMPARE(got.size(), expected.size());
    for (qsizetype k = 0; k < got.size(); ++k)
      QVERIFY2(got[k] == expected[k], qPrintable(QString("page %1:\n  later:    %2\n  at start: %3")
                                                     .arg(i + 1)
                                                     .arg(got[k], expected[k])));
  }
  // Making the pages left the help as it was.
  QCOMPARE(later.Context().smartHelpState, helpState);
  QCOMPARE(later.Context().smartHelpState, atStart.Context().smartHelpState);
  AW_VERIFY_DIALOGS(later.Boxes());
}

void TestLaterPages::showAndHideKeepTheirOrder() {
  // The same changes on a page control whose pages were made first and on one that makes them
  // when first shown: the same calls in the same order, each page made just before its first
  // Show and never again.
  Protocol made(false), later(true);
  for (Protocol *p : {&made, &later}) {
    p->log.clear();
    p->Click(1);                         // the user's change
    p->Click(3);                         // its Show changes the page again, to the first
    p->pages->ShowPage(2);               // a change by the program
    p->Click(1);                         // back to a page made already
    p->returnFromFourth = false;
    p->host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p->host));
    QTest::keyClick(&p->host, Qt::Key_Tab, Qt::ControlModifier); // Ctrl+Tab to the third
    p->pages->ShowPage(4);
  }
  QVERIFY(!made.log.join(",").contains("not in place"));
  QCOMPARE(later.Calls(), made.Calls());
  QCOMPARE(made.log, QStringList({"show2", "hide1", "changed", "show4", "show1", "hide4", "hide2",
                                  "changed", "show3", "hide1", "show2", "hide3", "changed",
                                  "show3", "hide2", "changed", "show5", "hide3"}));
  QCOMPARE(later.log,
           QStringList({"make2", "show2", "hide1", "changed", "make4", "show4", "show1", "hide4",
                        "hide2", "changed", "make3", "show3", "hide1", "show2", "hide3",
                        "changed", "show3", "hide2", "changed", "make5", "show5", "hide3"}));
}

void TestLaterPages::pageMadeWhileItsStandInIsShownTakesItsPlace() {
  QWidget host;
  auto *pages = new PageControl(&host);
  QPointer<QWidget> standIns[2];
  for (int i = 0; i < 2; ++i) {
    standIns[i] = new QWidget;
    pages->AddPageMadeLater(standIns[i], QStringLiteral("Tab %1").arg(i + 1));
  }
  pages->SetPageMaker([&](int i) { pages->PlacePage(i, new QLabel(QStringLiteral("page"))); });
  host.show();
  QVERIFY(standIns[0]->isVisible());
  QWidget *page = pages->Page(0);
  auto *stack = pages->findChild<QStackedWidget *>();
  QCOMPARE(stack->currentWidget(), page);
  QVERIFY(page->isVisible());
  QVERIFY(!standIns[0]);
  QCOMPARE(pages->ShownIndex(), 0);
  QCOMPARE(stack->count(), 2);
  QCOMPARE(stack->indexOf(page), 0);
  QCOMPARE(stack->indexOf(standIns[1]), 1);
  QVERIFY(!pages->PageMade(1));
}

void TestLaterPages::standInsFollowTheLanguageUntilThePageIsMade() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  h.SwitchLanguage("F");
  // As the table has them, the blank at the end of the last included.
  const QStringList french = {"Buts",
                              "Visions",
                              QString::fromUtf8("Récompenses"),
                              "Brainstorming 20",
                              "6 Critiques",
                              QString::fromUtf8("Vos succès"),
                              "Buts atteints "};
  // Every tab is in French, and so is what a screen reader hears of each page, made or not.
  for (int i = 0; i < 7; ++i) {
    QCOMPARE(w.Pages()->TabBar()->tabText(i), french[i]);
    QCOMPARE(w.Pages()->Slot(i)->accessibleName(), french[i]);
    QCOMPARE(w.Pages()->Slot(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
  }
  for (int i = 1; i < 7; ++i)
    QVERIFY(!w.SheetMade(i));
  // The completed goals' list is named after its page.
  h.SwitchLanguage("E");
  h.SwitchLanguage("F");
  QCOMPARE(SpokenName(h.Find("DoneListBox")), QString("Buts atteints"));
  QCOMPARE(w.Completed()->accessibleName(), french[6]);
  QCOMPARE(w.Pages()->TabBar()->tabText(6), french[6]);
}

QTEST_MAIN(TestLaterPages)
#include "test_later_pages.moc"
