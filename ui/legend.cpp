#include "ui/legend.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "i18n/spoken_words.h"
#include "ui/accessible_factory.h"

namespace aimwright {

namespace {

class LegendAccessible : public QAccessibleWidget {
public:
  explicit LegendAccessible(Legend *legend) : QAccessibleWidget(legend, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return SpokenCaption(static_cast<Legend *>(widget())->text());
    return QAccessibleWidget::text(t);
  }
  // Nothing to do with it.
  QStringList actionNames() const override { return {}; }
};

} // namespace

Legend::Legend(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {
  InstallAccessibility();
  setChecked(true);
  setFocusPolicy(Qt::NoFocus);
  // A click would tick or clear it, and nothing reads it: clicks reach what lies beneath, and
  // one sent to it straight hits no button (hitButton).
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Legend::InstallAccessibility() {
  InstallAccessibleInterface<Legend, LegendAccessible>();
}

} // namespace aimwright
