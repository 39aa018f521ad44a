// The module that holds the progress window, loaded at its first opening (see
// progress_loader.h): only this code needs the chart libraries.
#include "app/progress_loader.h"
#include "app/progress_window.h"

extern "C" Q_DECL_EXPORT QWidget *aimwright_make_progress_window(aimwright::AppContext &ctx,
                                                                 QWidget *parent) {
  return new aimwright::ProgressWindow(ctx, parent);
}
