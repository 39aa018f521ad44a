#include "tests/support/window_harness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include "app/page_control.h"

namespace aimwright::testing {

WindowHarness::WindowHarness(bool dataDirExists, QDate today)
    : dataDir_(root_.path() + QStringLiteral("/Aimwright Data/")), today_(today) {
  if (dataDirExists)
    QDir().mkpath(dataDir_);
}

WindowHarness::~WindowHarness() {
  if (window_) {
    // The test is over: closing must not ask anything more of it.
    window_->hide();
    window_.reset();
  }
}

TPagesDlg &WindowHarness::Start() {
  window_.reset();
  const QDate day = today_;
  window_ = std::make_unique<TPagesDlg>(dataDir_, dialogs_, [day] { return day; });
  window_->show();
  window_->FormActivate();
  QApplication::processEvents();
  return *window_;
}

bool WindowHarness::Close() {
  const bool closed = window_->close();
  QApplication::processEvents();
  return closed;
}

QByteArray WindowHarness::FileBytes(const QString &fileName) const {
  QFile f(PathOf(fileName));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool WindowHarness::WriteFile(const QString &fileName, const QByteArray &bytes) const {
  QFile f(PathOf(fileName));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QAction *WindowHarness::Action(const QString &objectName) {
  return window_->findChild<QAction *>(objectName);
}

QMenu *WindowHarness::Menu(const QString &objectName) {
  return window_->findChild<QMenu *>(objectName);
}

void WindowHarness::ChooseTab(int index) {
  QTabBar *bar = window_->Pages()->TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  QApplication::processEvents();
}

void WindowHarness::OpenMenu(const QString &objectName) {
  QMenu *menu = Menu(objectName);
  menu->popup(window_->mapToGlobal(QPoint(0, 0)));
  QApplication::processEvents();
  menu->hide();
}

void WindowHarness::Click(const QString &objectName) {
  if (auto *button = Find<QAbstractButton>(objectName)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (QAction *action = Action(objectName)) {
    action->trigger();
  } else if (QWidget *widget = Find(objectName)) {
    QTest::mouseClick(widget, Qt::LeftButton);
  } else {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(objectName)), __FILE__,
                 __LINE__);
  }
  QApplication::processEvents();
}

void WindowHarness::TypeInto(const QString &objectName, const QString &text) {
  QWidget *widget = Find(objectName);
  if (!widget) {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(objectName)), __FILE__,
                 __LINE__);
    return;
  }
  widget->setFocus();
  QTest::keyClicks(widget, text);
  QApplication::processEvents();
}

} // namespace aimwright::testing
