#include "export/export_formats.h"

#include <QSet>
#include <QUuid>

#include <cstdlib>

#include <libical/ical.h>

namespace aimwright {

namespace {

// The namespace of the goals' event UIDs (a fixed random UUID): with it, a UID depends only on
// the user and the goal, on every machine and in every version.
constexpr QUuid kGoalEventNamespace(0x5b0e9a6cu, 0x2f41u, 0x4d8eu, 0x9au, 0x37u, 0x61u, 0xc4u,
                                    0x0du, 0x52u, 0xe8u, 0x7fu);

// Calendar text may not hold control characters other than the line break (which the writer
// escapes); a profile line might, from a file written elsewhere.
QByteArray CalendarText(const QString &text) {
  QString clean;
  clean.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
      clean += c;
  }
  return clean.toUtf8();
}

icaltimetype Day(QDate date) {
  icaltimetype day = icaltime_null_date();
  day.year = date.year();
  day.month = date.month();
  day.day = date.day();
  day.is_date = 1;
  return day;
}

// Frees a component and everything in it when it goes.
struct ComponentOwner {
  icalcomponent *component;
  ~ComponentOwner() { icalcomponent_free(component); }
};

} // namespace

QString GoalEventUid(const QString &user, const QString &goal) {
  // A character no user name can hold separates the two, so ("ab", "c") and ("a", "bc") differ.
  const QUuid uuid = QUuid::createUuidV5(kGoalEventNamespace, user + QChar(u'/') + goal);
  return uuid.toString(QUuid::WithoutBraces) + QStringLiteral("@aimwright");
}

QByteArray ICalendarExport(const ExportedProfile &profile, const QDateTime &stamp) {
  ComponentOwner calendar{icalcomponent_new(ICAL_VCALENDAR_COMPONENT)};
  icalcomponent_add_property(calendar.component, icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.component,
                             icalproperty_new_prodid("-//Aimwright//Aimwright//EN"));

  const icaltimetype dtstamp = icaltime_from_timet_with_zone(
      time_t(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
  // Goals of the same text are one goal to the pages (the same records): one event.
  QSet<QString> uids;
  for (const ExportedGoal &goal : profile.goals) {
    if (!goal.target || !goal.target->date || !goal.target->date->isValid())
      continue;
    const QString uid = GoalEventUid(profile.user, goal.text);
    if (uids.contains(uid))
      continue;
    uids.insert(uid);
    const QDate date = *goal.target->date;

    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    // An all-day event: DTSTART and DTEND as dates, the end the day after.
    icalcomponent_add_property(event, icalproperty_new_dtstart(Day(date)));
    icalcomponent_add_property(event, icalproperty_new_dtend(Day(date.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(CalendarText(goal.text).constData()));
    if (!goal.vision.isEmpty())
      icalcomponent_add_property(
          event, icalproperty_new_description(CalendarText(goal.vision.join(u'\n')).constData()));
    // A target date is a reminder, not an appointment: the day stays free.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(calendar.component, event);
  }

  char *text = icalcomponent_as_ical_string_r(calendar.component);
  const QByteArray bytes(text);
  std::free(text);
  return bytes;
}

} // namespace aimwright
