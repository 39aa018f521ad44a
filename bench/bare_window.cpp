// The floor for the program's start: a bare main window with a menu bar, nothing else. The
// start-up benchmarks put the program's figures beside this one's, measured in the same run.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Floor"));
  QMenuBar *bar = window.menuBar();
  for (const char *title : {"&File", "&Edit", "Language", "&Help"})
    bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  window.setCentralWidget(new QWidget);
  window.setFixedSize(688, 446 + bar->sizeHint().height());
  window.show();
  return app.exec();
}
