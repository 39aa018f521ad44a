#pragma once

#include <QWidget>

#include <memory>

#include "pages/details/goal_text.h"
#include "ui/app_context.h"

class QFrame;
class QLabel;

namespace aimwright {

class ProfileTextEdit;

// The Success Stories page: how reaching the goal felt, one "[U]" record per non-empty line,
// under the active goal's key, or under "[]" while no goal is active. Leaving the page stores
// the lines without saving; the next save writes them.
class SuccessStoriesPage : public QWidget {
  Q_OBJECT

public:
  SuccessStoriesPage(AppContext &ctx, const QString &logoPath, QWidget *parent = nullptr);

  void TabSheet6Show();
  void TabSheet6Hide();
  // What a screen reader hears of the page's own controls, in the language of the code.
  void NameControls();
  // What a screen reader says of the fields besides their names: which goal they are for.
  void DescribeActiveGoal(const QString &description);
  // A user change: the page shows nothing of the previous user.
  void EmptyText();

  // Whether the panel shows a picture (a missing or broken one leaves it empty).
  bool HasPicture() const;

private:
  AppContext &ctx_;
  std::unique_ptr<PageText> text_; // the field's lines in the store while shown
  QLabel *Label22 = nullptr;
  QLabel *Label23 = nullptr;
  ProfileTextEdit *Memo2 = nullptr;
  QFrame *Panel2 = nullptr;
  QLabel *Image1 = nullptr;
};

} // namespace aimwright
