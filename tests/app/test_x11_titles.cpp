// Window titles as the X server holds them (what a window manager, a task bar and a screen
// reader show), for the main window and every kind of box. Runs under Xvfb with the xcb
// platform; the offscreen platform would not show what the window system is told.

#include <QApplication>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/application.h"
#include "app/pages_dlg.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_harness.h"
#include "ui/qt_dialogs.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

// The window's _NET_WM_NAME (UTF-8), as `xprop` reads it from the server.
QString X11Name(const QWidget *window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                        QStringLiteral("_NET_WM_NAME")});
  if (!xprop.waitForFinished(10000))
    return QStringLiteral("<xprop did not answer>");
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= \"(.*)\"")).match(out);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("<no name: %1>").arg(out.trimmed());
}

// Opens a box with `open`, reads the name of the modal window it shows, and closes it.
QString NameOfBox(const std::function<void()> &open) {
  QString name = QStringLiteral("<no box>");
  QTimer::singleShot(300, [&name] {
    if (QWidget *box = QApplication::activeModalWidget()) {
      // The name reaches the server when the window is mapped; give it a moment.
      (void)QTest::qWaitForWindowExposed(box);
      name = X11Name(box);
      box->close();
    }
  });
  open();
  return name;
}

} // namespace

class TestX11Titles : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs an X server (the test runs under with_xvfb.sh)");
    SetUpApplication();
  }

  void mainWindow() {
    QTemporaryDir dir;
    ScriptedDialogs boxes;
    TPagesDlg window(dir.path() + QStringLiteral("/Aimwright Data/"), boxes,
                     [] { return QDate(2026, 12, 12); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(X11Name(&window), QString("Aimwright"));
    // The About box keeps its own caption, and the window its title, in every language.
    window.French1Click();
    QCOMPARE(NameOfBox([&] { window.AboutAimwright1Click(); }), QString("About Aimwright"));
    QCOMPARE(X11Name(&window), QString("Aimwright"));
  }

  // Saves held back at the changed-on-disk question mark the title, as the window system shows
  // it, until a save goes through.
  void heldBackSavesMarkTheTitle() {
    WindowHarness h;
    h.StartWithUser(QStringLiteral("Anna"), {QStringLiteral("[G]Run")});
    h.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
    QVERIFY(h.WriteFile(QStringLiteral("Anna.gol"), "[G]Run\r\n[G]Elsewhere\r\n"));
    h.InsertGoal(QStringLiteral("Swim"));
    h.Boxes().ExpectChoice(2); // Cancel
    h.LetAutosaveTime(5000);
    QTRY_COMPARE_WITH_TIMEOUT(X11Name(&h.Window()), QString("Aimwright*"), 5000);
    h.InsertGoal(QStringLiteral("Ride"));
    h.Boxes().ExpectChoice(0); // Keep Both
    h.LetAutosaveTime(5000);
    QTRY_COMPARE_WITH_TIMEOUT(X11Name(&h.Window()), QString("Aimwright"), 5000);
    AW_VERIFY_DIALOGS(h.Boxes());
  }

  void boxes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("notice") << "notice"
                            << "Missing Selection"
                            << "Missing Selection";
    QTest::newRow("question") << "question"
                              << "Delete User"
                              << "Delete User";
    QTest::newRow("input box") << "input"
                               << "New User"
                               << "New User";
    QTest::newRow("French input box") << "input"
                                      << "Nouvel usager"
                                      << "Nouvel usager";
    QTest::newRow("choice") << "choice"
                            << "Profile Not Saved"
                            << "Profile Not Saved";
    // The error box has no caption of its own: the product's name.
    QTest::newRow("error box") << "error"
                               << ""
                               << "Aimwright";
  }

  void boxes() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Aimwright"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QtDialogs dialogs(&parent);
    const QString name = NameOfBox([&] {
      if (kind == "notice")
        dialogs.Notice(QStringLiteral("text"), caption);
      else if (kind == "question")
        dialogs.Question(QStringLiteral("text"), caption, Dialogs::Buttons::YesNoCancel,
                         Dialogs::Icon::Exclamation);
      else if (kind == "input")
        dialogs.Input(caption, QStringLiteral("prompt"), QString());
      else if (kind == "choice")
        dialogs.Choose(QStringLiteral("text"), caption, {QStringLiteral("A"), QStringLiteral("B")},
                       0, 1, Dialogs::Icon::Error);
      else
        dialogs.Error(QStringLiteral("text"));
    });
    QCOMPARE(name, expected);
  }
};

QTEST_MAIN(TestX11Titles)
#include "test_x11_titles.moc"
