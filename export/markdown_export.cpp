#include "export/export_formats.h"

namespace aimwright {

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// Characters that start or end inline markup anywhere in a line: escapes, code, emphasis,
// strikethrough, links and images, raw HTML, entities, table cells, closing "#"s of a heading,
// and the "$" of the math some renderers add. CommonMark lets any ASCII punctuation be
// escaped with a backslash, and the backslash then disappears.
bool NeedsEscape(QChar c) {
  switch (c.unicode()) {
  case u'\\': case u'`': case u'*': case u'_': case u'[': case u']': case u'<': case u'>':
  case u'&': case u'#': case u'|': case u'~': case u'!': case u'$':
    return true;
  default:
    return false;
  }
}

// A text inside a line: markup characters escaped; a line break (which a profile line never
// holds, but a text the file could not store might) becomes a blank, so the text cannot end the
// block it stands in.
QString Inline(QStringView text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsLineBreak(c)) {
      out += u' ';
      continue;
    }
    // Renderers with GitHub's extensions make links of bare addresses ("https://...",
    // "www...."), and such a link runs on over the backslash that ends a line: the "://" and
    // the dot after "www" are escaped so that the address stays text.
    const bool address = (c == u':' && text.sliced(i + 1).startsWith(u"//")) ||
                         (c == u'.' && i >= 3 &&
                          text.sliced(i - 3, 3).compare(u"www", Qt::CaseInsensitive) == 0);
    if (NeedsEscape(c) || address)
      out += u'\\';
    out += c;
  }
  return out;
}

// A text that begins a block (a paragraph line, a list item's content): escaped as Inline, and
// what would make the start of a line into block markup neutralised as well: indentation (a
// code block), "-", "+" and "=" (lists, rules, heading underlines), and digits followed by "."
// or ")" (an ordered list). "#", ">", "|", "<", "`", "~", "*" and "_" are already escaped.
QString AtLineStart(QStringView text) {
  QString out = Inline(text);
  if (out.isEmpty())
    return out;
  const QChar first = out.front();
  if (first == u' ' || first == u'\t') {
    // As a character reference the first blank is text, not indentation.
    out.replace(0, 1, first == u' ' ? QStringLiteral("&#32;") : QStringLiteral("&#9;"));
    return out;
  }
  if (first == u'-' || first == u'+' || first == u'=') {
    out.prepend(u'\\');
    return out;
  }
  qsizetype digits = 0;
  while (digits < out.size() && out.at(digits).unicode() >= u'0' && out.at(digits).unicode() <= u'9')
    ++digits;
  if (digits > 0 && digits < out.size() && (out.at(digits) == u'.' || out.at(digits) == u')'))
    out.insert(digits, u'\\');
  return out;
}

bool IsBlank(QStringView line) {
  return line.trimmed().isEmpty();
}

// Lines a person wrote (vision, reward, story): consecutive lines are one paragraph with a
// line break between them, as the page shows them; an empty line ends the paragraph.
void AppendText(QString &md, const QStringList &lines) {
  bool inParagraph = false;
  for (const QString &line : lines) {
    if (IsBlank(line)) {
      if (inParagraph)
        md += QStringLiteral("\n\n");
      inParagraph = false;
      continue;
    }
    if (inParagraph)
      md += QStringLiteral("\\\n"); // a hard line break
    md += AtLineStart(line);
    inParagraph = true;
  }
  if (inParagraph)
    md += QStringLiteral("\n\n");
}

QString DateShown(const ExportedDate &date) {
  return date.date ? date.date->toString(Qt::ISODate) : Inline(date.text);
}

void AppendGoal(QString &md, int priority, const ExportedGoal &goal) {
  md += QStringLiteral("## %1. %2\n\n").arg(priority).arg(Inline(goal.text));

  md += QStringLiteral("**SMART:** ");
  for (int c = 0; c < kSmartCriteria; ++c) {
    const QString name = QString::fromLatin1(kSmartNames[c]);
    if (c > 0)
      md += QStringLiteral(" · ");
    // The letter in bold, then the rest of the word and whether it is met.
    md += QStringLiteral("**%1**%2 %3")
              .arg(name.first(1), name.sliced(1),
                   goal.smart[c] ? QStringLiteral("✓") : QStringLiteral("✗"));
  }
  md += QStringLiteral(" (%1 of %2 met)\n\n").arg(goal.SmartMet()).arg(kSmartCriteria);

  md += QStringLiteral("**Target date:** %1\n\n")
            .arg(goal.target ? DateShown(*goal.target) : QStringLiteral("not set"));

  if (!goal.vision.isEmpty()) {
    md += QStringLiteral("### Vision\n\n");
    AppendText(md, goal.vision);
  }
  if (!goal.reward.isEmpty()) {
    md += QStringLiteral("### Reward\n\n");
    AppendText(md, goal.reward);
  }
  if (!goal.sessions.isEmpty()) {
    md += QStringLiteral("### Mastermind 20\n\n");
    for (const ExportedSession &session : goal.sessions) {
      md += QStringLiteral("#### Session: %1\n\n").arg(Inline(session.name));
      qsizetype completed = 0;
      for (const ExportedIdea &idea : session.ideas)
        completed += idea.completed ? 1 : 0;
      md += (session.ideas.size() == 1 ? QStringLiteral("1 idea")
                                        : QStringLiteral("%1 ideas").arg(session.ideas.size())) +
            QStringLiteral(" (20 asked for), %1 completed.\n\n").arg(completed);
      if (session.ideas.isEmpty())
        continue;
      for (const ExportedIdea &idea : session.ideas) {
        md += idea.completed ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ");
        md += AtLineStart(idea.text);
        if (idea.onCritical6)
          md += QStringLiteral(" *(on the Critical 6 list)*");
        md += u'\n';
      }
      md += u'\n';
    }
  }
  if (!goal.tasks.isEmpty()) {
    md += QStringLiteral("### Critical 6\n\n");
    for (const ExportedTask &task : goal.tasks) {
      md += QStringLiteral("- ") + AtLineStart(task.text);
      if (!task.session.isEmpty())
        md += QStringLiteral(" *(session %1)*").arg(Inline(task.session));
      md += u'\n';
    }
    md += u'\n';
  }
  if (!goal.story.isEmpty()) {
    md += QStringLiteral("### Success story\n\n");
    AppendText(md, goal.story);
  }
}

} // namespace

QString MarkdownExport(const ExportedProfile &profile) {
  QString md;
  md += QStringLiteral("# %1\n\n").arg(Inline(profile.user));
  if (profile.goals.isEmpty())
    md += QStringLiteral("No goals yet.\n\n");
  for (qsizetype i = 0; i < profile.goals.size(); ++i)
    AppendGoal(md, int(i + 1), profile.goals.at(i));

  md += QStringLiteral("## Achievements\n\n");
  if (profile.achievements.isEmpty())
    md += QStringLiteral("No goal achieved yet.\n\n");
  for (const ExportedAchievement &done : profile.achievements) {
    md += QStringLiteral("- ") + AtLineStart(done.goal);
    if (done.completed)
      md += QStringLiteral(": completed %1").arg(DateShown(*done.completed));
    md += u'\n';
  }
  if (!profile.achievements.isEmpty())
    md += u'\n';
  // One line end at the end of the file, not two.
  md.chop(1);
  return md;
}

} // namespace aimwright
