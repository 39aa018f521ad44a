#include "pages/details/stories_page.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "i18n/spoken_words.h"
#include "pages/details/goal_text.h"
#include "ui/jpeg_image.h"
#include "ui/profile_text_edit.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {
constexpr int kPanelWidth = 170;
} // namespace

SuccessStoriesPage::SuccessStoriesPage(AppContext &ctx, const QString &logoPath, QWidget *parent)
    : QWidget(parent), ctx_(ctx) {
  constexpr int kTextWidth = 666 - kPanelWidth - 8;
  // Their captions come from the language table.
  Label22 = new QLabel(this);
  Label22->setObjectName(QStringLiteral("Label22"));
  Label22->setWordWrap(true);
  Label22->setGeometry(12, 8, kTextWidth, 34);
  Label23 = new QLabel(this);
  Label23->setObjectName(QStringLiteral("Label23"));
  Label23->setGeometry(12, 44, kTextWidth, 18);

  Memo2 = new ProfileTextEdit(ctx_, this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setGeometry(12, 66, kTextWidth, 278);
  Label22->setBuddy(Memo2);

  // Decoration on the right edge: the small product logo.
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameShape(QFrame::StyledPanel);
  Panel2->setGeometry(666 + 12 - kPanelWidth, 8, kPanelWidth - 8, 336);
  Image1 = new QLabel(Panel2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  // Larger with a larger desktop font; the logo keeps its own size within the panel.
  ScaleChildGeometry(this, ctx_.textScale);
  Image1->setGeometry(Panel2->rect().adjusted(4, 4, -4, -4));
  const QImage logo = LoadJpeg(logoPath);
  if (!logo.isNull()) {
    Image1->setPixmap(QPixmap::fromImage(logo).scaled(Image1->size(), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
  }
  NameControls();

  text_ = std::make_unique<PageText>(ctx_, Memo2, Tag::U, /*needsGoal=*/false,
                                     /*skipEmpty=*/true);
}

void SuccessStoriesPage::TabSheet6Show() {
  // Stories need no active goal: with none, they are the ones kept under "[]".
  text_->Take(/*above=*/false);
}

void SuccessStoriesPage::TabSheet6Hide() {
  // No save here: the lines reach the file with the next save.
  const bool changed = text_->Changed();
  text_->Store();
  if (changed)
    ctx_.CommandDone(StepAction::EditStory, ctx_.ActiveGoal(), {}, {}, 5);
}

void SuccessStoriesPage::NameControls() {
  const SpokenWords &words = SpokenWordsFor(ctx_.language.LanguageCode);
  Memo2->setAccessibleName(words.successStory);
  if (HasPicture())
    Image1->setAccessibleName(words.logo);
}

void SuccessStoriesPage::DescribeActiveGoal(const QString &description) {
  Memo2->setAccessibleDescription(description);
}

void SuccessStoriesPage::EmptyText() {
  Memo2->clear();
}

bool SuccessStoriesPage::HasPicture() const {
  return !Image1->pixmap().isNull();
}

} // namespace aimwright
