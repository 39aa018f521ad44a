#pragma once

#include <QString>

class QWidget;

namespace aimwright {

struct AppContext;

// The progress window draws with Qt Charts, whose libraries (with OpenGL's) cost the start more
// than any page does: the window lives in a module of its own, loaded at its first opening.
using ProgressWindowMaker = QWidget *(*)(AppContext &ctx, QWidget *parent);

// The name the module gives its maker.
inline constexpr char kProgressMakerSymbol[] = "aimwright_make_progress_window";

struct ProgressMakerLoad {
  ProgressWindowMaker maker = nullptr;
  QString error; // why no maker, in the system's words
};

// The maker: the one set below when there is one, else the module's, looked for beside the
// program (a build) and in the program's library folder (an installation). Loaded once.
ProgressMakerLoad LoadProgressWindowMaker();
// A program that links the window in (the tests) hands its maker here.
void SetProgressWindowMaker(ProgressWindowMaker maker);

} // namespace aimwright
