#pragma once

#include <QWidget>

#include <memory>

#include "pages/details/goal_text.h"
#include "ui/app_context.h"
#include "ui/page_host.h"

class QLabel;

namespace aimwright {

class ProfileTextEdit;

// The Rewards page: how the user will reward themselves, one "[R]" record of the active goal
// per line. While shown, the lines live only in the text field.
class RewardsPage : public QWidget {
  Q_OBJECT

public:
  RewardsPage(AppContext &ctx, PageHost &host, QWidget *parent = nullptr);

  void TabSheet3Show();
  void TabSheet3Hide();
  // The text was clicked: it needs an active goal. True when the click may go on.
  bool RewMemoClick();
  void EmptyText();
  // What a screen reader says of the fields besides their names: which goal they are for.
  void DescribeActiveGoal(const QString &description);

private:
  AppContext &ctx_;
  std::unique_ptr<PageText> text_; // the field's lines in the store while shown
  PageHost &host_;
  QLabel *Label6 = nullptr;
  ProfileTextEdit *RewMemo = nullptr;
};

} // namespace aimwright
