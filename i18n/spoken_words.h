#pragma once

#include <QString>
#include <QStringList>

namespace aimwright {

// What a screen reader hears of controls that carry no caption of their own (names), and the
// keys a person cannot see anywhere (descriptions and tooltips), in the language of a code.
// The captions of the caption table are not here: a control named by its label takes the
// label's words (SpokenCaption).
struct SpokenWords {
  QString userKeys;         // the user box: how its list opens
  QString sessionKeys;      // the Mastermind session box: how its list opens
  QString pages;            // the page control
  QString pageKeys;         // the page tabs: how to change pages
  QStringList marks;        // the six mark columns: Specific .. Timed, All
  QString letterHelp;       // a SMART letter; %1: its criterion
  QString letterKeys;       // what a SMART letter's keys do
  QString smartHelp;        // the SMART help memos
  QString calendar;         // the target date's calendar
  QString successStory;     // the success story field
  QString logo;             // the product logo
  QString link;             // the About box's link to the product's web address
  QStringList ideaCommands; // the idea list's picture buttons: up, down, edit, delete
};

// The words of "E", "F" or "S"; English for a code that names no language.
const SpokenWords &SpokenWordsFor(const QString &code);

// A caption as a name: without its access-key marks, blanks at its ends and a closing colon
// ("&User:" is "User").
QString SpokenCaption(const QString &caption);

} // namespace aimwright
